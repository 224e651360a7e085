#pragma once

#include "engine/base/Ref.h"

// Two integers of a touch, both 0 at creation.
class TouchInfoObj : public engine::Ref {
public:
    int x = 0;
    int y = 0;
};
