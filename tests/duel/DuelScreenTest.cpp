// The online duel's screens around the duel itself: the arena lobby, the challenge confirmation,
// the incoming-challenge prompt, the versus cut-scenes and the duel result, built for real on the
// scene switch with the server's records in the reply cache; what they send is watched at Service.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "LogCapture.h"
#include "WindowFixture.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/SceneManager.h"
#include "engine/render/Sprite.h"
#include "gameComponet/ui/layer/CommSceneLayer.h"
#include "gameComponet/ui/layer/OnLineAnswerLayer.h"
#include "gameComponet/ui/layer/SomeOneFightLayer.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "net/Head.h"
#include "net/messages/DuelMessages.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/SessionMessages.h"
#include "scenes/ModelSelectScene.h"
#include "scenes/OnLineFightingCGScene1.h"
#include "scenes/OnLineFightingCGScene2.h"
#include "scenes/OnlineAnswerScene.h"
#include "scenes/OnlineBalanceScene.h"
#include "service/Service.h"

namespace {

using windowtest::childrenOf;

// One request as it went out: its number and the fields a test looks at.
struct Sent {
    int number = 0;
    int reply = 0;
    std::string text;
};

class DuelScreenTest : public windowtest::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        parkOwnRole("小明");
        Service::shareService()->setSendObserver([this](int number, const IMsgBody& body) {
            Sent sent{number};
            if (auto* answer = dynamic_cast<const GameMultiAnswerRequest*>(&body)) {
                sent.reply = answer->reply;
                sent.text = answer->challengerRoleId;
            } else if (auto* challenge = dynamic_cast<const GameMultiRequest*>(&body)) {
                sent.text = challenge->targetRoleId;
            } else if (auto* seen = dynamic_cast<const GameMultiGetmsgRequest*>(&body)) {
                sent.text = seen->roleId;
            }
            this->sent.push_back(sent);
        });
        manager->setSceneFactory(nullptr);
    }
    void TearDown() override {
        Service::shareService()->setSendObserver(nullptr);
        WindowFixture::TearDown();
    }

    std::vector<Sent> sentOf(int number) const {
        std::vector<Sent> out;
        for (const Sent& s : sent)
            if (s.number == number)
                out.push_back(s);
        return out;
    }
    template <class Body>
    void push(Body* body) {
        Service::shareService()->excute(new Head(0, Body::kNumber, 1, 0), body);
    }
    static void park(const std::string& key, IMsgBody* body) {
        Service::shareService()->removeResponseFromStack(key);
        Service::shareService()->pushResponseToStack(key, body);
    }
    static void parkRanking(std::vector<std::pair<std::string, int>> rows) {
        auto* ranking = new OrderQueryResponse();
        for (const auto& [id, online] : rows) {
            auto* info = new OrderRoleInfo();
            info->roleId = id;
            info->roleName = "name" + id;
            info->roleType = 2;
            info->online = online;
            ranking->roles.push_back(info);
        }
        park("OrderQueryResponse", ranking);
    }
    OnlineAnswerScene* openLobby() {
        manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_ONLINE_ANSWER);
        settle();
        return dynamic_cast<OnlineAnswerScene*>(screen());
    }
    // The server's acceptance of the player's challenge: 阿强, role type 3.
    void pushAcceptance() {
        auto* accepted = new GameMultiAnswerNotify();
        accepted->rivalRoleType = 3;
        accepted->rivalName = "阿强";
        push(accepted);
    }
    // The row button of a player in the lobby's list, as a release would hand it over.
    static KPComponent* rowButton(OnlineAnswerScene* lobby, const std::string& roleId) {
        for (engine::Ref* object : *lobby->getRows())
            if (KPComponent* button = static_cast<KPComponent*>(object)->getComponentByName(roleId))
                return button;
        return nullptr;
    }
    static std::string lastModal(const std::vector<std::string>& tips) { return tips.empty() ? "" : tips.back(); }

    std::vector<Sent> sent;
};

// Records the texts of "TIP_INFO_EVENT" as they are fired.
class TipJournal : public engine::Ref {
public:
    TipJournal() { GameEvents::listen<&TipJournal::onTip>(this); }
    ~TipJournal() override { EventManager::shareEventManager()->unregisterEvent(this); }
    void onTip(const GameEvents::TipInfo& tip) { texts.push_back(tip.text); }
    std::vector<std::string> texts;
};

