#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool initWithDuration(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float factorX_ = 1.f, factorY_ = 1.f, startX_ = 1.f, startY_ = 1.f;
};

}  // namespace engine
