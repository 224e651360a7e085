#include "JavaSide.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "engine/base/Log.h"
#include "engine/scheduler/GLThreadQueue.h"

extern char** environ;

namespace host {

JavaSide::JavaSide(Fire fire, Measure measure, std::string deviceId, bool mayOpenBrowser)
    : fire_(std::move(fire)),
      measure_(std::move(measure)),
      deviceId_(std::move(deviceId)),
      mayOpenBrowser_(mayOpenBrowser) {}

bool JavaSide::splitFontRequest(const std::string& value, std::string& text, std::string& font, int& size) {
    size_t last = value.rfind(',');
    if (last == std::string::npos || last == 0)
        return false;
    size_t middle = value.rfind(',', last - 1);
    if (middle == std::string::npos)
        return false;
    std::string sizeText = value.substr(last + 1);
    char* end = nullptr;
    errno = 0;
    long parsed = std::strtol(sizeText.c_str(), &end, 10);
    if (sizeText.empty() || *end || errno || parsed <= 0 || parsed > 1000)
        return false;
    text = value.substr(0, middle);
    font = value.substr(middle + 1, last - middle - 1);
    size = static_cast<int>(parsed);
    return true;
}

// An event the Java side fires on its own thread: it reaches the game at a later frame.
void JavaSide::later(const std::string& name, const std::string& value, int type, int type2) {
    Fire fire = fire_;
    engine::GLThreadQueue::shared()->post(
        [fire, name, value, type, type2] { fire(name, value, type, type2); });
}

void JavaSide::touchEnded(float x, float y) {
    later("touch_end_event", "", static_cast<int>(x), static_cast<int>(y));
}

void JavaSide::onEvent(const std::string& name, int type, const std::string& value) {
    if (name == "get_font_width_event") {
        // Answered inside the request, as the phone does.
        std::string text, font;
        int size = 0;
        int width = 0;
        if (splitFontRequest(value, text, font, size) && measure_)
            width = measure_(text, font, size);
        fire_("get_font_width_event", "", width, 0);
    } else if (name == "get_android_id_event") {
        engine::log("java-side: %s %s", name.c_str(), deviceId_.c_str());
        later("get_device_id_event", deviceId_, 0, 0);
    } else if (name == "opne_url_event") {
        engine::log("java-side: %s %s", name.c_str(), value.c_str());
        openInBrowser(value);
        // The page shows outside the game window, so the game's blocking layer closes at once.
        later("web_closed", "", 0, 0);
    } else if (name == "pay_for_event") {
        engine::log("java-side: %s %s", name.c_str(), value.c_str());
    } else if (name == "game_event") {
        // Type 1 is the start-up report (sizes), type 2 the application update (an address).
        engine::log("java-side: %s %s", name.c_str(), value.c_str());
    } else {
        engine::log("java-side: %s %d %s (not handled)", name.c_str(), type, value.c_str());
    }
}

void JavaSide::openInBrowser(const std::string& url) {
    if (!mayOpenBrowser_)
        return;
    // Only web addresses, handed to xdg-open as one argument with no shell in between.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        engine::logWarning("java-side: not opening '%s': not a web address", url.c_str());
        return;
    }
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, &argument[0], nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        engine::logWarning("java-side: xdg-open could not be started");
        return;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);  // reap it; its outcome is the browser's business
    }).detach();
}

}  // namespace host
