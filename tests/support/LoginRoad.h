#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "net/HttpResponseCallBackInterface.h"
#include "net/ResponseCallBackInterface.h"

// The road of the login screens as the driver programs against the stand-in server walk it, one
// step a frame: registration (when asked), the server list, the connection to the first server,
// the login and, when the account has no role yet, the role creation. The account is
// QG_LOGIN_ACCOUNT / QG_LOGIN_PASSWORD (the password stays out of argv). Each outcome is one
// "<prefix>..." line on stdout; once the road is done or refused the driver closes the link,
// says "done" and stops the host. A program going further overrides loggedIn() and onward().
class LoginRoad : public engine::Ref, public ResponseCallBackInterface, public HttpResponseCallBackInterface {
public:
    struct Options {
        const char* prefix = "";  // before every line on stdout
        const char* device = "";  // the device id of the registration and the login
        bool regist = false;      // register the account first
        // The registration's "regist N" line and the connection's "connected ip:port" line.
        bool tellRegistAndConnect = true;
        // A refused registration ends the road; otherwise the road goes on to the list anyway.
        bool stopIfRegistRefused = true;
        // The role created when the login answers "no role"; none: the road ends there.
        std::optional<std::string> role;
        // Frames after which the driver gives up ("gave up"); 0: never.
        int frameLimit = 0;
    };

    explicit LoginRoad(Options options) : options_(std::move(options)) {}

    // Listens for the replies of the road and steps on every frame; call once, on the GL thread.
    virtual void start();
    void update(float);
    void say(const std::string& line) const;

    void httpResponseCallBack(int tag, HttpResponseObject* reply) override;
    void responseCallBack(Head* head, IMsgBody* body) override;

protected:
    // Whether the road may start on this frame (by default on the first).
    virtual bool readyToStart() { return true; }
    // The login has answered and any role is made: by default the road ends here; a program
    // going further calls goOnward() and takes the frames from there in onward().
    virtual void loggedIn() { stop(); }
    virtual void onward() {}
    // Lets go of everything the driver listens to; the override calls this one last.
    virtual void finish();

    void goOnward() { step_ = kOnward; }
    void stop() { step_ = kDone; }
    bool stopped() const { return step_ == kDone; }

private:
    enum Step { kStart, kRegist, kList, kConnect, kLogin, kRole, kOnward, kDone };

    void askList();

    Options options_;
    Step step_ = kStart;
    int frames_ = 0;
};

// The value of an environment variable, "" when unset.
std::string envText(const char* name);

// One "<prefix><line>" line on stdout, flushed at once (the tests read it as it comes).
void sayLine(const char* prefix, const std::string& line);

// A whole main() around a driver: the game in the host with driver->start() run right after the
// game's own start; the driver is released afterwards. The host's exit code.
int runDriven(int argc, char** argv, const char* program, LoginRoad* driver);
