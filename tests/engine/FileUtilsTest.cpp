/*
 * Checks file lookup, reading and writing against real files in a temporary folder. SetUp saves
 * the settings of the shared FileUtils instance, then makes the new folder its resource root and
 * clears the search paths; TearDown restores the settings and deletes the folder. In between, the
 * tests write small files, change the search paths or resolution folders, and compare which path a
 * name resolves to or which bytes come back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/FileUtils.h"

using namespace engine;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "engine_files_XXXXXX";
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer that
        // ends in a zero byte.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        ASSERT_NE(mkdtemp(buffer.data()), nullptr);
        root = std::string(buffer.data()) + "/";
        files = FileUtils::getInstance();
        // The instance outlives each test, so its settings are read here before the lines below
        // replace them.
        savedRoot = files->getResourceRootPath();
        savedPaths = files->getSearchPaths();
        savedOrder = files->getSearchResolutionsOrder();
        savedWritable = files->getWritablePath();
        files->setResourceRootPath(root);
        files->setSearchPaths({});
        files->setSearchResolutionsOrder({""});
    }
    void TearDown() override {
        files->setResourceRootPath(savedRoot);
        files->setSearchPaths(savedPaths);
        files->setSearchResolutionsOrder(savedOrder);
        files->setWritablePath(savedWritable);
        std::string command = "rm -rf '" + root + "'";
        (void)std::system(command.c_str());
    }
    void put(const std::string& relative, const std::string& content) {
        // The write creates missing folders, so nested paths can be given directly. A failed
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(files->writeStringToFile(content, root + relative));
    }

    FileUtils* files = nullptr;
    std::string root, savedRoot, savedWritable;
    std::vector<std::string> savedPaths, savedOrder;
};

}  // namespace

TEST_F(FileUtilsTest, FirstSearchPathThatHasTheFileWins) {
    put("downloaded/hd/ui/button.png", "new");
    put("hd/ui/button.png", "old");
    put("hd/only-packaged.txt", "packaged");
    files->addSearchPath("hd");
    files->addSearchPath("hd/ui");
    // The newer copy lies under a folder that is not a search path yet, so the search reaches
    // hd/ui and finds the old one.
    EXPECT_EQ(files->getStringFromFile("button.png"), "old");
    // A download root put in front takes over for the files it has.
    files->addSearchPath(root + "downloaded/hd/ui", true);
    // The added path is stored with a closing slash, and the true argument put it before the
    // others.
    EXPECT_EQ(files->getSearchPaths().front(), root + "downloaded/hd/ui/");
    EXPECT_EQ(files->fullPathForFilename("button.png"), root + "downloaded/hd/ui/button.png");
    // The front folder lacks this file, so the search goes on to hd.
    EXPECT_EQ(files->getStringFromFile("only-packaged.txt"), "packaged");
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");
    // Paths are kept as given, relative ones read from the resource root.
    EXPECT_EQ(files->getSearchPaths()[1], "hd/");
    // The resource root itself is the last place tried.
    EXPECT_EQ(files->fullPathForFilename("hd/only-packaged.txt"), root + "hd/only-packaged.txt");
}

TEST_F(FileUtilsTest, ResolutionFoldersAreTriedInOrderInsideEachSearchPath) {
    put("res/hd/a.png", "hd");
    put("res/a.png", "plain");
    put("other/b.png", "b");
    files->setSearchPaths({"res", "other"});
    files->setSearchResolutionsOrder({"hd", ""});
    EXPECT_EQ(files->getStringFromFile("a.png"), "hd");
    // Neither res/hd nor res has b.png, so both resolution folders are tried there before the next
    // search path is.
    EXPECT_EQ(files->getStringFromFile("b.png"), "b");
    EXPECT_EQ(files->getPathForFilename("a.png", "", "res"), root + "res/a.png");
    // This call looks in the one search path it is given and does not move on to res, where the
    // file is.
    EXPECT_EQ(files->getPathForFilename("a.png", "", "other"), "");
    // A folder named like the file is not a file.
    put("res/dir.png/inner", "x");
    EXPECT_EQ(files->fullPathForFilename("dir.png"), "");
}

TEST_F(FileUtilsTest, AbsoluteNamesPassThroughAndRelativeFilesSitBesideTheirReference) {
    // An absolute name comes back unchanged without a check that the file exists.
    EXPECT_EQ(files->fullPathForFilename("/no/such/file.png"), "/no/such/file.png");
    EXPECT_EQ(files->fullPathFromRelativeFile("sheet.png", "/packs/ui/sheet.plist"), "/packs/ui/sheet.png");
    // The reference has no folder part, so there is nothing to put in front of the name.
    EXPECT_EQ(files->fullPathFromRelativeFile("sheet.png", "sheet.plist"), "sheet.png");
    EXPECT_EQ(files->fullPathFromRelativeFile("/abs.png", "/packs/ui/sheet.plist"), "/abs.png");
}

TEST_F(FileUtilsTest, WholeFileReadIsBinaryAndReportsFailure) {
    // The length is given because the text starts with a zero byte and would otherwise be read as
    // empty. The carriage return and line feed would show any newline conversion.
    std::string bytes("\x00\x01\xff\r\n\x00z", 7);
    put("bin.dat", bytes);
    bool ok = false;
    std::vector<unsigned char> data = files->getFileData(root + "bin.dat", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    put("empty.dat", "");
    data = files->getFileData("empty.dat", &ok);
    // The flag is what tells an empty file from one that could not be read.
    EXPECT_TRUE(ok);
    EXPECT_TRUE(data.empty());
    data = files->getFileData("nothing.dat", &ok);
    EXPECT_FALSE(ok);
    // Larger than one read of the buffer, and not a multiple of it: read whole, no more, no less.
    std::string large(200 * 1024 + 17, '\0');
    // The first term repeats every 256 bytes; the second shifts it after each 512, so neighbouring
    // blocks differ and a repeated or skipped one shows up.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + (i >> 9));
    put("large.dat", large);
    data = files->getFileData("large.dat", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(data.size(), large.size());
    // Compared as a bool so that a failure does not print some 200 KB of bytes.
    EXPECT_TRUE(std::string(data.begin(), data.end()) == large);
    EXPECT_TRUE(files->isFileExist("bin.dat"));
    EXPECT_TRUE(files->isFileExist(root + "bin.dat"));
    EXPECT_FALSE(files->isFileExist("nothing.dat"));
}

TEST_F(FileUtilsTest, WritesReplaceWholeFilesAndCreateFolders) {
    files->setWritablePath(root + "save");
    EXPECT_EQ(files->getWritablePath(), root + "save/");
    std::string target = files->getWritablePath() + "deep/er/state.xml";
    ASSERT_TRUE(files->writeStringToFile("first version, longer", target));
    // The second text is shorter, 6 characters against 21, so an overwrite without truncation
    // would leave "secondversion, longer".
    ASSERT_TRUE(files->writeStringToFile("second", target));
    EXPECT_EQ(files->getStringFromFile(target), "second");
    // A successful write leaves no temporary file next to the target.
    EXPECT_FALSE(files->isFileExist(target + ".tmp"));
    // A folder in the way: the write fails and says so.
    EXPECT_FALSE(files->writeStringToFile("x", files->getWritablePath() + "deep"));
    EXPECT_TRUE(files->isDirectoryExist(files->getWritablePath() + "deep"));
    EXPECT_TRUE(files->removeFile(target));
    EXPECT_FALSE(files->isFileExist(target));
}
