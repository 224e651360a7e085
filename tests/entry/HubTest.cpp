// The hub and its display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <typeinfo>

#include "ScreenFixture.h"
#include "LogCapture.h"
#include "gameComponet/ui/layer/GameUILayer.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/KPEventObj.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/UserDataManager.h"
#include "engine/base/RefArray.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/render/LabelTTF.h"
#include "gameComponet/sprite/KPScene.h"
#include "gameComponet/sprite/SceneNode.h"
#include "gameComponet/ui/layer/friendBG.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/roleStatus.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/ColorLabelObj.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPParticle.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "net/Head.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "scenes/CreateRoleScene.h"
#include "scenes/GameMap.h"
#include "scenes/LoginScene.h"
#include "gameComponet/ui/layer/BuyTiliUI.h"
#include "gameComponet/ui/layer/CommSceneLayer.h"
#include "gameComponet/ui/layer/ContinuousLoginLayer.h"
#include "gameComponet/ui/layer/ShoopUI.h"
#include "scenes/MainTowerScene.h"
#include "scenes/MainTowerUI.h"
#include "scenes/ModelSelectScene.h"
#include "scenes/SingleLayer.h"
#include "gameComponet/ui/layer/chat/ChatLayer.h"
#include "engine/render/TextFieldTTF.h"
#include "service/ChatManager.h"
#include "service/HttpService.h"
#include "service/Service.h"

using scenetest::ScreenFixture;

namespace {

// Records the windows asked for.
class WindowSink : public engine::Ref {
public:
    // Flattens a payload to "value@type/type2", so a test can compare a whole request as one
    // string: value "ShoopUI" with type 100 and type2 2 becomes "ShoopUI@100/2". A null payload,
    // or one that is not a KPEventObj, is passed over without a record.
    void onOpen(engine::Ref* payload) {
        if (auto* e = dynamic_cast<KPEventObj*>(payload))
            opened.push_back(e->value + "@" + std::to_string(e->type) + "/" + std::to_string(e->type2));
    }
    // Grows in firing order over the whole test. Tests that check several taps clear it before
    // each one, or compare the full sequence at the end.
    std::vector<std::string> opened;
};

// Answers "?" when the layer is null or the named component is no KPLabel, so a wrong name cannot
// be mistaken for a label that is there but empty, which reads "".
std::string labelText(UILayer* layer, const std::string& name) {
    auto* label = layer ? dynamic_cast<KPLabel*>(layer->getComponentByName(name)) : nullptr;
    return label ? label->getTxt() : "?";
}

// Gives the tests a hub built in a chosen play mode, a cached role with known numbers, and a sink
// that listens beside the game's own window opener. The sink does not stop the windows from
// opening, so tests can check both the request and the layer that appears.
class HubTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ModelSelectScene::loadData();  // the role pictures' table
        sink = new WindowSink();
        // Registered before any test shows the hub, so requests made while the screen is being
        // built are recorded too.
        EventManager::shareEventManager()->registerEvent("OPEN_WINDOW_EVENT", sink,
                                                         ENGINE_CALLFUNC_O(WindowSink::onOpen));
    }
    void TearDown() override {
        // The sink leaves the bus before its reference is given up and before the base tears the
        // screen down, so no event fired on the way out can reach a dead listener.
        EventManager::shareEventManager()->unregisterEvent(sink);
        sink->release();
        ScreenFixture::TearDown();
    }
    // Shows the hub in the given mode and lets ten frames pass. The result is null when the screen
    // shown is not a MainTowerScene, which is why several tests assert on it before going on.
    MainTowerScene* hub(int playMode) {
        // The mode has to be set before the screen is shown, because what the hub puts up on entry
        // depends on it.
        GameInfo::shareGameInfo()->playMode = playMode;
        UserDataManager::shareUserDataManager();  // the offline role for guest play
        auto* scene = dynamic_cast<MainTowerScene*>(show(SCENE_MAIN_TOWER));
        frames(10);
        return scene;
    }
    // A role of our own in the cache, as the server's role push leaves it.
    RoleInfo* ownRole() {
        // The push takes ownership of the role through reset and then goes into the response
        // stack. The pointer handed back is the cached object itself, so a test can change its
        // fields later and see them at the display's next refresh. It must not be deleted by the
        // caller.
        auto* push = new RoleInfoNotify();
        auto* role = new RoleInfo();
        role->roleId = "r&1=2";
        role->roleName = "小明";
        role->roleType = 2;
        role->gold = 1000;
        role->diamond = 50;
        role->tili = 30;
        role->achievementScore = 12;
        push->roleInfo.reset(role);
        // The former ROLE_INFO entry is taken out first, so the display reads this role and not
        // one that was cached earlier, such as the offline role of guest play.
        Service::shareService()->removeResponseFromStack("ROLE_INFO");
        Service::shareService()->pushResponseToStack("ROLE_INFO", push);
        return role;
    }
    WindowSink* sink = nullptr;
};

}  // namespace

