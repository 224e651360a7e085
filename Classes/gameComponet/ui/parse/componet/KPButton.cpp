/*
 * Shows a button through up to three sprites for its normal, pressed and disabled looks. The
 * button retains all of them, but a sprite is visible only while it is a child, so changing the
 * look means hiding one and showing another. A press moves pressState from 0 to 1, and a release
 * or cancel goes through dropPress to undo it. Without a pressed sprite the normal one grows
 * instead, and without a disabled sprite the normal one turns grey.
 */
#include "gameComponet/ui/parse/componet/KPButton.h"

#include "engine/base/Log.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Sprite.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/UIOptions.h"
#include "gameComponet/ui/parse/componet/UIPicture.h"

namespace {
// Tells whether a state has a picture of its own. An empty name or the normal one's name does not
// count, and init then leaves that slot null, which selects the scaling or grey look.
bool separate(const std::string& name, const std::string& normal) {
    return !name.empty() && name != normal;
}
}  // namespace

KPButton* KPButton::create(const rapidjson::Value& options, int) {
    auto* button = new KPButton();
    if (!button->engine::Node::init())
        return engine::autoreleasedIfInitialised(button, false);
    button->setPropsForWidgetFromJsonDictionary(options);
    const std::string normal = UIOptions::imageName(options, "normal", "normalData");
    const std::string pressed = UIOptions::imageName(options, "pressed", "pressedData");
    const std::string disabled = UIOptions::imageName(options, "disabled", "disabledData");
    engine::log("normal %s,press %s", normal.c_str(), pressed.c_str());
    return engine::autoreleasedIfInitialised(button, button->init(normal, pressed, disabled));
}

KPButton* KPButton::create(const std::string& normal) {
    return create(normal, "", "");
}

KPButton* KPButton::create(const std::string& normal, const std::string& pressed) {
    return create(normal, pressed, "");
}

KPButton* KPButton::create(const std::string& normal, const std::string& pressed,
                           const std::string& disabled) {
    auto* button = new KPButton();
    return engine::autoreleasedIfInitialised(
        button, button->engine::Node::init() && button->init(normal, pressed, disabled));
}

// One file serves all three looks, yet each gets its own sprite, since a node has one parent and
// the grey setting must not reach the normal look. With the pressed slot filled, a press swaps
// sprites and does not scale.
KPButton* KPButton::createWithImg(int sceneId, const std::string& file) {
    auto* button = new KPButton();
    if (!button->engine::Node::init())
        return engine::autoreleasedIfInitialised(button, false);
    // Comes before the sprites below, which are made from the same file.
    ResourceManager::shareResourceManager()->addImage(sceneId, file, true);
    button->normalName = file;
    button->pressedName = file;
    engine::Sprite* grey = UIPicture::spriteFromFile(file);
    UIPicture::setGrey(grey, true);
    button->setImages(UIPicture::spriteFromFile(file), UIPicture::spriteFromFile(file), grey);
    button->enabled = true;
    return engine::autoreleasedIfInitialised(button, true);
}

KPButton* KPButton::createWithImg(int sceneId, const std::string& normal, const std::string& pressed,
                                  const std::string& disabled) {
    auto* button = new KPButton();
    if (!button->engine::Node::init())
        return engine::autoreleasedIfInitialised(button, false);
    ResourceManager* resources = ResourceManager::shareResourceManager();
    for (const std::string* name : {&normal, &pressed, &disabled})
        if (!name->empty())
            resources->addImage(sceneId, *name, true);
    button->normalName = normal;
    button->pressedName = pressed;
    button->disabledName = disabled;
    engine::Sprite* disabledImage = nullptr;
    // Without a disabled file, a greyed second sprite of the normal picture fills the slot.
    if (disabled.empty()) {
        disabledImage = UIPicture::spriteFromFile(normal);
        UIPicture::setGrey(disabledImage, true);
    } else {
        disabledImage = UIPicture::spriteFromFile(disabled);
    }
    // Falls back to the normal file, so the pressed slot gets a sprite of that picture and a press
    // does not scale.
    const std::string& pressedFile = separate(pressed, normal) ? pressed : normal;
    button->setImages(UIPicture::spriteFromFile(normal), UIPicture::spriteFromFile(pressedFile),
                      disabledImage);
    button->enabled = true;
    return engine::autoreleasedIfInitialised(button, true);
}

