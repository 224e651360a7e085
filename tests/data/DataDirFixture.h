/*
 * Gives each test an isolated resource folder and an empty shared table store. The set-up wipes
 * and rebuilds the folder, points the file search at it alone and drops the shared state; the
 * tear-down restores the search paths and drops that state again. Tests write their files in
 * between, then call the loaders.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameInfo.h"
#include "data/DateTemplate.h"
#include "LogCapture.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

// A resource root of its own per test under the build folder, searched alone, with a fresh
// table store and the tables-loaded flag cleared.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root =
            std::filesystem::path(QG_BINARY_DIR) / "tests-data-work" / info->test_suite_name() / info->name();
        // The tear-down leaves the files on disk, so whatever an earlier run wrote has to go
        // first.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({root.string()});
        // Deleting the shared store makes the next shareDateTemplate() call build a new one, so no
        // pointer into it may be kept across this.
        delete DateTemplate::shareDateTemplate();
        GameInfo::shareGameInfo()->tablesLoaded = 0;
    }
    void TearDown() override {
        engine::setLogFile("");
        engine::FileUtils::getInstance()->setSearchPaths(savedPaths);
        delete DateTemplate::shareDateTemplate();
        GameInfo::shareGameInfo()->tablesLoaded = 0;
    }

    void write(const std::string& relative, const std::vector<unsigned char>& bytes) {
        // Creates missing parent folders, since opening the stream would not.
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream out(root / relative, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void writeText(const std::string& relative, const std::string& text) {
        write(relative, std::vector<unsigned char>(text.begin(), text.end()));
    }
    // Starts capturing the log; logged() answers what was written since.
    void captureLog() { ASSERT_TRUE(log.start(root / "log.txt")); }
    std::string logged() { return log.stop(); }

    std::filesystem::path root;
    LogCapture log;
    std::vector<std::string> savedPaths;
};
