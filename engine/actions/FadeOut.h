#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Opacity from 255 to 0.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    void update(float t) override;
};

}  // namespace engine
