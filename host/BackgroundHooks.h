#pragma once

#include <functional>

namespace host {

// Turns the window's minimise and restore into the app's enter-background and enter-foreground
// hooks, each once per trip: a restore that follows no minimise (un-maximising, a second restore
// event) does not tell the app it came back from the background.
class BackgroundHooks {
public:
    BackgroundHooks(std::function<void()> onBackground, std::function<void()> onForeground)
        : onBackground_(std::move(onBackground)), onForeground_(std::move(onForeground)) {}

    void minimised();
    void restored();
    bool inBackground() const { return inBackground_; }

private:
    std::function<void()> onBackground_;
    std::function<void()> onForeground_;
    bool inBackground_ = false;
};

}  // namespace host
