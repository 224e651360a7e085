/*
 * Turns the text of an input script into a list of timed events and hands them out as the frames
 * go by. load reads the whole file and passes it to parse, which starts the script afresh and
 * leaves the events sorted by frame. due then moves next_ through that list and asks locate where
 * a named thing is. A wait that took time sets delay_, which moves the later lines back by as many
 * frames.
 */
#include "InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {

namespace {
// Takes the text only if all of it is a finite number: "12px" leaves end on the p and fails, and
// isfinite turns away the "inf" and "nan" that strtod accepts. errno is cleared first because a
// successful call leaves an old value standing.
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
    next_ = 0;
    delay_ = 0;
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
        // Emptying the list means a bad line leaves no half-read script behind; finished() is then
        // true at once.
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
        event.frame = frame;
        event.line = number;
        float ignored = 0;
        if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            event.kind = verb == "tap"    ? ScriptEvent::Kind::Tap
                         : verb == "down" ? ScriptEvent::Kind::Down
                         : verb == "move" ? ScriptEvent::Kind::Move
                                          : ScriptEvent::Kind::Up;
            std::string xs, ys, extra;
            words >> xs >> ys >> extra;
            // One word that is no number is a name. "tap 100" goes on to the next test and fails
            // there for want of a Y, and "tap a b" fails because a is no number.
            if (verb == "tap" && !xs.empty() && ys.empty() && !toNumber(xs, ignored)) {
                event.name = xs;  // a component, found when the line runs
            } else if (!toNumber(xs, event.x) || !toNumber(ys, event.y) || !extra.empty()) {
                return fail(verb == "tap" ? "tap wants X Y or a component NAME" : verb + " wants X Y");
            }
        } else if (verb == "wait") {
            std::string name, limitText, extra;
            words >> name >> limitText >> extra;
            errno = 0;
            long limit = std::strtol(limitText.c_str(), &end, 10);
            if (name.empty() || limitText.empty() || *end || errno || limit < 1 || !extra.empty())
                return fail("wait wants a NAME and a frame LIMIT >= 1");
            event.kind = ScriptEvent::Kind::Wait;
            event.name = name;
            event.limit = limit;
        } else if (verb == "text") {
            // Everything after the verb and one separator, spaces included.
            size_t at = line.find("text", start + frameText.size());
            // Cut from the line itself, since reading words would swallow the spaces: only one
            // separator is dropped, so further leading spaces are typed.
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
        if (!event.name.empty() && (event.name.front() == '/' || event.name.back() == '/'))
            return fail("'" + event.name + "' wants NAME or LAYER/NAME");
        events_.push_back(event);
    }
    // Lines may be written in any frame order, but due stops at the first event that lies ahead,
    // so they must be sorted. A stable sort keeps a down before the up written after it for the
    // same frame.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::due(long frame, const Locate& locate, std::vector<ScriptEvent>& out, std::string& error) {
    out.clear();
    while (next_ < events_.size() && events_[next_].frame + delay_ <= frame) {
        const ScriptEvent& event = events_[next_];
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(event.line) + " (frame " + std::to_string(frame) + "): " + why;
            // Ends the script for good: a later call finds nothing left and returns true.
            next_ = events_.size();
            return false;
        };
        if (event.name.empty()) {
            out.push_back(event);
            ++next_;
            continue;
        }
        if (!locate)
            return fail("this program finds nothing by name ('" + event.name + "')");
        const Located found = locate(event.name);
        if (event.kind == ScriptEvent::Kind::Wait) {
            if (found.kind == Located::Kind::None) {
                // With no delay so far, a wait at frame 100 with a limit of 50 fails at frame 150.
                // locate has been asked first, so a thing that shows at 150 still counts.
                if (frame >= event.frame + delay_ + event.limit)
                    return fail("'" + event.name + "' did not come within " + std::to_string(event.limit) +
                                " frames: " + found.why);
                return true;  // the later lines wait with it
            }
            // Replaces the delay rather than adding to it, as the difference already holds the
            // earlier waits. A wait at 100 met at 130 gives 30, so a line for 110 runs at 140; a
            // second wait at 120, met at once at 150, leaves 30 unchanged.
            delay_ = frame - event.frame;
            ++next_;
            continue;
        }
        if (found.kind != Located::Kind::Component)
            return fail(found.kind == Located::Kind::Screen
                            ? "'" + event.name + "' is a screen; tap a component"
                            : "cannot tap '" + event.name + "': " + found.why);
        ScriptEvent tap = event;
        tap.x = found.x;
        tap.y = found.y;
        out.push_back(tap);
        ++next_;
    }
    return true;
}

}  // namespace host
