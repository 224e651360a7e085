#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"

// One interchangeable kind of a character part: its frame names, one per animation frame, and the
// z order of each frame.
class DataComponent : public engine::Ref {
public:
    static DataComponent* create();
    // From {"componentName", "frameNames", "frameZorder"}.
    static DataComponent* create(const rapidjson::Value& json);

    // The name under which the animation keeps this kind's frame sprites.
    std::string componentName;
    // The part (group) it belongs to, written when the kind is chosen for display.
    std::string groupName;
    std::vector<std::string> frameNames;
    std::vector<std::string> frameZorders;
    // Per-frame delays; only converted editor exports have them.
    std::vector<float> frameDelays;

private:
    DataComponent() = default;
};
