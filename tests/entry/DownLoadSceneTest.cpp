// The download and update screen against the stand-in server's version answer and a package
// server: what each answer leads to, the package landing where start-up searches, and a failed
// package keeping the player on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScreenFixture.h"
#include "app/FileManager.h"
#include "app/SceneManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "gameComponet/ui/layer/ProgressLayer.h"
#include "gameComponet/ui/parse/componet/KPLoadingBar.h"
#include "scenes/DownLoadScene.h"

namespace fs = std::filesystem;
using scenetest::ScreenFixture;

namespace {

class DownLoadSceneTest : public ScreenFixture {
protected:
    // Call it once per SetUp: a second call would overwrite kept and lose the reference to the
    // first scene.
    DownLoadScene* open() {
        auto* scene = dynamic_cast<DownLoadScene*>(show(SCENE_DOWNLOAD));
        if (scene)
            scene->retain();  // looked at after the switch away
        // Also set when the cast fails, so that TearDown then has nothing to release.
        kept = scene;
        return scene;
    }
    // Drops the extra reference first, so that the scene is not held across the base fixture's own
    // teardown.
    void TearDown() override {
        if (kept)
            kept->release();
        ScreenFixture::TearDown();
    }
    DownLoadScene* kept = nullptr;
};

}  // namespace

// In the first case both a new game and a new question bank are offered, and the game wins: its
// address goes to the Java side, nothing is queued and the player stays on the screen. With
// neither offered, the menu follows without a message.
TEST_F(DownLoadSceneTest, TheVersionAnswerDecidesBetweenUpdateMenuAndDownload) {
    struct Case {
        const char* gameUrl;
        const char* questionUrl;
        bool toMenu;
        bool handedToJava;
        std::vector<std::string> tips;
    };
    const Case cases[] = {
        {"http://127.0.0.1:1/new.apk", "http://127.0.0.1:1/bank.zip", false, true, {"发现新版本,正在更新应用"}},
        {"", "", true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("game=") + c.gameUrl + " question=" + c.questionUrl);
        // Each case gets a fresh fixture. The first round undoes the SetUp that the framework ran,
        // and the framework's final TearDown matches the last SetUp made here.
        TearDown();
        SetUp();
        tips.clear();
        startStandIn({"--game-url", c.gameUrl, "--question-url", c.questionUrl});
        DownLoadScene* scene = open();
        ASSERT_NE(scene, nullptr);
        EXPECT_FALSE(scene->getProgressLayer()->getBar()->isVisible());
        // With an empty address this is the bare prefix, so the second case also proves that no
        // empty update is handed over.
        const std::string update = std::string("game_event|2|") + c.gameUrl;
        // Stops at either outcome. The result is ignored because a wait that runs out shows up in
        // the expectations below.
        runUntil([&] {
            return currentId() == SCENE_MODEL_SELECT ||
                   std::find(javaEvents.begin(), javaEvents.end(), update) != javaEvents.end();
        });
        // Give a wrong move the time to show.
        for (int i = 0; i < 30; ++i) runUntil([] { return false; }, 1);
        EXPECT_EQ(currentId(), c.toMenu ? SCENE_MODEL_SELECT : SCENE_DOWNLOAD);
        EXPECT_EQ(std::find(javaEvents.begin(), javaEvents.end(), update) != javaEvents.end(), c.handedToJava);
        EXPECT_EQ(scene->getQueueSize(), 0u);
        EXPECT_FALSE(scene->getProgressLayer()->getBar()->isVisible());
        EXPECT_EQ(tips, c.tips);
    }
}

