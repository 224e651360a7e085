#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Selectors.h"

namespace engine {
class Ref;
}

// A target of an effect's movement and the call-back made when the effect reaches it.
struct EffectMovePoint {
    engine::Vec2 point;
    engine::Ref* target = nullptr;
    engine::SEL_CallFuncO selector = nullptr;
};
