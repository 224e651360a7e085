#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/render/TextAlignment.h"
#include "engine/scene/Node.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

// A TrueType text with an outline: drawn 24 times around a circle in the outline colour, then once in
// the middle in its own colour, into an offscreen texture shown as a sprite. Without a render texture
// the plain label is shown.
class StrokeLabel : public engine::Node {
public:
    static StrokeLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                               float strokeSize, const engine::Color3B& strokeColor,
                               engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment);
    ~StrokeLabel() override;

    void setString(const std::string& text);
    virtual std::string getString() const;
    void setColor(const engine::Color3B& color) override;
    engine::Color3B getTextColor() const;
    float getFontSize() const;
    void setFontSize(float size);
    std::string getFontName() const;
    void setFontName(const std::string& fontName);
    engine::Size getDimensions() const;
    void setDimensions(const engine::Size& dimensions);
    bool isFlipX() const;
    void setFlipX(bool flip);
    bool isFlipY() const;
    void setFlipY(bool flip);
    engine::Sprite* getStrokeSprite() const { return strokeSprite; }
    engine::LabelTTF* getLabel() const { return label; }
    float getStrokeSize() const { return strokeSize; }

private:
    StrokeLabel() = default;
    void render();

    float strokeSize = 1.f;
    engine::Color3B strokeColor = engine::Color3B::BLACK;
    engine::Sprite* strokeSprite = nullptr;  // a child
    engine::LabelTTF* label = nullptr;       // retained; drawn into the texture only
};
