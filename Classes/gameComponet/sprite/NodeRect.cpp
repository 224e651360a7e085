/*
 * Both factories hand back an autoreleased rectangle, so whoever stores one must retain it.
 */
#include "gameComponet/sprite/NodeRect.h"

NodeRect* NodeRect::create() {
    auto* r = new NodeRect();
    r->autorelease();
    return r;
}

NodeRect* NodeRect::create(const engine::Rect& rect, const std::string& name) {
    NodeRect* r = create();
    r->rect = rect;
    r->name = name;
    return r;
}
