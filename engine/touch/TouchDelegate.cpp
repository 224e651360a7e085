/*
 * Supplies touch handlers that claim and do nothing by default, and a destructor that asks each
 * live dispatcher to remove the delegate.
 */
#include "engine/touch/TouchDelegate.h"

#include "engine/touch/TouchDispatcher.h"

namespace engine {

TouchDelegate::~TouchDelegate() {
    TouchDispatcher::forgetDelegateEverywhere(this);
}

bool TouchDelegate::onTouchBegan(Touch*, Event*) {
    return false;
}

void TouchDelegate::onTouchMoved(Touch*, Event*) {}

void TouchDelegate::onTouchEnded(Touch*, Event*) {}

void TouchDelegate::onTouchCancelled(Touch*, Event*) {}

}  // namespace engine
