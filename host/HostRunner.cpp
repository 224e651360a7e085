#include "HostRunner.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "DeviceId.h"
#include "InputScript.h"
#include "JavaSide.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/TextInput.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/touch/TouchDispatcher.h"

namespace host {

namespace {
volatile std::sig_atomic_t s_stopRequested = 0;
void onStopSignal(int) {
    s_stopRequested = 1;
}

std::string defaultWritableDir() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data)
        return std::string(data) + "/quizgame";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.local/share/quizgame";
    return "quizgame-data";
}

// The window or the off-screen surface, with the renderer drawing into it.
class Surface {
public:
    ~Surface() {
        renderer.reset();
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool openHeadless(int width, int height) {
        renderer = engine::Renderer::createGles2Headless(width, height);
        return renderer != nullptr;
    }

    bool openWindow(int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            engine::log("quizgame: no video: %s", SDL_GetError());
            return false;
        }
        videoStarted = true;
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window = SDL_CreateWindow("quizgame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (!window) {
            engine::log("quizgame: no window: %s", SDL_GetError());
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            engine::log("quizgame: no OpenGL ES 2.0 context: %s", SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        SDL_GL_SetSwapInterval(1);
        SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
        renderer = engine::Renderer::createGles2ForCurrentContext(drawableW, drawableH);
        return renderer != nullptr;
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    int drawableW = 0, drawableH = 0;
    std::unique_ptr<engine::Renderer> renderer;
};

// Design point -> screen pixel (top-left origin), the inverse of what the GL view does with touches.
engine::Vec2 designToScreen(const engine::Vec2& design) {
    engine::GLView* view = engine::GLView::getInstance();
    engine::Vec2 pixel = view->getDesignToPixelTransform().apply(design);
    return {pixel.x, view->getFrameSize().height - pixel.y};
}

engine::Vec2 screenToDesign(float x, float y) {
    return engine::GLView::getInstance()->convertToDesign({x, y});
}

class Touches {
public:
    explicit Touches(JavaSide& javaSide) : javaSide_(javaSide) {}

    void began(float sx, float sy) {
        if (down_)
            ended(lastX_, lastY_);  // a begin without an end: close the old one first
        down_ = true;
        send(&engine::TouchDispatcher::handleTouchesBegin, sx, sy);
    }
    void moved(float sx, float sy) {
        if (down_)
            send(&engine::TouchDispatcher::handleTouchesMove, sx, sy);
    }
    void ended(float sx, float sy) {
        if (!down_)
            return;
        down_ = false;
        send(&engine::TouchDispatcher::handleTouchesEnd, sx, sy);
        engine::Vec2 design = screenToDesign(sx, sy);
        javaSide_.touchEnded(design.x, design.y);
    }

private:
    typedef void (engine::TouchDispatcher::*Handler)(int, const int[], const float[], const float[]);
    void send(Handler handler, float sx, float sy) {
        lastX_ = sx;
        lastY_ = sy;
        const int ids[1] = {0};
        const float xs[1] = {sx};
        const float ys[1] = {sy};
        engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
        if (dispatcher)
            (dispatcher->*handler)(1, ids, xs, ys);
    }
    JavaSide& javaSide_;
    bool down_ = false;
    float lastX_ = 0, lastY_ = 0;
};

void pressKey(const std::string& name) {
    if (name == "backspace" || name == "BackSpace") {
        engine::TextInput::shared()->deleteBackward();
    } else if (name == "return" || name == "enter" || name == "Return") {
        // As the on-screen keyboard's "done": the field lets go of the keyboard.
        if (engine::TextInputDelegate* field = engine::TextInput::shared()->getAttachedDelegate()) {
            field->detachWithIME();
        }
    } else {
        engine::log("quizgame: key %s has no meaning here", name.c_str());
    }
}

void playScript(const InputScript& script, long frame, Touches& touches) {
    const std::vector<ScriptEvent>* events = script.eventsAt(frame);
    if (!events)
        return;
    for (const ScriptEvent& event : *events) {
        engine::Vec2 screen = designToScreen({event.x, event.y});
        switch (event.kind) {
            case ScriptEvent::Kind::Tap:
                touches.began(screen.x, screen.y);
                touches.ended(screen.x, screen.y);
                break;
            case ScriptEvent::Kind::Down:
                touches.began(screen.x, screen.y);
                break;
            case ScriptEvent::Kind::Move:
                touches.moved(screen.x, screen.y);
                break;
            case ScriptEvent::Kind::Up:
                touches.ended(screen.x, screen.y);
                break;
            case ScriptEvent::Kind::Text:
                engine::TextInput::shared()->insertText(event.text.data(), event.text.size());
                break;
            case ScriptEvent::Kind::Key:
                pressKey(event.text);
                break;
        }
    }
}

bool writeScreenshot(engine::Renderer* renderer, const std::string& path) {
    engine::Image image = renderer->readPixels();
    if (image.isEmpty() || !image.savePNG(path)) {
        engine::log("quizgame: cannot write screenshot %s", path.c_str());
        return false;
    }
    return true;
}

// Window events; false when the window was closed.
bool pumpWindowEvents(Surface& surface, const GameEntry& entry, Touches& touches) {
    SDL_Event event;
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(surface.window, &windowW, &windowH);
    float scaleX = windowW > 0 ? float(surface.drawableW) / windowW : 1.f;
    float scaleY = windowH > 0 ? float(surface.drawableH) / windowH : 1.f;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    touches.began(event.button.x * scaleX, event.button.y * scaleY);
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.state & SDL_BUTTON_LMASK)
                    touches.moved(event.motion.x * scaleX, event.motion.y * scaleY);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    touches.ended(event.button.x * scaleX, event.button.y * scaleY);
                break;
            case SDL_TEXTINPUT:
                engine::TextInput::shared()->insertText(event.text.text, SDL_strlen(event.text.text));
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_BACKSPACE)
                    pressKey("backspace");
                if (event.key.keysym.sym == SDLK_RETURN)
                    pressKey("return");
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && entry.onPause)
                    entry.onPause();
                if (event.window.event == SDL_WINDOWEVENT_RESTORED && entry.onResume)
                    entry.onResume();
                break;
            default:
                break;
        }
    }
    return true;
}
}  // namespace

