// The settings window on a real screen: the switches with their looks and what they save across a
// restart, the information page's address, the clock, and leaving for the start menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "FreshGame.h"
#include "WindowFixture.h"
#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/SceneManager.h"
#include "app/UserDataManager.h"
#include "app/WebViewLayer.h"
#include "engine/platform/FileUtils.h"
#include "gameComponet/ui/layer/SetUI.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/TollgateMessages.h"
#include "service/ChatManager.h"
#include "service/HttpConfigInfo.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {

using windowtest::childrenOf;

// The window's time in seconds. fakeNow is a plain function and carries no state of its own, so
// the value sits here and a test moves time by changing it.
int64_t clockNow = 0;
int64_t fakeNow() {
    return clockNow;
}

// Each test gets its own save directory and a clock it controls. The directory and the clock
// source belong to shared objects that outlive a test, so whatever SetUp replaces, TearDown has to
// put back.
class SetUITest : public windowtest::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The manager is dropped before the writable path changes and made again after it, so the
        // instance the tests use is created with the temporary directory already in place.
        UserDataManager::destroyInstance();
        // mkdtemp overwrites the six X characters in place, so the pattern must end in them and
        // live in a writable buffer. A fatal failure here keeps the test body from running.
        std::string pattern = ::testing::TempDir() + "setui_XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        savedWritable = engine::FileUtils::getInstance()->getWritablePath();
        // mkdtemp returns the directory without a trailing slash, so one is added.
        engine::FileUtils::getInstance()->setWritablePath(pattern + "/");
        UserDataManager::shareUserDataManager();
        // 1767225600 is 20454 whole days of 86400 seconds, so the time of day comes from the added
        // 3600 alone.
        clockNow = 1767225600 + 3600;  // 01:00:00 UTC
        SetUI::setNowSource(fakeNow);
    }
    // The address is cleared because a test may set it on the shared configuration, and the
    // information page test expects to begin without one. The manager goes before the old path
    // returns, so no instance made for the temporary directory is left for the next test.
    void TearDown() override {
        SetUI::setNowSource(nullptr);
        HttpConfigInfo::shareHttpConfigInfo()->roleInfoHttpUrl.clear();
        UserDataManager::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(savedWritable);
        WindowFixture::TearDown();
    }
    SetUI* open() {
        SetUI* window = SetUI::create(screen()->getSceneID());
        screen()->addChild(window, 1);
        settle();
        return window;
    }
    // Stands in for closing and reopening the game. The old instance and its memory are gone, so
    // what saved() returns afterwards must have come from storage.
    static void restart() {
        UserDataManager::destroyInstance();
        UserDataManager::shareUserDataManager();
    }
    static std::string saved(const char* key) { return UserDataManager::shareUserDataManager()->getString(key); }
    std::string savedWritable;
};

// Where the switches' panels are drawn (alignment 6 on 960x640).
const engine::Vec2 kMusicSwitch(627, 440), kSoundSwitch(627, 362);

TEST_F(SetUITest, SwitchesToggleTheirLookTheirSettingAndTheSaveThatOutlivesARestart) {
    struct Case {
        const char* name;
        engine::Vec2 at;
        // A pointer to member lets one loop body read and write either switch through
        // info->*c.flag.
        uint8_t GameInfo::*flag;
        const char* key;
    };
    for (const Case& c : {Case{"music", kMusicSwitch, &GameInfo::musicOn, "musicVoiceSave"},
                          Case{"sound", kSoundSwitch, &GameInfo::soundOn, "soundVoiceSave"}}) {
        SCOPED_TRACE(c.name);
        GameInfo* info = GameInfo::shareGameInfo();
        // Set before the window opens, so that the positions recorded below are those of the ON
        // look.
        info->*c.flag = 1;
        SetUI* window = open();
        UILayer* ui = window->getUILayer();
        const std::string base = c.name;
        KPComponent* track = ui->getComponentByName(base + "ButtonBG");
        KPComponent* knob = ui->getComponentByName(base + "Button");
        KPComponent* label = ui->getComponentByName(base + "ONLabel");
        ASSERT_TRUE(track && knob && label);
        // The OFF look is the ON look mirrored about the track's position x, hence 2 * x - knobOn
        // below. With the track at 100 and the knob at 120, the knob moves to 80.
        const float knobOn = knob->getPositionX(), labelOn = label->getPositionX(), x = track->getPositionX();

        tap(c.at.x, c.at.y);
        EXPECT_EQ(info->*c.flag, 0);
        EXPECT_FALSE(track->isEnabled());
        EXPECT_FLOAT_EQ(knob->getPositionX(), 2 * x - knobOn);
        EXPECT_FLOAT_EQ(label->getPositionX(), 2 * x - labelOn);
        EXPECT_EQ(textOf(ui, base + "ONLabel"), "OFF");
        // The setting is saved as text, "0" for off and "100" for on, while the flag in GameInfo
        // is 0 or 1.
        EXPECT_EQ(saved(c.key), "0");
        restart();
        EXPECT_EQ(saved(c.key), "0");

        tap(c.at.x, c.at.y);
        EXPECT_EQ(info->*c.flag, 1);
        EXPECT_TRUE(track->isEnabled());
        EXPECT_FLOAT_EQ(knob->getPositionX(), knobOn);
        EXPECT_FLOAT_EQ(label->getPositionX(), labelOn);
        EXPECT_EQ(textOf(ui, base + "ONLabel"), "ON");
        EXPECT_EQ(saved(c.key), "100");
        restart();
        EXPECT_EQ(saved(c.key), "100");
        // The window takes every touch, so the first one must be gone before the second case opens
        // its own and taps it.
        window->removeFromParentAndCleanup(true);
    }
}

