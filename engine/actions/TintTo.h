/*
 * Declares an interval action that blends its target's colour towards a fixed one.
 */
#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool initWithDuration(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // to_ is set at initialisation; from_ is read from the target again at each start.
    Color3B to_, from_;
};

}  // namespace engine
