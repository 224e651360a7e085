// The real game in the host, with a driver doing what the login screens will do: registration
// (optional), the server list, the connection, the login and, when the account has no role yet,
// the role creation. Each outcome is one "standin-login: ..." line on stdout; the host stops
// once the road is done or refused.
//
//   QG_LOGIN_ACCOUNT, QG_LOGIN_PASSWORD  the account (the password stays out of argv)
//   QG_LOGIN_REGIST=1                    register the account first
//   QG_LOGIN_ROLE=NAME                   the role to create when the login answers "no role"
// Every switch of quizgame applies (--http-base, --game-server, --headless, ...).
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "GameMain.h"
#include "app/GameInfo.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "net/GameSocket.h"
#include "net/HttpResponseCallBackInterface.h"
#include "net/ResponseCallBackInterface.h"
#include "net/messages/SessionMessages.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void say(const std::string& line) {
    std::printf("standin-login: %s\n", line.c_str());
    std::fflush(stdout);
}

class Driver : public engine::Ref, public ResponseCallBackInterface, public HttpResponseCallBackInterface {
public:
    enum Step { kStart, kRegist, kList, kConnect, kLogin, kRole, kDone };

    void start() {
        Service* service = Service::shareService();
        for (int tag : {HttpService::TAG_REGIST, HttpService::TAG_SERVER_LIST})
            service->regiseterHttpResponse(tag, this);
        for (int number : {LoginResponse::kNumber, CreateRoleResponse::kNumber})
            service->regiseterResponse(number, this);
        engine::Director::getInstance()->getScheduler()->schedule(ENGINE_SCHEDULE(Driver::update), this, 0.f,
                                                                  false);
    }

    void update(float) {
        GameInfo* info = GameInfo::shareGameInfo();
        if (step_ == kStart) {
            if (env("QG_LOGIN_REGIST") == "1") {
                step_ = kRegist;
                HttpService::sendRegist(env("QG_LOGIN_ACCOUNT"), env("QG_LOGIN_PASSWORD"), kDevice);
            } else {
                askList();
            }
        } else if (step_ == kConnect && GameSocket::shareGameSocket()->isConnected()) {
            say("connected " + info->serverIp + ":" + std::to_string(info->serverPort));
            step_ = kLogin;
            Service::shareService()->loginRequest(kDevice, env("QG_LOGIN_ACCOUNT"), env("QG_LOGIN_PASSWORD"),
                                                  info->serverId);
        }
        if (step_ == kDone) {
            finish();
            return;
        }
        // Headless frames do not wait for the clock; the peers need real time to answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    void httpResponseCallBack(int tag, HttpResponseObject* reply) override {
        if (tag == HttpService::TAG_REGIST && step_ == kRegist) {
            auto* r = dynamic_cast<RegistHttpResponse*>(reply);
            const int state = r ? r->state : RegistHttpResponse::kStateMissing;
            say("regist " + std::to_string(state));
            if (state == 0) {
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

    void responseCallBack(Head*, IMsgBody* body) override {
        if (auto* r = dynamic_cast<LoginResponse*>(body); r && step_ == kLogin) {
            say("login " + std::to_string(r->result));
            if (r->result == 0 || r->result == 1)
                GameInfo::shareGameInfo()->loginState = LOGIN_STATE_IN_GAME;
            if (r->result == 0 && !env("QG_LOGIN_ROLE").empty()) {
                step_ = kRole;
                Service::shareService()->sendCreateRoleRequest(env("QG_LOGIN_ROLE"), 1);
            } else {
                step_ = kDone;
            }
        } else if (auto* c = dynamic_cast<CreateRoleResponse*>(body); c && step_ == kRole) {
            say("create role " + std::to_string(c->result));
            step_ = kDone;
        }
    }

private:
    static constexpr const char* kDevice = "host-standin";

    void askList() {
        step_ = kList;
        HttpService::sendGetServerList();
    }
    void finish() {
        Service* service = Service::shareService();
        service->unRegisterAllResponse(this);
        service->unRegisterAllHttpResponse(this);
        engine::Director::getInstance()->getScheduler()->unschedule(ENGINE_SCHEDULE(Driver::update), this);
        GameSocket::shareGameSocket()->closeSocket();
        say("done");
        std::raise(SIGTERM);  // the host's own stop: the frame loop ends and the host winds down
    }

    Step step_ = kStart;
};

}  // namespace

int main(int argc, char** argv) {
    Driver* driver = new Driver();
    const int status = host::runGame(argc, argv, "host_standin_login", [driver] { driver->start(); });
    driver->release();
    say("exit " + std::to_string(status));
    return status;
}
