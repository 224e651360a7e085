/*
 * Wraps an engine text field in a component and draws a caret that follows the typed text.
 * initField creates the inner field, signs the component up for its two events and builds the
 * caret; the setters use the inner field unchecked, so it must succeed first. Once setDelegate has
 * put the component between the inner field and the screen's delegate, edits arrive as call-backs,
 * which ask that delegate and then arm a short timer to place the caret. Attaching to the keyboard
 * fires a focus event, and each listening field compares itself with the sender to show or hide
 * its caret.
 */
#include "gameComponet/ui/parse/componet/KPTextField.h"

#include "app/EventManager.h"
#include "app/FontTool.h"
#include "app/GameEvents.h"
#include "app/KPEventObj.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextFieldTTF.h"
#include "engine/render/Texture2D.h"
#include "gameComponet/ui/parse/UILayerManager.h"
#include "gameComponet/ui/parse/UIOptions.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/PasswordTextField.h"

namespace {

// Used for both the inner field and the first caret, so their heights agree until setFontSize
// changes the two together.
const int kInitialFontSize = 12;
const float kCaretWidth = 4.f;
const float kCaretDelay = 0.01f;

// One white pixel, shared by every caret for the run.
engine::Texture2D* caretTexture() {
    // The static is filled on the first call, not at program start, so no texture is made before a
    // caret needs one.
    static engine::Texture2D* texture = [] {
        auto* t = new engine::Texture2D();
        const unsigned char white[4] = {255, 255, 255, 255};
        t->initWithData(white, sizeof white, engine::PixelFormat::RGBA8888, 1, 1);
        return t;
    }();
    return texture;
}

// Values other than 1 and 2 fall back to left, so an unknown number from a layout still gives a
// usable alignment.
engine::TextHAlignment horizontal(int alignment) {
    return alignment == 1   ? engine::TextHAlignment::CENTER
           : alignment == 2 ? engine::TextHAlignment::RIGHT
                            : engine::TextHAlignment::LEFT;
}

// Here 0 is top, 1 centre and 2 bottom; other values fall back to top.
engine::TextVAlignment vertical(int alignment) {
    return alignment == 1   ? engine::TextVAlignment::CENTER
           : alignment == 2 ? engine::TextVAlignment::BOTTOM
                            : engine::TextVAlignment::TOP;
}

}  // namespace

KPTextField* KPTextField::create(const rapidjson::Value& options) {
    auto* field = new KPTextField();
    if (!field->engine::Node::init())
        return engine::autoreleasedIfInitialised(field, false);
    // The properties come before initField, because that method reads touchable to choose between
    // the plain and the password field.
    field->setPropsForWidgetFromJsonDictionary(options);
    if (!field->initField())
        return engine::autoreleasedIfInitialised(field, false);
    if (UIOptions::hasText(options, "placeHolder"))
        field->setPlaceHolder(UIOptions::text(options, "placeHolder"));
    field->setText(UIOptions::text(options, "text"));
    if (UIOptions::hasInteger(options, "fontSize"))
        field->setFontSize(UIOptions::integer(options, "fontSize"));
    if (UIOptions::hasNumber(options, "touchSizeWidth") && UIOptions::hasNumber(options, "touchSizeHeight"))
        field->setTouchSize(UIOptions::number(options, "touchSizeWidth"),
                            UIOptions::number(options, "touchSizeHeight"));
    field->setTextColor(UIOptions::integer(options, "colorR"), UIOptions::integer(options, "colorG"),
                        UIOptions::integer(options, "colorB"));
    const float width = UIOptions::number(options, "width"), height = UIOptions::number(options, "height");
    field->setTextAreaSize(engine::Size(width, height));
    field->setTouchSize(width, height);
    // Follows setTextAreaSize for a reason: setting the area does not move the caret, but this
    // call does, and it computes the place from the area's width.
    field->setTextHorizontalAlignment(1);
    field->setTextVerticalAlignment(1);
    return engine::autoreleasedIfInitialised(field, true);
}

KPTextField* KPTextField::create(float width, float height) {
    auto* field = new KPTextField();
    if (!field->engine::Node::init() || !field->initField())
        return engine::autoreleasedIfInitialised(field, false);
    // There are no options to switch the component on here, and onTouchPressed and onTouchReleased
    // ignore a disabled field.
    field->enabled = true;
    field->setPlaceHolder("input txt...");
    field->setTextAreaSize(engine::Size(width, height));
    field->setFontSize(14);
    field->setTextColor(0, 0, 0);
    field->setTextHorizontalAlignment(0);
    field->setTextVerticalAlignment(1);
    return engine::autoreleasedIfInitialised(field, true);
}

