#pragma once

#include <string>

// The one place the entry and hub screens tell the player something: a passing message
// ("TIP_INFO_EVENT", shown by the toast layer) or a prompt. Kept together so that the screens do
// not depend on how the message layer shows them.
class ScreenTips {
public:
    // A passing message with type 0.
    static void showTip(const std::string& text);
    // The last text shown (tests and the host's script read it from the log as well).
    static const std::string& lastTip();
};