TEST_F(DownLoadSceneTest, AFailedVersionRequestGoesOnToTheMenu) {
    ASSERT_NE(open(), nullptr);  // nothing listens at the HTTP base
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Confirms that the pictures were loaded at all; otherwise their absence later on would prove
    // nothing.
    EXPECT_NE(textures->textureForKey("download/beijing.png"), nullptr);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSheetLoaded("progress.plist"));
    EXPECT_TRUE(runUntil([&] { return currentId() == SCENE_MODEL_SELECT; }));
    // The screen's pictures go with it: the start menu never shows them again.
    EXPECT_TRUE(runUntil([&] {
        // Polled over further frames, since the pictures need not be gone at the moment the menu
        // becomes current.
        return textures->textureForKey("download/beijing.png") == nullptr &&
               !engine::SpriteFrameCache::getInstance()->isSheetLoaded("progress.plist");
    }));
    EXPECT_EQ(textures->textureForKey("download/jiazaiyemian-logo.png"), nullptr);
}

TEST_F(DownLoadSceneTest, APackageLandsInTheDownloadedRootAndLeadsTheSearchBeforeTheMenu) {
    PeerProcess packages("package_server.py");
    ASSERT_TRUE(packages.ok());
    packages.cue(R"(zip bank.zip [["data/",""],["data/marker.txt","new bank"],["ui/",""],["ui/other/",""],)"
                R"(["ui/other/note.txt","x"]])");
    // The archive must exist before the game can ask for it. An empty string means that the
    // confirmation did not come within ten seconds.
    ASSERT_FALSE(packages.waitFor("MADE bank.zip ", 10.0).empty());
    // The slow mode stretches the transfer, so the downloading state and the visible bar can be
    // observed before the menu replaces them.
    startStandIn({"--question-url", "http://127.0.0.1:" + std::to_string(packages.port()) + "/bank.zip?mode=slow"});

    DownLoadScene* scene = open();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(runUntil([&] { return scene->getState() == DownLoadScene::STATE_DOWNLOADING; }));
    EXPECT_TRUE(scene->getProgressLayer()->getBar()->isVisible());
    ASSERT_TRUE(runUntil([&] { return currentId() == SCENE_MODEL_SELECT; }, 2000));

    // Where start-up looks for a downloaded pack, with its sub-folders as packaged.
    EXPECT_TRUE(fs::exists(writable + "/hd/data/marker.txt"));
    EXPECT_TRUE(fs::exists(writable + "/hd/ui/other/note.txt"));
    EXPECT_EQ(FileManager::readFile("data/marker.txt"), "new bank");
    EXPECT_EQ(FileManager::readFile("note.txt"), "x");  // through the root's own sub-folders
    // At the front of the search, files from the package take precedence over files of the same
    // name in later roots.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths().front(), writable + "/hd/");
    // Readable after the switch to the menu only because open() retained the scene.
    EXPECT_FLOAT_EQ(scene->getProgressLayer()->getBar()->getPercent(), 100.f);
    EXPECT_EQ(scene->getQueueSize(), 0u);
    EXPECT_TRUE(tips.empty());
}

TEST_F(DownLoadSceneTest, AFailedPackageTellsThePlayerAndStays) {
    PeerProcess packages("package_server.py");
    ASSERT_TRUE(packages.ok());
    // No archive of this name was ever made, so the version answer is good but the download behind
    // it fails.
    startStandIn({"--question-url", "http://127.0.0.1:" + std::to_string(packages.port()) + "/missing.zip"});
    // Compared at the end: a failed package must not leave its folder among the search paths.
    const std::vector<std::string> pathsBefore = engine::FileUtils::getInstance()->getSearchPaths();

    DownLoadScene* scene = open();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(runUntil([&] { return !tips.empty(); }, 2000));
    // The condition is never true, so each call runs to its limit of 1; the thirty rounds give a
    // wrong move to the menu or a repeated message time to appear.
    for (int i = 0; i < 30; ++i) runUntil([] { return false; }, 1);
    EXPECT_EQ(tips, std::vector<std::string>{"更新资源失败,请重新打开"});
    EXPECT_EQ(currentId(), SCENE_DOWNLOAD);
    EXPECT_EQ(scene->getState(), DownLoadScene::STATE_DOWNLOADING);
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), pathsBefore);
}
