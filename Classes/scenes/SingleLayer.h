#pragma once

#include "scenes/QuizOverlays.h"

namespace GameEvents {
struct SingleAnswer;
}  // namespace GameEvents

class KPImageView;

// The single-player mode chooser the hub opens over itself: two pictures slide in, challenge
// mode (the tollgate map) and free mode (a guest's free game at once; in full play the free-mode
// ranking first). A tap beside them closes the window. The first tap decides: later taps
// during the slide do nothing.
class SingleLayer : public QuizModalLayer {
public:
    static SingleLayer* create(int sceneId);
    ~SingleLayer() override;

    void changeTab(int mode);
    void onSigleClickedEvent(const GameEvents::SingleAnswer& tap);
    void onActionFinished(engine::Ref* payload);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch*, engine::Event*) override {}
    void onTouchEnded(engine::Touch*, engine::Event*) override {}

    KPImageView* getChallengePanel() const { return challengePanel; }
    KPImageView* getFreePanel() const { return freePanel; }
    bool isDecided() const { return decided; }

private:
    SingleLayer() : QuizModalLayer(touchprio::kWindowModal) {}
    bool initLayer(int sceneId);
    void slideOut(bool ranking);

    KPImageView* challengePanel = nullptr;
    KPImageView* freePanel = nullptr;
    bool decided = false;
};
