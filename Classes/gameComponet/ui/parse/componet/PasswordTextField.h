#pragma once

#include <string>

#include "engine/render/TextFieldTTF.h"

// The inner field of a password text field: it keeps the typed text as its input and shows one "*"
// per byte of it (a three-byte character shows three stars).
class PasswordTextField : public engine::TextFieldTTF {
public:
    static PasswordTextField* textFieldWithPlaceHolder(const std::string& placeholder,
                                                       const std::string& fontName, float fontSize);

protected:
    std::string maskFor(const std::string& input) const override;
};
