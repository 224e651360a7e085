#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

// A named rectangle of one frame of a character action ("walk": where the figure stands).
class DataRect : public engine::Ref {
public:
    // From {"name", "r": {"x", "y", "width", "height"}}; missing members read as "" and 0.
    static DataRect* create(const rapidjson::Value& json);
    static DataRect* create(const std::string& name, const engine::Rect& rect);

    std::string name;
    engine::Rect rect;

private:
    DataRect() = default;
};
