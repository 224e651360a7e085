#include "engine/platform/TextInputDelegate.h"

#include "engine/platform/TextInput.h"

namespace engine {

TextInputDelegate::~TextInputDelegate() {
    // A destroyed receiver must not stay attached, whatever canDetachWithIME says.
    TextInput::shared()->forget(this);
}

bool TextInputDelegate::attachWithIME() {
    return TextInput::shared()->attach(this);
}
bool TextInputDelegate::detachWithIME() {
    return TextInput::shared()->detach(this);
}
bool TextInputDelegate::isAttachedWithIME() const {
    return TextInput::shared()->getAttachedDelegate() == this;
}

}  // namespace engine