// The kind of inner field is settled here once. A later change of touchable does not swap it,
// which is why isPasswordField looks at the object's type instead of the flag.
bool KPTextField::initField() {
    if (touchable)
        txtField = PasswordTextField::textFieldWithPlaceHolder("", KPLabel::kDefaultFont, kInitialFontSize);
    else
        txtField =
            engine::TextFieldTTF::textFieldWithPlaceHolder("", KPLabel::kDefaultFont, kInitialFontSize);
    if (!txtField)
        return false;
    addChild(txtField);
    UILayerManager::shareUILayerManager()->registEvent("touch_end_event", this,
                                                       ENGINE_CALLFUNC_O(KPTextField::onEvent));
    GameEvents::listen<&KPTextField::onTouchFocuseEvent>(this);
    buildCaret(kInitialFontSize);
    return true;
}

KPTextField::~KPTextField() {
    engine::log("~KPTextField");
    // Withdrawn here too: a field that never entered a scene (or was freed without leaving one) must
    // not stay a target of the fan-out.
    UILayerManager::shareUILayerManager()->unregistEvent(this);
    EventManager::shareEventManager()->unregisterEvent(this);
    // The inner field holds a plain pointer to its delegate and may outlive this component if
    // something else retains it, so the pointer is cleared.
    if (txtField)
        txtField->setDelegate(nullptr);
}

void KPTextField::onExit() {
    KPComponent::onExit();
    UILayerManager::shareUILayerManager()->unregistEvent(this);
}

bool KPTextField::isPasswordField() const {
    return dynamic_cast<PasswordTextField*>(txtField) != nullptr;
}

// With null the component still receives the call-backs, so focus and caret go on working and
// nothing is refused.
void KPTextField::setDelegate(engine::TextFieldDelegate* value) {
    txtField->setDelegate(this);
    delegate = value;
}

void KPTextField::setPlaceHolder(const std::string& text) {
    txtField->setPlaceHolder(text);
}

void KPTextField::setText(const std::string& text) {
    // The string is in place as soon as this returns, so the caret can be moved at once, without
    // the timer that typed changes need.
    txtField->setString(text);
    moveCaret();
}

std::string KPTextField::getStringValue() const {
    return txtField->getString();
}

void KPTextField::setFontSize(int size) {
    txtField->setFontSize(static_cast<float>(size));
    // The caret's height is the font size, so a new size needs a new caret.
    buildCaret(size);
}

int KPTextField::getFontSize() const {
    return static_cast<int>(txtField->getFontSize());
}

std::string KPTextField::getFontName() const {
    return txtField->getFontName();
}

void KPTextField::setTextColor(int red, int green, int blue) {
    const engine::Color3B color(KPLabel::colorByte(static_cast<float>(red)),
                                KPLabel::colorByte(static_cast<float>(green)),
                                KPLabel::colorByte(static_cast<float>(blue)));
    txtField->setTextColor(color);
    txtField->setPlaceHolderColor(color);
    // The caret stays white whatever the text's colour.
}

void KPTextField::setTextHorizontalAlignment(int alignment) {
    txtField->setHorizontalAlignment(horizontal(alignment));
    moveCaret();
}

void KPTextField::setTextVerticalAlignment(int alignment) {
    txtField->setVerticalAlignment(vertical(alignment));
}

void KPTextField::setTextAreaSize(const engine::Size& size) {
    txtField->setDimensions(size);
}

engine::Size KPTextField::getTextAreaSize() const {
    return txtField->getDimensions();
}

void KPTextField::setTouchSize(float width, float height) {
    touchWidth = width;
    touchHeight = height;
}

bool KPTextField::attachWithIME() {
    return txtField->attachWithIME();
}

bool KPTextField::detachWithIME() {
    return txtField->detachWithIME();
}

// --- caret

void KPTextField::buildCaret(int fontSize) {
    // A rebuilt caret takes over the old one's position; the first one starts at the origin. It is
    // hidden in either case until the next focus event names this field.
    engine::Vec2 at;
    if (caret) {
        at = caret->getPosition();
        caret->removeFromParentAndCleanup(true);
    }
    caret = engine::Sprite::createWithTexture(caretTexture());
    if (!caret)
        return;
    // The texture is a single pixel, so the scale is the size in units: at font size 14 the caret
    // is 4 wide and 14 high.
    caret->setScaleX(kCaretWidth);
    caret->setScaleY(static_cast<float>(fontSize));
    caret->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    caret->setPosition(at);
    caret->setVisible(false);
    addChild(caret);
}

