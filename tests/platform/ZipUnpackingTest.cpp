#include <gtest/gtest.h>
#include <zip.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FileTree.h"
#include "engine/platform/StagingFolder.h"
#include "engine/platform/ZipArchive.h"
#include "engine/platform/ZipUnpacker.h"

namespace fs = std::filesystem;
using engine::ZipUnpacker;
using Failure = engine::ZipUnpacker::Failure;
using testfiles::slurp;
using testfiles::spit;
using testfiles::treeOf;

namespace {

std::string noise(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

class ZipFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "zip_XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
        out = dir / "out";
        fs::create_directories(out);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    std::string zip(const std::string& name,
                    const std::vector<std::pair<std::string, std::string>>& entries) {
        const std::string path = (dir / name).string();
        zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
        EXPECT_NE(zf, nullptr);
        for (const auto& e : entries) {
            zip_fileinfo info = {};
            EXPECT_EQ(zipOpenNewFileInZip(zf, e.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                          Z_DEFLATED, Z_DEFAULT_COMPRESSION),
                      ZIP_OK);
            if (!e.second.empty())
                zipWriteInFileInZip(zf, e.second.data(), static_cast<unsigned>(e.second.size()));
            zipCloseFileInZip(zf);
        }
        zipClose(zf, nullptr);
        return path;
    }

    fs::path dir, out;
};

}  // namespace

TEST(ZipUnpackerNames, EntriesThatCouldLeaveTheFolderOrNameAKeptFileAreRefused) {
    ZipUnpacker::Options options;
    options.reservedNames = {"user_data.json", ".package.zip"};
    const struct {
        std::string name;
        Failure failure;
        const char* relative;
    } cases[] = {
        {"hd/data/a.res", Failure::None, "hd/data/a.res"},
        {"hd/./data//a.res", Failure::None, "hd/data/a.res"},
        {"hd/", Failure::None, "hd"},
        {"..hd/a..", Failure::None, "..hd/a.."},
        {"hd/user_data.json", Failure::None, "hd/user_data.json"},
        {"user_data.json.old", Failure::None, "user_data.json.old"},
        {std::string(512, 'a'), Failure::None, ""},
        {"", Failure::UnsafeName, ""},
        {"../a", Failure::UnsafeName, ""},
        {"hd/../../a", Failure::UnsafeName, ""},
        {"hd/..", Failure::UnsafeName, ""},
        {"/etc/a", Failure::UnsafeName, ""},
        {std::string("hd/a\0/../../b", 13), Failure::UnsafeName, ""},
        {std::string(513, 'a'), Failure::UnsafeName, ""},
        {"user_data.json", Failure::ReservedName, ""},
        {"./user_data.json", Failure::ReservedName, ""},
        {"user_data.json/", Failure::ReservedName, ""},
        {".package.zip/a", Failure::ReservedName, ""},
    };
    for (const auto& c : cases) {
        std::string relative;
        EXPECT_EQ(ZipUnpacker::checkName(c.name, options, relative), c.failure) << c.name;
        if (c.failure == Failure::None && c.relative[0]) {
            EXPECT_EQ(relative, c.relative) << c.name;
        }
    }
}

TEST_F(ZipFixture, FoldersAndFilesUnpackInArchiveOrder) {
    const std::string big = noise(20000);  // more than one block
    const std::string archive =
        zip("good.zip",
            {{"hd/", ""}, {"hd/data/", ""}, {"hd/data/a.bin", big}, {"hd/empty.txt", ""}, {"top.txt", "t"}});
    const ZipUnpacker::Result result = ZipUnpacker::unpack(archive, out.string(), {});
    ASSERT_TRUE(result.ok()) << engine::toString(result.failure) << " " << result.entry;
    EXPECT_EQ(result.folders, 2u);
    EXPECT_EQ(result.files, 3u);
    EXPECT_EQ(result.bytes, big.size() + 1);
    EXPECT_EQ(
        treeOf(out),
        (std::map<std::string, std::string>{
            {"hd", "/"}, {"hd/data", "/"}, {"hd/data/a.bin", big}, {"hd/empty.txt", ""}, {"top.txt", "t"}}));

    // A file whose folder no earlier entry made.
    fs::remove_all(out);
    fs::create_directories(out);
    const ZipUnpacker::Result orphan =
        ZipUnpacker::unpack(zip("orphan.zip", {{"hd/", ""}, {"hd/data/a.bin", "x"}}), out.string(), {});
    EXPECT_EQ(orphan.failure, Failure::CannotCreate);
    EXPECT_EQ(orphan.entry, "hd/data/a.bin");
}

