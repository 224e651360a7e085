#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

// A named hit rectangle of a map node, as an offset from the node's position.
class NodeRect : public engine::Ref {
public:
    static NodeRect* create();
    static NodeRect* create(const engine::Rect& rect, const std::string& name);

    engine::Rect rect;
    std::string name;

private:
    NodeRect() = default;
};