SomeOneFightLayer* onlyPrompt(GameScene* scene) {
    std::vector<SomeOneFightLayer*> prompts = childrenOf<SomeOneFightLayer>(scene->getPopupHostLayer());
    return prompts.size() == 1 ? prompts[0] : nullptr;
}

}  // namespace

// The prompt answers exactly once: by the player, by itself at 10 s, or with a refusal when a newer
// challenge takes its place; an accept just before the time-out is the only answer.
TEST_F(DuelScreenTest, TheChallengePromptAnswersOnceWhateverEndsIt) {
    struct Case {
        const char* name;
        float acceptAt;      // < 0: never tapped
        bool newerChallenge; // a second notice arrives at 5 s
        std::vector<int> answers;
    };
    const Case cases[] = {
        {"untouched", -1.f, false, {-1}},
        {"accepted at 9.9 s", 9.9f, false, {0}},
        {"replaced by a newer one", -1.f, true, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        GameEvents::fire(GameEvents::SomeOneFight{"r7", "小红", 2, 0});
        SomeOneFightLayer* prompt = onlyPrompt(screen());
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->getChallengerName(), "小红");
        ASSERT_EQ(sentOf(10103).size(), 1u);
        EXPECT_EQ(sentOf(10103)[0].text, "r1");
        float t = 0.f;
        bool tapped = false;  // the prompt goes once it has answered: it is not asked again
        for (int frame = 0; frame < 16 * 50; ++frame, t += 0.02f) {
            if (c.acceptAt >= 0.f && t >= c.acceptAt && !tapped) {
                ASSERT_FALSE(prompt->hasAnswered());
                prompt->onAcceptClicked(nullptr);
                tapped = true;
            }
            if (c.newerChallenge && frame == 250) {
                auto* newer = new GameMultiNotify();
                newer->challengerRoleId = "r8";
                push(newer);
                EXPECT_EQ(sentOf(10103).size(), 2u);
                prompt = onlyPrompt(screen());
                ASSERT_NE(prompt, nullptr);
                EXPECT_EQ(prompt->getChallengerRoleId(), "r8");
            }
            // Nothing is answered early: the time-out comes at 10 s, to the timer's 0.02 s.
            if (!c.newerChallenge && c.acceptAt < 0.f && t < 9.9f)
                ASSERT_TRUE(sentOf(10104).empty()) << t;
            frames(1, 0.02f);
        }
        std::vector<int> answers;
        for (const Sent& s : sentOf(10104)) answers.push_back(s.reply);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(sentOf(10104)[0].text, "r7");
        EXPECT_EQ(onlyPrompt(screen()), nullptr);
        EXPECT_TRUE(childrenOf<SomeOneFightLayer>(screen()->getPopupHostLayer()).empty());
    }
}

// Over the duel or its result no prompt opens; the challenger hears a refusal at once.
TEST_F(DuelScreenTest, NoPromptOpensOverADuelTheChallengeIsRefused) {
    for (int id : {SCENE_ONLINE_FIGHTING, SCENE_ONLINE_BALANCE, SCENE_ONLINE_FIGHTING_CG1})
        EXPECT_FALSE(SomeOneFightLayer::opensOverScene(id)) << id;
    EXPECT_TRUE(SomeOneFightLayer::opensOverScene(SCENE_ONLINE_ANSWER));
    CommSceneLayer* host = CommSceneLayer::create(SCENE_ONLINE_FIGHTING);
    screen()->addChild(host, 5000);
    GameEvents::fire(GameEvents::SomeOneFight{"r9", "阿强", 3, 0});
    EXPECT_TRUE(childrenOf<SomeOneFightLayer>(host).empty());
    ASSERT_EQ(sentOf(10104).size(), 1u);
    EXPECT_EQ(sentOf(10104)[0].reply, -1);
    EXPECT_EQ(sentOf(10104)[0].text, "r9");
    EXPECT_TRUE(sentOf(10103).empty());
}

