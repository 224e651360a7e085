#pragma once

#include <string>

#include "gameComponet/ui/parse/componet/KPComponent.h"

namespace engine {
class Scale9Sprite;
}

// A nine-slice frame from a sprite frame, drawn at a given size (the frame's own default division).
// Offered by the toolkit; no description-file kind makes one. A missing frame leaves it empty.
class KPScale9 : public KPComponent {
public:
    static KPScale9* create(const std::string& frameName, int width, int height);
    static KPScale9* create(const rapidjson::Value& options);
    bool initScale9(const std::string& frameName, int width, int height);
    engine::Scale9Sprite* getSprite() const { return sprite; }

private:
    KPScale9() = default;
    engine::Scale9Sprite* sprite = nullptr;  // a child, or null
};
