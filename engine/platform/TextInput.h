#pragma once

#include <cstddef>
#include <functional>

#include "engine/platform/TextInputDelegate.h"

namespace engine {

// The keyboard: at most one delegate receives text at a time. The host feeds typed text and
// backspace here and shows or hides its keyboard when told through the keyboard listener.
// GL thread only.
class TextInput {
public:
    static TextInput* shared();

    bool attach(TextInputDelegate* delegate);
    bool detach(TextInputDelegate* delegate);
    TextInputDelegate* getAttachedDelegate() const { return attached_; }

    // From the host. Dropped when nothing is attached or the delegate refuses.
    void insertText(const char* text, size_t length);
    void deleteBackward();

    // Called with true when a delegate attaches and false when it detaches.
    void setKeyboardListener(std::function<void(bool shown)> listener) {
        keyboardListener_ = std::move(listener);
    }

    // A delegate being destroyed leaves without being asked.
    void forget(TextInputDelegate* delegate);

private:
    TextInput() = default;
    // Detaches the attached delegate if it agrees (no keyboard change is reported).
    bool letGo(TextInputDelegate* delegate);
    TextInputDelegate* attached_ = nullptr;
    std::function<void(bool)> keyboardListener_;
};

}  // namespace engine
