/*
 * Drives the login as a state machine in which step_ names the reply or condition being awaited.
 * update() starts the road and notices the connection, while the HTTP and message callbacks take
 * the replies and move step_ on. Both callbacks compare step_ first, so a late or repeated reply
 * changes nothing. Setting step_ to kDone ends the road from any point: update() then calls
 * finish(), which deregisters the driver and stops the host.
 */
#include "LoginRoad.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "GameMain.h"
#include "app/GameInfo.h"
#include "engine/base/Selectors.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "net/GameSocket.h"
#include "net/messages/SessionMessages.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

std::string envText(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void sayLine(const char* prefix, const std::string& line) {
    std::printf("%s%s\n", prefix, line.c_str());
    std::fflush(stdout);
}

int runDriven(int argc, char** argv, const char* program, LoginRoad* driver) {
    const int status = host::runGame(argc, argv, program, [driver] { driver->start(); });
    // Gives up the caller's reference, so the driver must be made with new and not be used after
    // this call.
    driver->release();
    return status;
}

void LoginRoad::say(const std::string& line) const {
    sayLine(options_.prefix, line);
}

void LoginRoad::start() {
    Service* service = Service::shareService();
    for (int tag : {HttpService::TAG_REGIST, HttpService::TAG_SERVER_LIST})
        service->regiseterHttpResponse(tag, this);
    for (int number : {LoginResponse::kNumber, CreateRoleResponse::kNumber})
        service->regiseterResponse(number, this);
    engine::Director::getInstance()->getScheduler()->schedule(ENGINE_SCHEDULE(LoginRoad::update), this, 0.f,
                                                              false);
}

void LoginRoad::update(float) {
    ++frames_;
    // Checked ahead of the step itself, so giving up reaches finish() in this same call. With a
    // limit of 600 the driver gives up on frame 601.
    if (options_.frameLimit > 0 && frames_ > options_.frameLimit && step_ != kDone) {
        say("gave up");
        step_ = kDone;
    }
    GameInfo* info = GameInfo::shareGameInfo();
    // The steps without a branch here, such as kList or kLogin, simply wait: their replies arrive
    // in the callbacks below.
    if (step_ == kStart) {
        if (readyToStart()) {
            if (options_.regist) {
                step_ = kRegist;
                HttpService::sendRegist(envText("QG_LOGIN_ACCOUNT"), envText("QG_LOGIN_PASSWORD"),
                                        options_.device);
            } else {
                askList();
            }
        }
    } else if (step_ == kConnect && GameSocket::shareGameSocket()->isConnected()) {
        if (options_.tellRegistAndConnect)
            say("connected " + info->serverIp + ":" + std::to_string(info->serverPort));
        step_ = kLogin;
        Service::shareService()->loginRequest(options_.device, envText("QG_LOGIN_ACCOUNT"),
                                              envText("QG_LOGIN_PASSWORD"), info->serverId);
    } else if (step_ == kOnward) {
        onward();
    }
    if (step_ == kDone) {
        finish();
        return;
    }
    // Headless frames do not wait for the clock; the peers need real time to answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void LoginRoad::httpResponseCallBack(int tag, HttpResponseObject* reply) {
    if (tag == HttpService::TAG_REGIST && step_ == kRegist) {
        auto* r = dynamic_cast<RegistHttpResponse*>(reply);
        // A null reply or one of another type is given kStateMissing in place of a state, so the
        // code below needs no null check.
        const int state = r ? r->state : RegistHttpResponse::kStateMissing;
        if (options_.tellRegistAndConnect)
            say("regist " + std::to_string(state));
        if (state == 0 || !options_.stopIfRegistRefused) {
            askList();
        } else {
            step_ = kDone;
        }
    } else if (tag == HttpService::TAG_SERVER_LIST && step_ == kList) {
        auto* r = dynamic_cast<ServerListResponse*>(reply);
        if (!r || r->servers.empty()) {
            say("no servers");
            step_ = kDone;
            return;
        }
        GameInfo* info = GameInfo::shareGameInfo();
        info->serverId = r->servers[0]->sid;
        info->serverIp = r->servers[0]->ip;
        info->serverPort = r->servers[0]->port;
        info->playMode = PLAY_MODE_FULL;
        info->loginState = LOGIN_STATE_SENT;  // the watchdog opens the link
        step_ = kConnect;
    }
}

void LoginRoad::responseCallBack(Head*, IMsgBody* body) {
    if (auto* r = dynamic_cast<LoginResponse*>(body); r && step_ == kLogin) {
        say("login " + std::to_string(r->result));
        if (r->result == 0 || r->result == 1)
            GameInfo::shareGameInfo()->loginState = LOGIN_STATE_IN_GAME;
        // Result 0 with a role set goes on to create that role; result 1, or 0 without a role,
        // goes straight to loggedIn(). Other results get there too, but leave loginState as it
        // was.
        if (r->result == 0 && options_.role) {
            step_ = kRole;
            Service::shareService()->sendCreateRoleRequest(*options_.role, 1);
        } else {
            loggedIn();
        }
    } else if (auto* c = dynamic_cast<CreateRoleResponse*>(body); c && step_ == kRole) {
        say("create role " + std::to_string(c->result));
        loggedIn();
    }
}

void LoginRoad::finish() {
    Service* service = Service::shareService();
    // The driver stops listening before the socket is closed, so nothing the closing sets off can
    // call back into it.
    service->unRegisterAllResponse(this);
    service->unRegisterAllHttpResponse(this);
    engine::Director::getInstance()->getScheduler()->unschedule(ENGINE_SCHEDULE(LoginRoad::update), this);
    GameSocket::shareGameSocket()->closeSocket();
    say("done");
    std::raise(SIGTERM);  // the host's own stop: the frame loop ends and the host winds down
}

void LoginRoad::askList() {
    // The step is set before the request goes out, as with the other requests, because the
    // callbacks drop a reply that does not fit the current step.
    step_ = kList;
    HttpService::sendGetServerList();
}
