/*
 * Creates boolean objects already handed to autorelease, so a caller that keeps one must retain
 * it.
 */
#include "engine/base/BoolObject.h"

namespace engine {

BoolObject* BoolObject::create(bool value) {
    BoolObject* object = new BoolObject(value);
    object->autorelease();
    return object;
}

}  // namespace engine
