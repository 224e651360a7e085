#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Something that takes keyboard input (a text field). attachWithIME asks TextInput to make it the
// receiver; the can* hooks let it refuse an attach, a detach, an insertion or a deletion.
class TextInputDelegate {
public:
    virtual ~TextInputDelegate();

    bool attachWithIME();
    bool detachWithIME();
    bool isAttachedWithIME() const;

    virtual bool canAttachWithIME() { return true; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return true; }
    virtual void didDetachWithIME() {}
    virtual bool canInsertText(const char* /*text*/, size_t /*length*/) { return true; }
    virtual bool canDeleteBackward() { return true; }

    virtual void insertText(const char* text, size_t length) = 0;
    virtual void deleteBackward() = 0;
    virtual std::string getContentText() = 0;
};

}  // namespace engine
