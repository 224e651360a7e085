#pragma once

#include <string>

#include "engine/base/Color.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"

namespace engine {
class LabelTTF;
}

// Single-style text with a soft shadow: a TrueType label inside a component. Non-touchable "Label"
// nodes, the captions of text buttons and most texts screens make in code.
class KPLabel : public KPComponent {
public:
    static constexpr const char* kDefaultFont = "Helvetica-Bold";
    static constexpr int kDefaultFontSize = 20;

    static KPLabel* create();
    static KPLabel* create(const std::string& fontName, int fontSize, const std::string& text);
    static KPLabel* create(const rapidjson::Value& options);

    bool initTTF();
    bool initTTF(const std::string& text, const std::string& fontName, int fontSize);

    void setText(const std::string& text);
    std::string getTxt() const;
    void setFontSize(int size);
    float getFontSize() const;
    void setFontName(const std::string& fontName);
    std::string getFontName() const;
    // 0-255 each; the low 8 bits of each value's integer part are used.
    void setTextColor(float red, float green, float blue);
    engine::Color3B getColor() const;
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    void setOpacity(uint8_t opacity) override;
    // 0 centre, 1 left, 2 right: the anchor of the text; other values are only stored.
    void setGravity(int gravity);
    int getGravity() const { return gravity; }
    void setAnchorPoint(float x, float y);
    using engine::Node::setAnchorPoint;
    engine::LabelTTF* getTTFLabel() const { return ttfLabel; }

    engine::Node* getRendNode() override;
    KPComponent* clone() override;
    engine::Size getSize() override;

    // The colour byte a 0-255 value gives (its low 8 bits; out-of-range reals held to 32 bits first).
    static uint8_t colorByte(float value);

protected:
    KPLabel() = default;
    void addLabel(engine::LabelTTF* label);

    engine::LabelTTF* ttfLabel = nullptr;
    int gravity = 0;
};
