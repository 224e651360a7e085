#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Opacity from 255 to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    void startWithTarget(Node* target) override;
};

}  // namespace engine
