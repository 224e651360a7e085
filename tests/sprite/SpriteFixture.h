/*
 * Gives each sprite test a private folder of resources and engine state that earlier tests have
 * not touched. A test writes its texts, images and sheets through the helpers and then loads them
 * by relative path through the engine's own file search and caches. Those caches outlive a single
 * test, so they are emptied both before and after it.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "GameView.h"
#include "SheetPacker.h"
#include "app/DeviceInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "LogCapture.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/parse/MyArmature/KPArmatureDataManager.h"
#include "gameComponet/ui/parse/VisibleRect.h"

// A resource root of its own per test, searched alone, with empty texture and frame caches, no
// cached character descriptions and a 960x640 screen.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::path(QG_BINARY_DIR) / "tests-sprite-work" / info->test_suite_name() / info->name();
        // Files left by an earlier run would otherwise still be found, and a test for a missing
        // file could pass or fail by accident.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::FileUtils::getInstance()->setSearchPaths({root.string()});
        engine::GLThreadQueue::shared()->markGLThread();
        resetCaches();
        useScreen(960, 640);
    }
    void TearDown() override {
        engine::setLogFile("");
        // The pool lets go of its sprites and nodes before the caches their frames and textures
        // came from are destroyed.
        engine::AutoreleasePool::getInstance()->clear();
        resetCaches();
        useScreen(960, 640);
    }
    // Tests reuse names such as map/things.plist with different contents, so a cached entry could
    // answer for the wrong test. Only the scene numbers listed here are cleared: a test that loads
    // under another number has to add it.
    static void resetCaches() {
        ResourceManager* registry = ResourceManager::shareResourceManager();
        for (int scene : {0, 1, 5, 7, 27, 39}) registry->removeScene(scene);
        KPArmatureDataManager::shareKPArmatureDataManager()->purgeForTests();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
    }
    // The design frame of DeviceInfo for a screen of that many pixels.
    static void useScreen(float w, float h) { prepareView(static_cast<int>(w), static_cast<int>(h)); }

    // Missing folders are created and an existing file is replaced. Binary mode keeps zero bytes
    // and line ends as given, and the temporary stream closes at the end of the statement, so the
    // file is complete before it is loaded.
    void writeText(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    static engine::Image solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // The cast comes first so that the product is worked out in size_t and not in int.
        std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = r;
            px[i + 1] = g;
            px[i + 2] = b;
            px[i + 3] = a;
        }
        return engine::Image(w, h, std::move(px));
    }
    void png(const std::string& relative, int w, int h) {
        std::filesystem::create_directories((root / relative).parent_path());
        // A failed assertion here leaves only this helper. The test itself runs on without the
        // file.
        ASSERT_TRUE(solid(w, h, 200, 120, 40).savePNG((root / relative).string()));
    }
    struct Frame {
        std::string name;
        int w, h;
    };
    // A sheet (plist and png beside it) of opaque frames of the given sizes.
    void sheet(const std::string& plist, const std::vector<Frame>& frames) {
        std::vector<sheetpack::PackInput> in;
        // The grey bake test works out its expected 148 from this colour, so changing it changes
        // that number.
        for (const Frame& f : frames) in.push_back({f.name, solid(f.w, f.h, 90, 160, 220)});
        engine::Image picture;
        std::vector<sheetpack::PackedFrame> packed;
        std::string error;
        sheetpack::PackOptions options;
        // Frames keep exactly the size asked for, which the tests' rectangles are computed from.
        options.trim = false;
        ASSERT_TRUE(sheetpack::packSheet(in, options, picture, packed, error)) << error;
        std::filesystem::path p = root / plist;
        std::filesystem::create_directories(p.parent_path());
        std::filesystem::path texture = p;
        // map/things.plist gets its picture as map/things.png. The plist records only the file
        // name, so the two must stay in the same folder.
        texture.replace_extension(".png");
        ASSERT_TRUE(picture.savePNG(texture.string()));
        std::ofstream(p) << sheetpack::sheetPlist(
            packed, texture.filename().string(),
            engine::Size(static_cast<float>(picture.getWidth()), static_cast<float>(picture.getHeight())));
    }
    // Starts capturing the log; logged() answers what was written since.
    void captureLog() { ASSERT_TRUE(log.start(root / "log.txt")); }
    // Also ends the capture, so a later stretch of log needs a new captureLog().
    std::string logged() { return log.stop(); }

    std::filesystem::path root;
    LogCapture log;
};