KPButton::~KPButton() {
    removeAllChildrenWithCleanup(true);
    // Releases the references of the three slots, including sprites that are hidden and so were
    // not among the children removed above.
    setImages(nullptr, nullptr, nullptr);
}

// Only the normal sprite becomes a child here. The other two have no parent yet, so the reference
// taken here is what keeps them alive until they are shown.
void KPButton::setImages(engine::Sprite* normal, engine::Sprite* pressed, engine::Sprite* disabled) {
    engine::assignRetained(normalImage, normal);
    engine::assignRetained(pressedImage, pressed);
    engine::assignRetained(disabledImage, disabled);
    if (normalImage && !normalImage->getParent())
        addChild(normalImage);
}

// Keeps the names as given, even for a state without its own sprite, because clone builds from
// them. A slot left null is no failure: the result is true in every case.
bool KPButton::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    normalName = normal;
    pressedName = pressed;
    disabledName = disabled;
    canCancelPressed = true;
    setImages(UIPicture::spriteFromFrame(normal),
              separate(pressed, normal) ? UIPicture::spriteFromFrame(pressed) : nullptr,
              separate(disabled, normal) ? UIPicture::spriteFromFrame(disabled) : nullptr);
    enabled = true;
    return true;
}

bool KPButton::isShown(engine::Sprite* image) const {
    return image && image->getParent() == this;
}

void KPButton::show(engine::Sprite* image) {
    // The parent check makes a repeated show harmless.
    if (image && !image->getParent())
        addChild(image);
}

void KPButton::hide(engine::Sprite* image) {
    // The sprite stays in its slot for a later show, so it is removed without cleanup.
    if (isShown(image))
        removeChild(image, false);
}

// May be null: a disabled button that only greys its normal sprite has no disabled one to return.
engine::Node* KPButton::getRendNode() {
    if (!enabled)
        return disabledImage;
    return isShown(normalImage) ? normalImage : pressedImage;
}

// The result is false even when the press is taken; pressState is what records it. A second press
// is refused while one is running, as it would save the enlarged scale: 1.0 would become 1.1 and
// never return.
bool KPButton::onTouchPressed(const engine::Vec2&, bool hit) {
    if (!enabled || !hit || pressState != 0)
        return false;
    if (pressedImage) {
        hide(normalImage);
        show(pressedImage);
    } else if (normalImage) {
        // The old scale is saved, not recomputed on release, so 1.0 goes to 1.1 and back to
        // exactly 1.0.
        savedScale = normalImage->getScale();
        normalImage->setScale(savedScale + 0.1f);
    }
    pressState = 1;
    return false;
}

// Does nothing unless a press is running, so a release after revertNormalAndPressImage has ended
// the press changes no sprite.
void KPButton::dropPress() {
    if (pressState != 1)
        return;
    if (!pressedImage) {
        if (normalImage)
            normalImage->setScale(savedScale);
    } else {
        hide(pressedImage);
        // A release handler may have disabled the button already: its picture alone stays.
        if (enabled || !disabledImage)
            show(normalImage);
    }
    pressState = 0;
}

void KPButton::onTouchReleased(const engine::Vec2&) {
    dropPress();
}

void KPButton::onTouchCancelled() {
    dropPress();
}

