/*
 * Turns interval progress into a frame index and shows that frame on the target sprite. Starting
 * records the sprite's current frame, if the animation asks for it back, before the first
 * animation frame replaces it. update() then touches the sprite only when the index changes, and
 * stop() puts the recorded frame back while the target is still known.
 */
#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/actions/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    Animate* action = new Animate();
    return autoreleasedIfInitialised(action, action->initWithAnimation(animation));
}

Animate::~Animate() {
    if (animation_)
        animation_->release();
    if (originalFrame_)
        originalFrame_->release();
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation)
        return false;
    assignRetained(animation_, animation);
    ActionInterval::initWithDuration(animation->getDuration());
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    lastFrameIndex_ = -1;
    SpriteFrame* original = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        if (animation_->getRestoreOriginalFrame())
            original = sprite->displayFrame();
    }
    assignRetained(originalFrame_, original);
    // The first frame shows from the start; the first step already moves on by the time it took.
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite && !animation_->getFrames().empty()) {
        sprite->setDisplayFrame(animation_->getFrames().front());
        lastFrameIndex_ = 0;
    }
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) {
        if (animation_->getRestoreOriginalFrame() && originalFrame_)
            sprite->setDisplayFrame(originalFrame_);
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty())
        return;
    unsigned loops = animation_->getLoops() > 0 ? animation_->getLoops() : 1;
    // Progress over all loops, then the place inside the current loop; the end shows the last frame.
    double units = static_cast<double>(t) * loops * frames.size();
    // With 4 frames, 2 loops and t = 0.625, units is 5, and 5 % 4 shows frame 1 of the second
    // loop. The small addition keeps a product that rounds to just under a whole number from
    // showing the previous frame.
    long index = static_cast<long>(std::floor(units + 1e-6));
    int count = static_cast<int>(frames.size());
    // At t = 1 the index is a multiple of count and would wrap to frame 0, so the last frame is
    // picked outright.
    int frameIndex = t >= 1.f ? count - 1 : static_cast<int>(index % count);
    if (frameIndex == lastFrameIndex_)
        return;
    lastFrameIndex_ = frameIndex;
    sprite->setDisplayFrame(frames[static_cast<std::size_t>(frameIndex)]);
}

}  // namespace engine
