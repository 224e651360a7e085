#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Slow start and end.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);

protected:
    float ease(float t) const override;
};

}  // namespace engine
