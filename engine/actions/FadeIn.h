#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Opacity from 0 to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    void startWithTarget(Node* target) override;
};

}  // namespace engine
