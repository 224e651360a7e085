/*
 * Puts a caption on a picture button and passes the text setters straight on to that label.
 * Creating from options and cloning follow the same order: node, shared properties, pictures,
 * caption, then the caption's settings. The setters use the caption unchecked, so none may run
 * before initCaption has succeeded.
 */
#include "gameComponet/ui/parse/componet/KPTextButton.h"

#include "gameComponet/ui/parse/UIOptions.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"

namespace {
const int kCaptionZOrder = 2;
}

bool KPTextButton::initCaption() {
    caption = KPLabel::create();
    if (!caption)
        return false;
    addChild(caption, kCaptionZOrder);
    return true;
}

KPTextButton* KPTextButton::create(const rapidjson::Value& options) {
    auto* button = new KPTextButton();
    // The base init is named explicitly because the button's own init, called below, takes the
    // three picture names.
    if (!button->engine::Node::init())
        return engine::autoreleasedIfInitialised(button, false);
    button->setPropsForWidgetFromJsonDictionary(options);
    button->init(UIOptions::imageName(options, "normal", "normalData"),
                 UIOptions::imageName(options, "pressed", "pressedData"),
                 UIOptions::imageName(options, "disabled", "disabledData"));
    if (!button->initCaption())
        return engine::autoreleasedIfInitialised(button, false);
    button->setText(UIOptions::text(options, "text"));
    button->setFlipX(UIOptions::boolean(options, "flipX"));
    button->setFlipY(UIOptions::boolean(options, "flipY"));
    button->setTextColor(static_cast<float>(UIOptions::integer(options, "textColorR")),
                         static_cast<float>(UIOptions::integer(options, "textColorG")),
                         static_cast<float>(UIOptions::integer(options, "textColorB")));
    // Without a "fontSize" the label keeps the size it was created with.
    if (UIOptions::hasInteger(options, "fontSize"))
        button->setFontSize(UIOptions::integer(options, "fontSize"));
    // The font name is not read from the options; a screen that wants another one calls
    // setFontName afterwards.
    button->setFontName(KPLabel::kDefaultFont);
    return engine::autoreleasedIfInitialised(button, true);
}

// The copy gets pictures and a caption of its own, built anew from the stored names and the
// caption's present state, so changing the text of one button leaves the other alone.
KPComponent* KPTextButton::clone() {
    auto* copy = new KPTextButton();
    if (!copy->engine::Node::init())
        return engine::autoreleasedIfInitialised(copy, false);
    copyTo(copy);
    copy->init(normalName, pressedName, disabledName);
    copy->canCancelPressed = canCancelPressed;
    if (!copy->initCaption())
        return engine::autoreleasedIfInitialised(copy, false);
    copy->setText(caption->getTxt());
    const engine::Color3B color = caption->getColor();
    copy->setTextColor(color.r, color.g, color.b);
    // The setter takes whole sizes, so a fraction is cut off: 14.5 would become 14.
    copy->setFontSize(static_cast<int>(caption->getFontSize()));
    copy->setFontName(KPLabel::kDefaultFont);
    return engine::autoreleasedIfInitialised(copy, true);
}

void KPTextButton::setText(const std::string& text) {
    caption->setText(text);
}

void KPTextButton::setFontSize(int size) {
    caption->setFontSize(size);
}

void KPTextButton::setFontName(const std::string& fontName) {
    caption->setFontName(fontName);
}

void KPTextButton::setTextColor(float red, float green, float blue) {
    caption->setTextColor(red, green, blue);
}

void KPTextButton::setFlipX(bool flip) {
    caption->setFlipX(flip);
}

void KPTextButton::setFlipY(bool flip) {
    caption->setFlipY(flip);
}

void KPTextButton::setGravity(int gravity) {
    caption->setGravity(gravity);
}
