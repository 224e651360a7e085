#pragma once

#include "app/ZOrder.h"
#include <string>

#include "teach/TeachInterface.h"

class RoleSprite;
class UILayer;

// The speech overlay: a speech box slides up from the bottom with the step's text, the speaker's
// name and, unless the teacher speaks unseen, the speaker's figure sliding in from the side. A touch
// slides both out and then finishes the step; touches during that slide change nothing.
class SpeakLayer : public TeachInterface {
public:
    static constexpr int kTouchPriority = touchprio::kTeachSpeech;
    static constexpr float kSlideTime = 0.2f;
    static constexpr float kSlide = 500.f;
    // The teacher's name in the speaker label.
    static constexpr const char* kTeacherName = "智慧老师";

    // Null when no step is current.
    static SpeakLayer* create(int sceneId);

    // The speech text: the first "[name]" becomes the role's name.
    static std::string speechText(const std::string& text, const std::string& roleName);

    // Starts the slide out; the step finishes when it has ended. False when one is under way.
    bool leave();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    UILayer* getUILayer() const { return ui; }
    RoleSprite* getFigure() const { return figure; }
    bool isRightLayout() const { return right; }
    float getGrowth() const { return growth; }

private:
    friend class TeachInterface;  // start() brings it up
    SpeakLayer() : TeachInterface(kTouchPriority) {}
    bool initLayer(int sceneId) override;
    void placeSpeaker(int sceneId);
    void onLeft();

    UILayer* ui = nullptr;
    RoleSprite* figure = nullptr;
    bool right = false;
    float growth = 0.f;
    bool leaving = false;
};
