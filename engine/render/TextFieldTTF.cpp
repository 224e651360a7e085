/*
 * Keeps the typed text in input_ and derives from it what the label shows. Setters for text,
 * placeholder, colours and secure entry store their value and call refresh, which picks
 * placeholder, mask or input and the matching colour. Keyboard edits come in through insertText
 * and deleteBackward, ask the delegate if there is one, and end in setString, which also updates
 * the character count.
 */
#include "engine/render/TextFieldTTF.h"

namespace engine {

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder,
                                                     const std::string& fontName, float fontSize) {
    return textFieldWithPlaceHolder(placeholder, Size::ZERO, TextHAlignment::LEFT, fontName, fontSize);
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
    auto* field = new TextFieldTTF();
    return autoreleasedIfInitialised(
        field, field->initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize));
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                       TextHAlignment alignment, const std::string& fontName,
                                       float fontSize) {
    if (!initWithString("", fontName, fontSize, dimensions, alignment, TextVAlignment::TOP))
        return false;
    placeholder_ = placeholder;
    refresh();
    return true;
}

int TextFieldTTF::utf8CharCount(const std::string& text) {
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

std::string TextFieldTTF::maskFor(const std::string& input) const {
    return std::string(static_cast<size_t>(utf8CharCount(input)), '*');
}

void TextFieldTTF::refresh() {
    const bool empty = input_.empty();
    // Named explicitly because this class's own setString would store the placeholder as input and
    // call refresh again without end.
    LabelTTF::setString(empty ? placeholder_ : (secure_ ? maskFor(input_) : input_));
    Sprite::setColor(empty ? placeholderColor_ : textColor_);
}

void TextFieldTTF::setString(const std::string& text) {
    input_ = text;
    charCount_ = utf8CharCount(input_);
    refresh();
}

void TextFieldTTF::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    refresh();
}

void TextFieldTTF::setTextColor(const Color3B& color) {
    textColor_ = color;
    refresh();
}

void TextFieldTTF::setPlaceHolderColor(const Color3B& color) {
    placeholderColor_ = color;
    refresh();
}

void TextFieldTTF::setSecureTextEntry(bool secure) {
    if (secure_ == secure)
        return;
    secure_ = secure;
    refresh();
}

bool TextFieldTTF::canAttachWithIME() {
    return !(delegate_ && delegate_->onTextFieldAttachWithIME(this));
}

bool TextFieldTTF::canDetachWithIME() {
    return !(delegate_ && delegate_->onTextFieldDetachWithIME(this));
}

void TextFieldTTF::insertText(const char* text, size_t length) {
    if (!text || length == 0)
        return;
    std::string inserted(text, length);
    // For "ab\ncd" the delegate is offered "ab", then the newline alone; "cd" is dropped.
    const size_t newline = inserted.find('\n');
    const bool hadNewline = newline != std::string::npos;
    if (hadNewline)
        inserted.erase(newline);
    // The delegate may remove this field from the tree (and so free it) in its answer.
    retain();
    if (!inserted.empty() &&
        !(delegate_ && delegate_->onTextFieldInsertText(this, inserted.c_str(), inserted.size()))) {
        // Reads input_ after the delegate has answered, so a change it made to the input is kept.
        setString(input_ + inserted);
    }
    if (hadNewline && !(delegate_ && delegate_->onTextFieldInsertText(this, "\n", 1)))
        detachWithIME();
    // May free the field, so no member may be touched after it.
    release();
}

void TextFieldTTF::deleteBackward() {
    if (input_.empty())
        return;
    // Walks back to the character's lead byte so that it goes whole: in "aé" (61 C3 A9) start
    // moves from 2 to 1, and "a" remains.
    size_t start = input_.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(input_[start]) & 0xC0) == 0x80) --start;
    const std::string removed = input_.substr(start);
    // Keeps the field alive through the delegate's answer, as in insertText.
    retain();
    if (!(delegate_ && delegate_->onTextFieldDeleteBackward(this, removed.c_str(), removed.size())))
        setString(input_.substr(0, start));
    release();
}

}  // namespace engine
