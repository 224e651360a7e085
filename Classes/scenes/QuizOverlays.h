#pragma once

#include "app/ZOrder.h"
#include "gameComponet/ui/layer/GameUILayer.h"

class UILayer;
namespace engine {
class Sprite;
}

// The quiz's modal windows: the shared modal base, and the scene id their pictures go with.
class QuizModalLayer : public GameUILayer {
protected:
    explicit QuizModalLayer(int priority) : GameUILayer(priority) {}
    int sceneId = 0;
};

// The dark cover under the pause panel.
class PauseLayer : public QuizModalLayer {
public:
    static PauseLayer* create(int sceneId);

private:
    PauseLayer() : QuizModalLayer(touchprio::kWindowModal) {}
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
    LifeLayer() : QuizModalLayer(touchprio::kWindowModal) {}
    const ScreenDeclaration* declaration() const override;
    bool initLayer(int sceneId);
    UILayer* ui = nullptr;  // the declared layout
    bool sent = false;
};

// The ready-go signal at the start of a free game; removes itself when it has played.
class ReadyGoLayer : public QuizModalLayer {
public:
    static ReadyGoLayer* create(int sceneId);
    void onRemove();
    void onRemoveTimer(float);

private:
    ReadyGoLayer() : QuizModalLayer(touchprio::kOverlay) {}
    const ScreenDeclaration* declaration() const override;
    bool initLayer(int sceneId);
};
