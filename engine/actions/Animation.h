#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

// Frames shown one after the other, each for delayPerUnit seconds, `loops` times.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay < 0.f ? 0.f : delay; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Put the sprite's frame from before the animation back when it ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()) * loops_; }

private:
    std::vector<SpriteFrame*> frames_;
    float delayPerUnit_ = 0.f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