std::string executableDir() {
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return "";
    std::string path(buffer, static_cast<size_t>(length));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

int runHost(const HostOptions& options, const GameEntry& entry, const TextMeasure& measure) {
    if (!options.logPath.empty() && !engine::setLogFile(options.logPath)) {
        std::fprintf(stderr, "quizgame: cannot write the log file %s\n", options.logPath.c_str());
        return 2;
    }
    InputScript script;
    if (!options.scriptPath.empty()) {
        std::string error;
        if (!script.load(options.scriptPath, error)) {
            std::fprintf(stderr, "quizgame: --script %s: %s\n", options.scriptPath.c_str(), error.c_str());
            return 2;
        }
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string assets = options.assetsDir;
    if (assets.empty()) {
        // The build puts the pack in its top folder and the executable one folder below it.
        std::string here = executableDir();
        assets = files->isDirectoryExist(here + "/hd") ? here : here + "/..";
    }
    if (!files->isDirectoryExist(assets + "/hd")) {
        engine::log("quizgame: no packaged resources in %s/hd", assets.c_str());
    }
    files->setResourceRootPath(assets);
    std::string writable = options.writableDir.empty() ? defaultWritableDir() : options.writableDir;
    if (!files->isDirectoryExist(writable) && !files->createDirectory(writable)) {
        std::fprintf(stderr, "quizgame: cannot create the writable folder %s\n", writable.c_str());
        return 1;
    }
    files->setWritablePath(writable);

    Surface surface;
    bool opened = options.headless ? surface.openHeadless(options.width, options.height)
                                   : surface.openWindow(options.width, options.height);
    if (!opened) {
        std::fprintf(stderr, "quizgame: cannot open the %s surface\n",
                     options.headless ? "headless" : "window");
        return 1;
    }
    int surfaceW = options.headless ? options.width : surface.drawableW;
    int surfaceH = options.headless ? options.height : surface.drawableH;

    JavaSide javaSide(entry.fireEvent, measure, readDeviceId(), !options.headless);
    engine::JavaBridge::shared()->setHostHandler(
        [&javaSide](const std::string& name, int type, const std::string& value) {
            javaSide.onEvent(name, type, value);
        });
    if (!options.headless) {
        engine::TextInput::shared()->setKeyboardListener([](bool shown) {
            if (shown) {
                SDL_StartTextInput();
            } else {
                SDL_StopTextInput();
            }
        });
        SDL_StopTextInput();
    }
    Touches touches(javaSide);

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(surface.renderer.get());
    entry.init(surfaceW, surfaceH);

    int status = 0;
    auto last = std::chrono::steady_clock::now();
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (s_stopRequested)
            break;
        if (!options.headless && !pumpWindowEvents(surface, entry, touches))
            break;
        playScript(script, frame, touches);

        float dt = 1.0f / 60.0f;
        if (!options.headless) {
            auto now = std::chrono::steady_clock::now();
            dt = frame == 0 ? dt : std::chrono::duration<float>(now - last).count();
            last = now;
        }
        director->mainLoop(dt);

        if (options.screenshotEvery > 0 && frame % options.screenshotEvery == 0) {
            char name[64];
            std::snprintf(name, sizeof name, "/frame_%06ld.png", frame);
            files->createDirectory(options.screenshotDir);
            if (!writeScreenshot(surface.renderer.get(), options.screenshotDir + name))
                status = 1;
        }
        bool lastFrame = options.frames > 0 && frame == options.frames - 1;
        if (lastFrame && !options.screenshotPath.empty()) {
            if (!writeScreenshot(surface.renderer.get(), options.screenshotPath))
                status = 1;
        }
        if (!options.headless) {
            SDL_GL_SwapWindow(surface.window);
            // Keep to the director's frame interval even without vertical sync.
            auto frameEnd = last + std::chrono::duration<double>(director->getAnimationInterval());
            std::this_thread::sleep_until(frameEnd);
        }
    }
    if (options.frames < 0 && !options.screenshotPath.empty()) {
        if (!writeScreenshot(surface.renderer.get(), options.screenshotPath))
            status = 1;
    }

    // Stop the threads before what they use goes away.
    engine::HttpClient::destroyInstance();
    engine::TextInput::shared()->setKeyboardListener(nullptr);
    engine::JavaBridge::shared()->setHostHandler(nullptr);
    director->setRenderer(nullptr);
    engine::AudioPlayer::destroyInstance();
    return status;
}

}  // namespace host
