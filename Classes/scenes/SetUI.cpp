/*
 * Puts the settings window over a dimmed backdrop and binds the layout's buttons to handlers. A
 * press on the music or sound switch takes the opposite of the GameInfo flag, redraws the switch
 * through showSwitch, and brings the volume, the save and the flag into line. A scheduled setTime
 * writes the play time each second from two saved numbers, timeCount plus the time since lastTime.
 * onPlayerExit folds that same sum back into the save before it changes the scene and drops the
 * account's session.
 */
#include "scenes/SetUI.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/GameInfo.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "app/UserDataManager.h"
#include "app/WebViewLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "net/GameSocket.h"
#include "service/HttpConfigInfo.h"
#include "service/HttpService.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {
const char* const kSheet = "setUI/set.plist";
int64_t realClock() { return static_cast<int64_t>(std::time(nullptr)); }
// One clock for the whole program: a clock set by a test stays for later windows until null brings
// realClock back.
int64_t (*g_clock)() = realClock;
}  // namespace

void SetUI::setClockForTests(int64_t (*clock)()) { g_clock = clock ? clock : realClock; }

// Null when initLayer fails, with the layer already deleted. Otherwise the layer is autoreleased,
// so the caller has to add it to a parent to keep it.
SetUI* SetUI::create(int sceneId) {
    auto* layer = new SetUI();
    if (!layer->initLayer(sceneId)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Fails only when the base layer fails. Without a layout it still returns true, with the backdrop
// alone: no button is bound and no clock is scheduled.
bool SetUI::initLayer(int id) {
    if (!GameUILayer::init())
        return false;
    sceneId = id;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), window.width, window.height), -1);
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, kSheet, true);
    // The two play modes have layouts of their own, bound below by the same component names.
    const bool guest = GameInfo::shareGameInfo()->playMode == PLAY_MODE_GUEST;
    ui = UIParser::shareUIParser()->parseUIWithFile(guest ? "setUI/set1.json" : "setUI/set.json", 6);
    if (!ui)
        return true;
    ui->addTocuhListener(-3, false);
    addChild(ui);
    ui->registerReleasedEvent("closeButton", this, ENGINE_CALLFUNC_O(SetUI::onClose));
    ui->registerReleasedEvent("musicButton_Panel", this, ENGINE_CALLFUNC_O(SetUI::onMusic));
    ui->registerReleasedEvent("soundButton_Panel", this, ENGINE_CALLFUNC_O(SetUI::onSound));
    ui->registerReleasedEvent("info_Button", this, ENGINE_CALLFUNC_O(SetUI::onPlayerInfo));
    ui->registerReleasedEvent("exit_Button", this, ENGINE_CALLFUNC_O(SetUI::onPlayerExit));
    if (auto* time = dynamic_cast<KPLabel*>(ui->getComponentByName("timeLabel")))
        time->setText("");
    GameInfo* info = GameInfo::shareGameInfo();
    // Only an off switch is redrawn; a switch that is on keeps the places the layout file gives
    // it.
    if (!info->musicOn)
        showSwitch("music", false);
    if (!info->soundOn)
        showSwitch("sound", false);
    // Called once by hand so that the time is there at once, not after the first second.
    setTime(0.f);
    schedule(ENGINE_SCHEDULE(SetUI::setTime), 1.f);
    return true;
}

// Mirrors knob and label about the track's x, on opposite sides of it. If one of the three parts
// is missing, nothing changes.
void SetUI::showSwitch(const std::string& prefix, bool on) {
    KPComponent* track = ui->getComponentByName(prefix + "ButtonBG");
    KPComponent* knob = ui->getComponentByName(prefix + "Button");
    auto* label = dynamic_cast<KPLabel*>(ui->getComponentByName(prefix + "ONLabel"));
    if (!track || !knob || !label)
        return;
    const float x = track->getPosition().x, y = track->getPosition().y;
    // Distances are absolute, so repeating a state moves nothing. With the track at 100, the knob
    // at 120 and the label at 85, off gives 80 and 115, and on gives 120 and 85 again.
    const float knobDistance = std::fabs(x - knob->getPosition().x);
    const float labelDistance = std::fabs(x - label->getPosition().x);
    track->setEnable(on);
    knob->setPosition(engine::Vec2(on ? x + knobDistance : x - knobDistance, y));
    label->setText(on ? "ON" : "OFF");
    label->setPosition(engine::Vec2(on ? x - labelDistance : x + labelDistance, y));
}

