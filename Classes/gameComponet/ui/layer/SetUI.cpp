/*
 * Runs the settings window: music and sound switches, a clock, the player page and leaving the
 * account. initLayer builds the declared layout, brings the switches in line with GameInfo and
 * starts a one-second tick for the clock. Each switch handler changes the picture, the volume, the
 * save data and the GameInfo flag together, so these four must stay in step. The clock is worked
 * out from two saved values, timeCount and lastTime, which the tick only reads and leaving
 * rewrites.
 */
#include "gameComponet/ui/layer/SetUI.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/GameInfo.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "app/UserDataManager.h"
#include "app/WebViewLayer.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/layer/ranking/RankingOrder.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "net/GameSocket.h"
#include "service/HttpConfigInfo.h"
#include "service/HttpService.h"
#include "service/ChatManager.h"
#include "service/RoleInfoManager.h"
#include "service/FriendManager.h"
#include "service/Service.h"

namespace {

const int64_t kDay = 86400;

// A save key holding a decimal text, 0 when missing or not a number; 64-bit, as times are.
int64_t savedSeconds(const char* key) {
    const std::string text = UserDataManager::shareUserDataManager()->getString(key);
    char* end = nullptr;
    // strtoll leaves `end` at the start when it finds no digits, which tells "" from "0". Leading
    // digits are enough: "12a" gives 12.
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : static_cast<int64_t>(value);
}

// Null means the system clock, so passing null to setNowSource goes back to it.
int64_t (*nowSource)() = nullptr;

int64_t nowSeconds() {
    return nowSource ? nowSource() : static_cast<int64_t>(std::time(nullptr));
}

}  // namespace

void SetUI::setNowSource(int64_t (*source)()) {
    nowSource = source;
}

// Guests get the layout without the information page.
const ScreenDeclaration* SetUI::declaration() const {
    // Both declarations are built once and live for the rest of the run, so the returned pointer
    // stays valid; the play mode is looked at again on each call.
    static const auto declare = [](const char* file) {
        ScreenDeclaration d;
        d.layout = file;
        d.touchPriority = touchprio::kFrontLayout;
        d.shade = 128;
        d.handlers = {released("closeButton", &SetUI::onClose), released("musicButton_Panel", &SetUI::onMusic),
                      released("soundButton_Panel", &SetUI::onSound),
                      released("info_Button", &SetUI::onPlayerInfo),
                      released("exit_Button", &SetUI::onPlayerExit)};
        return d;
    };
    static const ScreenDeclaration full = declare("setUI/set.json");
    static const ScreenDeclaration guest = declare("setUI/set1.json");
    return GameInfo::shareGameInfo()->playMode == PLAY_MODE_GUEST ? &guest : &full;
}

SetUI* SetUI::create(int sceneId) {
    auto* window = new SetUI();
    return engine::autoreleasedIfInitialised(window, window->init() && window->initLayer(sceneId));
}

bool SetUI::initLayer(int id) {
    sceneId = id;
    // Must come before getUILayer, whose result showSwitch uses without a null test.
    buildDeclared(sceneId);
    ui = getUILayer();
    if (auto* clock = find<KPLabel>("timeLabel"))
        clock->setText("");
    GameInfo* info = GameInfo::shareGameInfo();
    // The layout is taken to show both switches on, so only a setting that is off needs a change
    // here.
    if (!info->musicOn)
        showSwitch("musicButtonBG", "musicButton", "musicONLabel", false);
    if (!info->soundOn)
        showSwitch("soundButtonBG", "soundButton", "soundONLabel", false);
    // Called once by hand, as the schedule would leave the clock empty for the first second.
    setTime(0);
    schedule(ENGINE_SCHEDULE(SetUI::setTime), 1.0f);
    return true;
}

// Mirrors knob and label about the track's centre. With the track at x 100 and the knob at 130,
// off puts the knob at 100 - 30 = 70, and a label at 70 goes to 130. Only the distance is taken
// from the present position, so repeating the same state moves nothing.
void SetUI::showSwitch(const std::string& trackName, const std::string& knobName, const std::string& labelName,
                       bool on) {
    KPComponent* track = ui->getComponentByName(trackName);
    // Without a track there is no centre to mirror about, so knob and label stay as they are.
    if (!track)
        return;
    const float x = track->getPositionX(), y = track->getPositionY();
    track->setEnable(on);
    // Off: the knob to the left and the label to the right; on: the other way round.
    const float side = on ? 1.f : -1.f;
    if (KPComponent* knob = ui->getComponentByName(knobName))
        knob->setPosition(engine::Vec2(x + side * std::fabs(x - knob->getPositionX()), y));
    if (KPComponent* label = ui->getComponentByName(labelName)) {
        label->setPosition(engine::Vec2(x - side * std::fabs(x - label->getPositionX()), y));
        if (auto* text = uifind::required<KPLabel>(ui, labelName, "setUI"))
            text->setText(on ? "ON" : "OFF");
    }
}

void SetUI::onClose(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    // Kept last: the parent may hold the last reference, so the window can be gone after this
    // call.
    removeFromParentAndCleanup(true);
}

