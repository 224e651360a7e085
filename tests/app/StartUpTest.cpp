/*
 * Checks two start-up decisions: the design resolution derived from the screen's frame size, and
 * the list of folders searched for resources. The first test feeds frame sizes to the shared view
 * and reads back the scale factor and design size. The search path tests build packaged and
 * downloaded folder trees in a scratch folder, write version tables into them, let SystemInfo
 * choose again and compare the resulting paths. Both parts work on singletons, so each puts back
 * the state it changed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/DeviceInfo.h"
#include "app/GameApp.h"
#include "app/GameInfo.h"
#include "app/SystemInfo.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace {

namespace fs = std::filesystem;

TEST(DesignResolution, CoversTheScreenWithTheScaledDesignFrame) {
    struct Case {
        float frameW, frameH, factor, designW, designH;
    };
    engine::GLView* view = engine::GLView::getInstance();
    engine::Director::getInstance()->setOpenGLView(view);
    // The expected factor is the frame's aspect ratio against the 1.5 of 960x640, larger over
    // smaller, so it is at least 1. For 1280x720 that is 1.7778 / 1.5 = 1.18519, and the design
    // size is 960 and 640 times it: 1137.78 x 758.52. For 2048x1536 the ratio is below 1.5, so it
    // is 1.5 / 1.3333 = 1.125.
    for (Case c : {Case{960, 640, 1.f, 960.f, 640.f}, Case{1280, 720, 1.18519f, 1137.78f, 758.52f},
                   Case{800, 480, 1.11111f, 1066.67f, 711.11f}, Case{2048, 1536, 1.125f, 1080.f, 720.f},
                   Case{640, 960, 2.25f, 2160.f, 1440.f}}) {
        SCOPED_TRACE(std::to_string(c.frameW) + "x" + std::to_string(c.frameH));
        view->setFrameSize(c.frameW, c.frameH);
        // Must follow setFrameSize, since the factor is worked out from the frame size set at that
        // moment.
        DeviceInfo::shareDeviceInfo()->initDevice();
        EXPECT_NEAR(GameInfo::shareGameInfo()->scaleFactor, c.factor, 1e-4);
        EXPECT_NEAR(view->getDesignResolutionSize().width, c.designW, 0.01);
        EXPECT_NEAR(view->getDesignResolutionSize().height, c.designH, 0.01);
        EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::NO_BORDER);
    }
    // Goes back to the frame whose factor is exactly 1, which allows exact comparison here and
    // leaves the shared view in a plain state for later tests.
    view->setFrameSize(960, 640);
    DeviceInfo::shareDeviceInfo()->initDevice();
    EXPECT_EQ(view->getDesignResolutionSize().width, 960.f);
    EXPECT_EQ(GameInfo::shareGameInfo()->scaleFactor, 1.f);
    EXPECT_EQ(GameApp::startUpEventValue(), "960,640,1");
}

// A version table file as the packer writes it: big-endian u16 record count, then one record of
// three texts (u16 length + UTF-8 bytes).
void writeVersionTable(const fs::path& file, const std::string& gameVersion) {
    fs::create_directories(file.parent_path());
    std::string bytes;
    auto u16 = [&](size_t v) {
        bytes += static_cast<char>((v >> 8) & 0xff);
        bytes += static_cast<char>(v & 0xff);
    };
    auto text = [&](const std::string& t) {
        u16(t.size());
        bytes += t;
    };
    // For version "1.9" the file is 00 01, then 00 01 "1", 00 03 "1.9" and 00 03 "1.0"; the
    // version is the second text of the record.
    u16(1);
    text("1");
    text(gameVersion);
    text("1.0");
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs each case on its own folder tree and restores the shared FileUtils afterwards, so the paths
// of other tests are not disturbed.
class SearchPathChoice : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test and process: ctest may run the cases in parallel.
        base = fs::path(QG_BINARY_DIR) / "test-scratch" /
               ("app-search-paths-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        // A folder left by an earlier run with the same process id would bring old tables into the
        // test.
        fs::remove_all(base);
        fs::create_directories(base / "assets");
        fs::create_directories(base / "writable");
        files = engine::FileUtils::getInstance();
        // The three settings are saved before the first setter runs, or TearDown would restore the
        // scratch paths.
        savedRoot = files->getResourceRootPath();
        savedWritable = files->getWritablePath();
        savedPaths = files->getSearchPaths();
        files->setResourceRootPath((base / "assets").string());
        files->setWritablePath((base / "writable").string());
        files->setSearchPaths({});
    }
    void TearDown() override {
        files->setSearchPaths(savedPaths);
        files->setResourceRootPath(savedRoot);
        files->setWritablePath(savedWritable);
        fs::remove_all(base);
    }
    // The search paths chosen, with the writable folder shown as "W" and the packaged root as "hd".
    std::vector<std::string> choose() {
        SystemInfo* info = SystemInfo::shareSystemInfo();  // its first use chooses once already
        // Emptied after the singleton exists, so that paths from its first choice do not mix with
        // those init() adds now.
        files->setSearchPaths({});
        info->init();
        std::string writable = FileManager_cachePath();
        std::vector<std::string> shown;
        for (std::string p : files->getSearchPaths()) {
            if (p.rfind(writable, 0) == 0)
                p = "W" + p.substr(writable.size());
            shown.push_back(p);
        }
        return shown;
    }
    // The chosen paths end in a slash while searchPathsForRoot gives them without one, so it is
    // added here to make the lists comparable.
    static std::vector<std::string> rootPaths(const std::string& root) {
        std::vector<std::string> out;
        for (const std::string& p : SystemInfo::searchPathsForRoot(root)) out.push_back(p + "/");
        return out;
    }
    // The downloaded folders come before the packaged ones, so a downloaded file is found first.
    static std::vector<std::string> both() {
        std::vector<std::string> out = rootPaths("W/hd");
        for (const std::string& p : rootPaths("hd")) out.push_back(p);
        return out;
    }
    // Drops the trailing slash so that choose() keeps it in the remainder: "<writable>/hd/"
    // becomes "W/hd/", not "Whd/".
    std::string FileManager_cachePath() const {
        std::string w = files->getWritablePath();
        if (!w.empty() && w.back() == '/')
            w.pop_back();
        return w;
    }

    fs::path base;
    engine::FileUtils* files = nullptr;
    std::string savedRoot, savedWritable;
    std::vector<std::string> savedPaths;
};

TEST_F(SearchPathChoice, SubFoldersOfARootInSearchOrder) {
    EXPECT_EQ(SystemInfo::searchPathsForRoot("hd"),
              (std::vector<std::string>{"hd", "hd/ui", "hd/scene", "hd/scene2/mainTower", "hd/ui/other",
                                        "hd/scene2/bigtollgate", "hd/effect"}));
}

TEST_F(SearchPathChoice, VersionsComparedAsByteStrings) {
    struct Case {
        const char* what;
        const char* packaged;    // null: no packaged table
        const char* downloaded;  // null: no downloaded table
        bool packagedOnly;
    };
    // Only a strictly greater packaged version shuts out the downloaded folders, and only if both
    // tables exist. "1.9" beats "1.10" because the third bytes differ and '9' is greater than '1'.
    for (Case c : {Case{"packaged newer", "2.0", "1.9", true}, Case{"equal versions", "1.9", "1.9", false},
                   Case{"downloaded newer", "1.9", "2.0", false},
                   Case{"1.9 is greater than 1.10 as bytes", "1.9", "1.10", true},
                   Case{"a prefix is smaller", "1.1", "1.1.1", false},
                   Case{"first run, nothing downloaded", "1.9", nullptr, false},
                   Case{"no packaged table", nullptr, "1.9", false}}) {
        SCOPED_TRACE(c.what);
        // Both trees are removed each round, or a null case would still find the table of the case
        // before.
        fs::remove_all(base / "assets" / "hd");
        fs::remove_all(base / "writable" / "hd");
        if (c.packaged)
            writeVersionTable(base / "assets/hd/data/VersionTemplate.res", c.packaged);
        if (c.downloaded)
            writeVersionTable(base / "writable/hd/data/VersionTemplate.res", c.downloaded);
        EXPECT_EQ(choose(), c.packagedOnly ? rootPaths("hd") : both());
    }
}

TEST_F(SearchPathChoice, AnUnreadableDownloadedTableCountsAsMissing) {
    writeVersionTable(base / "assets/hd/data/VersionTemplate.res", "9.9");
    // The path exists but cannot be read as a table. With 9.9 packaged, the result must match that
    // of a first run: both roots.
    fs::create_directories(base / "writable/hd/data/VersionTemplate.res");  // a folder, not a file
    EXPECT_EQ(choose(), both());
}

}  // namespace