TEST_F(SetUITest, ASettingThatIsOffShowsItsOffLookAtOnceAndGuestsGetTheirOwnLayout) {
    GameInfo* info = GameInfo::shareGameInfo();
    info->soundOn = 0;
    // The play mode is set before open() because the window chooses its layout when it is built:
    // "set" for a full account, "set1" for a guest.
    info->playMode = PLAY_MODE_FULL;
    UILayer* ui = open()->getUILayer();
    EXPECT_EQ(textOf(ui, "soundONLabel"), "OFF");
    EXPECT_EQ(textOf(ui, "musicONLabel"), "ON");
    EXPECT_FALSE(ui->getComponentByName("soundButtonBG")->isEnabled());
    EXPECT_NE(ui->getComponentByName("info_Button"), nullptr);
    EXPECT_EQ(ui->getLayerName(), "set");

    info->playMode = PLAY_MODE_GUEST;
    UILayer* guest = open()->getUILayer();
    EXPECT_EQ(guest->getLayerName(), "set1");
    // The guest layout has no information button but keeps the exit button, so code shared by both
    // layouts has to cope with a missing info_Button.
    EXPECT_EQ(guest->getComponentByName("info_Button"), nullptr);
    EXPECT_NE(guest->getComponentByName("exit_Button"), nullptr);
    // The window takes every touch.
    tap(20, 20);
    EXPECT_EQ(beneath->touches, 0);
}