TEST_F(ZipFixture, LimitsStopAnArchiveThatExpands) {
    const std::string zeros(3 << 20, '\0');  // a few kilobytes packed
    ZipUnpacker::Options options;
    options.maxTotalBytes = 1 << 20;
    EXPECT_EQ(ZipUnpacker::unpack(zip("bomb.zip", {{"a.bin", zeros}}), out.string(), options).failure,
              Failure::TooLarge);
    // Entries small one by one, too large together.
    const std::string third(400 << 10, 'x');
    const ZipUnpacker::Result many = ZipUnpacker::unpack(
        zip("sum.zip", {{"a", third}, {"b", third}, {"c", third}}), out.string(), options);
    EXPECT_EQ(many.failure, Failure::TooLarge);
    EXPECT_EQ(many.entry, "c");

    fs::remove_all(out);
    fs::create_directories(out);
    options = {};
    options.maxEntries = 3;
    EXPECT_EQ(ZipUnpacker::unpack(zip("count.zip", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}),
                                  out.string(), options)
                  .failure,
              Failure::TooLarge);
    EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(ZipFixture, DamagedOrForeignBytesAreRefused) {
    const std::string archive = zip("good.zip", {{"a.bin", noise(5000)}});
    std::string bytes = slurp(archive);

    std::string flipped = bytes;
    flipped[30 + 5 + 100] ^= 0x55;  // inside the packed data, past the local header and name
    spit(dir / "flipped.zip", flipped);
    EXPECT_EQ(ZipUnpacker::unpack((dir / "flipped.zip").string(), out.string(), {}).failure,
              Failure::Damaged);

    spit(dir / "cut.zip", bytes.substr(0, bytes.size() / 2));
    spit(dir / "page.zip", "<html>404</html>");
    for (const char* name : {"cut.zip", "page.zip", "missing.zip"})
        EXPECT_EQ(ZipUnpacker::unpack((dir / name).string(), out.string(), {}).failure, Failure::CannotOpen)
            << name;

    std::atomic<bool> cancel{true};
    ZipUnpacker::Options options;
    options.cancel = &cancel;
    EXPECT_EQ(ZipUnpacker::unpack(archive, out.string(), options).failure, Failure::Cancelled);
}

TEST_F(ZipFixture, ArchiveReadsGiveFullNamesAndWholeEntries) {
    const std::string longName = std::string(600, 'n') + "/t.res";
    auto archive = engine::ZipArchive::open(zip("names.zip", {{longName, "abc"}, {"d/", ""}}));
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->entryCount(), 2u);
    ASSERT_TRUE(archive->first());
    engine::ZipEntry entry;
    ASSERT_TRUE(archive->current(entry));
    EXPECT_EQ(entry.name, longName);
    EXPECT_FALSE(entry.isFolder());
    std::vector<unsigned char> data;
    EXPECT_FALSE(archive->readCurrent(data, 2));  // larger than asked for
    ASSERT_TRUE(archive->readCurrent(data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "abc");
    ASSERT_TRUE(archive->next());
    ASSERT_TRUE(archive->current(entry));
    EXPECT_TRUE(entry.isFolder());
    EXPECT_FALSE(archive->next());
    EXPECT_FALSE(archive->damaged());
}

TEST_F(ZipFixture, StagedContentMovesIntoPlaceWholeOrNotAtAll) {
    const fs::path dest = dir / "dest";
    spit(dest / "hd/data/q.res", "old q");
    spit(dest / "hd/data/keep.res", "kept");
    spit(dest / "user_data.json", "saved");
    engine::StagingFolder staging(dest.string(), ".staging");
    spit(staging.path() + "leftover.txt", "from a failed attempt");
    ASSERT_TRUE(staging.reset());
    EXPECT_TRUE(fs::is_empty(staging.path()));

    spit(staging.path() + "hd/data/q.res", "new q");
    spit(staging.path() + "hd/ui/new.json", "{}");
    ASSERT_TRUE(staging.commit());
    EXPECT_FALSE(fs::exists(staging.path()));
    EXPECT_EQ(treeOf(dest), (std::map<std::string, std::string>{{"hd", "/"},
                                                                {"hd/data", "/"},
                                                                {"hd/data/q.res", "new q"},
                                                                {"hd/data/keep.res", "kept"},
                                                                {"hd/ui", "/"},
                                                                {"hd/ui/new.json", "{}"},
                                                                {"user_data.json", "saved"}}));

    // A staged file where the destination has a folder, or a staged folder over a file: nothing
    // moves, not even what would fit.
    const auto before = treeOf(dest);
    for (const char* clash : {"hd", "user_data.json/x"}) {
        SCOPED_TRACE(clash);
        ASSERT_TRUE(staging.reset());
        spit(staging.path() + "a-fine-file.txt", "fine");
        spit(staging.path() + clash, "clash");
        EXPECT_FALSE(staging.commit());
        staging.discard();
        EXPECT_EQ(treeOf(dest), before);
    }
}
