#pragma once

#include <functional>
#include <string>

#include "HostOptions.h"
#include "InputScript.h"

namespace host {

// The library's native entry points, as the phone's activity calls them.
struct GameEntry {
    std::function<void(int width, int height)> init;
    std::function<void(const std::string& name, const std::string& value, int type, int type2)> fireEvent;
    std::function<void()> onPause;
    std::function<void()> onResume;
    // Finds what a script's "tap NAME" and "wait NAME" lines name; unset, such lines fail the run.
    Locate locate;
    // The program shows nothing without the packaged resources: a missing pack ends the run (1)
    // with a message instead of a black window.
    bool requiresPack = false;
};

// Text width in pixels of a text in a font at a size (the label code's measure).
typedef std::function<int(const std::string& text, const std::string& font, int size)> TextMeasure;
// The labels' own measure, rounded to whole pixels: what the Java side answers on this machine.
int labelTextWidth(const std::string& text, const std::string& font, int size);

// Runs the frame loop as the switches ask. Returns the process exit code (0 fine, 1 could not
// start or write an output, 2 bad switch values found late, e.g. an unreadable script, 3 the
// script failed: a named tap found nothing to tap or a wait ran out; the run ends there).
int runHost(const HostOptions& options, const GameEntry& entry, const TextMeasure& measure);

// Folder of the running executable ("" when unknown).
std::string executableDir();

}  // namespace host
