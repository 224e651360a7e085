/*
 * Holds the ordered frames and the timing that an action plays. Each added frame takes one
 * reference, dropped in the destructor, and null frames are skipped, so the list has no gaps.
 */
#include "engine/actions/Animation.h"

#include "engine/render/SpriteFrame.h"

namespace engine {

Animation* Animation::create() {
    Animation* animation = new Animation();
    // The caller gets no reference of its own and must retain the animation to keep it.
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames_) frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    frame->retain();
    frames_.push_back(frame);
}

}  // namespace engine
