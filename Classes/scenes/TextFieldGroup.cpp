/*
 * Acts as the one delegate of several text fields. add binds a field and records it, the keyboard
 * callbacks keep the active field and pass the sender on to the lift, and fieldOf leads from the
 * engine's inner field back to the member. The fields hold a plain pointer to the group, so detach
 * clears it in each of them before the group goes.
 */
#include "scenes/TextFieldGroup.h"

#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "scenes/KeyboardLift.h"

TextFieldGroup::~TextFieldGroup() { detach(); }

KPTextField* TextFieldGroup::add(UILayer* layout, const std::string& name, const Style& style) {
    KPTextField* field = layout ? layout->find<KPTextField>(name) : nullptr;
    if (!field)
        return nullptr;
    layout->registerReleasedEvent(name, nullptr, nullptr);
    field->setDelegate(this);
    field->setText("");
    field->setFontSize(style.fontSize);
    field->setTextColor(style.red, style.green, style.blue);
    field->setTextHorizontalAlignment(style.alignment);
    members.push_back(field);
    return field;
}

void TextFieldGroup::detach() {
    for (KPTextField* field : members) field->setDelegate(nullptr);
    members.clear();
    active = nullptr;
}

KPTextField* TextFieldGroup::fieldOf(engine::TextFieldTTF* sender) const {
    for (KPTextField* field : members)
        if (field->getTxtField() == sender)
            return field;
    return nullptr;
}

bool TextFieldGroup::onTextFieldAttachWithIME(engine::TextFieldTTF* sender) {
    active = fieldOf(sender);
    if (lift)
        lift->opened(sender);
    return false;
}

bool TextFieldGroup::onTextFieldDetachWithIME(engine::TextFieldTTF* sender) {
    // If another field has already become active, the old field's closing must not clear it.
    if (active && active->getTxtField() == sender)
        active = nullptr;
    if (lift)
        lift->closed(sender);
    return false;
}

bool TextFieldGroup::onTextFieldInsertText(engine::TextFieldTTF* sender, const char*, size_t) {
    // True refuses the text; an unknown sender or a missing rule lets it in.
    KPTextField* field = fieldOf(sender);
    return field && full && full(*field);
}