void SetUI::onMusic(engine::Ref*) {
    GameInfo* info = GameInfo::shareGameInfo();
    SoundManager* sound = SoundManager::shareSoundManager();
    if (info->musicOn) {
        showSwitch("musicButtonBG", "musicButton", "musicONLabel", false);
        sound->setBackgroundMusicVolume(0);
        UserDataManager::shareUserDataManager()->saveMusicVoice(0);
        engine::log("..............................%f......................................",
                    sound->getBackgroundMusicVolume());
        info->musicOn = 0;
    } else {
        showSwitch("musicButtonBG", "musicButton", "musicONLabel", true);
        sound->setBackgroundMusicVolume(100);
        UserDataManager::shareUserDataManager()->saveMusicVoice(100);
        info->musicOn = 1;
    }
    engine::log("musicVoic %f", sound->getBackgroundMusicVolume());
}

void SetUI::onSound(engine::Ref*) {
    GameInfo* info = GameInfo::shareGameInfo();
    SoundManager* sound = SoundManager::shareSoundManager();
    // The new state is worked out once, because the flag it comes from is changed only at the end.
    const bool turnOn = !info->soundOn;
    showSwitch("soundButtonBG", "soundButton", "soundONLabel", turnOn);
    sound->setEffectsVolume(turnOn ? 100 : 0);
    UserDataManager::shareUserDataManager()->saveSoundVoice();
    info->soundOn = turnOn ? 1 : 0;
}

// For role "42" the result is the page followed by "?uid=42". The id is encoded so that a
// character such as & cannot split the query. An empty page gives "", which onPlayerInfo takes as
// nothing to open.
std::string SetUI::playerInfoAddress(const std::string& page, const std::string& roleId) {
    if (page.empty())
        return "";
    return page + "?" + "uid=" + HttpService::formEncode(roleId);
}

void SetUI::onPlayerInfo(engine::Ref*) {
    const std::string address =
        playerInfoAddress(HttpConfigInfo::shareHttpConfigInfo()->roleInfoHttpUrl, RoleInfoManager::getRoleId());
    if (address.empty()) {
        // The configuration has not answered: there is no page to open.
        engine::logWarning("settings: no player-information page configured");
        return;
    }
    WebViewLayer* page = WebViewLayer::create();
    // The page becomes a child of this window, so closing the settings removes it as well.
    addChild(page, zorder::kWindowPage);
    page->openURL(address);
}

// Adds the seconds since lastTime to timeCount and starts counting anew from now. With timeCount
// 100, lastTime 1000 and now 1600, it saves 700 and 1600. Both must be saved together: clockText
// then still gives 700 at that moment, so the clock does not jump.
void SetUI::recordLeaving(int64_t now) {
    UserDataManager* save = UserDataManager::shareUserDataManager();
    // Reads both old values before either is overwritten below.
    const int64_t count = savedSeconds("timeCount") + now - savedSeconds("lastTime");
    save->saveTimeCount(std::to_string(count));
    save->saveTime(std::to_string(now));
}

void SetUI::onPlayerExit(engine::Ref*) {
    recordLeaving(nowSeconds());
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_MODEL_SELECT);
    // Stops and joins the link's thread before closing it.
    GameSocket::shareGameSocket()->closeSocket();
    GameInfo::shareGameInfo()->loginState = LOGIN_STATE_AT_LOGIN;
    // The next player must not see this account's role, bag, tollgates or friends: guest play
    // starts from the offline entries again, and a login brings its own.
    Service* service = Service::shareService();
    // These stored answers are dropped one by one by key, so a new kind of account data needs its
    // key added here.
    for (const char* key : {"ROLE_INFO", "ItemsInfoNotify", "GuanKaInfoNotify"})
        service->removeResponseFromStack(key);
    ChatManager::shareChatManager()->clear();
    FriendManager::clearCaches();
    UserDataManager::shareUserDataManager()->seedGuestPlay();
    rankorder::clearCaches();
}

// Example: now 1600, timeCount 100 and lastTime 1000 give 700 seconds, shown as "00:11:40". Whole
// days fall away: 90000 seconds show as "01:00:00".
std::string SetUI::clockText(int64_t now, int64_t timeCount, int64_t lastTime) {
    int64_t t = (now + timeCount - lastTime) % kDay;
    // The remainder of a negative number is negative in C++, as when the device clock was set
    // back: -10 becomes 86390, shown as "23:59:50".
    if (t < 0)
        t += kDay;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(t / 3600), static_cast<int>(t % 3600 / 60),
                  static_cast<int>(t % 60));
    return text;
}

// Reads the saved values afresh on each tick, so a change to them shows within a second; it writes
// nothing back.
void SetUI::setTime(float) {
    const int64_t count = savedSeconds("timeCount");
    if (auto* clock = find<KPLabel>("timeLabel"))
        clock->setText(clockText(nowSeconds(), count, savedSeconds("lastTime")));
    engine::log("**** %d", static_cast<int>(count));
}