// Leaves pressState alone. A button disabled during a press still gets its dropPress on release,
// which then resets the state without bringing the normal sprite back beside the disabled one.
void KPButton::setEnable(bool enable) {
    enabled = enable;
    if (disabledImage) {
        if (enable) {
            hide(disabledImage);
            // During a press the pressed sprite keeps its place, and dropPress brings the normal
            // one back.
            if (!isShown(pressedImage))
                show(normalImage);
        } else {
            hide(normalImage);
            hide(pressedImage);
            show(disabledImage);
        }
    } else {
        UIPicture::setGrey(normalImage, !enable);
    }
}

// Hidden sprites get the anchor too, so the picture does not jump when the look changes.
void KPButton::setAnchPoint(const engine::Vec2& point) {
    for (engine::Sprite* image : {normalImage, pressedImage, disabledImage})
        if (image)
            image->setAnchorPoint(point);
}

// Measured on the normal sprite whichever look is showing; zero without one.
engine::Size KPButton::getSize() {
    return normalImage ? normalImage->getContentSize() : engine::Size::ZERO;
}

KPComponent* KPButton::clone() {
    auto* copy = new KPButton();
    if (!copy->engine::Node::init())
        return engine::autoreleasedIfInitialised(copy, false);
    copyTo(copy);
    // Builds new sprites from the names and enables the copy. It also sets canCancelPressed to
    // true, which is why that field is copied afterwards.
    copy->init(normalName, pressedName, disabledName);
    copy->canCancelPressed = canCancelPressed;
    return engine::autoreleasedIfInitialised(copy, true);
}

// Exchanges the two slots for good. At rest, the new normal sprite takes over the old one's scale
// and anchor. During a press, the sprite on screen stays the same but now counts as the normal
// one, and the press ends there.
void KPButton::revertNormalAndPressImage() {
    if (!normalImage || !pressedImage)
        return;
    if (pressState == 0) {
        engine::Sprite* oldNormal = normalImage;
        const float scale = oldNormal->getScale();
        const engine::Vec2 anchorPoint = oldNormal->getAnchorPoint();
        hide(oldNormal);
        std::swap(normalImage, pressedImage);
        normalImage->setScale(scale);
        normalImage->setAnchorPoint(anchorPoint);
        show(normalImage);
    } else {
        hide(pressedImage);
        std::swap(normalImage, pressedImage);
        show(normalImage);
        pressState = 0;
    }
}

// Changes only what is shown: both are hidden first so that one remains, and slots and pressState
// stay as they are.
void KPButton::revertNormalImage() {
    if (!normalImage || !pressedImage)
        return;
    hide(normalImage);
    hide(pressedImage);
    show(normalImage);
}

void KPButton::revertPressImage() {
    if (!normalImage || !pressedImage)
        return;
    hide(normalImage);
    hide(pressedImage);
    show(pressedImage);
}

// The name changes even if the slot is empty or the frame gives no sprite; in both cases the slot
// stays as it was.
void KPButton::replaceImage(engine::Sprite*& slot, std::string& name, const std::string& frameName) {
    name = frameName;
    if (!slot)
        return;
    engine::Sprite* fresh = UIPicture::spriteFromFrame(frameName);
    if (!fresh)
        return;
    fresh->setPosition(slot->getPosition());
    // A visible sprite is replaced at the same z order, keeping its place among the children; a
    // hidden one is replaced in the slot only.
    if (isShown(slot)) {
        const int z = slot->getZOrder();
        removeChild(slot, false);
        addChild(fresh, z);
    }
    // Done last, because until here the slot's reference keeps the old sprite alive after its
    // removal.
    engine::assignRetained(slot, fresh);
}

void KPButton::changeNormalSpriteWithFrameName(const std::string& frameName) {
    replaceImage(normalImage, normalName, frameName);
}

// Without a pressed sprite only the name changes, so a press goes on enlarging the normal one.
void KPButton::changePressSpriteWithFrameName(const std::string& frameName) {
    replaceImage(pressedImage, pressedName, frameName);
}
