/*
 * Creates a left-aligned text field with secure entry switched on once initialisation has
 * succeeded, and supplies the stars shown for its text.
 */
#include "gameComponet/ui/parse/componet/PasswordTextField.h"

PasswordTextField* PasswordTextField::textFieldWithPlaceHolder(const std::string& placeholder,
                                                               const std::string& fontName, float fontSize) {
    auto* field = new PasswordTextField();
    const bool ok = field->initWithPlaceHolder(placeholder, engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                               fontName, fontSize);
    if (ok)
        field->setSecureTextEntry(true);
    return engine::autoreleasedIfInitialised(field, ok);
}

std::string PasswordTextField::maskFor(const std::string& input) const {
    // Counts bytes, so an empty input gives an empty mask.
    return std::string(input.size(), '*');
}
