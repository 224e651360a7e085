#pragma once

#include <cstddef>

namespace engine {

class TextFieldTTF;

// What a text field asks its owner before it changes. Every hook answers true to refuse.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    // Before the keyboard opens for the field.
    virtual bool onTextFieldAttachWithIME(TextFieldTTF* /*sender*/) { return false; }
    // Before the keyboard leaves the field.
    virtual bool onTextFieldDetachWithIME(TextFieldTTF* /*sender*/) { return false; }
    // Before text is appended; a newline is offered on its own as "\n" (taking it keeps the keyboard).
    virtual bool onTextFieldInsertText(TextFieldTTF* /*sender*/, const char* /*text*/, size_t /*length*/) {
        return false;
    }
    // Before the last character (`text`, its bytes) is removed.
    virtual bool onTextFieldDeleteBackward(TextFieldTTF* /*sender*/, const char* /*text*/,
                                           size_t /*length*/) {
        return false;
    }
};

}  // namespace engine