// While the versus overlay of the player's own duel is up, a challenge is refused unseen: accepting
// it would start a second duel over the one that is opening.
TEST_F(DuelScreenTest, NoPromptOpensWhileTheVersusOverlayIsUp) {
    OnlineAnswerScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    pushAcceptance();
    ASSERT_NE(lobby->getChallengeOverlay(), nullptr);
    sent.clear();
    GameEvents::fire(GameEvents::SomeOneFight{"r9", "莉莉", 4, 0});
    EXPECT_EQ(onlyPrompt(lobby), nullptr);
    ASSERT_EQ(sentOf(10104).size(), 1u);
    EXPECT_EQ(sentOf(10104)[0].reply, -1);
    EXPECT_EQ(sentOf(10104)[0].text, "r9");
    EXPECT_TRUE(sentOf(10103).empty());
}

// A row's release goes through its guards in order; only a free, online, other player gets the
// confirmation, whose confirm sends one challenge and whose cancel sends nothing.
TEST_F(DuelScreenTest, ARowTapChallengesOnlyAnOnlineOtherPlayerOneAtATime) {
    parkRanking({{"r1", 1}, {"r2", 1}, {"r3", 0}, {"r4", 1}});
    OnlineAnswerScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->getRows()->count(), 4u);
    EXPECT_TRUE(sentOf(1057).empty());  // the cached ranking is shown, not asked for
    TipJournal tips;

    lobby->onPlayerClicked(rowButton(lobby, "r1"));
    EXPECT_EQ(lastModal(tips.texts), OnlineAnswerScene::kNotYourself);
    lobby->onPlayerClicked(rowButton(lobby, "r3"));
    EXPECT_EQ(lastModal(tips.texts), OnlineAnswerScene::kOffline);
    // A release after a drag is not a tap; the next press makes it count again.
    lobby->onScroll(nullptr);
    lobby->onPlayerClicked(rowButton(lobby, "r2"));
    EXPECT_TRUE(childrenOf<OnLineAnswerLayer>(lobby).empty());
    lobby->onPressed(nullptr);

    lobby->onPlayerClicked(rowButton(lobby, "r2"));
    std::vector<OnLineAnswerLayer*> windows = childrenOf<OnLineAnswerLayer>(lobby);
    ASSERT_EQ(windows.size(), 1u);
    windows[0]->onCancelClicked(nullptr);
    frames(1);
    EXPECT_TRUE(childrenOf<OnLineAnswerLayer>(lobby).empty());
    EXPECT_TRUE(sentOf(10101).empty());
    EXPECT_EQ(lobby->getPendingChallenges(), 0);

    lobby->onPlayerClicked(rowButton(lobby, "r2"));
    windows = childrenOf<OnLineAnswerLayer>(lobby);
    ASSERT_EQ(windows.size(), 1u);
    windows[0]->onSendFightClicked(windows[0]->getUILayer()->getComponentByName("acceptButton"));
    frames(1);
    ASSERT_EQ(sentOf(10101).size(), 1u);
    EXPECT_EQ(sentOf(10101)[0].text, "r2");
    EXPECT_EQ(lobby->getPendingChallenges(), 1);
    EXPECT_TRUE(lobby->isWaiting());
    EXPECT_NE(lobby->getWaitAnimation(), nullptr);
    EXPECT_NE(lobby->getRivalPicture(), nullptr);
    EXPECT_FALSE(lobby->getRandomTip()->isVisible());

    // One challenge at a time, and no random match while it waits.
    lobby->onPlayerClicked(rowButton(lobby, "r4"));
    EXPECT_EQ(lastModal(tips.texts), OnlineAnswerScene::kOnePending);
    EXPECT_TRUE(childrenOf<OnLineAnswerLayer>(lobby).empty());
    lobby->onRandomClicked(nullptr);
    EXPECT_EQ(sentOf(10101).size(), 1u);

    // A passing message about something else leaves the challenge pending.
    GameEvents::fire(GameEvents::TipInfo{GameEvents::TipInfo::kToast, "好友上线"});
    EXPECT_TRUE(lobby->isWaiting());
    EXPECT_NE(lobby->getWaitAnimation(), nullptr);

    // The refusal brings the lobby back to idle.
    auto* refused = new GameMultiAnswerNotify();
    refused->result = -1;
    refused->rivalName = "namer2";
    push(refused);
    EXPECT_FALSE(lobby->isWaiting());
    EXPECT_FALSE(lobby->isMatching());
    EXPECT_EQ(lobby->getPendingChallenges(), 0);
    EXPECT_EQ(lobby->getWaitAnimation(), nullptr);
    EXPECT_EQ(lobby->getRivalPicture(), nullptr);
    EXPECT_TRUE(lobby->getRandomTip()->isVisible());
}

