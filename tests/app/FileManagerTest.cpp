/*
 * Checks file reading, zip reading and the cache path against real files in a temporary folder.
 * The fixture creates the folder and makes it the search path, so tests write and read by bare
 * file name. Search paths and the writable folder are settings of a shared FileUtils object, which
 * is why they are saved first and put back afterwards. Files that are missing or unusable are
 * expected to give empty text, an empty list or null.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ByteBuffer.h"
#include "app/FileManager.h"
#include "engine/platform/FileUtils.h"

namespace {

class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "fm_XXXXXX";
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // storage.
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir_ = pattern;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        savedPaths_ = files->getSearchPaths();
        savedWritable_ = files->getWritablePath();
        files->setSearchPaths({dir_});
    }
    void TearDown() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths(savedPaths_);
        files->setWritablePath(savedWritable_);
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }
    void write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps line ends and zero bytes as given. The temporary stream closes at the
        // end of the statement, so the bytes are in the file before a test reads it.
        std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
    }
    void writeZip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
        zipFile zf = zipOpen((dir_ + "/" + name).c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(zf, nullptr);
        for (const auto& e : entries) {
            ASSERT_EQ(zipOpenNewFileInZip(zf, e.first.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                          Z_DEFLATED, Z_DEFAULT_COMPRESSION),
                      ZIP_OK);
            zipWriteInFileInZip(zf, e.second.data(), static_cast<unsigned>(e.second.size()));
            zipCloseFileInZip(zf);
        }
        // Closing writes the archive's directory, and the file cannot be read as a zip before
        // that. With no entries it yields an empty archive.
        zipClose(zf, nullptr);
    }

    std::string dir_;
    std::vector<std::string> savedPaths_;
    std::string savedWritable_;
};

}  // namespace

TEST_F(FileManagerTest, ReadsWholeFilesThroughTheSearchPaths) {
    // The explicit length of 12 keeps the text from ending at the zero byte.
    const std::string bytes("ab\0cd\r\nef\rgh", 12);
    write("data.txt", bytes);
    EXPECT_EQ(FileManager::readFile("data.txt"), bytes);
    EXPECT_EQ(FileManager::readJsonFile("data.txt"), bytes);  // zero bytes inside are kept
    EXPECT_TRUE(FileManager::isFileExit("data.txt"));
    // Lines are split at the carriage return alone, so the line feed of a CR LF pair becomes the
    // first character of the next line.
    EXPECT_EQ(FileManager::readFileByLine("data.txt"),
              (std::vector<std::string>{std::string("ab\0cd", 5), "\nef", "gh"}));

    // A zero as the very first byte makes the JSON reader answer empty text, although a zero
    // further in was kept above.
    write("zero.json", std::string("\0{}", 3));
    write("empty.json", "");
    for (const char* name : {"missing.json", "zero.json", "empty.json"}) {
        EXPECT_EQ(FileManager::readJsonFile(name), "") << name;
    }
    EXPECT_EQ(FileManager::readFile("missing.txt"), "");
    EXPECT_FALSE(FileManager::isFileExit("missing.txt"));
    EXPECT_TRUE(FileManager::readFileByLine("missing.txt").empty());
}

TEST_F(FileManagerTest, CachePathIsTheWritableFolderWithoutSlash) {
    engine::FileUtils::getInstance()->setWritablePath(dir_ + "/w/");
    EXPECT_EQ(FileManager::getCachePath(), dir_ + "/w");
    EXPECT_EQ(FileManager::sharedFileManager(), FileManager::sharedFileManager());
}

TEST_F(FileManagerTest, ReadsTheFirstEntryOfAZip) {
    std::string big;
    // 31 is odd, so the low bytes run through all 256 values, zero included; a reader that treated
    // the entry as text would cut it short.
    for (int i = 0; i < 5000; ++i) big.push_back(static_cast<char>(i * 31));
    writeZip("pack.zip", {{"first.bin", big}, {"second.txt", "other"}});
    // The returned buffer belongs to the caller, hence the unique_ptr.
    std::unique_ptr<ByteBuffer> entry(FileManager::readZipFile("pack.zip"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->bigEndian);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(entry->buffer), entry->length), big);

    write("notazip.zip", "PK but not really");
    EXPECT_EQ(FileManager::readZipFile("notazip.zip"), nullptr);
    EXPECT_EQ(FileManager::readZipFile("missing.zip"), nullptr);
    // A well-formed archive without entries has no first one to return, so the result is null just
    // as for a damaged file.
    writeZip("empty.zip", {});
    EXPECT_EQ(FileManager::readZipFile("empty.zip"), nullptr);
}
