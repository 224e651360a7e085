#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/TextFieldDelegate.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"

namespace GameEvents {
struct TouchFocus;
}  // namespace GameEvents

namespace engine {
class Sprite;
class TextFieldTTF;
}  // namespace engine

// Text input: an engine text field (a password field when the component is touchable) with a caret
// after the typed text. Keyboard focus is shared among all fields through "TOUCH_FOCUSE_EVENT": the
// field that attaches shows its caret, the others hide theirs. The keyboard opens on a release on the
// field or on the Java side's report of a touch ending inside it ("touch_end_event"). The field
// applies no limit of its own: the screen's delegate refuses what it does not want.
class KPTextField : public KPComponent, public engine::TextFieldDelegate {
public:
    static KPTextField* create(const rapidjson::Value& options);
    static KPTextField* create(float width, float height);
    ~KPTextField() override;

    // The field becomes the inner field's delegate and asks `delegate` (not owned) first.
    void setDelegate(engine::TextFieldDelegate* delegate);
    void setPlaceHolder(const std::string& text);
    void setText(const std::string& text);
    // What was typed (for a password field the real text, not the stars).
    std::string getStringValue() const;
    void setFontSize(int size);
    int getFontSize() const;
    std::string getFontName() const;
    void setTextColor(int red, int green, int blue);
    // 0 left, 1 centre, 2 right.
    void setTextHorizontalAlignment(int alignment);
    void setTextVerticalAlignment(int alignment);
    void setTextAreaSize(const engine::Size& size);
    engine::Size getTextAreaSize() const;
    void setTouchSize(float width, float height);
    bool attachWithIME();
    bool detachWithIME();
    engine::TextFieldTTF* getTxtField() const { return txtField; }
    engine::Sprite* getCaret() const { return caret; }
    bool isPasswordField() const;

    void onTouchFocuseEvent(const GameEvents::TouchFocus& focus);

    void onExit() override;
    engine::Node* getRendNode() override;
    bool onTouchPressed(const engine::Vec2& point, bool hit) override;
    void onTouchReleased(const engine::Vec2& point) override;
    // "touch_end_event": intValue becomes 2 when the point (type, type2) lies in the text area, else 1.
    void onEvent(engine::Ref* payload) override;

    bool onTextFieldAttachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, size_t length) override;
    bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* text, size_t length) override;

private:
    KPTextField() = default;
    bool initField();
    void buildCaret(int fontSize);
    void moveCaret();
    void moveCaretLater(float dt);
    void moveCaretSoon();
    bool inCentredRect(const engine::Vec2& point, float width, float height) const;

    engine::TextFieldTTF* txtField = nullptr;  // a child
    float touchWidth = 0.f;
    float touchHeight = 0.f;
    engine::TextFieldDelegate* delegate = nullptr;
    engine::Sprite* caret = nullptr;  // a child
};