// A challenge whose answer never comes does not hold the lobby for ever: after the wait the lobby
// is free again and says so; an answer in time leaves nothing to undo.
TEST_F(DuelScreenTest, AChallengeLeftUnansweredFreesTheLobbyAfterItsWait) {
    parkRanking({{"r1", 1}, {"r2", 1}});
    OnlineAnswerScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    TipJournal tips;
    auto challenge = [&] {
        lobby->onPressed(nullptr);
        lobby->onPlayerClicked(rowButton(lobby, "r2"));
        std::vector<OnLineAnswerLayer*> windows = childrenOf<OnLineAnswerLayer>(lobby);
        ASSERT_EQ(windows.size(), 1u);
        windows[0]->onSendFightClicked(windows[0]->getUILayer()->getComponentByName("acceptButton"));
        frames(1);
        ASSERT_TRUE(lobby->isWaiting());
    };
    challenge();
    frames(60 * (OnlineAnswerScene::kChallengeWaitSeconds - 1));
    EXPECT_TRUE(lobby->isWaiting()) << "still within the wait";
    frames(90);
    EXPECT_FALSE(lobby->isWaiting());
    EXPECT_EQ(lobby->getPendingChallenges(), 0);
    EXPECT_EQ(lobby->getWaitAnimation(), nullptr);
    EXPECT_EQ(lastModal(tips.texts), OnlineAnswerScene::kNoAnswer);
    lobby->onRandomClicked(nullptr);
    EXPECT_TRUE(lobby->isMatching()) << "a random match can be asked for again";
    lobby->onFighterRejectEvent(GameEvents::FighterReject{});

    challenge();
    auto* refused = new GameMultiAnswerNotify();
    refused->result = -1;
    push(refused);
    tips.texts.clear();
    frames(60 * (OnlineAnswerScene::kChallengeWaitSeconds + 2));
    for (const std::string& text : tips.texts) EXPECT_NE(text, OnlineAnswerScene::kNoAnswer);
}

// A random match blocks row taps; the server's refusal (2001) ends it; a ranking-less lobby asks
// once per tab switch and shows one wait overlay.
TEST_F(DuelScreenTest, RandomMatchingAndTheRankingWait) {
    OnlineAnswerScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(sentOf(1057).size(), 1u);
    engine::Node* wait = lobby->getRankWait();
    ASSERT_NE(wait, nullptr);
    lobby->changeTab(1);  // the tab shown: nothing
    EXPECT_EQ(sentOf(1057).size(), 1u);
    lobby->changeTab(2);
    lobby->changeTab(1);
    EXPECT_EQ(sentOf(1057).size(), 2u);
    EXPECT_EQ(lobby->getRankWait(), wait);

    parkRanking({{"r2", 1}});
    auto* reply = new OrderQueryResponse();
    auto* row = new OrderRoleInfo();
    row->roleId = "r2";
    row->online = 1;
    reply->roles.push_back(row);
    push(reply);
    ASSERT_EQ(lobby->getRows()->count(), 1u);
    engine::Ref* before = lobby->getRows()->objectAtIndex(0);
    // A player not in the ranking changes nothing.
    GameEvents::fire(GameEvents::OnlineInfo{"r99", 0});
    EXPECT_EQ(lobby->getRows()->objectAtIndex(0), before);

    lobby->onRandomClicked(nullptr);
    ASSERT_EQ(sentOf(10101).size(), 1u);
    EXPECT_EQ(sentOf(10101)[0].text, "");
    EXPECT_TRUE(lobby->isMatching());
    TipJournal tips;
    lobby->onPlayerClicked(rowButton(lobby, "r2"));
    EXPECT_EQ(lastModal(tips.texts), OnlineAnswerScene::kMatching);

    auto* refusedByServer = new ErrorNotify();
    refusedByServer->text = "没有可匹配的对手";
    push(refusedByServer);
    EXPECT_FALSE(lobby->isMatching());
    EXPECT_EQ(lobby->getWaitAnimation(), nullptr);
    EXPECT_EQ(lobby->getRivalPicture(), nullptr);
}