void KPTextField::moveCaret() {
    if (!caret)
        return;
    const int size = static_cast<int>(txtField->getFontSize());
    const std::string& typed = txtField->getString();
    // A password is measured as stars, since those are what is drawn: "abc" is measured as "***"
    // in the inner field's own font.
    const int width =
        isPasswordField()
            ? static_cast<int>(
                  FontTool::shareFontTool()
                      ->getFontSize(std::string(typed.size(), '*'), txtField->getFontName(), size)
                      .width)
            : static_cast<int>(
                  FontTool::shareFontTool()->getFontSize(typed, KPLabel::kDefaultFont, size).width);
    const float areaWidth = txtField->getDimensions().width;
    float x = 0.f;
    // The x position counts from the middle of the area. With an area 200 wide and text 60 wide,
    // left gives -100 + 60 = -40. Centred text grows to both sides, so its end is at 30.
    // Right-aligned text always ends at the edge, 100, whatever its width.
    switch (txtField->getHorizontalAlignment()) {
        case engine::TextHAlignment::LEFT:
            x = -areaWidth / 2 + static_cast<float>(width);
            break;
        case engine::TextHAlignment::CENTER:
            x = static_cast<float>(width / 2);
            break;
        case engine::TextHAlignment::RIGHT:
            x = areaWidth / 2;
            break;
    }
    caret->setPosition(engine::Vec2(x, 0.f));
}

void KPTextField::moveCaretLater(float) {
    moveCaret();
}

void KPTextField::moveCaretSoon() {
    // After the inner field has applied the change. A timer keeps its target alive, so none is armed
    // for a field outside the running tree (its caret is not seen; the next setText places it).
    if (isRunning())
        scheduleOnce(ENGINE_SCHEDULE(KPTextField::moveCaretLater), kCaretDelay);
}

void KPTextField::onTouchFocuseEvent(const GameEvents::TouchFocus& focus) {
    if (caret)
        caret->setVisible(focus.field == this);
}

// --- touch

bool KPTextField::inCentredRect(const engine::Vec2& point, float width, float height) const {
    // The world point is taken as the centre and the edges count as inside: around x 100, a width
    // of 60 accepts 70 to 130.
    const engine::Vec2 centre = getWorldPoint();
    return point.x >= centre.x - width / 2 && point.x <= centre.x + width / 2 &&
           point.y >= centre.y - height / 2 && point.y <= centre.y + height / 2;
}

engine::Node* KPTextField::getRendNode() {
    return txtField;
}

// The hit flag is ignored; the field decides by its text area. The release is tested against the
// touch size instead, which is set separately, so the two areas can differ.
bool KPTextField::onTouchPressed(const engine::Vec2& point, bool) {
    if (!enabled)
        return false;
    const engine::Size area = getTextAreaSize();
    return inCentredRect(point, area.width, area.height);
}

void KPTextField::onTouchReleased(const engine::Vec2& point) {
    // The position is tested again, so a finger that slid off the field before lifting does not
    // open the keyboard.
    if (enabled && inCentredRect(point, touchWidth, touchHeight))
        attachWithIME();
}

void KPTextField::onEvent(engine::Ref* payload) {
    // Other payloads, null included, give null here and are ignored. The answer goes back to the
    // sender inside the event object itself.
    auto* event = dynamic_cast<KPEventObj*>(payload);
    if (!event)
        return;
    const engine::Size area = getTextAreaSize();
    event->intValue =
        inCentredRect(engine::Vec2(static_cast<float>(event->type), static_cast<float>(event->type2)),
                      area.width, area.height)
            ? 2
            : 1;
}

// --- delegate

bool KPTextField::onTextFieldAttachWithIME(engine::TextFieldTTF* sender) {
    // True means refusal in these call-backs; without a screen delegate the result is false and
    // the inner field carries on.
    const bool refused = delegate && delegate->onTextFieldAttachWithIME(sender);
    // A listener may drop the last outside reference to this field while the event goes round; the
    // extra one keeps it alive until fire has returned.
    retain();
    GameEvents::fire(GameEvents::TouchFocus{this});
    release();
    return refused;
}

bool KPTextField::onTextFieldDetachWithIME(engine::TextFieldTTF* sender) {
    return delegate && delegate->onTextFieldDetachWithIME(sender);
}

bool KPTextField::onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, size_t length) {
    const bool refused = delegate && delegate->onTextFieldInsertText(sender, text, length);
    // A refused text changes nothing, and a lone line break adds no width, so neither arms the
    // timer. The string is built with the given length, so the text need not end in a zero byte.
    if (!refused && std::string(text, length) != "\n")
        moveCaretSoon();
    return refused;
}

bool KPTextField::onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* text, size_t length) {
    const bool refused = delegate && delegate->onTextFieldDeleteBackward(sender, text, length);
    // Armed even after a refusal: the place is computed from the current text, so an unchanged
    // text puts the caret where it was.
    moveCaretSoon();
    return refused;
}
