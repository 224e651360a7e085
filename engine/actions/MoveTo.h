#pragma once

#include "engine/actions/MoveBy.h"
#include "engine/base/Geometry.h"

namespace engine {

// To a position: a move by the distance left when it starts, ending exactly on the position.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 endPosition_;
};

}  // namespace engine
