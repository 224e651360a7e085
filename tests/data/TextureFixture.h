/*
 * Gives each texture test a clean state on disk and in memory. SetUp prepares the data directory,
 * makes the calling thread the GL thread and empties the process-wide caches, and TearDown empties
 * them again before the base class cleans up. In between, a test writes images and sheets below
 * root and finds their textures by full path. Asynchronous loads need finishAsyncLoads, since the
 * other helpers never run the queue.
 */
#pragma once

#include <chrono>
#include <thread>

#include "DataDirFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/resourceManager/TextureLoadRules.h"

// A resource root with fresh texture and sprite-frame caches and an emptied registry.
class TextureTest : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        engine::GLThreadQueue::shared()->markGLThread();
        resetCaches();
    }
    void TearDown() override {
        resetCaches();
        engine::AutoreleasePool::getInstance()->clear();
        DataDirTest::TearDown();
    }
    static void resetCaches() {
        ResourceManager* registry = ResourceManager::shareResourceManager();
        // The registry is shared and not destroyed, so a test that uses a scene not listed here
        // must add its number, or the entries stay for later tests.
        for (int scene : {-1, 3, 5, 7, 9, 28}) registry->removeScene(scene);
        registry->clearBatchLoadImageDic();
        registry->clearBatchLoadImageDic2();
        engine::GLThreadQueue::shared()->clear();
        // Frames go before the textures they refer to.
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
    }

    // A small PNG at root/relative.
    void png(const std::string& relative, int w = 4, int h = 4) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 0xC0);
        // A failed ASSERT leaves only this helper; the test itself goes on.
        ASSERT_TRUE(engine::Image(w, h, rgba).savePNG((root / relative).string()));
    }
    // A sheet with two 2x2 frames; textureFile "" leaves the metadata without a texture name.
    void sheet(const std::string& relative, const std::string& textureFile, const std::string& framePrefix) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::string meta =
            textureFile.empty() ? "" : "<key>textureFileName</key><string>" + textureFile + "</string>";
        // The two frames, at 0,0 and 2,2, fit the default 4x4 image. Prefix "hero_" gives
        // "hero_1.png" and "hero_2.png".
        writeText(
            relative,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
            "<key>" +
                framePrefix +
                "1.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict>"
                "<key>" +
                framePrefix +
                "2.png</key><dict><key>frame</key><string>{{2,2},{2,2}}</string></dict>"
                "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>" +
                meta + "</dict></dict></plist>\n");
    }
    std::string full(const std::string& relative) const {
        return engine::FileUtils::getInstance()->fullPathForFilename(relative);
    }
    // Runs the GL-thread queue until every asynchronous load has completed.
    static void finishAsyncLoads() {
        // The limit keeps a lost load from hanging the run. Reaching it reports nothing, so the
        // test must check its results.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine::TextureCache::getInstance()->pendingAsyncCount() > 0 &&
               std::chrono::steady_clock::now() < deadline) {
            engine::GLThreadQueue::shared()->drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Runs what was queued after the last pass of the loop.
        engine::GLThreadQueue::shared()->drain();
    }
};
