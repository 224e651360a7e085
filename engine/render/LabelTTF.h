#pragma once

#include <string>

#include "engine/render/FontRasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextAlignment.h"

namespace engine {

// A text drawn with a TrueType font into its own texture, redrawn when text or style change. Font names map
// to font files through FontRasterizer::fontFileForName (every family name to the pack's CJK font).
class LabelTTF : public Sprite {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    // Width in pixels the text takes on one line per "\n" (what a label without dimensions shows).
    static float measureTextWidth(const std::string& text, const std::string& fontName, float fontSize);

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                        TextVAlignment vAlignment = TextVAlignment::TOP);

    // Virtual so that a text field can keep its input apart from what it shows.
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return style_.dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return style_.vAlignment; }
    // The colour the glyphs are drawn in (the node colour tints on top of it).
    void setFontFillColor(const Color3B& color);
    const Color3B getFontFillColor() const { return Color3B(style_.fill.r, style_.fill.g, style_.fill.b); }
    // opacity 0..1, blur radius in pixels.
    void enableShadow(const Size& offset, float opacity, float blur);
    void disableShadow();
    bool isShadowEnabled() const { return style_.shadow; }

protected:
    void realizeTexture() override;

private:
    void updateTexture();

    std::string text_;
    std::string fontName_;
    TextStyle style_;
    bool ready_ = false;
};

}  // namespace engine
