#include "engine/scene/Application.h"

#include "engine/base/Log.h"
#include "engine/platform/CurlSetup.h"

namespace engine {
namespace {
Application* g_instance = nullptr;
}

Application::Application() {
    if (g_instance)
        logWarning("Application: a second application object replaces the first");
    g_instance = this;
}

Application::~Application() {
    if (g_instance == this)
        g_instance = nullptr;
}

Application* Application::getInstance() {
    return g_instance;
}

int Application::run() {
    if (launched_)
        return 1;
    launched_ = true;
    // Before the game's launch starts any thread that could run a transfer.
    initCurl();
    return applicationDidFinishLaunching() ? 0 : 1;
}

}  // namespace engine