// An acceptance opens the versus overlay over the lobby; its mark and effects come once and it
// asks for the duel once, about 3 s later. Over the duel itself no overlay opens.
TEST_F(DuelScreenTest, TheVersusOverlayOpensTheDuelOnce) {
    OnlineAnswerScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    pushAcceptance();
    auto* overlay = dynamic_cast<OnLineFightingCGScene2*>(lobby->getChallengeOverlay());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getRivalName(), "阿强");
    EXPECT_EQ(GameInfo::shareGameInfo()->fighterName, "阿强");
    EXPECT_EQ(OnLineFightingCGScene2::getFighterType(), 3);
    frames(60);
    EXPECT_EQ(overlay->getFinishedCount(), 0);
    // The lobby beneath hears nothing while the overlay shows: no random match starts under it.
    auto* griddle = lobby->findOptional<KPComponent>("griddle");
    ASSERT_NE(griddle, nullptr);
    const engine::Vec2 at = griddle->getWorldPoint();
    tap(at.x, at.y);
    EXPECT_TRUE(sentOf(10101).empty());
    EXPECT_FALSE(lobby->isBusy());
    frames(150);
    EXPECT_EQ(overlay->getFinishedCount(), 1);
    ASSERT_NE(overlay->getVsMark(), nullptr);
    EXPECT_TRUE(overlay->getVsMark()->isVisible());

    EXPECT_STREQ(OnLineFightingCGScene2::backgroundFrame(2), "duizhanbeijingnanhai.png");
    EXPECT_STREQ(OnLineFightingCGScene2::backgroundFrame(7), "");
}

// The intro swallows every touch while it shows and asks for the duel once at about 1.7 s.
TEST_F(DuelScreenTest, TheIntroSwallowsTouchesAndPushesTheDuelOnce) {
    auto* accepted = new GameMultiAnswerNotify();
    accepted->rivalRoleType = 4;
    accepted->rivalName = "莉莉";
    park("GameMultiAnswerNotify", accepted);
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_ONLINE_FIGHTING_CG1);
    auto* intro = dynamic_cast<OnLineFightingCGScene1*>(screen());
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(GameInfo::shareGameInfo()->fighterName, "莉莉");
    uitest::Beneath* under = uitest::Beneath::create();
    intro->addChild(under, -1);
    settle();
    tap(480, 320);
    EXPECT_EQ(under->touches, 0);
    frames(80);
    EXPECT_FALSE(intro->hasPushedDuel());
    frames(40);
    EXPECT_TRUE(intro->hasPushedDuel());
    EXPECT_TRUE(intro->getVsMark()->isVisible());
    // When the duel is popped back onto it, the intro asks for the lobby instead of holding the
    // player on a screen that swallows every touch.
    frames(60);
    ASSERT_NE(screen(), intro);
    EXPECT_TRUE(sentOf(1059).empty());
    manager->changeScene(SCENE_CHANGE_POP, 0);
    EXPECT_EQ(screen(), intro);
    EXPECT_TRUE(intro->hasAskedForTheLobby());
    EXPECT_EQ(sentOf(1059).size(), 1u);
}

// A scene id without a screen is refused with a log line; the player stays where they are.
TEST_F(DuelScreenTest, AnIdWithoutAScreenKeepsThePlayerWhereTheyAre) {
    OnlineAnswerScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    LogCapture log;
    ASSERT_TRUE(log.start(std::filesystem::temp_directory_path() /
                          ("duel_noscreen_" + std::to_string(getpid()) + ".log")));
    for (int id : {3, 25, 37, -1}) {
        auto* pushed = new EnterMapNotify();
        pushed->sceneId = id;
        push(pushed);
        frames(30);
        EXPECT_EQ(screen(), lobby) << id;
        EXPECT_FALSE(manager->isDispatchHeld()) << id;
    }
    manager->changeScene(SCENE_CHANGE_REPLACE, 33);
    EXPECT_EQ(screen(), lobby);
    const std::string lines = log.stop();
    EXPECT_NE(lines.find("no screen has the scene id 25"), std::string::npos) << lines;
}

