#pragma once

#include <map>
#include <string>
#include <vector>

namespace host {

// One timed input of a --script file. Points are design points.
struct ScriptEvent {
    enum class Kind { Tap, Down, Move, Up, Text, Key };
    Kind kind = Kind::Tap;
    float x = 0, y = 0;
    std::string text;  // Text: the UTF-8 text; Key: the key name
};

// Lines "FRAME tap X Y", "FRAME down X Y", "FRAME move X Y", "FRAME up X Y", "FRAME text UTF8",
// "FRAME key NAME"; blank lines and lines starting with "#" are skipped. Events of one frame keep
// their order.
class InputScript {
public:
    // False with "line N: reason" in error on the first bad line.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, std::string& error);
    const std::vector<ScriptEvent>* eventsAt(long frame) const;

private:
    std::map<long, std::vector<ScriptEvent>> events_;
};

}  // namespace host
