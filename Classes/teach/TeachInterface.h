#pragma once

#include "data/TeachTemplate.h"
#include "gameComponet/ui/layer/GameUILayer.h"

// Base of every tutorial overlay: it keeps the one call-back told when its step is done, and
// tells it at most once, however many touches reach it meanwhile.
class TeachInterface : public GameUILayer {
public:
    virtual void registerFinishedEvent(engine::Ref* target, engine::SEL_CallFuncO selector);
    // Calls the stored call-back with the sender, the first time only; nothing without one.
    virtual void onNext(engine::Ref* sender);
    bool hasFinished() const { return finished; }

protected:
    explicit TeachInterface(int priority) : GameUILayer(priority) {}

    // The tutorial's current step, null when none is.
    static const TeachTemplate* currentStep();
    // Brings a freshly made overlay up on a copy of the step: init, the copy, initLayer; the
    // overlay comes back autoreleased.
    template <class Overlay>
    static Overlay* start(Overlay* overlay, const TeachTemplate& current, int sceneId) {
        overlay->init();
        overlay->step = current;
        overlay->initLayer(sceneId);
        overlay->autorelease();
        return overlay;
    }
    virtual bool initLayer(int sceneId) = 0;

    TeachTemplate step;  // a copy of the current step's row

private:
    engine::Ref* finishedTarget = nullptr;  // the tutorial engine, alive for the run
    engine::SEL_CallFuncO finishedSelector = nullptr;
    bool finished = false;
};
