// The root layer's transitions: release of the old screen's pictures, the preload one picture at a
// time behind the curtain, the white fade, and the transition driven from start-up by the real
// host (transition_demo) with its log and screenshots.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FreshGame.h"
#include "GameView.h"
#include "app/GameScene.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "app/SystemInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/layer/ColorLayer.h"
#include "gameComponet/ui/layer/ProgressLayer2.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPLoadingBar.h"

namespace fs = std::filesystem;

namespace {

class Waiter : public engine::Ref {
public:
    void done(engine::Ref*) { ++calls; }
    int calls = 0;
};

class SceneTransitionTest : public FreshGameTest {
protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        engine::GLThreadQueue::shared()->markGLThread();  // the loader's completions arrive here
        director = engine::Director::getInstance();
        director->reset();
        prepareView(960, 640);
        engine::FileUtils::getInstance()->setSearchPaths(SystemInfo::searchPathsForRoot(std::string(QG_BINARY_DIR) + "/hd"));
        director->runWithScene(MainScene::scene());
        manager = SceneManager::shareSceneManager();
        root = MainScene::shareMainScene();
        registry = ResourceManager::shareResourceManager();
    }
    void TearDown() override {
        finishSceneSwitch();
        while (manager->getSceneStackSize() > 0) manager->changeScene(SCENE_CHANGE_POP, 0);
        manager->removeCurrentScene();
        for (int id : {SCENE_LOGIN, SCENE_SERVER_LIST, SCENE_MAIN_TOWER, SCENE_ZHI_SHI_HUI_GU, SCENE_BALANCE})
            registry->removeScene(id);
        engine::TextureCache::getInstance()->removeAllTextures();
        director->reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director->mainLoop(1.f / 60.f);
    }
    int currentId() const {
        GameScene* s = manager->getCurrentGameScene();
        return s ? s->getSceneID() : -1;
    }
    // A texture cached under `name` and registered for the screen `sceneId`.
    void registerPicture(int sceneId, const std::string& name) {
        engine::Image picture(2, 2, std::vector<uint8_t>(16, 255));
        engine::TextureCache::getInstance()->addImage(picture, name);
        registry->addImage(sceneId, name, false);
    }
    bool cached(const std::string& name) const {
        return engine::TextureCache::getInstance()->textureForKey(name) != nullptr;
    }

    engine::Director* director = nullptr;
    SceneManager* manager = nullptr;
    MainScene* root = nullptr;
    ResourceManager* registry = nullptr;
};

}  // namespace

// The hub's sheets load one after another (a failed load still counts under its own name), the
// bar reaches 100 percent, then the hub comes.
TEST_F(SceneTransitionTest, CurtainPreloadsTheHubsSheetsOneAtATimeAndFailedLoadsStillCount) {
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_LOGIN);
    manager->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN, SCENE_MAIN_TOWER);
    ASSERT_NE(root->getCurtain(), nullptr);
    ASSERT_NE(root->getCurtain()->getBar(), nullptr);
    EXPECT_EQ(root->getCurtain()->getZOrder(), MainScene::kCurtainZOrder);
    const int hubSheets = static_cast<int>(MainScene::pushedPreloadSheets(SCENE_MAIN_TOWER).size());
    ASSERT_GT(hubSheets, 2);
    float lastPercent = -1;
    int previousLoaded = 0;
    bool oneAtATime = true;
    for (int i = 0; i < 2000 && currentId() != SCENE_MAIN_TOWER; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the loader's thread runs in real time
        frames(1);
        if (root->getTransitionState() == MainScene::kLoading) {
            EXPECT_EQ(root->getTotalCount(), hubSheets);
            EXPECT_TRUE(root->getCurtain()->getBar()->isVisible() || root->getLoadedCount() == hubSheets);
            lastPercent = root->getCurtain()->getBar()->getPercent();
            oneAtATime = oneAtATime && root->getLoadedCount() - previousLoaded <= 1;
            previousLoaded = root->getLoadedCount();
        }
    }
    EXPECT_TRUE(oneAtATime);
    EXPECT_EQ(currentId(), SCENE_MAIN_TOWER);
    EXPECT_EQ(root->getLoadedCount(), hubSheets);
    EXPECT_FLOAT_EQ(lastPercent, 100.f);
    EXPECT_EQ(root->getPreloadSheets().size(), static_cast<std::size_t>(hubSheets));
    EXPECT_EQ(registry->getSceneLoadedPlist(SCENE_MAIN_TOWER).size(), static_cast<std::size_t>(hubSheets));
    EXPECT_TRUE(registry->getPushedPreLoadPlist(SCENE_MAIN_TOWER).empty());
    EXPECT_TRUE(finishSceneSwitch());
    EXPECT_EQ(root->getCurtain(), nullptr);
}

