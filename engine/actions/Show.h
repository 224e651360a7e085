/*
 * Declares an instant action that turns its target node visible.
 */
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

}  // namespace engine
