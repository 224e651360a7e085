// quiz_full_host: the real game against the stand-in server, with a driver doing what the login
// screens and a player will do: register, log in, create a role, then play challenge tollgate 1-1.
// On the first question the hourglass is pressed four times (three uses a game, the fourth is
// refused with a tip), on the second the red flower once; the answers go to the places A, B,
// (none: the third runs out), C, D. Each outcome is one "quiz-full: ..." line on stdout.
//
//   QG_LOGIN_ACCOUNT, QG_LOGIN_PASSWORD, QG_LOGIN_ROLE   the account and the role to create
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "GameMain.h"
#include "app/EventManager.h"
#include "app/GameInfo.h"
#include "app/KPEventObj.h"
#include "app/GameScene.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "net/GameSocket.h"
#include "net/HttpResponseCallBackInterface.h"
#include "net/ResponseCallBackInterface.h"
#include "net/messages/SessionMessages.h"
#include "net/messages/TollgateMessages.h"
#include "scenes/AnswerScene.h"
#include "scenes/BalanceScene.h"
#include "scenes/ModelSelectScene.h"
#include "scenes/Question.h"
#include "scenes/QuizRules.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void say(const std::string& line) {
    std::printf("quiz-full: %s\n", line.c_str());
    std::fflush(stdout);
}

class Driver : public engine::Ref, public ResponseCallBackInterface, public HttpResponseCallBackInterface {
public:
    enum Step { kWaitMenu, kRegist, kList, kConnect, kLogin, kRole, kHub, kPlaying, kResult, kDone };

    void start() {
        ModelSelectScene::loadData();
        Service* service = Service::shareService();
        for (int tag : {HttpService::TAG_REGIST, HttpService::TAG_SERVER_LIST}) service->regiseterHttpResponse(tag, this);
        for (int number : {LoginResponse::kNumber, CreateRoleResponse::kNumber})
            service->regiseterResponse(number, this);
        EventManager::shareEventManager()->registerEvent("TIP_INFO_EVENT", this, ENGINE_CALLFUNC_O(Driver::onTip));
        engine::Director::getInstance()->getScheduler()->schedule(ENGINE_SCHEDULE(Driver::update), this, 0.f, false);
    }

    void onTip(engine::Ref* payload) {
        if (auto* tip = dynamic_cast<KPEventObj*>(payload))
            say("tip " + tip->value);
    }

    void update(float) {
        ++frames;
        if (frames > kFrameLimit && step != kDone) {
            say("gave up");
            step = kDone;
        }
        GameInfo* info = GameInfo::shareGameInfo();
        // The game's own road starts on the download screen and goes on to the start menu; the
        // account's pushes must not arrive while that switch is under way, so the driver starts
        // where a player would, on the start menu.
        if (step == kWaitMenu) {
            GameScene* shown = SceneManager::shareSceneManager()->getCurrentGameScene();
            if (shown && shown->getSceneID() == SCENE_MODEL_SELECT && !MainScene::shareMainScene()->isSwitching()) {
                step = kRegist;
                HttpService::sendRegist(env("QG_LOGIN_ACCOUNT"), env("QG_LOGIN_PASSWORD"), kDevice);
            }
        } else if (step == kConnect && GameSocket::shareGameSocket()->isConnected()) {
            step = kLogin;
            Service::shareService()->loginRequest(kDevice, env("QG_LOGIN_ACCOUNT"), env("QG_LOGIN_PASSWORD"),
                                                  info->serverId);
        } else if (step == kHub && Service::shareService()->findResponseInStack("ItemsInfoNotify") != nullptr &&
                   SceneManager::shareSceneManager()->getCurrentGameScene() != nullptr &&
                   SceneManager::shareSceneManager()->getCurrentGameScene()->getSceneID() == SCENE_MAIN_TOWER &&
                   !SceneManager::shareSceneManager()->isDispatchHeld()) {
            // The server's enter-scene push has put the hub up: from there, the game.
            startGame();
        } else if (step == kPlaying) {
            if (dynamic_cast<BalanceScene*>(SceneManager::shareSceneManager()->getCurrentGameScene()) != nullptr) {
                step = kResult;
                resultWait = 240;  // the reply arrives and the count-up reaches its targets
            } else {
                play();
            }
        } else if (step == kResult && --resultWait == 0) {
            showResult();
        }
        if (step == kDone) {
            finish();
            return;
        }
        // Headless frames do not wait for the clock; the server needs real time to answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    void play() {
        auto* scene = dynamic_cast<AnswerScene*>(SceneManager::shareSceneManager()->getCurrentGameScene());
        if (scene == nullptr)
            return;
        const AnswerRound& round = scene->getRound();
        if (round.current() == nullptr || round.isSettled() || round.itemOnItsWay())
            return;
        const int n = round.questionNumber();
        if (n == 1 && round.hourglassPresses() < 4) {
            scene->onShanLouClicked(nullptr);
            return;
        }
        if (n == 2 && round.flowerPresses() < 1) {
            scene->onFlowerClicked(nullptr);
            return;
        }
        if (n == answeredAt)
            return;
        answeredAt = n;
        static const char* const kPlaces[] = {"AButton", "BButton", "", "CButton", "DButton"};
        const char* place = kPlaces[(n - 1) % 5];
        if (*place == '\0')
            return;  // left to run out
        KPComponent* option = scene->getAnswerLayer()->getComponentByName(place);
        if (round.current()->isPicture())
            option = scene->getAnswerLayer()->getComponentByName(std::string(1, place[0]) + "Panel");
        if (option == nullptr || !option->isVisible()) {
            // A hidden option (the red flower took it): the first one shown instead.
            for (const char* other : {"AButton", "BButton", "CButton", "DButton", "APanel", "BPanel", "CPanel", "DPanel"}) {
                KPComponent* c = scene->getAnswerLayer()->getComponentByName(other);
                if (c != nullptr && c->isVisible() && !c->userInts.empty()) {
                    option = c;
                    break;
                }
            }
        }
        if (option != nullptr)
            scene->onButtonClicked(option);
    }

