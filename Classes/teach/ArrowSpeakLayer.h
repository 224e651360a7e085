#pragma once

#include "app/ZOrder.h"
#include "teach/TeachInterface.h"

class ArrowLayer;
class SpeakLayer;

// Pointer and speech together. With the event "teach_next_event" any touch finishes the step
// (inside the lit area it also does the target's action); otherwise only a touch inside the lit
// area does. Only this overlay reports the step done, once.
class ArrowSpeakLayer : public TeachInterface {
public:
    static constexpr int kTouchPriority = touchprio::kTeachArrowSpeech;
    static constexpr const char* kNextEvent = "teach_next_event";

    // Null when no step is current.
    static ArrowSpeakLayer* create(int sceneId);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    ArrowLayer* getArrow() const { return arrow; }
    SpeakLayer* getSpeak() const { return speak; }

private:
    friend class TeachInterface;  // start() brings it up
    ArrowSpeakLayer() : TeachInterface(kTouchPriority) {}
    bool initLayer(int sceneId) override;
    // The pointer part gave its target up: the step ends without it.
    void watchArrow(float dt);

    ArrowLayer* arrow = nullptr;
    SpeakLayer* speak = nullptr;
};
