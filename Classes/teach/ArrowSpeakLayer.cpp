/*
 * Runs the pointer and the speech as child overlays and decides by itself when the step ends. No
 * call-back is registered on either child, so their own reports reach nobody; this overlay polls
 * the pointer for a lost target, passes accepted touches on, sends the speech away and then
 * reports.
 */
#include "teach/ArrowSpeakLayer.h"
#include "engine/base/RefPtr.h"

#include "engine/touch/Touch.h"
#include "teach/ArrowLayer.h"
#include "teach/SpeakLayer.h"

ArrowSpeakLayer* ArrowSpeakLayer::create(int sceneId) {
    const TeachTemplate* current = currentStep();
    return current ? start(new ArrowSpeakLayer(), *current, sceneId) : nullptr;
}

bool ArrowSpeakLayer::initLayer(int sceneId) {
    arrow = ArrowLayer::create(sceneId);
    speak = SpeakLayer::create(sceneId);
    if (arrow)
        addChild(arrow);
    if (speak)
        addChild(speak);
    schedule(ENGINE_SCHEDULE(ArrowSpeakLayer::watchArrow), ArrowLayer::kSearchInterval);
    return true;
}

void ArrowSpeakLayer::watchArrow(float) {
    if (arrow && arrow->gaveUp()) {
        unschedule(ENGINE_SCHEDULE(ArrowSpeakLayer::watchArrow));
        if (speak)
            speak->leave();
        onNext(this);
    }
}

bool ArrowSpeakLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (hasFinished())
        return true;
    const engine::Vec2 point = touch->getLocation();
    const bool anyTouch = step.eventName == kNextEvent;
    if (!anyTouch && !(arrow && !arrow->isWaiting() && arrow->checkClicked(point)))
        return true;
    const engine::RefPtr<ArrowSpeakLayer> keep(this);  // the step's action or the report may take the overlay away
    // handleTouch tests the lit area again, so with kNextEvent a touch outside it ends the step
    // without the target's action.
    if (arrow)
        arrow->handleTouch(point);
    if (speak)
        speak->leave();
    onNext(this);
    return true;
}