    void showResult() {
        auto* result = dynamic_cast<BalanceScene*>(SceneManager::shareSceneManager()->getCurrentGameScene());
        if (result != nullptr) {
            auto text = [&](const char* name) {
                auto* label = dynamic_cast<KPLabel*>(result->getResultLayer()->getComponentByName(name));
                return label != nullptr ? label->getTxt() : std::string("?");
            };
            for (const AnsweredQuestion& a : GameInfo::shareGameInfo()->answeredQuestions)
                say("answered " + a.question->id + " " + std::to_string(a.chosenAnswer));
            say("shown right " + text("rightAmountLabel") + " wrong " + text("errorAmountLabel") + " score " +
                std::to_string(result->getScore()) + " stars " + std::to_string(result->getStars()));
        }
        step = kDone;
    }

    void httpResponseCallBack(int tag, HttpResponseObject* reply) override {
        if (tag == HttpService::TAG_REGIST && step == kRegist) {
            step = kList;
            HttpService::sendGetServerList();
        } else if (tag == HttpService::TAG_SERVER_LIST && step == kList) {
            auto* r = dynamic_cast<ServerListResponse*>(reply);
            if (!r || r->servers.empty()) {
                say("no servers");
                step = kDone;
                return;
            }
            GameInfo* info = GameInfo::shareGameInfo();
            info->serverId = r->servers[0]->sid;
            info->serverIp = r->servers[0]->ip;
            info->serverPort = r->servers[0]->port;
            info->playMode = PLAY_MODE_FULL;
            info->loginState = LOGIN_STATE_SENT;
            step = kConnect;
        }
    }

    void responseCallBack(Head*, IMsgBody* body) override {
        if (auto* r = dynamic_cast<LoginResponse*>(body); r && step == kLogin) {
            say("login " + std::to_string(r->result));
            if (r->result == 0 || r->result == 1)
                GameInfo::shareGameInfo()->loginState = LOGIN_STATE_IN_GAME;
            if (r->result == 0) {
                step = kRole;
                Service::shareService()->sendCreateRoleRequest(env("QG_LOGIN_ROLE"), 1);
            } else {
                enterHub();
            }
        } else if (auto* c = dynamic_cast<CreateRoleResponse*>(body); c && step == kRole) {
            say("create role " + std::to_string(c->result));
            enterHub();
        }
    }

private:
    static constexpr const char* kDevice = "host-quiz";
    static constexpr int kFrameLimit = 20000;

    // What the hub does when it opens: the server then pushes the role, the bag and the tollgates.
    void enterHub() {
        step = kHub;
        Service::shareService()->sendChangeSceneRequest(SCENE_MAIN_TOWER);
    }

    void startGame() {
        GameInfo* info = GameInfo::shareGameInfo();
        info->singleMode = 1;
        info->bigTollgate = 1;
        info->smallTollgate = 1;
        step = kPlaying;
        SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                                 SCENE_ANSWER);
    }
    void finish() {
        Service* service = Service::shareService();
        service->unRegisterAllResponse(this);
        service->unRegisterAllHttpResponse(this);
        EventManager::shareEventManager()->unregisterEvent(this);
        engine::Director::getInstance()->getScheduler()->unschedule(ENGINE_SCHEDULE(Driver::update), this);
        GameSocket::shareGameSocket()->closeSocket();
        say("done");
        std::raise(SIGTERM);
    }

    Step step = kWaitMenu;
    int frames = 0;
    int answeredAt = 0;
    int resultWait = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Driver* driver = new Driver();
    const int status = host::runGame(argc, argv, "quiz_full_host", [driver] { driver->start(); });
    driver->release();
    return status;
}
