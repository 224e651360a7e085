/*
 * Each report of an opened or closed field restarts one delayed slide. The target height is chosen
 * when the delay ends, not when the report comes, so a quick switch between fields ends in a
 * single move.
 */
#include "scenes/KeyboardLift.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

namespace {
const float kSettleDelay = 0.1f;
const float kSlideSeconds = 0.2f;
}  // namespace

void KeyboardLift::opened(const void* which) {
    field = which;
    settle();
}

void KeyboardLift::closed(const void* which) {
    if (which != field)
        return;  // another field has opened meanwhile
    field = nullptr;
    settle();
}

void KeyboardLift::settle() {
    if (!container)
        return;
    // Drops the slide still waiting or running, and with it whatever other action runs on the
    // container.
    container->stopAllActions();
    container->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kSettleDelay), engine::CallFunc::create([this] {
             const float y = field ? lift : 0.f;
             container->runAction(engine::MoveTo::create(kSlideSeconds, engine::Vec2(container->getPosition().x, y)));
         })}));
}