// Nothing to preload: the bar never shows, no percentage is computed, and the screen comes 0.02 s
// after the release, 0.02 s after the curtain closed.
TEST_F(SceneTransitionTest, CurtainWithNothingToPreloadOpensAtOnce) {
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_LOGIN);
    manager->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN, SCENE_SERVER_LIST);
    ASSERT_NE(root->getCurtain()->getBar(), nullptr);
    int closedAt = -1, createdAt = -1;
    for (int i = 0; i < 200 && root->isSwitching(); ++i) {
        frames(1);
        if (closedAt < 0 && currentId() == -1)
            closedAt = i;
        if (createdAt < 0 && currentId() == SCENE_SERVER_LIST) {
            createdAt = i;
            EXPECT_EQ(root->getTotalCount(), 0);
            EXPECT_FALSE(root->getCurtain()->getUILayer()->isVisible());
            EXPECT_FALSE(root->getCurtain()->getBar()->isVisible());
        }
    }
    ASSERT_GE(closedAt, 0);
    EXPECT_LE(createdAt - closedAt, 4);
    EXPECT_FALSE(root->isSwitching());
}

TEST_F(SceneTransitionTest, ReleaseTakesTheLeavingScreensPicturesUnlessAStayingScreenSharesItsId) {
    struct Case {
        const char* what;
        int from, mode, transition, to;
        bool released;
    } cases[] = {
        {"replace with another id", SCENE_LOGIN, SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN, SCENE_SERVER_LIST, true},
        {"replace with the same id", SCENE_LOGIN, SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN, SCENE_LOGIN, false},
        {"fade replace", SCENE_LOGIN, SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_FADE, SCENE_SERVER_LIST, true},
        {"push keeps the screen below", SCENE_LOGIN, SCENE_CHANGE_PUSH, SCENE_TRANSITION_FADE, SCENE_ZHI_SHI_HUI_GU, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->changeScene(SCENE_CHANGE_REPLACE, c.from);
        registerPicture(c.from, "old/picture.png");
        // A sheet whose picture is cached only as ".png" goes by that key.
        registerPicture(c.from, "old/sheet.png");
        registry->addPlistFile(c.from, "old/sheet.plist");
        manager->changeSceneWithAction(c.mode, c.transition, c.to);
        ASSERT_TRUE(finishSceneSwitch());
        EXPECT_EQ(currentId(), c.to);
        EXPECT_EQ(cached("old/picture.png"), !c.released);
        EXPECT_EQ(cached("old/sheet.png"), !c.released);
        EXPECT_EQ(registry->getSceneLoadedImage(c.from).empty(), c.released);
        while (manager->getSceneStackSize() > 0) manager->changeScene(SCENE_CHANGE_POP, 0);
        registry->removeScene(c.from);
        engine::TextureCache::getInstance()->removeAllTextures();
    }
}

// A pop brings the screen below back and lets go of what the popped screen registered, with the
// fade and with the curtain; the screen popped back to keeps its own pictures.
TEST_F(SceneTransitionTest, PopReleasesWhatThePoppedScreenRegistered) {
    for (int transition : {SCENE_TRANSITION_FADE, SCENE_TRANSITION_CURTAIN}) {
        SCOPED_TRACE(transition);
        manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_BALANCE);
        registerPicture(SCENE_BALANCE, "result/below.png");
        manager->changeScene(SCENE_CHANGE_PUSH, SCENE_ZHI_SHI_HUI_GU);
        registerPicture(SCENE_ZHI_SHI_HUI_GU, "review/popped.png");
        manager->changeSceneWithAction(SCENE_CHANGE_POP, transition, 0);
        EXPECT_TRUE(cached("review/popped.png"));  // still on screen while the switch starts
        ASSERT_TRUE(finishSceneSwitch());
        EXPECT_EQ(currentId(), SCENE_BALANCE);
        EXPECT_FALSE(cached("review/popped.png"));
        EXPECT_TRUE(cached("result/below.png"));
        EXPECT_FALSE(manager->isDispatchHeld());
        registry->removeScene(SCENE_BALANCE);
        engine::TextureCache::getInstance()->removeAllTextures();
    }
}

