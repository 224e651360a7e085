#pragma once

#include <string>

#include "engine/platform/TextInputDelegate.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/TextFieldDelegate.h"

namespace engine {

// A label that takes keyboard input. It keeps what was typed (the input) apart from what it shows: the
// placeholder while the input is empty, the input itself, or, with secure entry, a mask of it. The
// delegate (not owned) may refuse attaching, detaching, insertions and deletions.
class TextFieldTTF : public LabelTTF, public TextInputDelegate {
public:
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                  float fontSize);
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                  TextHAlignment alignment, const std::string& fontName,
                                                  float fontSize);
    bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                             const std::string& fontName, float fontSize);

    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    TextFieldDelegate* getDelegate() const { return delegate_; }

    // Sets the input (not what is shown).
    void setString(const std::string& text) override;
    // The input (LabelTTF::getString would answer what is shown).
    const std::string& getString() const { return input_; }
    const std::string& getShownText() const { return LabelTTF::getString(); }
    // UTF-8 characters of the input.
    int getCharCount() const { return charCount_; }

    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setTextColor(const Color3B& color);
    void setPlaceHolderColor(const Color3B& color);
    // Shows a mask of the input instead of the input.
    void setSecureTextEntry(bool secure);
    bool isSecureTextEntry() const { return secure_; }

    // TextInputDelegate: the host's keyboard.
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    // The text up to its first newline is offered to the delegate and appended; a newline closes the
    // keyboard unless the delegate takes it.
    void insertText(const char* text, size_t length) override;
    // Removes the last UTF-8 character of the input.
    void deleteBackward() override;
    std::string getContentText() override { return input_; }

    static int utf8CharCount(const std::string& text);

protected:
    // What secure entry shows for an input: one "*" per character.
    virtual std::string maskFor(const std::string& input) const;
    void refresh();

    TextFieldDelegate* delegate_ = nullptr;
    std::string input_;
    std::string placeholder_;
    int charCount_ = 0;
    bool secure_ = false;
    Color3B textColor_ = Color3B::WHITE;
    Color3B placeholderColor_ = Color3B(127, 127, 127);
};

}  // namespace engine
