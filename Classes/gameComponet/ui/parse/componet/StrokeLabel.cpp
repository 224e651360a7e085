/*
 * Shows outlined text by drawing one label many times into a texture and putting that texture on
 * screen as a child sprite. create builds and retains the label, then render makes the first
 * picture; a changed string or colour goes to the label and renders again. The label holds the
 * text state, so the getters read from it. render needs a label, which is why its callers check
 * for one first.
 */
#include "gameComponet/ui/parse/componet/StrokeLabel.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace {
// 24 steps of 15 degrees (the 15.f in render) close the full circle of 360, so the two must change
// together.
const int kOutlineSteps = 24;
const float kPi = 3.14159265358979f;
}  // namespace

StrokeLabel* StrokeLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                                 float strokeSize, const engine::Color3B& strokeColor,
                                 engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment) {
    auto* stroke = new StrokeLabel();
    if (!stroke->init())
        return engine::autoreleasedIfInitialised(stroke, false);
    stroke->strokeSize = strokeSize;
    stroke->strokeColor = strokeColor;
    stroke->label =
        engine::LabelTTF::create(text, fontName, fontSize, engine::Size::ZERO, hAlignment, vAlignment);
    if (!stroke->label)
        return engine::autoreleasedIfInitialised(stroke, false);
    // This reference keeps the label alive while it has no parent, which is its usual state; the
    // destructor gives it back.
    stroke->label->retain();
    stroke->render();
    return engine::autoreleasedIfInitialised(stroke, true);
}

StrokeLabel::~StrokeLabel() {
    if (label)
        label->release();
}

void StrokeLabel::render() {
    if (strokeSprite) {
        // The sprite is held only by being a child, so the pointer must not outlive the removal.
        strokeSprite->removeFromParentAndCleanup(true);
        strokeSprite = nullptr;
    }
    const engine::Size content = label->getContentSize();
    // Leaves room for the outline on both sides: a 100 x 20 text with stroke size 2 needs a 104 x
    // 24 texture.
    const int w = static_cast<int>(content.width + 2 * strokeSize);
    const int h = static_cast<int>(content.height + 2 * strokeSize);
    engine::RenderTexture* target = w > 0 && h > 0 ? engine::RenderTexture::create(w, h) : nullptr;
    if (!target) {
        engine::log("create render texture failed !!!!");
        if (!label->getParent())
            addChild(label);
        return;
    }
    // An earlier render may have fallen back to showing the plain label; it must leave the tree or
    // it would appear together with the sprite.
    if (label->getParent() == this)
        removeChild(label, false);
    const engine::Color3B color = label->getColor();
    const engine::BlendFunc blend = label->getBlendFunc();
    label->setColor(strokeColor);
    // Each pass is drawn over the ones before: added up, 24 passes of any colour but black would run
    // to white instead of giving an outline of that colour.
    label->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    // With the anchor in the middle, the positions below place the text's centre.
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    target->beginWithClear(0, 0, 0, 0);
    engine::Renderer* renderer = engine::Renderer::current();
    for (int i = 0; i < kOutlineSteps; ++i) {
        // Step 0 shifts the text by strokeSize along y, step 6 (90 degrees) along x.
        const float angle = static_cast<float>(i) * 15.f * kPi / 180.f;
        label->setPosition(
            engine::Vec2(w / 2.f + std::sin(angle) * strokeSize, h / 2.f + std::cos(angle) * strokeSize));
        label->visit(renderer, engine::AffineTransform::IDENTITY);
    }
    // The fill comes last so that it covers the outline passes, with the label's own colour and
    // blending back in place.
    label->setColor(color);
    label->setBlendFunc(blend);
    label->setPosition(engine::Vec2(w / 2.f, h / 2.f));
    label->visit(renderer, engine::AffineTransform::IDENTITY);
    target->end();

    engine::Texture2D* texture = target->getTexture();
    texture->setAliasTexParameters();
    strokeSprite = engine::Sprite::createWithTexture(texture);
    if (!strokeSprite)
        return;
    setContentSize(strokeSprite->getContentSize());
    strokeSprite->setAnchorPoint(engine::Vec2::ZERO);
    strokeSprite->setPosition(engine::Vec2::ZERO);
    // A render texture's rows come out upside down for a sprite, so it is flipped upright.
    strokeSprite->setFlipY(true);
    addChild(strokeSprite);
}

void StrokeLabel::setString(const std::string& text) {
    if (!label) {
        engine::log("StrokeLabel::setString: no label");
        return;
    }
    // Saves the 25 draws of a render when nothing changes.
    if (label->getString() == text)
        return;
    label->setString(text);
    render();
}

std::string StrokeLabel::getString() const {
    return label ? label->getString() : std::string();
}

void StrokeLabel::setColor(const engine::Color3B& color) {
    if (!label) {
        engine::log("StrokeLabel::setColor: no label");
        return;
    }
    if (label->getColor() == color)
        return;
    label->setColor(color);
    render();
}

engine::Color3B StrokeLabel::getTextColor() const {
    return label ? label->getColor() : engine::Color3B::WHITE;
}

float StrokeLabel::getFontSize() const {
    return label ? label->getFontSize() : 0.f;
}

void StrokeLabel::setFontSize(float size) {
    if (label)
        label->setFontSize(size);
}

std::string StrokeLabel::getFontName() const {
    return label ? label->getFontName() : std::string();
}

void StrokeLabel::setFontName(const std::string& fontName) {
    if (label)
        label->setFontName(fontName);
}

engine::Size StrokeLabel::getDimensions() const {
    return label ? label->getDimensions() : engine::Size::ZERO;
}

void StrokeLabel::setDimensions(const engine::Size& dimensions) {
    if (label)
        label->setDimensions(dimensions);
}

bool StrokeLabel::isFlipX() const {
    return label && label->isFlipX();
}

void StrokeLabel::setFlipX(bool flip) {
    if (label)
        label->setFlipX(flip);
}

bool StrokeLabel::isFlipY() const {
    return label && label->isFlipY();
}

void StrokeLabel::setFlipY(bool flip) {
    if (label)
        label->setFlipY(flip);
}
