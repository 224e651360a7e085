#pragma once

#include "engine/scene/Layer.h"

class UILayer;
namespace engine {
class Sprite;
}

// A layer that claims every touch below its priority while it is on the stage, so nothing under
// it can be tapped.
class QuizModalLayer : public engine::Layer {
public:
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch*, engine::Event*) override {}
    void onTouchEnded(engine::Touch*, engine::Event*) override {}

protected:
    explicit QuizModalLayer(int priority) : touchPriority(priority) {}
    int sceneId = 0;

private:
    int touchPriority;
    bool registered = false;
};

// The dark cover under the pause panel.
class PauseLayer : public QuizModalLayer {
public:
    static PauseLayer* create(int sceneId);

private:
    PauseLayer() : QuizModalLayer(-2) {}
    bool initLayer(int sceneId);
};

// The revive prompt of a free game whose third miss stands. Its buttons report to the question
// screen, which handles the answer to the scroll's use.
class LifeLayer : public QuizModalLayer {
public:
    static LifeLayer* create(int sceneId);
    void onSureClicked(engine::Ref* sender);
    void onCancelClicked(engine::Ref* sender);

private:
    LifeLayer() : QuizModalLayer(-2) {}
    bool initLayer(int sceneId);
    UILayer* ui = nullptr;
    bool sent = false;
};

// The ready-go signal at the start of a free game; removes itself when it has played.
class ReadyGoLayer : public QuizModalLayer {
public:
    static ReadyGoLayer* create(int sceneId);
    void onRemove();
    void onRemoveTimer(float);

private:
    ReadyGoLayer() : QuizModalLayer(-4) {}
    bool initLayer(int sceneId);
    UILayer* ui = nullptr;
    engine::Node* container = nullptr;
};
