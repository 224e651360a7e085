/*
 * Lets time pass without touching the node, as update() is empty.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
};

}  // namespace engine