// The result: counts end exactly on their targets, rewards fill their slots (malformed ones are
// skipped), a loss shows "-" by the gold, and leaving pops the duel once however often it is tapped.
TEST_F(DuelScreenTest, TheResultCountsShowsRewardsAndLeavesOnce) {
    ModelSelectScene::loadData();  // the item rows
    struct Case {
        int result;
        int score;
        std::vector<std::string> rewards;
        std::vector<std::string> shown;
        const char* goldSign;
    };
    const Case cases[] = {
        {1, 25, {"35:2", "67:1"}, {"35", "67"}, "+"},
        {0, 0, {}, {}, "+"},
        {-1, 10, {"nocolon", ":3", "999999:1", "37:4"}, {"37"}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        auto* outcome = new GameMultiResultNotify();
        outcome->result = c.result;
        outcome->score = c.score;
        outcome->gold = 40;
        outcome->rewards = c.rewards;
        park("GameMultiResultNotify", outcome);
        manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_ONLINE_BALANCE);
        auto* result = dynamic_cast<OnlineBalanceScene*>(screen());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getShownItems(), c.shown);
        EXPECT_EQ(textOf(result->getUILayer(), "goldStateLabel"), c.goldSign);
        EXPECT_EQ(textOf(result->getUILayer(), "scoreLabel"), "0");
        std::vector<std::string> counts;
        for (int tick = 0; tick < 3; ++tick) {
            result->updateTimer(0.02f);
            counts.push_back(textOf(result->getUILayer(), "scoreLabel"));
        }
        if (c.score == 25)
            EXPECT_EQ(counts, (std::vector<std::string>{"10", "20", "25"}));
        else
            EXPECT_EQ(counts.front(), std::to_string(c.score));
        if (c.result == 1) {
            EXPECT_EQ(textOf(result->getUILayer(), "item1"), "2");
            EXPECT_EQ(textOf(result->getUILayer(), "item2"), "1");
        }
    }
    // Leaving: the result lies on a pushed screen; two taps pop it once.
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_ONLINE_ANSWER);
    GameScene* under = screen();
    manager->changeScene(SCENE_CHANGE_PUSH, SCENE_ONLINE_BALANCE);
    auto* result = dynamic_cast<OnlineBalanceScene*>(screen());
    ASSERT_NE(result, nullptr);
    result->onConfirmClicked(nullptr);
    result->onConfirmClicked(nullptr);
    EXPECT_TRUE(result->isLeaving());
    frames(120);
    EXPECT_EQ(screen(), under);
    EXPECT_EQ(manager->getSceneStackSize(), 0u);
}

// Add-friend: a rival who is a friend already only gets the toast; at the cap nothing is asked;
// with no link the request is not said to be sent and the result stays.
TEST_F(DuelScreenTest, AddFriendSaysSentOnlyWhenSent) {
    auto* friends = new FriendListNotify();
    auto* pal = new FriendInfo();
    pal->roleName = "小红";
    friends->friends.push_back(pal);
    park("FriendListNotify", friends);
    park("GameMultiResultNotify", new GameMultiResultNotify());
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_ONLINE_BALANCE);
    auto* result = dynamic_cast<OnlineBalanceScene*>(screen());
    ASSERT_NE(result, nullptr);
    TipJournal tips;

    GameInfo::shareGameInfo()->fighterName = "小红";
    result->onAddFriendClicked(nullptr);
    EXPECT_EQ(tips.texts, (std::vector<std::string>{OnlineBalanceScene::kAlreadyFriend}));
    EXPECT_TRUE(sentOf(1044).empty());

    GameInfo::shareGameInfo()->fighterName = "阿强";
    result->onAddFriendClicked(nullptr);
    EXPECT_EQ(sentOf(1044).size(), 1u);
    EXPECT_EQ(tips.texts.size(), 1u);  // not sent (no link): no "sent" toast
    EXPECT_FALSE(result->isLeaving());

    for (int i = 0; i < 100; ++i) friends->friends.push_back(new FriendInfo());
    result->onAddFriendClicked(nullptr);
    EXPECT_EQ(sentOf(1044).size(), 1u);
    EXPECT_EQ(tips.texts.back(), OnlineBalanceScene::kFriendsFull);
}
