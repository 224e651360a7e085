#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

// The description of one effect, from the game's small effect format: every frame gets "delay".
// Missing members read as 0, "" or empty lists; a text that does not parse gives no frames.
class EffectInfo : public engine::Ref {
public:
    static EffectInfo* create();
    static EffectInfo* create(const std::string& jsonText);
    bool init(const std::string& jsonText);

    std::string name;
    std::vector<float> delays;
    int loop = 0;
    int callBackIndex = -1;
    std::string rgbType;
    std::vector<std::string> frameNames;
    std::vector<engine::Rect> frameRects;

private:
    EffectInfo() = default;
};
