#include "InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {

namespace {
bool toNumber(const std::string& text, float& out) {
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (errno || *end || !std::isfinite(value))
        return false;
    out = static_cast<float>(value);
    return true;
}
}  // namespace

bool InputScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}

bool InputScript::parse(const std::string& text, std::string& error) {
    events_.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            events_.clear();
            return false;
        };
        std::istringstream words(line.substr(start));
        std::string frameText, verb;
        words >> frameText >> verb;
        char* end = nullptr;
        errno = 0;
        long frame = std::strtol(frameText.c_str(), &end, 10);
        if (frameText.empty() || *end || errno || frame < 0)
            return fail("a frame number >= 0 comes first");
        ScriptEvent event;
        if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            event.kind = verb == "tap"    ? ScriptEvent::Kind::Tap
                         : verb == "down" ? ScriptEvent::Kind::Down
                         : verb == "move" ? ScriptEvent::Kind::Move
                                          : ScriptEvent::Kind::Up;
            std::string xs, ys, extra;
            words >> xs >> ys >> extra;
            if (!toNumber(xs, event.x) || !toNumber(ys, event.y) || !extra.empty()) {
                return fail(verb + " wants X Y");
            }
        } else if (verb == "text") {
            // Everything after the verb and one separator, spaces included.
            size_t at = line.find("text", start + frameText.size());
            std::string rest = line.substr(at + 4);
            if (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t'))
                rest.erase(0, 1);
            if (rest.empty())
                return fail("text wants the text to type");
            event.kind = ScriptEvent::Kind::Text;
            event.text = rest;
        } else if (verb == "key") {
            std::string name, extra;
            words >> name >> extra;
            if (name.empty() || !extra.empty())
                return fail("key wants one key name");
            event.kind = ScriptEvent::Kind::Key;
            event.text = name;
        } else {
            return fail("unknown input '" + verb + "'");
        }
        events_[frame].push_back(event);
    }
    return true;
}

const std::vector<ScriptEvent>* InputScript::eventsAt(long frame) const {
    auto found = events_.find(frame);
    return found == events_.end() ? nullptr : &found->second;
}

}  // namespace host
