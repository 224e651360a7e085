/*
 * Runs the game in a window or on an off-screen surface, from the parsed options to the exit code.
 * runHost sets up the log, script, folders, surface and Java side, calls entry.init, then repeats
 * one frame: scripted input, window events, the director's main loop, screenshots, and the swap or
 * wait. Mouse and scripted pointer input meet in Touches, which feeds the engine's touch
 * dispatcher and tells JavaSide where a touch ended. The engine's singletons are handed the
 * renderer and a handler that refers to a local of runHost, so both are taken back before it
 * returns.
 */
#include "HostRunner.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "BackgroundHooks.h"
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
#include "engine/render/LabelTTF.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "engine/touch/TouchDispatcher.h"

namespace host {

namespace {
// A signal handler may do very little, so it only sets this flag. The frame loop reads it and
// leaves in the ordinary way, so the teardown at the end of runHost still runs.
volatile std::sig_atomic_t s_stopRequested = 0;
void onStopSignal(int) {
    s_stopRequested = 1;
}

// The window or the off-screen surface, with the renderer drawing into it.
class Surface {
public:
    // The renderer goes first, while the context it draws into still exists; context, window and
    // video follow in the reverse order of opening. The checks let the same code clean up a window
    // that opened only halfway, and a headless surface, which has no SDL parts.
    ~Surface() {
        renderer.reset();
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Leaves window and context null and the drawable size at 0, so in headless mode the size has
    // to come from the options.
    bool openHeadless(int width, int height) {
        renderer = engine::Renderer::createGles2Headless(width, height);
        return renderer != nullptr;
    }

    // On a failure it returns at once and leaves what was opened so far in the members, for the
    // destructor to release.
    bool openWindow(int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            engine::logError("quizgame: no video: %s", SDL_GetError());
            return false;
        }
        videoStarted = true;
        // The hint and the attributes have to come before the window and the context, because SDL
        // reads them while creating those; set later, they would not change what was already made.
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window = SDL_CreateWindow("quizgame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (!window) {
            engine::logError("quizgame: no window: %s", SDL_GetError());
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            engine::logError("quizgame: no OpenGL ES 2.0 context: %s", SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        // This asks for vertical sync, which a driver may refuse. The result is not needed, as the
        // frame loop also sleeps to keep its rate.
        SDL_GL_SetSwapInterval(1);
        SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
        renderer = engine::Renderer::createGles2ForCurrentContext(drawableW, drawableH);
        return renderer != nullptr;
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    int drawableW = 0, drawableH = 0;
    // Owned here; the director gets only a bare pointer, which runHost clears before this object
    // is destroyed.
    std::unique_ptr<engine::Renderer> renderer;
};

// Design point -> screen pixel (top-left origin), the inverse of what the GL view does with touches.
engine::Vec2 designToScreen(const engine::Vec2& design) {
    engine::GLView* view = engine::GLView::getInstance();
    engine::Vec2 pixel = view->getDesignToPixelTransform().apply(design);
    // The y axis flips, since design points count from the bottom and the screen from the top. In
    // a frame 640 pixels high, a pixel y of 100 becomes 540.
    return {pixel.x, view->getFrameSize().height - pixel.y};
}

engine::Vec2 screenToDesign(float x, float y) {
    return engine::GLView::getInstance()->convertToDesign({x, y});
}

// Keeps one finger, with id 0, in a valid order whatever the input does: a move or an end reaches
// the dispatcher only while a touch is down. Real and scripted input share one object, so they
// also share this state.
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
        // The game sees the end of the touch first; the Java side is told afterwards, in design
        // points and not in screen pixels.
        engine::Vec2 design = screenToDesign(sx, sy);
        javaSide_.touchEnded(design.x, design.y);
    }

    // Drops the touch without sending an end, so that ended() ignores the release when it comes.
    void forget() { down_ = false; }

private:
    typedef void (engine::TouchDispatcher::*Handler)(int, const int[], const float[], const float[]);
    // Begin, move and end have the same signature, so a member pointer picks the one to call. The
    // position is stored even when there is no dispatcher, because began() uses it to close an
    // open touch where it was last seen.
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

// Serves both the keyboard and a script's key lines. Spelling counts: return and Return are known,
// but Enter is not. An unknown name is only logged and does not end the run, and return does
// nothing when no field is attached.
void pressKey(const std::string& name) {
    if (name == "backspace" || name == "BackSpace") {
        engine::TextInput::shared()->deleteBackward();
    } else if (name == "return" || name == "enter" || name == "Return") {
        // As the on-screen keyboard's "done": the field lets go of the keyboard.
        if (engine::TextInputDelegate* field = engine::TextInput::shared()->getAttachedDelegate()) {
            field->detachWithIME();
        }
    } else {
        engine::logWarning("quizgame: key %s has no meaning here", name.c_str());
    }
}

// Window points -> drawable pixels (they differ on a high-density screen).
void windowScale(Surface& surface, float& scaleX, float& scaleY) {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(surface.window, &windowW, &windowH);
    // A drawable 1920 wide in a window 960 wide gives 2, so a mouse x of 100 means pixel 200. A
    // window size of 0 falls back to 1 and avoids a division by zero.
    scaleX = windowW > 0 ? float(surface.drawableW) / windowW : 1.f;
    scaleY = windowH > 0 ? float(surface.drawableH) / windowH : 1.f;
}

// In window mode scripted pointer input goes through SDL's queue as mouse events, so it takes the
// way a real mouse takes (window points -> drawable pixels -> design points).
void pushMouse(Surface& surface, ScriptEvent::Kind kind, const engine::Vec2& pixel) {
    float scaleX = 1, scaleY = 1;
    windowScale(surface, scaleX, scaleY);
    // Divides by the scale that pumpWindowEvents multiplies by. SDL's mouse positions are whole
    // numbers, so a little can be lost: at scale 2, pixel 301 rounds to point 151 and comes back
    // as pixel 302.
    int x = static_cast<int>(std::lround(pixel.x / scaleX));
    int y = static_cast<int>(std::lround(pixel.y / scaleY));
    Uint32 window = SDL_GetWindowID(surface.window);
    SDL_Event event;
    SDL_zero(event);
    if (kind == ScriptEvent::Kind::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = window;
        // pumpWindowEvents ignores motion without the left button in this mask, so a scripted drag
        // has to carry it.
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        bool down = kind == ScriptEvent::Kind::Down;
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = window;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    // runHost plays the script before it pumps the window events, so what is queued here is
    // handled in the same frame.
    SDL_PushEvent(&event);
}

void pointer(Touches& touches, ScriptEvent::Kind kind, float sx, float sy) {
    switch (kind) {
        case ScriptEvent::Kind::Down:
            touches.began(sx, sy);
            break;
        case ScriptEvent::Kind::Move:
            touches.moved(sx, sy);
            break;
        // Takes the Up kind. A Tap has already been split into Down and Up by playScript before it
        // gets here.
        default:
            touches.ended(sx, sy);
            break;
    }
}

// window: null in headless mode, where pointer input goes to the touch dispatcher directly.
// False when the script failed (logged).
bool playScript(InputScript& script, long frame, const Locate& locate, Touches& touches, Surface* window) {
    std::vector<ScriptEvent> events;
    std::string error;
    if (!script.due(frame, locate, events, error)) {
        engine::logError("quizgame: --script %s", error.c_str());
        return false;
    }
    for (const ScriptEvent& event : events) {
        engine::Vec2 screen = designToScreen({event.x, event.y});
        if (event.kind == ScriptEvent::Kind::Text) {
            // Text and keys go straight to the engine in both modes; only pointer input takes the
            // way through SDL's queue.
            engine::TextInput::shared()->insertText(event.text.data(), event.text.size());
        } else if (event.kind == ScriptEvent::Kind::Key) {
            pressKey(event.text);
        } else {
            if (!event.name.empty())
                engine::log("quizgame: tap %s at %.0f %.0f", event.name.c_str(), event.x, event.y);
            // A tap becomes a down and an up at the same point within one frame, while the other
            // pointer kinds pass through as a single step.
            std::vector<ScriptEvent::Kind> steps = {event.kind};
            if (event.kind == ScriptEvent::Kind::Tap)
                steps = {ScriptEvent::Kind::Down, ScriptEvent::Kind::Up};
            for (ScriptEvent::Kind step : steps) {
                if (window) {
                    pushMouse(*window, step, screen);
                } else {
                    pointer(touches, step, screen.x, screen.y);
                }
            }
        }
    }
    return true;
}

bool writeScreenshot(engine::Renderer* renderer, const std::string& path) {
    engine::Image image = renderer->readPixels();
    // An empty read-back counts as a failure just like a file that cannot be written, and runHost
    // turns either into exit code 1 without stopping the run.
    if (image.isEmpty() || !image.savePNG(path)) {
        engine::logError("quizgame: cannot write screenshot %s", path.c_str());
        return false;
    }
    return true;
}

// True when the window has been asked to close; the event stays queued for the next pump.
bool closeRequested() {
    // SDL_HasEvent looks only at what is already queued, so the system's events have to be
    // gathered first.
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
}

// Window events; false when the window was closed.
bool pumpWindowEvents(Surface& surface, BackgroundHooks& background, Touches& touches) {
    SDL_Event event;
    float scaleX = 1, scaleY = 1;
    windowScale(surface, scaleX, scaleY);
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // Returns at once and leaves the events behind the quit unread, since no further
                // frame will use them.
                return false;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    pointer(
                        touches,
                        event.type == SDL_MOUSEBUTTONDOWN ? ScriptEvent::Kind::Down : ScriptEvent::Kind::Up,
                        event.button.x * scaleX, event.button.y * scaleY);
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion with the button up is only hovering and is no part of a touch.
                if (event.motion.state & SDL_BUTTON_LMASK)
                    touches.moved(event.motion.x * scaleX, event.motion.y * scaleY);
                break;
            case SDL_TEXTINPUT:
                // These events come only while SDL text input is on, which the keyboard listener
                // set in runHost controls. The text is UTF-8 and ends in a zero, so its length is
                // counted in bytes.
                engine::TextInput::shared()->insertText(event.text.text, SDL_strlen(event.text.text));
                break;
            case SDL_KEYDOWN:
                // SDL repeats the key-down event while a key is held, so holding backspace goes on
                // deleting.
                if (event.key.keysym.sym == SDLK_BACKSPACE)
                    pressKey("backspace");
                if (event.key.keysym.sym == SDLK_RETURN)
                    pressKey("return");
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // The game cancels the finger that is down; its later release is no touch end.
                    touches.forget();
                    background.minimised();
                }
                if (event.window.event == SDL_WINDOWEVENT_RESTORED)
                    background.restored();
                break;
            default:
                break;
        }
    }
    return true;
}

// Headless frames follow no clock, so a picture the frame asked for could take any number of
// frames to arrive, depending on how busy the machine is. Waiting here for the loader's answers
// (up to a few seconds) makes a scripted run show the same frames on any machine.
void waitForPictureLoads() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    engine::GLThreadQueue* queue = engine::GLThreadQueue::shared();
    // Ends when nothing is loading, when an answer has reached the queue, or when the time is up.
    // The queue is not run here, so once it holds an answer there is no point in waiting longer;
    // that work has to be done elsewhere on this thread.
    while (textures->pendingAsyncCount() > 0 && queue->pendingCount() == 0 &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

// Rounds to the nearest whole number, so 10.4 gives 10 and 10.6 gives 11. runGame passes this
// function to runHost, which gives it to JavaSide as its text measure.
int labelTextWidth(const std::string& text, const std::string& font, int size) {
    return static_cast<int>(
        std::lround(engine::LabelTTF::measureTextWidth(text, font, static_cast<float>(size))));
}

std::string executableDir() {
    char buffer[4096];
    // readlink adds no terminating zero, so the string below is built from the returned length. A
    // failure gives an empty result.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return "";
    std::string path(buffer, static_cast<size_t>(length));
    size_t slash = path.rfind('/');
    // For /opt/quiz/bin/quizgame this gives /opt/quiz/bin, without a slash at the end, so callers
    // add their own.
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Returns 0 after a normal end, 1 when the setup fails or a screenshot cannot be written, 2 when
// the log or script file cannot be used, and 3 when the script fails during the run. A script
// failure replaces an earlier 1.
int runHost(const HostOptions& options, const GameEntry& entry, const TextMeasure& measure) {
    if (!options.logPath.empty() && !engine::setLogFile(options.logPath)) {
        std::fprintf(stderr, "quizgame: cannot write the log file %s\n", options.logPath.c_str());
        return 2;
    }
    // Loaded before any surface opens, so an unusable script ends the program without a window
    // flashing up.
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
        // With the executable in build/host and the pack in build/hd, the first test fails and the
        // root becomes build/host/.. instead.
        assets = files->isDirectoryExist(here + "/hd") ? here : here + "/..";
    }
    if (!files->isDirectoryExist(assets + "/hd")) {
        // An entry that does not set requiresPack goes on with a warning, so a host program can
        // run without the game's resources.
        if (entry.requiresPack) {
            std::fprintf(stderr,
                         "quizgame: no packaged resources in %s/hd; give --assets the folder that holds hd/ "
                         "(the build folder, after building the pack target)\n",
                         assets.c_str());
            return 1;
        }
        engine::logWarning("quizgame: no packaged resources in %s/hd", assets.c_str());
    }
    files->setResourceRootPath(assets);
    std::string writable = options.writableDir.empty() ? defaultWritableDir() : options.writableDir;
    if (!files->isDirectoryExist(writable) && !files->createDirectory(writable)) {
        std::fprintf(stderr, "quizgame: cannot create the writable folder %s\n", writable.c_str());
        return 1;
    }
    files->setWritablePath(writable);
    engine::log("quizgame: resources from %s, writable folder %s", assets.c_str(), writable.c_str());

    // Declared before javaSide and touches, so it is destroyed after them.
    Surface surface;
    bool opened = options.headless ? surface.openHeadless(options.width, options.height)
                                   : surface.openWindow(options.width, options.height);
    // Up to this point no engine singleton has been given anything that belongs to runHost's
    // locals, so an early return needs no more cleanup than Surface's destructor does.
    if (!opened) {
        std::fprintf(stderr, "quizgame: cannot open the %s surface\n",
                     options.headless ? "headless" : "window");
        return 1;
    }
    // A window can end up with another pixel size than was asked for, so window mode uses the
    // measured size and headless mode the requested one.
    int surfaceW = options.headless ? options.width : surface.drawableW;
    int surfaceH = options.headless ? options.height : surface.drawableH;

    JavaSide javaSide(entry.fireEvent, measure, readDeviceId(), !options.headless);
    // The handler keeps a reference to the local javaSide, so it must be removed before runHost
    // returns; a later event would otherwise reach a destroyed object.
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
        // SDL2 on a desktop starts with text input switched on. It is turned off here until a
        // field asks for the keyboard, so that typing without a field produces no text events.
        SDL_StopTextInput();
    }
    Touches touches(javaSide);

    // SDL can install its own handlers for these signals when it starts up. Setting ours after the
    // surface is open makes them the ones that count.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    engine::Director* director = engine::Director::getInstance();
    // The renderer has to be in place before entry.init, so that the game's start already finds
    // it.
    director->setRenderer(surface.renderer.get());
    entry.init(surfaceW, surfaceH);

    BackgroundHooks background(entry.onPause, entry.onResume);
    if (options.screenshotEvery > 0)
        files->createDirectory(options.screenshotDir);
    int status = 0;
    auto last = std::chrono::steady_clock::now();
    // A negative count means no limit; the loop then ends through a signal, a closed window or a
    // failed script.
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (s_stopRequested)
            break;
        if (!playScript(script, frame, entry.locate, touches, options.headless ? nullptr : &surface)) {
            status = 3;
            break;
        }
        if (!options.headless && !pumpWindowEvents(surface, background, touches))
            break;

        // Headless frames use this fixed step, so a run does not depend on the machine's speed. A
        // window uses the time measured since the frame before, except on frame 0, which has no
        // earlier frame to measure from.
        float dt = 1.0f / 60.0f;
        if (!options.headless) {
            auto now = std::chrono::steady_clock::now();
            dt = frame == 0 ? dt : std::chrono::duration<float>(now - last).count();
            last = now;
        }
        director->mainLoop(dt);
        if (options.headless)
            waitForPictureLoads();

        // Frame 0 counts too: with N = 10 the frames 0, 10 and 20 are written. The number is
        // padded to six digits, as in frame_000010.png, so the names sort in frame order.
        if (options.screenshotEvery > 0 && frame % options.screenshotEvery == 0) {
            char name[64];
            std::snprintf(name, sizeof name, "/frame_%06ld.png", frame);
            if (!writeScreenshot(surface.renderer.get(), options.screenshotDir + name))
                status = 1;
        }
        // The last frame is known before it is shown: --frames ran out, or a stop or a window
        // close is waiting. A window's picture is read before the swap, which leaves the back
        // buffer undefined.
        bool closing = s_stopRequested || (!options.headless && closeRequested());
        // Frames count from 0, so --frames 10 has its last frame at index 9.
        bool lastFrame = closing || (options.frames > 0 && frame == options.frames - 1);
        if (lastFrame && !options.screenshotPath.empty()) {
            if (!writeScreenshot(surface.renderer.get(), options.screenshotPath))
                status = 1;
        }
        // A stop or a close leaves here, without a swap or a sleep. When only --frames has run
        // out, the last frame is still shown and the loop condition ends the run.
        if (closing)
            break;
        if (!options.headless) {
            SDL_GL_SwapWindow(surface.window);
            // Keep to the director's frame interval even without vertical sync.
            auto frameEnd = last + std::chrono::duration<double>(director->getAnimationInterval());
            std::this_thread::sleep_until(frameEnd);
        } else if (options.paced) {
            // Never faster than real time: a run that fell behind goes on from now instead of
            // catching up in a burst, which would squeeze the game's seconds against the server's.
            last += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(1.0 / 60.0));
            const auto now = std::chrono::steady_clock::now();
            // Suppose a frame took 40 ms. Its deadline at 16.7 ms has passed, so last moves to 40
            // ms and the next deadline is at 56.7 ms, not at 33.3 ms. A frame that took 5 ms
            // sleeps for the remaining 11.7 ms.
            if (last < now)
                last = now;
            else
                std::this_thread::sleep_until(last);
        }
    }

    // Stop the threads before what they use goes away. Their last results (a cancelled request's
    // failed reply) are handed over while the game is still there, so nothing they hold is lost.
    engine::HttpClient::destroyInstance();
    // Has to follow the end of the HTTP client: drained any earlier, the queue could still receive
    // a result that nobody would then run.
    engine::GLThreadQueue::shared()->drain();
    engine::TextInput::shared()->setKeyboardListener(nullptr);
    engine::JavaBridge::shared()->setHostHandler(nullptr);
    // The director does not own the renderer, so its pointer is cleared before surface goes out of
    // scope and frees it.
    director->setRenderer(nullptr);
    engine::AudioPlayer::destroyInstance();
    return status;
}

}  // namespace host
