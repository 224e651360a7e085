// duel_full_host: the real game against the stand-in server, with a driver doing what a player
// does on the road into an online duel: log in, open the arena from the hub's building, then
//   QG_DUEL_PART=challenger  challenge QG_DUEL_RIVAL (a role name) from the ranking once it shows
//                            that player online, and confirm;
//   QG_DUEL_PART=accepter    accept the challenge prompt when it opens;
//   QG_DUEL_PART=random      ask for a random match; in the duel throw the snowball on the first
//                            question and the cuttlefish once the shared 20 s wait is over, and on
//                            the third question break the rival's ice (landed at once) with a tap.
// In the duel it answers every question with the option in the A place as soon as it shows; on the
// result it says what the screen shows, confirms, and stops once back in the lobby. Each outcome is
// one "duel-full: ..." line on stdout.
//
//   QG_LOGIN_ACCOUNT, QG_LOGIN_PASSWORD, QG_LOGIN_ROLE   the account and the role to create
#include <string>

#include "GameRoad.h"
#include "app/GameEvents.h"
#include "app/GameScene.h"
#include "app/SceneManager.h"
#include "engine/scene/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "gameComponet/ui/layer/CommSceneLayer.h"
#include "gameComponet/ui/layer/OnLineAnswerLayer.h"
#include "gameComponet/ui/layer/SomeOneFightLayer.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "net/messages/MailShopRankMessages.h"
#include "scenes/DuelRound.h"
#include "scenes/OnLineFightingScene.h"
#include "scenes/OnlineAnswerScene.h"
#include "scenes/OnlineBalanceScene.h"
#include "service/Service.h"

namespace {

class Driver : public GameRoad {
public:
    Driver()
        : GameRoad("duel-full: ", "host-duel", 60000), part(envText("QG_DUEL_PART")), rival(envText("QG_DUEL_RIVAL")) {}

protected:
    void onward() override {
        ++frame;
        GameScene* scene = shown();
        if (!scene)
            return;
        switch (stage) {
            case kHub:
                if (scene->getSceneID() == SCENE_MAIN_TOWER && frame > 60) {
                    // The hub's arena building, as a tap on it.
                    GameEvents::fireTeachTap(GameEvents::ClickBuild::kName, "8");
                    stage = kLobby;
                    say("arena asked");
                }
                break;
            case kLobby:
                if (auto* lobby = dynamic_cast<OnlineAnswerScene*>(scene))
                    inLobby(lobby);
                else if (dynamic_cast<OnLineFightingScene*>(scene))
                    stage = kDuel;
                break;
            case kDuel:
                if (auto* duel = dynamic_cast<OnLineFightingScene*>(scene))
                    inDuel(duel);
                break;
            case kResult:
                if (--wait == 0)
                    onResult(scene);
                break;
            case kBack:
                if (dynamic_cast<OnlineAnswerScene*>(scene) != nullptr) {
                    say("back in the lobby");
                    stop();
                }
                break;
        }
    }

private:
    enum Stage { kHub, kLobby, kDuel, kResult, kBack };

    void inLobby(OnlineAnswerScene* lobby) {
        if (!lobbySaid) {
            lobbySaid = true;
            say("lobby");
        }
        if (part == "accepter") {
            for (engine::Node* child : lobby->getPopupHostLayer()->getChildren())
                if (auto* prompt = dynamic_cast<SomeOneFightLayer*>(child)) {
                    say("challenged by " + prompt->getChallengerName());
                    prompt->onAcceptClicked(nullptr);
                    return;
                }
            return;
        }
        if (part == "random") {
            if (!challenged && ++lobbyFrames > 60) {
                challenged = true;
                lobby->onRandomClicked(nullptr);
                say("random match asked");
            }
            return;
        }
        if (part != "challenger" || challenged)
            return;
        // The rival's row, once the ranking says the rival is online; asked again every 2 s.
        auto* ranking = dynamic_cast<OrderQueryResponse*>(Service::shareService()->findResponseInStack("OrderQueryResponse"));
        if (ranking)
            for (OrderRoleInfo* row : ranking->roles)
                if (row && row->roleName == rival && row->online == 1)
                    for (engine::Ref* object : *lobby->getRows())
                        if (KPComponent* button = static_cast<KPComponent*>(object)->getComponentByName(row->roleId)) {
                            lobby->onPressed(button);
                            lobby->onPlayerClicked(button);
                            for (engine::Node* child : lobby->getChildren())
                                if (auto* confirm = dynamic_cast<OnLineAnswerLayer*>(child)) {
                                    confirm->onSendFightClicked(confirm->getUILayer()->getComponentByName("acceptButton"));
                                    challenged = true;
                                    say("challenged " + rival);
                                    return;
                                }
                        }
        if (frame % 120 == 0)
            Service::shareService()->rankingRequest(1, 0, 2, 0, 0, 20);
    }