TEST_F(HubTest, TheMapScrollsSidewaysOnlyAndStopsAtBothEnds) {
    MainTowerScene* scene = hub(PLAY_MODE_FULL);
    ASSERT_NE(scene, nullptr);
    // The furthest the map can move left: its width less the 960 in view, less one more point. A
    // map 2000 wide would give 1039, so the container would start at x = -519.5 and move between
    // -1039 and 0.
    const float range = scene->getGameMap()->getMapSize().width - 960 - 1;
    ASSERT_GT(range, 0.f);
    EXPECT_FLOAT_EQ(scene->getMapContainer()->getPosition().x, -range / 2);  // starts centred
    // Both moves overshoot on purpose: x must be held at 0 on one side and at -range on the other,
    // and the 300 in y must be dropped.
    scene->moveMapPos(engine::Vec2(5000, 300));
    EXPECT_EQ(scene->getMapContainer()->getPosition(), engine::Vec2(0, 0));
    scene->moveMapPos(engine::Vec2(-5000, -300));
    EXPECT_EQ(scene->getMapContainer()->getPosition(), engine::Vec2(-range, 0));
    scene->moveToBegin();
    EXPECT_EQ(scene->getMapContainer()->getPosition().x, 0.f);
    scene->moveToEnd();
    EXPECT_EQ(scene->getMapContainer()->getPosition().x, -range);
    // A map screen without a map has nothing to scroll, and says so by its size.
    EXPECT_EQ(GameMap::create(5)->getMapSize(), engine::Size());
}

TEST_F(HubTest, ADragOfMoreThanTenPointsCancelsThePress) {
    MainTowerScene* scene = hub(PLAY_MODE_GUEST);  // (full play would open today's login reward over it)
    SceneNode* school = scene->findBuildByBuildName("b2");
    ASSERT_NE(school, nullptr);
    // The press is aimed at the middle of the school's hit area, so the drag distance is the one
    // thing that differs between the two cases.
    const engine::Rect r = scene->hitRect(school);
    const float x = r.getMidX(), y = r.getMidY();
    struct Case {
        float dy;
        bool opens;
    };
    // The two sides of the limit: a drag of exactly 10 still counts as a tap and opens the
    // chooser, while 10.1 cancels it. The comparison is therefore strictly "more than 10".
    for (const Case& c : {Case{10.f, true}, Case{10.1f, false}}) {
        SCOPED_TRACE(c.dy);
        sink->opened.clear();
        down(x, y);
        // While the finger is down the building is remembered, drawn at 1.05 of its size and given
        // a glow. The same three lines hold in both cases, since nothing has moved yet.
        EXPECT_EQ(scene->getPressedBuilding(), school);
        EXPECT_FLOAT_EQ(school->getNodeScale(), 1.05f);
        EXPECT_NE(scene->getGlow(), nullptr);
        move(x, y + c.dy);
        // The finger lifts at the point where it went down, so in the second case it is the move
        // in between that cancels the press, not the place of release.
        up(x, y);
        int choosers = 0;
        for (engine::Node* child : scene->getChildren()) choosers += dynamic_cast<SingleLayer*>(child) != nullptr;
        EXPECT_EQ(choosers, c.opens ? 1 : 0);
        // Walks a copy of the child list, because removing a child changes the list that is being
        // iterated. The chooser has to go so that the second case starts with none.
        for (engine::Node* child : std::vector<engine::Node*>(scene->getChildren()))
            if (dynamic_cast<SingleLayer*>(child))
                child->removeFromParentAndCleanup(true);
        // The press marks must be undone whether the tap opened something or was cancelled; a glow
        // or scale left behind would show on the next pass.
        EXPECT_FLOAT_EQ(school->getNodeScale(), 1.f);
        EXPECT_EQ(scene->getGlow(), nullptr);
    }
}