// The text is now + timeCount - lastTime, taken modulo one day. In the third case 1000 + 500 -
// 1600 is -100, which wraps to 86300, or 23:58:20. In the last one the two large values cancel
// down to 7200, two hours past midnight, and they need 64 bits.
TEST_F(SetUITest, ClockShowsTheTimeOfDayShiftedByThePlayTimeKeys) {
    struct Case {
        int64_t now, timeCount, lastTime;
        const char* text;
    };
    for (const Case& c : {Case{1767225600 + 3661, 0, 0, "01:01:01"}, Case{86399, 0, 0, "23:59:59"},
                          Case{1000, 500, 1600, "23:58:20"},  // a negative sum wraps round the day
                          Case{1767225600, 4102444800LL, 4102444800LL - 7200, "02:00:00"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SetUI::clockText(c.now, c.timeCount, c.lastTime), c.text);
    }
    // On screen, with nothing saved: the time of day, ticking every second.
    UILayer* ui = open()->getUILayer();
    EXPECT_EQ(textOf(ui, "timeLabel"), "01:00:00");
    // The source jumps five seconds while little more than one second of frames runs. The label
    // must therefore read the source again at its tick; counting ticks would show 01:00:01.
    clockNow += 5;
    frames(70);
    EXPECT_EQ(textOf(ui, "timeLabel"), "01:00:05");
}

// The account's data is parked first, then the exit button is pressed. What counts afterwards is
// that nothing of the account is left and that the guest's saved result is back in its place.
TEST_F(SetUITest, LeavingKeepsTheClockShiftAndGoesBackToTheStartMenuWithTheOfflineEntries) {
    GameInfo* info = GameInfo::shareGameInfo();
    info->playMode = PLAY_MODE_FULL;
    info->loginState = LOGIN_STATE_IN_GAME;
    // A guest result saved earlier, then an account's role, bag, tollgates and friends.
    UserDataManager::shareUserDataManager()->setGuanKa(1, 2, 90, 3);
    parkOwnRole("账号里的角色");
    Service* service = Service::shareService();
    service->removeResponseFromStack("ItemsInfoNotify");
    auto* bag = new ItemsInfoNotify();
    // The bag gets an item so that the empty bag found after leaving proves a replacement. The
    // tollgate list is parked empty for the opposite reason: its one entry later can come only
    // from the guest's save.
    bag->items.push_back(new ItemInfo());
    service->pushResponseToStack("ItemsInfoNotify", bag);
    service->removeResponseFromStack("GuanKaInfoNotify");
    service->pushResponseToStack("GuanKaInfoNotify", new GuanKaInfoNotify());
    service->pushResponseToStack("FriendListNotify", new FriendListNotify());
    MessageNotify chatLine;
    chatLine.content = "这个账号看到的话";
    ChatManager::shareChatManager()->appendMsg(chatLine);
    UserDataManager::shareUserDataManager()->saveTimeCount("300");
    UserDataManager::shareUserDataManager()->saveTime(std::to_string(clockNow - 1000));

    open();
    tap(594, 180);  // exit_Button
    // Leaving adds the time since lastTime to timeCount and moves lastTime to now: 300 + 1000 =
    // 1300. The clock text stays the same, since 1300 - 0 and 300 + 1000 both give 00:21:40.
    EXPECT_EQ(saved("timeCount"), std::to_string(300 + 1000));
    EXPECT_EQ(saved("lastTime"), std::to_string(clockNow));
    EXPECT_EQ(info->loginState, LOGIN_STATE_AT_LOGIN);
    EXPECT_EQ(RoleInfoManager::getRoleName(), "体验用户");
    auto* parkedBag = dynamic_cast<ItemsInfoNotify*>(service->findResponseInStack("ItemsInfoNotify"));
    ASSERT_NE(parkedBag, nullptr);
    EXPECT_TRUE(parkedBag->items.empty());
    EXPECT_EQ(service->findResponseInStack("FriendListNotify"), nullptr);
    EXPECT_EQ(ChatManager::shareChatManager()->getLastChatInfo(), nullptr);
    auto* tollgates = dynamic_cast<GuanKaInfoNotify*>(service->findResponseInStack("GuanKaInfoNotify"));
    ASSERT_NE(tollgates, nullptr);
    ASSERT_EQ(tollgates->guanKas.size(), 1u);
    // 90 is the score given to setGuanKa above, read back from the save into a new list.
    EXPECT_EQ(tollgates->guanKas[0]->score, 90);

    ASSERT_TRUE(finishSceneSwitch());
    EXPECT_EQ(screen()->getSceneID(), SCENE_MODEL_SELECT);
    // Each exit adds now - lastTime, so the clock keeps its shift.
    EXPECT_EQ(SetUI::clockText(clockNow, 1300, clockNow), SetUI::clockText(clockNow, 300, clockNow - 1000));
}

// The id is percent-encoded byte by byte, so é becomes the two UTF-8 bytes %C3%A9. Left as they
// are, & and = would be read as separators of the query.
TEST_F(SetUITest, PlayerInformationOpensThePageWithTheRoleIdEncoded) {
    EXPECT_EQ(SetUI::playerInfoAddress("http://h.example/info", "a b&c=d/é"),
              "http://h.example/info?uid=a%20b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(SetUI::playerInfoAddress("", "r1"), "");

    GameInfo::shareGameInfo()->playMode = PLAY_MODE_FULL;
    parkOwnRole("小明");
    SetUI* window = open();
    // No configuration yet: no page and no white cover left behind.
    tap(366, 180);
    EXPECT_TRUE(childrenOf<WebViewLayer>(window).empty());
    // The address is set while the window is already open, so the second tap works only because
    // the button looks it up at each press.
    HttpConfigInfo::shareHttpConfigInfo()->roleInfoHttpUrl = "http://h.example/info";
    tap(366, 180);
    ASSERT_EQ(childrenOf<WebViewLayer>(window).size(), 1u);
    EXPECT_EQ(childrenOf<WebViewLayer>(window)[0]->getZOrder(), 100);
}

}  // namespace
