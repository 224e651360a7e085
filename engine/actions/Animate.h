#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation;
class SpriteFrame;

// Plays an Animation on a sprite. A target that is not a sprite is left untouched.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    bool initWithAnimation(Animation* animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_; }

protected:
    Animation* animation_ = nullptr;
    SpriteFrame* originalFrame_ = nullptr;
    int lastFrameIndex_ = -1;
};

}  // namespace engine
