#pragma once

namespace engine {

// The application object: the game subclasses it and fills the three hooks. Exactly one exists per run.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The instance constructed (null before and after it lives).
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Finishes launching: calls applicationDidFinishLaunching once. Returns 0 when it succeeded, 1 when it
    // refused, and 1 on a second call (the hook is not run again).
    int run();
    bool hasLaunched() const { return launched_; }

private:
    bool launched_ = false;
};

}  // namespace engine