    void inDuel(OnLineFightingScene* duel) {
        if (duel->getResultLayer() != nullptr) {
            stage = kResult;
            wait = 200;  // the count-ups reach their targets
            return;
        }
        const DuelRound& round = duel->getRound();
        ++duelFrames;
        if (part == "random")
            throwAndBreak(duel, round);
        if (round.current() == nullptr || round.answered() || round.questionIndex() == answeredAt)
            return;
        if (++settleFrames < 20)
            return;  // the question's options have come up
        settleFrames = 0;
        // The A place: a text option's button, or a picture option's panel.
        static const char* const kPlaces[][2] = {{"AButton", "APanel"}, {"BButton", "BPanel"},
                                                 {"CButton", "CPanel"}, {"DButton", "DPanel"}};
        for (int place = 0; place < 4; ++place)
            for (const char* name : kPlaces[place]) {
                KPComponent* option = duel->getUILayer()->getComponentByName(name);
                if (option == nullptr || !option->isVisible() || option->userInts.empty())
                    continue;
                answeredAt = round.questionIndex();
                release(duel, place, option);
                say("answered " + std::to_string(answeredAt));
                return;
            }
    }

    // The release handler of the option place (A to D), as a tap on it calls.
    static void release(OnLineFightingScene* duel, int place, engine::Ref* option) {
        switch (place) {
            case 0: duel->onAButtonClicked(option); break;
            case 1: duel->onBButtonClicked(option); break;
            case 2: duel->onCButtonClicked(option); break;
            default: duel->onDButtonClicked(option); break;
        }
    }

    void throwAndBreak(OnLineFightingScene* duel, const DuelRound& round) {
        if (round.current() == nullptr)
            return;
        if (snowballAt < 0 && round.questionIndex() == 1 && duelFrames > 30) {
            snowballAt = duelFrames;
            duel->onSnowUsed(nullptr);
            say("snowball thrown");
        } else if (!cuttlefishThrown && snowballAt >= 0 && duelFrames - snowballAt > 22 * 60) {
            cuttlefishThrown = true;
            duel->onWuZeiUsed(nullptr);
            say("cuttlefish thrown");
        }
        if (!iceBroken && round.questionIndex() == 3) {
            if (duel->getIce() == nullptr && iceLandedAt < 0) {
                duel->landSnowball();
                iceLandedAt = duelFrames;
            } else if (duel->getIce() != nullptr && duelFrames - iceLandedAt > 30) {
                // A real touch on the ice, through the touch dispatch.
                const int id = 1;
                const engine::Size view = engine::Director::getInstance()->getWinSize();
                const float x = view.width / 2, y = view.height / 2;
                engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
                touches->handleTouchesBegin(1, &id, &x, &y);
                touches->handleTouchesEnd(1, &id, &x, &y);
                iceBroken = true;
                say("ice tapped");
            }
        }
    }

    void onResult(GameScene* scene) {
        auto* duel = dynamic_cast<OnLineFightingScene*>(scene);
        auto* result = duel ? dynamic_cast<OnlineBalanceScene*>(duel->getResultLayer()) : nullptr;
        if (!result) {
            say("no result screen");
            stop();
            return;
        }
        auto text = [&](const char* name) { return labelText(result->getUILayer(), name); };
        say("result " + std::to_string(result->getResult()) + " score " + text("scoreLabel") + " gold " +
            text("goldStateLabel") + text("goldLabel"));
        result->onConfirmClicked(nullptr);
        stage = kBack;
    }

    std::string part, rival;
    Stage stage = kHub;
    int frame = 0;
    int wait = 0;
    int answeredAt = 0;
    int settleFrames = 0;
    bool challenged = false;
    bool lobbySaid = false;
    int lobbyFrames = 0;
    int duelFrames = 0;
    int snowballAt = -1;
    int iceLandedAt = -1;
    bool cuttlefishThrown = false;
    bool iceBroken = false;
};

}  // namespace

int main(int argc, char** argv) { return runDriven(argc, argv, "duel_full_host", new Driver()); }
