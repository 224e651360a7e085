// quiz_full_host: the real game against the stand-in server, with a driver doing what the login
// screens and a player will do: register, log in, create a role, then play challenge tollgate 1-1.
// On the first question the hourglass is pressed four times (three uses a game, the fourth is
// refused with a tip), on the second the red flower once; the answers go to the places A, B,
// (none: the third runs out), C, D. Each outcome is one "quiz-full: ..." line on stdout.
//
//   QG_LOGIN_ACCOUNT, QG_LOGIN_PASSWORD, QG_LOGIN_ROLE   the account and the role to create
#include <string>

#include "GameRoad.h"
#include "app/EventManager.h"
#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/KPEventObj.h"
#include "app/SceneManager.h"
#include "engine/base/Selectors.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "net/messages/TollgateMessages.h"
#include "scenes/AnswerScene.h"
#include "scenes/BalanceScene.h"
#include "scenes/Question.h"
#include "scenes/QuizRules.h"
#include "service/Service.h"

namespace {

// After the login road: the hub, tollgate 1-1 played through, the result screen.
class Driver : public GameRoad {
public:
    Driver() : GameRoad("quiz-full: ", "host-quiz", 20000) {}

    void start() override {
        GameRoad::start();
        EventManager::shareEventManager()->registerEvent("TIP_INFO_EVENT", this, ENGINE_CALLFUNC_O(Driver::onTip));
    }

    void onTip(engine::Ref* payload) {
        if (auto* tip = dynamic_cast<KPEventObj*>(payload))
            say("tip " + tip->value);
    }

protected:
    void onward() override {
        if (stage == kHub && Service::shareService()->findResponseInStack("ItemsInfoNotify") != nullptr &&
            SceneManager::shareSceneManager()->getCurrentGameScene() != nullptr &&
            SceneManager::shareSceneManager()->getCurrentGameScene()->getSceneID() == SCENE_MAIN_TOWER &&
            !SceneManager::shareSceneManager()->isDispatchHeld()) {
            // The server's enter-scene push has put the hub up: from there, the game.
            startGame();
        } else if (stage == kPlaying) {
            if (dynamic_cast<BalanceScene*>(SceneManager::shareSceneManager()->getCurrentGameScene()) != nullptr) {
                stage = kResult;
                resultWait = 240;  // the reply arrives and the count-up reaches its targets
            } else {
                play();
            }
        } else if (stage == kResult && --resultWait == 0) {
            showResult();
        }
    }

    void finish() override {
        EventManager::shareEventManager()->unregisterEvent(this);
        LoginRoad::finish();
    }

private:
    enum Stage { kHub, kPlaying, kResult };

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
            auto text = [&](const char* name) { return labelText(result->getResultLayer(), name); };
            for (const AnsweredQuestion& a : GameInfo::shareGameInfo()->answeredQuestions)
                say("answered " + a.question->id + " " + std::to_string(a.chosenAnswer));
            say("shown right " + text("rightAmountLabel") + " wrong " + text("errorAmountLabel") + " score " +
                std::to_string(result->getScore()) + " stars " + std::to_string(result->getStars()));
        }
        stop();
    }

    void startGame() {
        GameInfo* info = GameInfo::shareGameInfo();
        info->singleMode = 1;
        info->bigTollgate = 1;
        info->smallTollgate = 1;
        stage = kPlaying;
        SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                                 SCENE_ANSWER);
    }

    Stage stage = kHub;
    int answeredAt = 0;
    int resultWait = 0;
};

}  // namespace

int main(int argc, char** argv) { return runDriven(argc, argv, "quiz_full_host", new Driver()); }
