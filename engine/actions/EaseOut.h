#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Slow end: progress t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);

protected:
    float ease(float t) const override;
};

}  // namespace engine
