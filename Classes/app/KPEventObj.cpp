/*
 * Builds event payloads and pairs the retain taken for each added object with a release at
 * destruction.
 */
#include "app/KPEventObj.h"

KPEventObj* KPEventObj::create() {
    auto* obj = new KPEventObj();
    obj->autorelease();
    return obj;
}

KPEventObj::~KPEventObj() {
    for (engine::Ref* object : objects) object->release();
}

void KPEventObj::addObject(engine::Ref* object) {
    if (!object)
        return;
    object->retain();
    objects.push_back(object);
}
