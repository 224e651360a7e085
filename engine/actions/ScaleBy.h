#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool initWithDuration(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

protected:
    float factorX_ = 1.f, factorY_ = 1.f;
};

}  // namespace engine
