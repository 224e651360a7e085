#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

namespace engine {
class LabelTTF;
}

// One run of a rich label: a text in one font, size and colour, optionally clickable (the target's
// selector gets the tag). The text "/N" alone marks a line break.
class ColorLabelObj : public engine::Ref {
public:
    static ColorLabelObj* create(const std::string& fontName, int fontSize, const std::string& text,
                                 const engine::Color3B& color);
    static ColorLabelObj* create(const std::string& fontName, int fontSize, const std::string& text,
                                 const engine::Color3B& color, engine::Ref* target,
                                 engine::SEL_CallFuncO selector);
    ~ColorLabelObj() override;

    // The label laid out for the run (retained; also a child of the rich label).
    void setLabel(engine::LabelTTF* label);

    std::string fontName;
    int fontSize = 0;
    std::string text;
    engine::Color3B color;
    engine::LabelTTF* label = nullptr;
    // Top-left corner of the piece as laid out, before anchoring.
    engine::Vec2 position;
    engine::Ref* target = nullptr;
    engine::SEL_CallFuncO selector = nullptr;
    std::string tag;
    int lineNumber = 0;
    bool isLineBreak = false;

private:
    ColorLabelObj() = default;
};
