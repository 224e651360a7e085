#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Opacity from 0 to 255.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    void update(float t) override;
};

}  // namespace engine
