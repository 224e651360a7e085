/*
 * Hands the keyboard to one delegate at a time and passes typed text and backspace on to it.
 * Attaching, detaching and each edit first ask the delegate's can* hook, and the listener hears of
 * a change only after attached_ is updated.
 */
#include "engine/platform/TextInput.h"

namespace engine {

TextInput* TextInput::shared() {
    static TextInput input;
    return &input;
}

bool TextInput::attach(TextInputDelegate* delegate) {
    if (!delegate)
        return false;
    if (attached_ == delegate)
        return true;
    if (!delegate->canAttachWithIME())
        return false;
    // The keyboard moves on: the old receiver must agree to let go.
    if (attached_ && !letGo(attached_))
        return false;
    attached_ = delegate;
    delegate->didAttachWithIME();
    // A move from one delegate to another reports true again, with no false in between.
    if (keyboardListener_)
        keyboardListener_(true);
    return true;
}

bool TextInput::letGo(TextInputDelegate* delegate) {
    if (!delegate->canDetachWithIME())
        return false;
    // Cleared before the hook runs, so isAttachedWithIME() already answers false inside
    // didDetachWithIME().
    attached_ = nullptr;
    delegate->didDetachWithIME();
    return true;
}

bool TextInput::detach(TextInputDelegate* delegate) {
    if (!delegate || attached_ != delegate || !letGo(delegate))
        return false;
    if (keyboardListener_)
        keyboardListener_(false);
    return true;
}

void TextInput::forget(TextInputDelegate* delegate) {
    if (attached_ != delegate)
        return;
    // The delegate's destructor calls this when its derived part is already gone, so no hook is
    // called.
    attached_ = nullptr;
    if (keyboardListener_)
        keyboardListener_(false);
}

void TextInput::insertText(const char* text, size_t length) {
    TextInputDelegate* delegate = attached_;
    if (!delegate || !text || length == 0)
        return;
    if (!delegate->canInsertText(text, length))
        return;
    delegate->insertText(text, length);
}

void TextInput::deleteBackward() {
    TextInputDelegate* delegate = attached_;
    if (!delegate || !delegate->canDeleteBackward())
        return;
    delegate->deleteBackward();
}

}  // namespace engine