// The fade runs its own states only (never the curtain's loading step, which has no curtain here),
// peaks at 200 with the switch under the white layer and ends with the layer gone, also to a screen
// that has a preload list.
TEST_F(SceneTransitionTest, FadeUpToThePeakSwitchesThereAndFadesDownWithoutTheCurtainsStep) {
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_LOGIN);
    manager->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_FADE, SCENE_MAIN_TOWER);
    ColorLayer* white = root->getWhiteLayer();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getZOrder(), MainScene::kWhiteLayerZOrder);
    EXPECT_EQ(root->getCurtain(), nullptr);
    std::vector<int> states;
    float peak = 0;
    int frame = 0, peakFrame = -1;
    for (; frame < 200 && root->isSwitching(); ++frame) {
        frames(1);
        if (states.empty() || states.back() != root->getTransitionState())
            states.push_back(root->getTransitionState());
        if (root->getWhiteLayer()) {
            peak = std::max(peak, root->getWhiteLayer()->getDisplayedOpacity());
            if (peakFrame < 0 && currentId() == SCENE_MAIN_TOWER)
                peakFrame = frame;
        }
    }
    EXPECT_EQ(states, (std::vector<int>{MainScene::kFadingUp, MainScene::kFadingDown, MainScene::kIdle}));
    EXPECT_EQ(peak, 200.f);
    // The whole part of each step is kept: about 4 a frame up (0.8 s), about 5 a frame down (0.5 s).
    EXPECT_NEAR(peakFrame, 48, 3);
    EXPECT_NEAR(frame - peakFrame, 30, 3);
    EXPECT_EQ(currentId(), SCENE_MAIN_TOWER);
    EXPECT_EQ(root->getWhiteLayer(), nullptr);
    EXPECT_EQ(root->getTotalCount(), 0);
}

TEST_F(SceneTransitionTest, ARunningTransitionRefusesADirectSecondOne) {
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_LOGIN);
    manager->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN, SCENE_SERVER_LIST);
    frames(3);
    EXPECT_FALSE(root->changeScene(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_FADE, SCENE_BALANCE));
    EXPECT_EQ(root->getWhiteLayer(), nullptr);
    EXPECT_EQ(root->getTargetSceneId(), SCENE_SERVER_LIST);
    // Through the scene manager it waits its turn and then runs.
    manager->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_FADE, SCENE_BALANCE);
    EXPECT_EQ(root->getWhiteLayer(), nullptr);
    ASSERT_TRUE(finishSceneSwitch());
    EXPECT_EQ(currentId(), SCENE_BALANCE);
}

// Someone empties load queue 1 under the preload: the switch does not wait for ever.
TEST_F(SceneTransitionTest, APreloadWhoseQueueIsEmptiedStillEndsTheSwitch) {
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_LOGIN);
    manager->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN, SCENE_MAIN_TOWER);
    for (int i = 0; i < 2000 && root->getLoadedCount() < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames(1);
    }
    ASSERT_GE(root->getLoadedCount(), 3);
    registry->clearBatchLoadImageDic();
    ASSERT_TRUE(finishSceneSwitch());
    EXPECT_EQ(currentId(), SCENE_MAIN_TOWER);
    EXPECT_LT(root->getLoadedCount(), static_cast<int>(MainScene::pushedPreloadSheets(SCENE_MAIN_TOWER).size()));
}

// Queue 2 starts one picture per frame without waiting for completions, and only while queue 1 is
// not about to start one; its flag drops on the first frame that finds it empty.
TEST_F(SceneTransitionTest, SecondQueueStartsOnePicturePerFrame) {
    auto* waiter = new Waiter();
    registry->pushLoadImage2("download/beijing.png", waiter, ENGINE_CALLFUNC_O(Waiter::done));
    registry->pushLoadImage2("download/jiazaiyemian-logo.png", waiter, ENGINE_CALLFUNC_O(Waiter::done));
    root->setSecondQueueActive(true);
    frames(1);
    EXPECT_EQ(registry->getBatchLoadImageKey2().size(), 1u);
    frames(1);
    EXPECT_TRUE(registry->getBatchLoadImageKey2().empty());
    EXPECT_TRUE(root->isSecondQueueActive());
    frames(1);
    EXPECT_FALSE(root->isSecondQueueActive());
    // The loader decodes on its own thread: give it real time.
    for (int i = 0; i < 400 && waiter->calls < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frames(1);
    }
    EXPECT_EQ(waiter->calls, 2);
    registry->removeRegisterLoadImage2(waiter);
    waiter->release();
}

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct FrameState {
    int scene = 0, switching = 0, state = 0, loaded = 0, total = 0, curtain = 0, white = 0;
};

std::vector<FrameState> frameStates(const std::string& log) {
    std::vector<FrameState> states;
    const std::regex line(
        "demo: frame (\\d+) scene (-?\\d+) switching (\\d) state (\\d) loaded (\\d+)/(\\d+) curtain (\\d) white (\\d)");
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) {
        const std::size_t frame = std::stoul((*it)[1]);
        if (states.size() <= frame)
            states.resize(frame + 1);
        FrameState& s = states[frame];
        s.scene = std::stoi((*it)[2]);
        s.switching = std::stoi((*it)[3]);
        s.state = std::stoi((*it)[4]);
        s.loaded = std::stoi((*it)[5]);
        s.total = std::stoi((*it)[6]);
        s.curtain = std::stoi((*it)[7]);
        s.white = std::stoi((*it)[8]);
    }
    return states;
}