void SetUI::onClose(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    removeFromParentAndCleanup(true);
}

void SetUI::onMusic(engine::Ref*) {
    GameInfo* info = GameInfo::shareGameInfo();
    SoundManager* sound = SoundManager::shareSoundManager();
    const bool on = !info->musicOn;
    showSwitch("music", on);
    sound->setBackgroundMusicVolume(on ? 100 : 0);
    UserDataManager::shareUserDataManager()->saveMusicVoice(on ? 100 : 0);
    info->musicOn = on ? 1 : 0;
    engine::log("musicVoic %f", sound->getBackgroundMusicVolume());
}

void SetUI::onSound(engine::Ref*) {
    GameInfo* info = GameInfo::shareGameInfo();
    const bool on = !info->soundOn;
    showSwitch("sound", on);
    SoundManager::shareSoundManager()->setEffectsVolume(on ? 100 : 0);
    UserDataManager::shareUserDataManager()->saveSoundVoice();
    info->soundOn = on ? 1 : 0;
}

// The page must carry no query of its own, as the "?" is added here. Encoding keeps a "&" in the
// id from ending the uid value.
std::string SetUI::playerInfoUrl(const std::string& page, const std::string& roleId) {
    return page + "?" + "uid=" + HttpService::formEncode(roleId);
}

void SetUI::onPlayerInfo(engine::Ref*) {
    WebViewLayer* page = WebViewLayer::create();
    if (!page)
        return;
    addChild(page, 100);
    page->openURL(playerInfoUrl(HttpConfigInfo::shareHttpConfigInfo()->roleInfoHttpUrl, RoleInfoManager::getRoleId()));
}

void SetUI::onPlayerExit(engine::Ref*) {
    UserDataManager* save = UserDataManager::shareUserDataManager();
    const int64_t now = g_clock();
    // With timeCount 100, lastTime 1000 and now 1050 this is 150, the sum setTime shows at that
    // moment. The cast makes the addition 64 bits wide.
    const int64_t count = static_cast<int64_t>(save->getInt("timeCount")) + now - save->getInt("lastTime");
    save->saveTimeCount(std::to_string(count));
    save->saveTime(std::to_string(now));
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_MODEL_SELECT);
    GameSocket::shareGameSocket()->closeSocket();
    GameInfo::shareGameInfo()->loginState = LOGIN_STATE_AT_LOGIN;
    // The old account's replies go with it; guest play finds its own offline entries again.
    Service* service = Service::shareService();
    for (const char* key : {"ROLE_INFO", "ItemsInfoNotify", "GuanKaInfoNotify", "FriendListNotify"})
        service->removeResponseFromStack(key);
    // Stays after the loop: an entry seeded under one of those keys would otherwise be removed
    // with the old account's.
    save->seedGuestPlay();
}

std::string SetUI::clockText(int64_t seconds) {
    // Whole days drop out, and a negative rest is lifted into the day: 90061 gives 01:01:01, and
    // -1 gives 23:59:59.
    int64_t t = seconds % 86400;
    if (t < 0)
        t += 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(t / 3600), static_cast<int>(t % 3600 / 60),
                  static_cast<int>(t % 60));
    return text;
}

// Reads the save anew at each tick and keeps no count of its own, so a late or skipped tick does
// not make the clock drift.
void SetUI::setTime(float) {
    UserDataManager* save = UserDataManager::shareUserDataManager();
    const int count = save->getInt("timeCount");
    engine::log("**** %d", count);
    if (auto* time = dynamic_cast<KPLabel*>(ui ? ui->getComponentByName("timeLabel") : nullptr))
        time->setText(clockText(g_clock() + count - save->getInt("lastTime")));
}