TEST_F(HubTest, GuestPlayGreysAndRefusesAllButTheSchool) {
    MainTowerScene* scene = hub(PLAY_MODE_GUEST);
    for (int i = 1; i <= 9; ++i) {
        SceneNode* building = scene->findBuildByBuildName("b" + std::to_string(i));
        ASSERT_NE(building, nullptr) << i;
        // Only b2, the school, keeps its colours; the other eight of the nine buildings are grey.
        EXPECT_EQ(building->isGray(), i != 2) << i;
    }
    struct Case {
        const char* value;
        const char* tip;
        const char* window;
    };
    // Building 2 has no tip and no window here because its chooser is not asked for through
    // OPEN_WINDOW_EVENT. Building 9 is grey yet stays silent, and so does the value "12"; the
    // others give the guest's toast.
    const Case cases[] = {{"1", "体验用户,无法操作", ""}, {"2", "", ""},
                          {"5", "体验用户,无法操作", ""}, {"6", "体验用户,无法操作", ""},
                          {"8", "体验用户,无法操作", ""}, {"9", "", ""},
                          {"12", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        tips.clear();
        sink->opened.clear();
        KPEventObj* event = KPEventObj::create();
        event->value = c.value;
        EventManager::shareEventManager()->fireEventWithObj("click_build_event", event);
        // An empty string in the table stands for "nothing at all", so it is compared with an
        // empty list and not with a list holding one empty text.
        EXPECT_EQ(tips, *c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
        EXPECT_EQ(sink->opened, *c.window ? std::vector<std::string>{c.window} : std::vector<std::string>{});
    }
}

TEST_F(HubTest, TheDisplayGuardsAGuestsAccountWindowsAndAnAbsentRole) {
    MainTowerScene* scene = hub(PLAY_MODE_GUEST);
    MainTowerUI* display = scene->getDisplay();
    // The three account buttons share one refusal, so they run through one loop of member
    // pointers. The handlers are called with a null sender and must not depend on it.
    for (auto handler : {&MainTowerUI::onBagButtonClicked, &MainTowerUI::onMailButtonClicked, &MainTowerUI::onHeadClicked}) {
        tips.clear();
        (display->*handler)(nullptr);
        EXPECT_EQ(tips, std::vector<std::string>{"体验用户,无法操作"});
    }
    EXPECT_TRUE(sink->opened.empty());
    // Stamina, gold and diamonds work as in full play.
    tips.clear();
    display->onBuyTiliClicked(nullptr);
    display->onBuyGoldClicked(nullptr);
    display->onBuyDiamondClicked(nullptr);
    EXPECT_TRUE(tips.empty());
    // The two shop requests differ in type2 alone: 1 from the gold button, 2 from the diamond
    // button.
    EXPECT_EQ(sink->opened, (std::vector<std::string>{"BuyTiliUI@100/0", "ShoopUI@100/1", "ShoopUI@100/2"}));
    // They open inside the display; the guest's diamond button shows the goods, not the paid tab.
    std::vector<int> shopTabs;
    int staminaPrompts = 0;
    // The sink has shown what was asked for; this walk over the display's children shows what was
    // really built. Children come in the order they were opened, so the gold button's shop is
    // first in shopTabs and the diamond button's second.
    for (engine::Node* child : display->getChildren()) {
        if (auto* shop = dynamic_cast<ShoopUI*>(child))
            shopTabs.push_back(shop->currentTab());
        staminaPrompts += dynamic_cast<BuyTiliUI*>(child) != nullptr;
    }
    EXPECT_EQ(staminaPrompts, 1);
    EXPECT_EQ(shopTabs, (std::vector<int>{ShoopUI::kConsumables, ShoopUI::kAllGoods}));

    // No role cached: empty fields, no head, nothing dereferenced.
    Service::shareService()->removeResponseFromStack("ROLE_INFO");
    // With the cache emptied, a refresh has to fall back to "" for the name and "0" for the gold
    // instead of keeping the texts of the role that was shown before.
    display->resetUI();
    EXPECT_EQ(labelText(display->getLayer(0), "nameLabel"), "");
    EXPECT_EQ(labelText(display->getLayer(1), "goldLabel"), "0");
    EXPECT_EQ(display->getRefreshPictures()->count(), 0u);
    // Nothing is checked after this call: the stamina handler has to come back without a role to
    // write to.
    display->onTiliEvent(GameEvents::Tili{});
}

TEST_F(HubTest, TheDisplayShowsTheRoleOnceHoweverOftenItRefreshes) {
    MainTowerScene* scene = hub(PLAY_MODE_FULL);
    ownRole();
    MainTowerUI* display = scene->getDisplay();
    // Three refreshes in a row, with the same role. Texts would look right even if each refresh
    // piled its pictures on top of the last, so the picture count further down is what proves the
    // old head is replaced.
    for (int i = 0; i < 3; ++i) EventManager::shareEventManager()->fireEvent("ROLE_INFO_EVENT");
    EXPECT_EQ(labelText(display->getLayer(0), "nameLabel"), "小明");
    EXPECT_EQ(labelText(display->getLayer(1), "goldLabel"), "1000");
    EXPECT_EQ(labelText(display->getLayer(1), "diamondLabel"), "50");
    EXPECT_EQ(labelText(display->getLayer(1), "strengthLabel"), "30");
    EXPECT_EQ(display->getRefreshPictures()->count(), 1u);  // the head; this role has no title
    // In a stamina event type carries the seconds left and type2 the stamina itself: 600 goes to
    // the countdown and 7 to the label, in place of the role's 30.
    KPEventObj* stamina = KPEventObj::create();
    stamina->type = 600;
    stamina->type2 = 7;
    EventManager::shareEventManager()->fireEventWithObj("TILI_EVENT", stamina);
    EXPECT_EQ(labelText(display->getLayer(1), "strengthLabel"), "7");
    EXPECT_FLOAT_EQ(display->getCountdown(), 600.f);
}

TEST_F(HubTest, TheStaminaCountdownShowsWholeSecondsAndStopsAtZero) {
    // 3725 is one hour (3600), two minutes (120) and 5 seconds. 90000 seconds are 25 hours, which
    // shows that the hours run on past a day instead of wrapping.
    const std::pair<long, const char*> texts[] = {{3725, "01:02:05"}, {90000, "25:00:00"}, {0, "00:00:00"}, {59, "00:00:59"}};
    for (const auto& t : texts) EXPECT_EQ(PublicMethod::getLeftTime(t.first), t.second);

    MainTowerScene* scene = hub(PLAY_MODE_FULL);
    MainTowerUI* display = scene->getDisplay();
    // After the step 3725.88 seconds are left, and the label still says :05. The fraction is cut
    // off; rounding would give :06.
    display->setCountdown(3725.9f);
    display->updateTimer(0.02f);
    EXPECT_EQ(labelText(display->getLayer(1), "timeLabel"), "01:02:05");
    // The step is longer than what is left: 0.01 - 0.02 would be -0.01, so the countdown has to be
    // held at 0.
    display->setCountdown(0.01f);
    display->updateTimer(0.02f);
    EXPECT_EQ(display->getCountdown(), 0.f);
    EXPECT_EQ(labelText(display->getLayer(1), "timeLabel"), "00:00:00");
    // A marker text that the timer would overwrite if it still wrote to the label. It surviving
    // the next step proves that a countdown at 0 is left alone.
    dynamic_cast<KPLabel*>(display->getLayer(1)->getComponentByName("timeLabel"))->setText("x");
    display->updateTimer(0.02f);  // at exactly 0 nothing more happens
    EXPECT_EQ(labelText(display->getLayer(1), "timeLabel"), "x");
}

TEST_F(HubTest, AMailStateCirclesTheMailButtonUntilItIsTapped) {
    MainTowerScene* scene = hub(PLAY_MODE_FULL);
    MainTowerUI* display = scene->getDisplay();
    engine::RefArray* states = GameInfo::shareGameInfo()->gameStateList;
    // Three records of type 1, in the order they will be read: one with value 2, which shows
    // nothing, then two with value 1, which both call for the marker.
    for (int value : {2, 1, 1}) {
        KPEventObj* record = KPEventObj::create();
        record->type = 1;
        record->intValue = value;
        states->addObject(record);
    }
    // Each tick takes one record off the list, so three records need three ticks and the count
    // here drops from 3 to 2.
    display->gameStateTimer(0.02f);  // (1, 2): consumed, nothing shown
    EXPECT_EQ(display->getMailMarker(), nullptr);
    EXPECT_EQ(states->count(), 2u);
    display->gameStateTimer(0.02f);
    ASSERT_NE(display->getMailMarker(), nullptr);
    display->gameStateTimer(0.02f);  // a second one replaces it: one marker
    ASSERT_NE(display->getMailMarker(), nullptr);
    int markers = 0;
    for (engine::Node* child : display->getChildren()) markers += dynamic_cast<KPParticle*>(child) != nullptr;
    EXPECT_EQ(markers, 1);
    EXPECT_TRUE(states->empty());
    // The tap does two things: it takes the marker away and asks for the mail window.
    display->onMailButtonClicked(nullptr);
    EXPECT_EQ(display->getMailMarker(), nullptr);
    EXPECT_EQ(sink->opened, std::vector<std::string>{"MailLayer@1/0"});
}

namespace {
// Counts one event.
class EventCount : public engine::Ref {
public:
    void onEvent(engine::Ref*) { ++count; }
    int count = 0;
};
}  // namespace

// Guest and full play part after the same choice: the guest leaves the hub for the answer screen,
// while full play stays and fires the ranking event. Each pass builds its own hub and its own
// counter.
TEST_F(HubTest, TheChoosersFreeModeGoesStraightToTheQuestionsForAGuestAndToTheRankingOnceInFullPlay) {
    for (int playMode : {PLAY_MODE_GUEST, PLAY_MODE_FULL}) {
        SCOPED_TRACE(playMode);
        MainTowerScene* scene = hub(playMode);
        ASSERT_NE(scene, nullptr);
        auto* ranking = new EventCount();
        EventManager::shareEventManager()->registerEvent("FREE_RANKING_LIST_EvVENT", ranking,
                                                         ENGINE_CALLFUNC_O(EventCount::onEvent));
        // The chooser is created directly and not by tapping the school, so this test depends on
        // the chooser's behaviour alone.
        SingleLayer* chooser = SingleLayer::create(SCENE_MAIN_TOWER);
        ASSERT_NE(chooser, nullptr);
        scene->addChild(chooser, 1001);
        chooser->changeTab(2);
        // Without a guard in the chooser this second call would fire the ranking event again, and
        // the count of 1 expected below would be 2.
        chooser->changeTab(2);  // a second choice while the first goes on changes nothing
        EXPECT_EQ(GameInfo::shareGameInfo()->singleMode, 2);
        if (playMode == PLAY_MODE_GUEST) {
            EXPECT_TRUE(runUntil([&] { return currentId() == SCENE_ANSWER; }, 300));
            EXPECT_EQ(ranking->count, 0);
        } else {
            // There is no condition to wait for here, so a fixed run of frames gives an unwanted
            // scene change or a second ranking event time to happen.
            frames(60);
            EXPECT_EQ(currentId(), SCENE_MAIN_TOWER);
            EXPECT_EQ(ranking->count, 1);
            int choosers = 0;
            for (engine::Node* child : scene->getChildren()) choosers += dynamic_cast<SingleLayer*>(child) != nullptr;
            EXPECT_EQ(choosers, 0) << "the chooser leaves when the ranking opens";
        }
        EventManager::shareEventManager()->unregisterEvent(ranking);
        ranking->release();
    }
}

TEST_F(HubTest, TheHeadOpensTheRoleStatusPanelInFullPlay) {
    MainTowerScene* scene = hub(PLAY_MODE_FULL);
    ASSERT_NE(scene, nullptr);
    // The role is put in the cache before the tap, so the panel opens with a role to show.
    ownRole();
    MainTowerUI* display = scene->getDisplay();
    tips.clear();
    display->onHeadClicked(nullptr);
    int panels = 0;
    for (engine::Node* child : display->getChildren()) panels += dynamic_cast<roleStatus*>(child) != nullptr;
    EXPECT_EQ(panels, 1);
    EXPECT_TRUE(tips.empty());
}

TEST_F(HubTest, EachBuildingOpensItsOwnFeatureInFullPlay) {
    MainTowerScene* scene = hub(PLAY_MODE_FULL);
    ASSERT_NE(scene, nullptr);
    // The pointer argument is there for its type only: callers pass a null of the wanted class,
    // and decltype turns it into the target of the cast. Matching the z-order as well keeps a
    // layer of the same class at another depth out of the count.
    auto countOf = [&](auto* kind, int z) {
        int n = 0;
        for (engine::Node* child : scene->getChildren())
            n += dynamic_cast<decltype(kind)>(child) != nullptr && child->getZOrder() == z;
        return n;
    };
    struct Case {
        const char* building;
        const char* window;  // asked for with "OPEN_WINDOW_EVENT", or ""
        int choosers, busy;
    };
    // The number after "@" is the z-order the window is given, which is why the shop of building 6
    // is looked for at 1001. Building 2 adds a chooser and building 8 a busy overlay, both without
    // a window request; 3, 5, 7 and 9 do nothing.
    const Case cases[] = {{"1", "friendBG@1001/0", 0, 0}, {"2", "", 1, 0}, {"3", "", 0, 0},
                          {"4", "Ranking@1001/0", 0, 0},  {"5", "", 0, 0}, {"6", "ShoopUI@1001/0", 0, 0},
                          {"7", "", 0, 0},                {"8", "", 0, 1}, {"9", "", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        sink->opened.clear();
        tips.clear();
        KPEventObj* event = KPEventObj::create();
        event->value = c.building;
        EventManager::shareEventManager()->fireEventWithObj("click_build_event", event);
        EXPECT_EQ(sink->opened, *c.window ? std::vector<std::string>{c.window} : std::vector<std::string>{});
        EXPECT_EQ(countOf(static_cast<SingleLayer*>(nullptr), 1001), c.choosers);
        EXPECT_EQ(countOf(static_cast<LoadLayer*>(nullptr), 1100), c.busy);
        EXPECT_EQ(countOf(static_cast<ShoopUI*>(nullptr), 1001), std::string(c.building) == "6" ? 1 : 0);
        EXPECT_TRUE(tips.empty());
        // Choosers, busy overlays and shops are cleared so the next building's counts start from
        // zero. The friends window is not among them, so the one opened by building 1 is still
        // there for the last check.
        for (engine::Node* child : std::vector<engine::Node*>(scene->getChildren()))
            if (dynamic_cast<SingleLayer*>(child) || dynamic_cast<LoadLayer*>(child) || dynamic_cast<ShoopUI*>(child))
                child->removeFromParentAndCleanup(true);
    }
    // The friends building's window is built and stands over the hub.
    EXPECT_EQ(countOf(static_cast<friendBG*>(nullptr), 1001), 1);
}

TEST_F(HubTest, AChatLineShowsItsSenderAndTextOnTheTicker) {
    MainTowerScene* scene = hub(PLAY_MODE_FULL);
    MainTowerUI* display = scene->getDisplay();
    auto* line = new MessageNotify();
    line->channel = 1;
    line->content = "大家好";
    line->senderName = "小红";
    // Hands the line to the service as a received message, so it takes the dispatch path to both
    // the chat manager and the ticker without a server.
    Service::shareService()->excute(new Head(0, MessageNotify::kNumber, 1, 0), line);
    ASSERT_NE(ChatManager::shareChatManager()->getLastChatInfo(), nullptr);
    EXPECT_EQ(ChatManager::shareChatManager()->getLastChatInfo()->content, "大家好");
    auto* notice = dynamic_cast<KPLabelColor*>(display->getLayer(2)->getComponentByName("noticeLabel"));
    ASSERT_NE(notice, nullptr);
    // The ticker holds its text in coloured pieces, so sender and words are joined again before
    // they are compared. Line-break pieces are skipped and add no text.
    std::string shown;
    for (const ColorLabelObj* run : notice->getRuns())
        if (!run->isLineBreak)
            shown += run->label->getString();
    EXPECT_EQ(shown, "小红:大家好");
    EXPECT_TRUE(notice->isVisible());
    // The ticker's clock starts from 0 with a new line; -1 is its value once the ticker has been
    // hidden.
    EXPECT_EQ(display->getTickerTimer(), 0.f);
}

// Against the stand-in server, from a new account's role creation to the hub: the stamina query
// goes out once when the countdown reaches zero (not again while it stays there) and once per tap
// that shows the countdown, never on the tap that hides it.
TEST_F(HubTest, TheStaminaQueryGoesOutOnceAtZeroAndOncePerShowingTap) {
    startStandIn();
    startGameUpdate();
    // The account has to exist before the login screen sends it, and a new account has no role,
    // which is what leads to the creation screen further down.
    HttpService::sendRegist("tili_one", "pass1", "test-device");
    auto* login = dynamic_cast<LoginScene*>(show(SCENE_LOGIN));
    ASSERT_NE(login, nullptr);
    // The server address arrives some frames after the login screen opens. Entering the game needs
    // it, so the fields are filled and sent only once it is there.
    ASSERT_TRUE(runUntil([] { return !GameInfo::shareGameInfo()->serverIp.empty(); }));
    login->getIdField()->setText("tili_one");
    login->getPwField()->setText("pass1");
    login->onEnterGame(nullptr);
    ASSERT_TRUE(runUntil([&] { return currentId() == SCENE_CREATE_ROLE; }));
    auto* create = dynamic_cast<CreateRoleScene*>(current());
    ASSERT_NE(create, nullptr);
    create->getNameField()->setText("小青");
    create->onCreate(nullptr);
    ASSERT_TRUE(runUntil([&] { return currentId() == SCENE_MAIN_TOWER; }));
    auto* scene = dynamic_cast<MainTowerScene*>(current());
    ASSERT_NE(scene, nullptr);
    MainTowerUI* display = scene->getDisplay();
    ASSERT_NE(display, nullptr);

    // Counts from the server's side: the record lines for received messages with number 1062. What
    // the client meant to send but never got out is not counted.
    auto queries = [&] {
        int n = 0;
        for (const std::string& line : standInRecord())
            n += line.find("\"dir\": \"recv\"") != std::string::npos && line.find("\"number\": 1062") != std::string::npos;
        return n;
    };
    frames(30);
    // Entering the hub may already have sent queries, so the checks below are made against this
    // count and not against zero.
    const int before = queries();
    // Waits until the expected number has arrived, then runs 30 more frames before comparing
    // exactly. Waiting alone would miss a surplus query that comes late.
    auto settle = [&](int expected) {
        runUntil([&] { return queries() >= expected; }, 200);
        frames(30);  // and nothing more follows
        EXPECT_EQ(queries(), expected);
    };

    // The first step brings the countdown from 0.01 to 0 and sends the query. The second finds it
    // at 0 already and must send nothing.
    display->setCountdown(0.01f);
    display->updateTimer(0.02f);
    display->updateTimer(0.02f);  // at zero: no second query
    settle(before + 1);

    KPComponent* time = display->getLayer(1)->getComponentByName("timeLabel");
    ASSERT_NE(time, nullptr);
    // The order of the taps rests on this: the countdown starts hidden, so the first tap shows it,
    // the second hides it and the third shows it again.
    ASSERT_FALSE(time->isVisible());
    display->getLayer(1)->fireReleasedByName("Image_7");  // shows: a query
    EXPECT_TRUE(time->isVisible());
    display->getLayer(1)->fireReleasedByName("Image_7");  // hides: none
    EXPECT_FALSE(time->isVisible());
    display->getLayer(1)->fireReleasedByName("Image_7");  // shows again: a query
    // One query from reaching zero and two from the showing taps make before + 3; a query on the
    // hiding tap would make it before + 4.
    settle(before + 3);
}

// Every building and every display button, in full play and in guest play: the window that opens,
// or the guest's toast; never the catalog's "no such window" warning.
TEST_F(HubTest, EveryBuildingAndDisplayButtonOpensItsWindowOrTellsTheGuestWhy) {
    // What a tap should lead to. kOpens and kChooser are checked in the same way below; kArena
    // expects the busy overlay instead of a window.
    enum Expect { kOpens, kGuestTip, kNothing, kChooser, kArena };
    struct Case {
        const char* what;  // "b1".."b9" a building, else LAYER/COMPONENT of the display
        const char* window;  // the class that opens (kOpens)
        Expect full, guest;
    };
    const Case cases[] = {
        {"b1", "friendBG", kOpens, kGuestTip},
        {"b2", "SingleLayer", kChooser, kChooser},
        {"b3", "", kNothing, kGuestTip},
        {"b4", "Ranking", kOpens, kGuestTip},
        {"b5", "", kNothing, kGuestTip},
        {"b6", "ShoopUI", kOpens, kGuestTip},
        {"b7", "", kNothing, kGuestTip},
        {"b8", "", kArena, kGuestTip},
        {"b9", "", kNothing, kNothing},
        {"0/head", "roleStatus", kOpens, kGuestTip},
        {"1/tiliButton", "BuyTiliUI", kOpens, kOpens},
        {"1/goldButton", "ShoopUI", kOpens, kOpens},
        {"1/diamondButton", "ShoopUI", kOpens, kOpens},
        {"2/chatButton", "ChatLayer", kOpens, kGuestTip},
        {"3/titleButton", "TitleLayer", kOpens, kGuestTip},
        {"3/bagButton", "BaoGuoLayer", kOpens, kGuestTip},
        {"3/mailButton", "MailLayer", kOpens, kGuestTip},
        {"3/setButton", "SetUI", kOpens, kOpens},
        {"3/achievementButton", "AchievementLayer", kOpens, kGuestTip},
        {"3/activityButton", "ActivityUILayer", kOpens, kGuestTip},
    };
    // Every node below the scene, for what a tap added.
    auto everyNode = [](engine::Node* root) {
        // Walks the tree with its own stack instead of recursion. The root is part of the result,
        // so the scene itself is in every snapshot and never counts as added.
        std::vector<engine::Node*> all, todo{root};
        while (!todo.empty()) {
            engine::Node* n = todo.back();
            todo.pop_back();
            all.push_back(n);
            for (engine::Node* c : n->getChildren()) todo.push_back(c);
        }
        return all;
    };
    for (int mode : {PLAY_MODE_FULL, PLAY_MODE_GUEST}) {
        // In full play the role is cached before the hub is built, so the display and the windows
        // that open have one to read.
        if (mode == PLAY_MODE_FULL)
            ownRole();
        MainTowerScene* scene = hub(mode);
        ASSERT_NE(scene, nullptr);
        MainTowerUI* display = scene->getDisplay();
        for (const Case& c : cases) {
            const Expect expect = mode == PLAY_MODE_FULL ? c.full : c.guest;
            SCOPED_TRACE(std::string(c.what) + (mode == PLAY_MODE_FULL ? " full" : " guest"));
            tips.clear();
            // The nodes are remembered by address. Whatever is in the tree after the tap and not
            // in this list was added by it, at any depth.
            const std::vector<engine::Node*> before = everyNode(scene);
            // The process number in the name keeps test processes that run at the same time from
            // writing to one log.
            const std::filesystem::path logFile = std::filesystem::path(writable) / ("hub-table-" + std::to_string(getpid()) + ".log");
            LogCapture log;
            ASSERT_TRUE(log.start(logFile));
            const std::string what = c.what;
            // "b6" fires the building event with "6". Anything else is read as a layer digit, a
            // slash and a name: "1/goldButton" is the component goldButton on display layer 1.
            if (what[0] == 'b') {
                KPEventObj* event = KPEventObj::create();
                event->value = what.substr(1);
                EventManager::shareEventManager()->fireEventWithObj("click_build_event", event);
            } else {
                UILayer* layer = display->getLayer(what[0] - '0');
                ASSERT_NE(layer, nullptr);
                // A misspelt name has to fail here; further down it could pass for a button that
                // does nothing.
                ASSERT_NE(layer->getComponentByName(what.substr(2)), nullptr);
                layer->fireReleasedByName(what.substr(2));
            }
            const std::string logged = log.stop();
            std::vector<std::string> added;  // the windows among what the tap added
            std::string kinds;                // the kinds of all it added
            int busy = 0;
            for (engine::Node* n : everyNode(scene))
                if (std::find(before.begin(), before.end(), n) == before.end()) {
                    // typeid gives an encoded name, but the class name is contained in it, so the
                    // table's plain "ShoopUI" can be found as a part of this text.
                    kinds += std::string(typeid(*n).name()) + " ";
                    if (dynamic_cast<GameUILayer*>(n))
                        added.push_back(typeid(*n).name());
                    busy += dynamic_cast<LoadLayer*>(n) != nullptr;
                }
            EXPECT_EQ(logged.find("no such window"), std::string::npos) << logged;
            switch (expect) {
                case kOpens:
                case kChooser:
                    // Looks through the kinds of all new nodes and not just those that are
                    // GameUILayers, so the check does not depend on the window's base class.
                    EXPECT_NE(kinds.find(c.window), std::string::npos) << kinds;
                    EXPECT_TRUE(tips.empty());
                    break;
                case kGuestTip:
                    // The comparison covers the whole list: exactly one toast, and no window
                    // beside it.
                    EXPECT_EQ(tips, std::vector<std::string>{"体验用户,无法操作"});
                    EXPECT_TRUE(added.empty());
                    break;
                case kNothing:
                    EXPECT_TRUE(tips.empty());
                    EXPECT_TRUE(added.empty());
                    break;
                case kArena:
                    EXPECT_EQ(busy, 1) << "the busy overlay while the arena is asked for";
                    break;
            }
            // Whatever opened goes again, so the next button finds the hub as it was.
            for (engine::Node* n : everyNode(scene))
                if (std::find(before.begin(), before.end(), n) == before.end() && n->getParent() &&
                    std::find(before.begin(), before.end(), n->getParent()) != before.end())
                    n->removeFromParentAndCleanup(true);
            frames(2);
        }
    }
}

// The chat button in full play opens the chat room inside the display; a line pushed meanwhile
// shows in the room and on the ticker.
TEST_F(HubTest, TheChatButtonOpensTheChatRoomWhichShowsArrivingLines) {
    MainTowerScene* scene = hub(PLAY_MODE_FULL);
    MainTowerUI* display = scene->getDisplay();
    // The chat manager is shared by all tests of the process and keeps its lines, so it is emptied
    // first; an older line would appear as an extra row in the room. The clear at the end does the
    // same for the tests that follow.
    ChatManager::shareChatManager()->clear();
    display->getLayer(2)->fireReleasedByName("chatButton");
    const std::vector<ChatLayer*> rooms = uitest::childrenOf<ChatLayer>(display);
    ASSERT_EQ(rooms.size(), 1u);
    frames(20);
    auto* line = new MessageNotify();
    line->content = "一起答题";
    line->senderId = "p5";
    line->senderName = "小明";
    Service::shareService()->excute(new Head(0, MessageNotify::kNumber, 1, 0), line);
    // One message has to reach both places: a row in the room that is already open and the ticker
    // behind it.
    EXPECT_EQ(rooms[0]->getRows()->count(), 1u);
    EXPECT_TRUE(display->getLayer(2)->getComponentByName("noticeLabel")->isVisible());
    ChatManager::shareChatManager()->clear();
}

// Three lines 2 s apart keep the ticker up until 5 s after the third.
TEST_F(HubTest, TheTickerHidesFiveSecondsAfterTheNewestLine) {
    MainTowerScene* scene = hub(PLAY_MODE_FULL);
    MainTowerUI* display = scene->getDisplay();
    KPComponent* notice = display->getLayer(2)->getComponentByName("noticeLabel");
    ASSERT_NE(notice, nullptr);
    for (int i = 0; i < 3; ++i) {
        // Each new line must set the ticker's clock back to 0. Without that it would stand at 4
        // seconds when the third line comes, and the 4.9 seconds after it would take it well past
        // the limit of 5.
        if (i > 0)
            display->updateTimer(2.f);
        auto* line = new MessageNotify();
        line->content = "第" + std::to_string(i) + "句";
        line->senderName = "小明";
        Service::shareService()->excute(new Head(0, MessageNotify::kNumber, 1, 0), line);
        EXPECT_TRUE(notice->isVisible()) << i;
    }
    display->updateTimer(4.9f);
    EXPECT_TRUE(notice->isVisible());
    // 4.9 + 0.2 is 5.1 seconds since the third line, the first step past the limit.
    display->updateTimer(0.2f);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(display->getTickerTimer(), -1.f);
    ChatManager::shareChatManager()->clear();
}

// Against the stand-in server: a line typed in the chat room goes out on the world channel and
// shows when the server relays it back, its braces as typed; a "gm>" line goes as a command line.
TEST_F(HubTest, AChatLineTypedInTheRoomComesBackFromTheServerAsTyped) {
    startStandIn();
    startGameUpdate();
    HttpService::sendRegist("chat_one", "pass1", "test-device");
    auto* login = dynamic_cast<LoginScene*>(show(SCENE_LOGIN));
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(runUntil([] { return !GameInfo::shareGameInfo()->serverIp.empty(); }));
    login->getIdField()->setText("chat_one");
    login->getPwField()->setText("pass1");
    login->onEnterGame(nullptr);
    ASSERT_TRUE(runUntil([&] { return currentId() == SCENE_CREATE_ROLE; }));
    auto* create = dynamic_cast<CreateRoleScene*>(current());
    ASSERT_NE(create, nullptr);
    create->getNameField()->setText("小紫");
    create->onCreate(nullptr);
    ASSERT_TRUE(runUntil([&] { return currentId() == SCENE_MAIN_TOWER; }));
    auto* scene = dynamic_cast<MainTowerScene*>(current());
    ASSERT_NE(scene, nullptr);
    ChatManager::shareChatManager()->clear();
    scene->getDisplay()->getLayer(2)->fireReleasedByName("chatButton");
    const std::vector<ChatLayer*> rooms = uitest::childrenOf<ChatLayer>(scene->getDisplay());
    ASSERT_EQ(rooms.size(), 1u);
    frames(20);

    const std::string typed = "看{wp:1,35,3,x}";
    // The length is in bytes, not characters: the Chinese character takes three in UTF-8 and the
    // markup thirteen, so 16 are passed.
    rooms[0]->getEntry()->getTxtField()->insertText(typed.c_str(), typed.size());
    rooms[0]->sendEntry();
    // The entry is emptied on sending, before the server has answered. The row itself is added
    // when the relayed line comes back, so the next step has to wait.
    EXPECT_EQ(rooms[0]->getEntry()->getStringValue(), "");
    ASSERT_TRUE(runUntil([&] { return rooms[0]->getRows()->count() == 1; }));
    ChatInfo* line = ChatManager::shareChatManager()->getLastChatInfo();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->content, typed);
    EXPECT_EQ(line->senderName, "小紫");
    std::string shown;
    for (const ColorLabelObj* run : static_cast<KPLabelColor*>(rooms[0]->getRows()->objectAtIndex(0))->getRuns())
        if (!run->isLineBreak)
            shown += run->text;
    // The room puts " : " between sender and text, where the ticker has a bare ":". The braces
    // being in the pieces' text shows that they were not read as markup.
    EXPECT_EQ(shown, "小紫 : " + typed);

    rooms[0]->getEntry()->setText("gm>add gold");
    rooms[0]->sendEntry();
    // All four marks must stand in the same record line: received, number 20101, channel -1, and
    // the text with its "gm>" prefix taken off. Spread over different messages they would prove
    // nothing.
    auto commandSent = [&] {
        for (const std::string& record : standInRecord())
            if (record.find("\"dir\": \"recv\"") != std::string::npos && record.find("\"number\": 20101") != std::string::npos &&
                record.find("\"channel\": -1") != std::string::npos && record.find("\"content\": \"add gold\"") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(runUntil(commandSent));
    ChatManager::shareChatManager()->clear();
}

TEST_F(HubTest, TheLoginRewardsGiftShowsTheNewGoldAndDiamondsOnTheDisplay) {
    MainTowerScene* scene = hub(PLAY_MODE_FULL);
    ASSERT_NE(scene, nullptr);
    RoleInfo* role = ownRole();
    // Brings the role's 1000 gold onto the display first, so that the later checks can tell an old
    // value from a refreshed one.
    EventManager::shareEventManager()->fireEvent("ROLE_INFO_EVENT");
    MainTowerUI* display = scene->getDisplay();
    // Today's reward is not taken: the hub greeted with the panel.
    std::vector<ContinuousLoginLayer*> panels = uitest::childrenOf<ContinuousLoginLayer>(scene->getPopupHostLayer());
    ASSERT_EQ(panels.size(), 1u);
    panels[0]->getUILayer()->fireReleasedByName("tackButton");
    // The server's role push comes before its answer, as the stand-in sends them; the display
    // keeps the old counts until the panel says the reward was granted.
    role->gold = 1300;
    // These writes go into the cached role without any event, so the labels must still show the
    // old numbers; a changed label would mean the display refreshed without being told.
    role->diamond = 55;
    EXPECT_EQ(labelText(display->getLayer(1), "goldLabel"), "1000");
    auto* refused = new GetContinuousLoginResponse();
    refused->result = 1;
    Service::shareService()->excute(new Head(0, GetContinuousLoginResponse::kNumber, 0, 0), refused);
    EXPECT_EQ(labelText(display->getLayer(1), "goldLabel"), "1000") << "a refusal refreshes nothing";
    // The refusal used up the first request, so the button is tapped again before the second
    // answer is handed in. That answer is left at its default values, which count as granted.
    panels[0]->getUILayer()->fireReleasedByName("tackButton");
    Service::shareService()->excute(new Head(0, GetContinuousLoginResponse::kNumber, 0, 0),
                                    new GetContinuousLoginResponse());
    EXPECT_EQ(labelText(display->getLayer(1), "goldLabel"), "1300");
    EXPECT_EQ(labelText(display->getLayer(1), "diamondLabel"), "55");
    EXPECT_EQ(EventManager::shareEventManager()->listenerCount("ADD_GOLD_EVENT"), 1u)
        << "the display listens once however often it refreshed";
}
