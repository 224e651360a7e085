#include "ScreenFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "FreshGame.h"
#include "app/EventManager.h"
#include "app/GameApp.h"
#include "engine/scheduler/Scheduler.h"
#include "app/GameScene.h"
#include "app/KPEventObj.h"
#include "app/MainScene.h"
#include "app/NativeEntry.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "app/SystemInfo.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Director.h"
#include "service/HttpService.h"

namespace fs = std::filesystem;

namespace scenetest {

namespace {
// Receives the passing messages for the fixture (the fixture is no engine object).
class TipSink : public engine::Ref {
public:
    // Borrows the vector, so the sink has to be unregistered before the fixture that owns the
    // vector goes.
    explicit TipSink(std::vector<std::string>* out) : out(out) {}
    void onTip(engine::Ref* payload) {
        if (auto* tip = dynamic_cast<KPEventObj*>(payload))
            out->push_back(tip->value);
    }
    std::vector<std::string>* out;
};
TipSink* g_tipSink = nullptr;
}  // namespace

void ScreenFixture::SetUp() {
    resetGame();
    // Sheets a screen of an earlier test registered would count as loaded.
    for (int id = 1; id <= 40; ++id) ResourceManager::shareResourceManager()->removeScene(id);
    uitest::UIFixture::SetUp();
    std::vector<std::string> paths = SystemInfo::searchPathsForRoot(std::string(QG_BINARY_DIR) + "/hd");
    paths.push_back(outputDir());
    engine::FileUtils::getInstance()->setSearchPaths(paths);
    writable = outputDir() + "/writable";
    // Saved data left by an earlier run must not reach this test.
    fs::remove_all(writable);
    fs::create_directories(writable);
    engine::FileUtils::getInstance()->setWritablePath(writable + "/");
    // Dropped here so that the next instance is made with the new writable path and password store
    // in place.
    UserDataManager::destroyInstance();
    UserDataManager::setPasswordStore(&passwords);
    audio = engine::AudioPlayer::getInstance()->useSilentBackend();
    SoundManager::shareSoundManager()->stopBgMusic();  // no piece is current for any screen
    engine::AudioPlayer::getInstance()->setEffectsVolume(1.f);
    engine::AudioPlayer::getInstance()->setBackgroundMusicVolume(1.f);
    // Nothing listens there: a request the test did not mean to answer fails at once.
    HttpService::setBaseUrl("http://127.0.0.1:1");

    engine::JavaBridge::shared()->setHostHandler([this](const std::string& name, int type,
                                                        const std::string& value) {
        // The value is split from the right, so the text may hold commas itself: "a,b,Arial,24"
        // gives the text "a,b" and the size 24. With fewer than two commas the width stays 0. The
        // answer is fired before the handler returns, and these queries are not recorded in
        // javaEvents.
        if (name == "get_font_width_event") {
            const size_t sizeComma = value.rfind(',');
            const size_t fontComma =
                sizeComma == std::string::npos ? sizeComma : value.rfind(',', sizeComma - 1);
            int width = 0;
            if (fontComma != std::string::npos)
                width = fakeWidth(value.substr(0, fontComma), std::atoi(value.c_str() + sizeComma + 1));
            gameNativeFireEvent("get_font_width_event", "", width, 0);
            return;
        }
        javaEvents.push_back(name + "|" + std::to_string(type) + "|" + value);
        if (name == "get_android_id_event")
            gameNativeFireEvent("get_device_id_event", "test-device", 0, 0);
    });
    g_tipSink = new TipSink(&tips);
    EventManager::shareEventManager()->registerEvent("TIP_INFO_EVENT", g_tipSink,
                                                     ENGINE_CALLFUNC_O(TipSink::onTip));
    // Comes after the hooks, so events fired while the root scene starts are recorded too.
    engine::Director::getInstance()->replaceScene(MainScene::scene());
    frames(1);
}

// Call it at most once in a test: gameApp holds one object, and TearDown unschedules only that
// one.
void ScreenFixture::startGameUpdate() {
    auto* app = new GameApp();
    gameApp = app;
    engine::Director::getInstance()->getScheduler()->schedule(ENGINE_SCHEDULE(GameApp::gameUpdate), app,
                                                              1.f / 60.f, false);
}

void ScreenFixture::TearDown() {
    if (gameApp) {
        // Unscheduled before the release, or the scheduler could still call a freed object.
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(gameApp);
        gameApp->release();
        gameApp = nullptr;
    }
    EventManager::shareEventManager()->unregisterEvent(g_tipSink);
    g_tipSink->release();
    g_tipSink = nullptr;
    resetGame();
    uitest::UIFixture::TearDown();
    UserDataManager::destroyInstance();
    // The store is a member of the fixture, so the static pointer to it must not outlive the test.
    UserDataManager::setPasswordStore(nullptr);
    standIn.reset();
}

void ScreenFixture::startStandIn(const std::vector<std::string>& extra) {
    standInData = outputDir() + "/standin";
    if (!keepStandInData)
        fs::remove_all(standInData);
    fs::create_directories(standInData);
    // Port 0 lets the system pick a free port; the real numbers come back in the ready line.
    std::vector<std::string> args = {"--data", standInData, "--http-port", "0", "--game-port", "0",
                                     "--idle", "120", "--heartbeat", "300"};
    args.insert(args.end(), extra.begin(), extra.end());
    standIn = std::make_unique<PeerProcess>("standin_server.py", args, "PORTS ");
    // A failed assertion leaves only this function, so the test itself runs on with the dead HTTP
    // base.
    ASSERT_TRUE(standIn->ok());
    const std::string& ports = standIn->readyLine();  // "PORTS http=N game=M"
    // The 5 skips "http=", and atoi stops at the blank: in "PORTS http=8080 game=9001" the number
    // starts at index 11 and reads 8080.
    const int http = std::atoi(ports.c_str() + ports.find("http=") + 5);
    gamePort = std::atoi(ports.c_str() + ports.find("game=") + 5);
    HttpService::setBaseUrl("http://127.0.0.1:" + std::to_string(http));
}

std::vector<std::string> ScreenFixture::standInRecord() const {
    std::vector<std::string> lines;
    // If the record cannot be opened, the loop ends at once and the result is empty.
    std::ifstream in(standInData + "/record.jsonl");
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

bool ScreenFixture::runUntil(const std::function<bool()>& condition, int maxFrames) {
    // The condition is asked before each frame, so one that already holds costs no frame. The
    // default 600 frames pause for at least 3 seconds in all.
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more, since the last frame may have met it.
    return condition();
}

GameScene* ScreenFixture::show(int sceneId) {
    SceneManager::shareSceneManager()->changeScene(SCENE_CHANGE_REPLACE, sceneId);
    return current();
}

GameScene* ScreenFixture::current() const { return SceneManager::shareSceneManager()->getCurrentGameScene(); }

// Gives 0 while no game scene is current, so conditions can poll it during a switch.
int ScreenFixture::currentId() const { return current() ? current()->getSceneID() : 0; }


}  // namespace scenetest
