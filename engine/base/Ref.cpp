/*
 * Drops references and deletes the object at zero; autorelease passes the reference to the pool
 * and leaves the count as it is.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::Ref() = default;

Ref::~Ref() = default;

void Ref::release() {
    if (referenceCount_ == 0) {
        logError("Ref::release on an object with no reference left");
        return;
    }
    if (--referenceCount_ == 0)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace engine
