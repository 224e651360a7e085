#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Slow start: progress t^rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);

protected:
    float ease(float t) const override;
};

}  // namespace engine