// Mean of one colour channel over a column of the picture.
double columnMean(const engine::Image& shot, int x, int channel) {
    double sum = 0;
    for (int y = 0; y < shot.getHeight(); ++y)
        sum += shot.getData()[(static_cast<std::size_t>(y) * shot.getWidth() + x) * 4 + channel];
    return sum / shot.getHeight();
}

class TransitionDemo : public ::testing::TestWithParam<std::pair<int, int>> {};

}  // namespace

// The start-up road as players see it: the download screen, the curtain to the start screen with
// its small preload, the curtain to the hub with its pictures, a push and a pop with the fade.
TEST_P(TransitionDemo, HeadlessRunShowsCurtainTipBarAndFadeAndLogsThePreload) {
    const int width = GetParam().first, height = GetParam().second;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string dir = std::string(QG_BINARY_DIR) + "/tests/app/output/transition_" + size;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string log = dir + "/run.log", shots = dir + "/shots";
    const std::string command = std::string(QG_TRANSITION_DEMO) + " --assets " + QG_BINARY_DIR + " --writable " +
                                dir + "/writable --headless --size " + size +
                                " --frames 4800 --seed 3 --screenshot-every 3 " + shots + " --log " + log +
                                " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string logged = readAll(log);

    // The preload lines with their counts, in order.
    const std::vector<std::string> hub = MainScene::pushedPreloadSheets(SCENE_MAIN_TOWER);
    const int total = static_cast<int>(hub.size());
    ASSERT_GT(total, 4);
    const std::string firstPicture = hub[0].substr(0, hub[0].size() - 6) + ".png";  // ".plist" off
    std::vector<std::string> expected = {"change scene progress count:2", "push load img:gallery/gallery.png",
                                         "progressCount:2,maxCount:2",
                                         "change scene progress count:" + std::to_string(total),
                                         "push load img:" + firstPicture, "load start:" + firstPicture};
    for (int i = 1; i <= total; ++i)
        expected.push_back("progressCount:" + std::to_string(i) + ",maxCount:" + std::to_string(total));
    expected.push_back("demo: all switches done");
    std::size_t at = 0;
    for (const std::string& line : expected) {
        const std::size_t found = logged.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line;
        at = found;
    }

    const std::vector<FrameState> states = frameStates(logged);
    ASSERT_GE(states.size(), 440u);
    auto shotOf = [&](std::size_t frame) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%06zu.png", frame);
        engine::Image image;
        EXPECT_TRUE(image.initWithFile(shots + name)) << name;
        return image;
    };
    // Frames (multiples of 3) that show each state; states are logged at the start of a frame.
    auto firstShot = [&](auto predicate) -> long {
        for (std::size_t f = 3; f + 1 < states.size(); f += 3)
            if (predicate(states[f]) && predicate(states[f + 1]))
                return static_cast<long>(f);
        return -1;
    };
    const long download = firstShot([](const FrameState& s) { return s.scene == SCENE_DOWNLOAD && !s.switching; });
    const long hubLoading = firstShot([total](const FrameState& s) {
        return s.state == MainScene::kLoading && s.total == total && s.loaded > 1 && s.loaded < total - 1;
    });
    const long fadePeak = firstShot([](const FrameState& s) { return s.white && s.state == MainScene::kFadingDown; });
    const long bare = firstShot([](const FrameState& s) { return s.scene == SCENE_MODEL_SELECT && !s.switching; });
    ASSERT_GE(download, 0);
    ASSERT_GE(hubLoading, 0);
    ASSERT_GE(fadePeak, 0);
    ASSERT_GE(bare, 0);

    // Behind the curtain: the clouds cover the whole width, the middle included (light, not the
    // black of a bare screen); the bar's green fill shows on the left of the middle.
    const engine::Image curtain = shotOf(static_cast<std::size_t>(hubLoading));
    ASSERT_EQ(curtain.getWidth(), width);
    for (int x : {2, width / 4, width / 2, 3 * width / 4, width - 3})
        EXPECT_GT(columnMean(curtain, x, 0), 200) << "column " << x;
    // The bare start screen is black; the white layer at its peak over it is light grey.
    EXPECT_LT(columnMean(shotOf(static_cast<std::size_t>(bare)), width / 2, 0), 10);
    EXPECT_GT(columnMean(shotOf(static_cast<std::size_t>(fadePeak)), width / 2, 0), 120);
    // The download screen: sky blue at the top of the middle column.
    const engine::Image downloadShot = shotOf(static_cast<std::size_t>(download));
    const uint8_t* sky = &downloadShot.getData()[(static_cast<std::size_t>(10) * width + width / 2) * 4];
    EXPECT_GT(sky[2], sky[0] + 60);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TransitionDemo,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(1280, 720)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
