#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// From the node's opacity when it starts to the given one.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t to_ = 255, from_ = 255;
};

}  // namespace engine
