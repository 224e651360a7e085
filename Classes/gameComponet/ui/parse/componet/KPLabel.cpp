/*
 * Wraps one engine text label in a component and passes text, font, colour, flip, opacity and
 * anchor through to it. The label is made by one of the initTTF overloads and joined to the node
 * by addLabel. The accessors use it without a null test, so they may be called only after an
 * initTTF has succeeded; the creators make sure of that before they hand out a label. Size and
 * render node are those of the inner label, not of the component around it.
 */
#include "gameComponet/ui/parse/componet/KPLabel.h"

#include <cmath>

#include "engine/render/LabelTTF.h"
#include "gameComponet/ui/parse/UIOptions.h"

namespace {
void addShadow(engine::LabelTTF* label) {
    label->enableShadow(engine::Size(1.f, -1.f), 0.5f, 0.8f);
}
}  // namespace

KPLabel* KPLabel::create() {
    auto* label = new KPLabel();
    return engine::autoreleasedIfInitialised(label, label->init() && label->initTTF());
}

KPLabel* KPLabel::create(const std::string& fontName, int fontSize, const std::string& text) {
    auto* label = new KPLabel();
    if (!label->init() || !label->initTTF(text, fontName, fontSize))
        return engine::autoreleasedIfInitialised(label, false);
    // Sets the stored gravity and the label's centre anchor together, so that the two agree from
    // the start.
    label->setGravity(0);
    return engine::autoreleasedIfInitialised(label, true);
}

KPLabel* KPLabel::create(const rapidjson::Value& options) {
    KPLabel* label = create();
    if (!label)
        return nullptr;
    label->setPropsForWidgetFromJsonDictionary(options);
    label->setText(UIOptions::text(options, "text"));
    // Tested for presence, so that a description without a size keeps the default size chosen by
    // initTTF.
    if (UIOptions::hasInteger(options, "fontSize"))
        label->setFontSize(UIOptions::integer(options, "fontSize"));
    // A missing channel counts as 255, so text without any colour entries is white.
    label->setTextColor(static_cast<float>(UIOptions::integer(options, "colorR", 255)),
                        static_cast<float>(UIOptions::integer(options, "colorG", 255)),
                        static_cast<float>(UIOptions::integer(options, "colorB", 255)));
    label->setFlipX(UIOptions::boolean(options, "flipX"));
    label->setFlipY(UIOptions::boolean(options, "flipY"));
    // This overload with two numbers anchors the inner label, unlike the inherited one taking a
    // vector, which anchors the component itself.
    label->setAnchorPoint(UIOptions::number(options, "anchorPointX"),
                          UIOptions::number(options, "anchorPointY"));
    return label;
}

void KPLabel::addLabel(engine::LabelTTF* label) {
    ttfLabel = label;
    addShadow(ttfLabel);
    addChild(ttfLabel);
}

bool KPLabel::initTTF() {
    engine::LabelTTF* label =
        engine::LabelTTF::create("", kDefaultFont, static_cast<float>(kDefaultFontSize));
    // Failing before addLabel leaves ttfLabel null, and the false result makes the creator give up
    // the component.
    if (!label)
        return false;
    addLabel(label);
    return true;
}

bool KPLabel::initTTF(const std::string& text, const std::string& fontName, int fontSize) {
    engine::LabelTTF* label =
        engine::LabelTTF::create(text, fontName, static_cast<float>(fontSize), engine::Size::ZERO,
                                 engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    if (!label)
        return false;
    addLabel(label);
    return true;
}

void KPLabel::setText(const std::string& text) {
    ttfLabel->setString(text);
}

std::string KPLabel::getTxt() const {
    return ttfLabel->getString();
}

void KPLabel::setFontSize(int size) {
    ttfLabel->setFontSize(static_cast<float>(size));
}

float KPLabel::getFontSize() const {
    return ttfLabel->getFontSize();
}

void KPLabel::setFontName(const std::string& fontName) {
    ttfLabel->setFontName(fontName);
}

std::string KPLabel::getFontName() const {
    return ttfLabel->getFontName();
}

// Truncates, then keeps the low byte: 300.7 becomes 300 and gives 44, while -1 gives 255. NaN and
// the infinities give 0, since they have no integer part to convert.
uint8_t KPLabel::colorByte(float value) {
    if (!std::isfinite(value))
        return 0;
    // The remainder keeps the value small enough for the integer cast to be defined. As 2^32 is a
    // multiple of 256, the low byte stays the same.
    const double held = std::fmod(std::trunc(static_cast<double>(value)), 4294967296.0);
    const int64_t whole = static_cast<int64_t>(held);
    return static_cast<uint8_t>(static_cast<uint64_t>(whole) & 0xFF);
}

void KPLabel::setTextColor(float red, float green, float blue) {
    ttfLabel->setColor(engine::Color3B(colorByte(red), colorByte(green), colorByte(blue)));
}

engine::Color3B KPLabel::getColor() const {
    return ttfLabel->getColor();
}

void KPLabel::setFlipX(bool flip) {
    ttfLabel->setFlipX(flip);
}

void KPLabel::setFlipY(bool flip) {
    ttfLabel->setFlipY(flip);
}

void KPLabel::setOpacity(uint8_t opacity) {
    ttfLabel->setOpacity(opacity);
}

// The number is stored in every case, but a value outside 0 to 2 leaves the current anchor as it
// was.
void KPLabel::setGravity(int value) {
    gravity = value;
    switch (value) {
        case 0:
            ttfLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            break;
        case 1:
            ttfLabel->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            break;
        case 2:
            ttfLabel->setAnchorPoint(engine::Vec2(1.f, 0.5f));
            break;
        default:
            break;
    }
}

void KPLabel::setAnchorPoint(float x, float y) {
    ttfLabel->setAnchorPoint(engine::Vec2(x, y));
}

engine::Node* KPLabel::getRendNode() {
    return ttfLabel;
}

engine::Size KPLabel::getSize() {
    return ttfLabel->getContentSize();
}

KPComponent* KPLabel::clone() {
    KPLabel* copy = create();
    if (!copy)
        return nullptr;
    copyTo(copy);
    copy->setText(getTxt());
    // The size passes through an int, so a fractional part would be dropped: 20.5 is copied as 20.
    copy->setFontSize(static_cast<int>(getFontSize()));
    copy->setFontName(getFontName());
    // Colour and anchor are copied straight between the inner labels, as they are already in the
    // label's own types and need no conversion.
    copy->ttfLabel->setColor(getColor());
    copy->setFlipX(ttfLabel->isFlipX());
    copy->setFlipY(ttfLabel->isFlipY());
    copy->ttfLabel->setAnchorPoint(ttfLabel->getAnchorPoint());
    return copy;
}
