#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/TextFieldDelegate.h"

class KPTextField;
class KeyboardLift;
class UILayer;

// The text fields of one screen and what their delegate does: the keyboard lift follows the field
// whose keyboard is open, and a field the screen's rule calls full takes no more text. The screen
// owns the group (its ScreenParts do); the fields stop asking it when it goes.
class TextFieldGroup : public engine::TextFieldDelegate {
public:
    struct Style {
        int fontSize = 30;
        int red = 255, green = 255, blue = 255;
        int alignment = 0;  // 0 left, 1 centre, 2 right
    };
    // True when the field takes no more text.
    using FullRule = std::function<bool(const KPTextField& field)>;

    TextFieldGroup() = default;
    TextFieldGroup(const TextFieldGroup&) = delete;
    TextFieldGroup& operator=(const TextFieldGroup&) = delete;
    ~TextFieldGroup() override;

    void setLift(KeyboardLift* lift) { this->lift = lift; }
    void setFullRule(FullRule rule) { full = std::move(rule); }

    // The layout's text field of that name (required), emptied, styled and bound so that it hears
    // touches; null when the layout has none.
    KPTextField* add(UILayer* layout, const std::string& name, const Style& style);
    const std::vector<KPTextField*>& fields() const { return members; }
    // The field whose keyboard is open; null when none is.
    KPTextField* activeField() const { return active; }
    // The fields stop asking the group.
    void detach();

    bool onTextFieldAttachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, size_t length) override;

private:
    KPTextField* fieldOf(engine::TextFieldTTF* sender) const;

    std::vector<KPTextField*> members;  // inside the screen's layout
    KeyboardLift* lift = nullptr;        // not owned
    KPTextField* active = nullptr;
    FullRule full;
};
