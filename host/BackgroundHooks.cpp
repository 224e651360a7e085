/*
 * Calls the background or foreground hook only when the stored state really changes, and skips
 * empty hooks.
 */
#include "BackgroundHooks.h"

namespace host {

void BackgroundHooks::minimised() {
    if (inBackground_)
        return;
    inBackground_ = true;
    if (onBackground_)
        onBackground_();
}

void BackgroundHooks::restored() {
    if (!inBackground_)
        return;
    inBackground_ = false;
    if (onForeground_)
        onForeground_();
}

}  // namespace host
