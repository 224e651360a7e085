/*
 * Shows a string as a sprite whose texture is drawn by FontRasterizer. Setters store the new value
 * and call updateTexture, which only measures the text, sets the label's size and marks the
 * picture as pending; realizeTexture later draws it and builds the texture. Both steps pass the
 * same text_ and style_, so the size given early matches the picture made later.
 */
#include "engine/render/LabelTTF.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

LabelTTF* LabelTTF::create() {
    auto* l = new LabelTTF();
    // The outcome of init is passed along with the object, so that a label that failed to
    // initialise is not handed out as a usable one.
    return autoreleasedIfInitialised(l, l->init());
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment) {
    return create(text, fontName, fontSize, dimensions, hAlignment, TextVAlignment::TOP);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* l = new LabelTTF();
    return autoreleasedIfInitialised(
        l, l->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment));
}

float LabelTTF::measureTextWidth(const std::string& text, const std::string& fontName, float fontSize) {
    // The font name goes through the same fontFileForName lookup as a label's, so the width agrees
    // with a label of that font and size that does not wrap.
    return FontRasterizer::getInstance()->measureTextWidth(text, FontRasterizer::fontFileForName(fontName),
                                                           fontSize);
}

bool LabelTTF::init() {
    return initWithString("", "Helvetica", 12.f);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Sprite::init())
        return false;
    text_ = text;
    fontName_ = fontName;
    // Both are kept: the name for comparing in setFontName and for warnings, the resolved file for
    // the rasterizer.
    style_.fontFile = FontRasterizer::fontFileForName(fontName);
    style_.fontSize = fontSize;
    style_.dimensions = dimensions;
    style_.hAlignment = hAlignment;
    style_.vAlignment = vAlignment;
    // Set once the style is complete and before the first update, since updateTexture does nothing
    // without it.
    ready_ = true;
    updateTexture();
    return true;
}

void LabelTTF::updateTexture() {
    if (!ready_)
        return;
    // Cancels a picture still waiting from an earlier change; the empty and failing paths below
    // must not leave one pending.
    texturePending_ = false;
    if (text_.empty()) {
        setTexture(nullptr);
        setTextureRect(Rect::ZERO);
        // An empty label still takes up the box it was given, which is zero when no dimensions
        // were set.
        setContentSize(style_.dimensions);
        return;
    }
    // The size now (layout needs the glyphs' advances only); the picture when it is first used, so
    // that a label given its text, size and colour one after the other is drawn once.
    int width = 0, height = 0, pad = 0;
    if (!FontRasterizer::getInstance()->measureText(text_, style_, width, height, &pad)) {
        logWarning("LabelTTF: cannot draw text with font \"%s\" (%s)", fontName_.c_str(),
                   style_.fontFile.c_str());
        setTexture(nullptr);
        setTextureRect(Rect::ZERO);
        return;
    }
    // The measured size includes the shadow padding on both sides. A 108x38 picture with a padding
    // of 4 makes a 100x30 label, so turning a shadow on does not shift the layout.
    setContentSize(Size(static_cast<float>(width - 2 * pad), static_cast<float>(height - 2 * pad)));
    texturePending_ = true;
}

void LabelTTF::realizeTexture() {
    // Cleared before drawing, so a failure is not tried again until updateTexture marks the label
    // once more.
    texturePending_ = false;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0, pad = 0;
    if (!FontRasterizer::getInstance()->renderTextPremultiplied(text_, style_, pixels, width, height, &pad)) {
        logWarning("LabelTTF: cannot draw text with font \"%s\" (%s)", fontName_.c_str(),
                   style_.fontFile.c_str());
        setTexture(nullptr);
        setTextureRect(Rect::ZERO);
        return;
    }
    auto* t = new Texture2D();
    if (!t->initWithPixels(std::move(pixels), PixelFormat::RGBA8888, width, height)) {
        // No one else holds the texture yet, so it is deleted directly.
        delete t;
        return;
    }
    setTexture(t);
    // Gives up the reference that came with new, leaving the texture to the sprite.
    t->release();
    // The shadow's padding hangs outside the label: its size and text stay where they are without one.
    const Size picture(static_cast<float>(width), static_cast<float>(height));
    // The rectangle covers the whole picture, shadow included, while the last argument gives the
    // size without padding, the same one updateTexture set.
    setTextureRect(
        Rect(Vec2::ZERO, picture), false,
        Size(picture.width - 2.f * static_cast<float>(pad), picture.height - 2.f * static_cast<float>(pad)));
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    updateTexture();
}

void LabelTTF::setFontName(const std::string& fontName) {
    // Compares names, not files: two names that resolve to the same font file still cause a new
    // measurement.
    if (fontName == fontName_)
        return;
    fontName_ = fontName;
    style_.fontFile = FontRasterizer::fontFileForName(fontName);
    updateTexture();
}

void LabelTTF::setFontSize(float size) {
    if (size == style_.fontSize)
        return;
    style_.fontSize = size;
    updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == style_.dimensions)
        return;
    style_.dimensions = dimensions;
    updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == style_.hAlignment)
        return;
    style_.hAlignment = alignment;
    updateTexture();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == style_.vAlignment)
        return;
    style_.vAlignment = alignment;
    updateTexture();
}

void LabelTTF::setFontFillColor(const Color3B& color) {
    // The fill is always opaque here. There is no check for an equal colour, so each call marks
    // the picture to be drawn again.
    style_.fill = Color4B(color, 255);
    updateTexture();
}

void LabelTTF::enableShadow(const Size& offset, float opacity, float blur) {
    style_.shadow = true;
    // The Size is used as a plain x, y pair with y pointing up, so a negative height puts the
    // shadow below the text.
    style_.shadowOffset = Vec2(offset.width, offset.height);
    style_.shadowOpacity = opacity;
    style_.shadowBlur = blur;
    updateTexture();
}

void LabelTTF::disableShadow() {
    if (!style_.shadow)
        return;
    // Offset, opacity and blur keep their values; only the flag turns the shadow off.
    style_.shadow = false;
    updateTexture();
}

}  // namespace engine
