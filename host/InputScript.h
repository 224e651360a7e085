#pragma once

#include <functional>
#include <string>
#include <vector>

namespace host {

// One timed input of a --script file. Points are design points.
struct ScriptEvent {
    enum class Kind { Tap, Down, Move, Up, Text, Key, Wait };
    Kind kind = Kind::Tap;
    float x = 0, y = 0;
    std::string text;  // Text: the UTF-8 text; Key: the key name
    std::string name;  // Tap by name, Wait: what the line names ("NAME" or "LAYER/NAME")
    long limit = 0;    // Wait: frames it may take
    long frame = 0;    // as written
    int line = 0;      // in the file, for messages
};

// Where the game shows a named thing (see GameEntry::locate).
struct Located {
    enum class Kind { None, Component, Screen };
    Kind kind = Kind::None;
    float x = 0, y = 0;  // a component's centre, design points
    std::string why;     // None: what was looked at
};
typedef std::function<Located(const std::string& name)> Locate;

// Lines "FRAME tap X Y", "FRAME tap NAME", "FRAME down|move|up X Y", "FRAME text UTF8",
// "FRAME key NAME" and "FRAME wait NAME LIMIT"; blank lines and lines starting with "#" are
// skipped. A NAME is a component ("okButton", or "LAYER/okButton" in the UI layers of that name;
// a tap's NAME is no number) or, for wait, also a screen (its class name or scene id). Inputs of
// one frame keep their order.
//
// A named tap is resolved when its line runs. A wait holds every later line until the thing shows
// (at most LIMIT frames after the wait's own frame); from then on the lines run as many frames
// late as the wait took, so a slow load does not crowd the inputs after it.
class InputScript {
public:
    // False with "line N: reason" in error on the first bad line.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, std::string& error);

    // The inputs due at `frame`, named taps turned into points, in order; frames are asked for in
    // increasing order. False with "line N: reason" in error when a named tap finds nothing
    // tappable or a wait runs out (the script is then over).
    bool due(long frame, const Locate& locate, std::vector<ScriptEvent>& out, std::string& error);
    // Every line has run.
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;  // by frame, lines of one frame in file order
    size_t next_ = 0;
    long delay_ = 0;  // frames the waits so far took beyond their own frame
};

}  // namespace host
