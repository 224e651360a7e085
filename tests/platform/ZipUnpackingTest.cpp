/*
 * Tests unpacking of zip archives and the staged install that follows it. The fixture gives each
 * test a temporary folder, builds archives with minizip, and unpacks them into out; sharedArchive
 * writes by hand the layouts minizip would not produce. Results are checked through the failure
 * kind, the entry it stopped at, the counts, and treeOf, which turns a folder into a comparable
 * map. The staging tests fill a StagingFolder, commit it and compare the destination, with
 * RenameSeam cutting the commit at a chosen rename. Since unpacked files stay in out, tests empty
 * it between runs that could affect each other.
 */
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

// Makes bytes that barely compress, so an archive of them stays clear of the ratio cap. The seed
// is fixed, so runs repeat exactly and a shorter result is the beginning of a longer one. Unsigned
// arithmetic wraps by definition, and the byte is taken from bit 16 up because the low bits of
// such a generator repeat quickly.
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
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and pattern then holds the real name.
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
        out = dir / "out";
        fs::create_directories(out);
    }
    void TearDown() override {
        // With an error code given, a failed clean-up cannot throw out of TearDown.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Writes the entries in the given order under dir and returns the archive's path. A name
    // ending in "/" with no content stands for a folder. The checks are EXPECT because ASSERT
    // cannot be used in a function that returns a value.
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
        // Closing writes the central directory; until then the file cannot be opened as an
        // archive.
        zipClose(zf, nullptr);
        return path;
    }

    fs::path dir, out;
};

}  // namespace

// A name is judged by its parts: only a part that is exactly ".." is refused, so "..hd/a.."
// passes, and "hd/.." fails although it would end at the root. Reserved names count at the top
// level only, after "." parts are dropped: "./user_data.json" is refused, "hd/user_data.json" is
// not, and ".package.zip/a" is, since it would need a folder of that name.
TEST(ZipUnpackerNames, EntriesThatCouldLeaveTheFolderOrNameAKeptFileAreRefused) {
    ZipUnpacker::Options options;
    options.reservedNames = {"user_data.json", ".package.zip"};
    // The name with a NUL is built with its length of 13; without it the string would end at
    // "hd/a" and be a legal name. The two long names mark the limit: 512 characters pass, 513 do
    // not.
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
        // The cleaned name is compared only for accepted names whose case gives an expected text.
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
    // 20000 bytes from a.bin, none from empty.txt and one from top.txt make 20001.
    EXPECT_EQ(result.bytes, big.size() + 1);
    EXPECT_EQ(
        treeOf(out),
        (std::map<std::string, std::string>{
            {"hd", "/"}, {"hd/data", "/"}, {"hd/data/a.bin", big}, {"hd/empty.txt", ""}, {"top.txt", "t"}}));

    // A file whose folder no earlier entry made.
    fs::remove_all(out);
    fs::create_directories(out);
    // Run on an emptied folder, because hd/data from the first archive would let this one succeed.
    // The archive lists hd/ but not hd/data/, and the unpacker does not make up the parent.
    const ZipUnpacker::Result orphan =
        ZipUnpacker::unpack(zip("orphan.zip", {{"hd/", ""}, {"hd/data/a.bin", "x"}}), out.string(), {});
    EXPECT_EQ(orphan.failure, Failure::CannotCreate);
    EXPECT_EQ(orphan.entry, "hd/data/a.bin");
}

TEST_F(ZipFixture, LimitsStopAnArchiveThatExpands) {
    const std::string zeros(3 << 20, '\0');  // a few kilobytes packed
    ZipUnpacker::Options options;
    // One MiB, against the three MiB the entry expands to.
    options.maxTotalBytes = 1 << 20;
    EXPECT_EQ(ZipUnpacker::unpack(zip("bomb.zip", {{"a.bin", zeros}}), out.string(), options).failure,
              Failure::TooLarge);
    // Entries small one by one, too large together (the ratio cap off: repeated bytes pack tightly).
    options.maxRatio = 0;
    const std::string third(400 << 10, 'x');
    // Each entry is 409600 bytes. After a and b, 819200 are used; c would bring the sum to
    // 1228800, past the limit of 1048576.
    const ZipUnpacker::Result many = ZipUnpacker::unpack(
        zip("sum.zip", {{"a", third}, {"b", third}, {"c", third}}), out.string(), options);
    EXPECT_EQ(many.failure, Failure::TooLarge);
    EXPECT_EQ(many.entry, "c");

    fs::remove_all(out);
    fs::create_directories(out);
    // Back to the defaults, so that only the entry count can stop the next archive.
    options = {};
    options.maxEntries = 3;
    EXPECT_EQ(ZipUnpacker::unpack(zip("count.zip", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}),
                                  out.string(), options)
                  .failure,
              Failure::TooLarge);
    // The count is checked before the first entry is written, so even the three that would fit are
    // absent.
    EXPECT_TRUE(fs::is_empty(out));

    // The ratio cap stops a bomb early, whatever room the total ceiling leaves.
    options = {};
    // Eight MiB of zeros pack down to some kilobytes, as deflate can reach roughly 1000 to 1.
    const std::string bomb = zip("ratio.zip", {{"a.bin", std::string(8 << 20, '\0')}});
    const ZipUnpacker::Result capped = ZipUnpacker::unpack(bomb, out.string(), options);
    EXPECT_EQ(capped.failure, Failure::TooLarge);
    // The bytes written are held to the size of the archive file times the allowed ratio.
    EXPECT_LE(capped.bytes, fs::file_size(bomb) * options.maxRatio);
}

// Each ceiling lets exactly its limit through and refuses one more (incompressible entries, so
// the ratio cap stays out of the way).
TEST_F(ZipFixture, CeilingsHoldAtTheirBoundaries) {
    // The cases come in pairs around a limit: 6000 + 4000 fills 10000 exactly, while 6000 + 4001
    // is one byte over and must stop at the second entry, e1.
    const struct {
        const char* what;
        std::vector<std::size_t> sizes;
        std::uint64_t maxEntries, maxTotalBytes;
        Failure failure;
        const char* entry;
    } cases[] = {
        {"entries at the count", {1, 1, 1}, 3, 1 << 20, Failure::None, ""},
        {"one entry over the count", {1, 1, 1, 1}, 3, 1 << 20, Failure::TooLarge, ""},
        {"the last entry fills the room left", {6000, 4000}, 10, 10000, Failure::None, ""},
        {"the last entry one byte over the room left", {6000, 4001}, 10, 10000, Failure::TooLarge, "e1"},
        {"one entry at the total", {10000}, 10, 10000, Failure::None, ""},
        {"one entry past the total", {10001}, 10, 10000, Failure::TooLarge, "e0"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case reuses the names e0, e1 and so on, so files from the case before have to go.
        fs::remove_all(out);
        fs::create_directories(out);
        std::vector<std::pair<std::string, std::string>> entries;
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            entries.push_back({"e" + std::to_string(i), noise(c.sizes[i])});
            total += c.sizes[i];
        }
        ZipUnpacker::Options options;
        options.maxEntries = c.maxEntries;
        options.maxTotalBytes = c.maxTotalBytes;
        // The running number gives each case an archive file of its own.
        const ZipUnpacker::Result result =
            ZipUnpacker::unpack(zip("bound" + std::to_string(n++) + ".zip", entries), out.string(), options);
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.entry, c.entry);
        // On success every byte is accounted for; after a refusal the count may be anything up to
        // the ceiling, but not beyond it.
        if (c.failure == Failure::None)
            EXPECT_EQ(result.bytes, total);
        else
            EXPECT_LE(result.bytes, c.maxTotalBytes);
    }
}

namespace {

// Zip fields are little-endian whatever the machine, so the low byte goes first; put32 sends its
// low half first for the same reason. The signature 0x04034b50 thus becomes the bytes 50 4b 03 04.
void put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}
void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// A stored (unpacked) archive whose central directory lists `names` (all as long as the first),
// each pointing at the local header of the entry at `targets[i]`: entries that share their data
// when two names point at one entry.
std::string sharedArchive(const std::vector<std::string>& names, const std::vector<std::string>& data,
                          const std::vector<std::size_t>& targets) {
    // First come the local headers, each followed by its name and data, then the central
    // directory, then the end record. Targets index into data, so names and targets need equal
    // lengths and there must be at least as many names as data blocks.
    std::string bytes;
    std::vector<std::uint32_t> offsets, crcs;
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Noted before the header is written, because the directory has to point at the header's
        // first byte.
        offsets.push_back(static_cast<std::uint32_t>(bytes.size()));
        const std::uint32_t crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(data[i].data()), static_cast<uInt>(data[i].size())));
        crcs.push_back(crc);
        put32(bytes, 0x04034b50);
        put16(bytes, 10);
        put16(bytes, 0);
        put16(bytes, 0);  // stored
        put32(bytes, 0);
        put32(bytes, crc);
        // Packed and unpacked size are written one after the other; for stored data they are
        // equal.
        put32(bytes, static_cast<std::uint32_t>(data[i].size()));
        put32(bytes, static_cast<std::uint32_t>(data[i].size()));
        put16(bytes, static_cast<unsigned>(names[i].size()));
        put16(bytes, 0);
        bytes += names[i];
        bytes += data[i];
    }
    const std::uint32_t directory = static_cast<std::uint32_t>(bytes.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Checksum, sizes and offset come from the target, but the name is this entry's own. The
        // local header at that offset carries the target's name, and equal name lengths keep the
        // two headers in agreement.
        const std::size_t t = targets[i];
        put32(bytes, 0x02014b50);
        put16(bytes, 20);
        put16(bytes, 10);
        put16(bytes, 0);
        put16(bytes, 0);
        put32(bytes, 0);
        put32(bytes, crcs[t]);
        put32(bytes, static_cast<std::uint32_t>(data[t].size()));
        put32(bytes, static_cast<std::uint32_t>(data[t].size()));
        put16(bytes, static_cast<unsigned>(names[i].size()));
        put16(bytes, 0);
        put16(bytes, 0);
        put16(bytes, 0);
        put16(bytes, 0);
        put32(bytes, 0);
        put32(bytes, offsets[t]);
        bytes += names[i];
    }
    // Measured before the end record is added, since the size covers the directory alone.
    const std::uint32_t size = static_cast<std::uint32_t>(bytes.size()) - directory;
    put32(bytes, 0x06054b50);
    put16(bytes, 0);
    put16(bytes, 0);
    // The entry count is written twice: for this disk and for the whole archive, the same in a
    // single file.
    put16(bytes, static_cast<unsigned>(names.size()));
    put16(bytes, static_cast<unsigned>(names.size()));
    put32(bytes, size);
    put32(bytes, directory);
    put16(bytes, 0);
    return bytes;
}

}  // namespace

TEST_F(ZipFixture, EntriesThatShareTheirDataAreRefusedBeforeTheSecondIsWritten) {
    const std::string block = noise(50000);
    std::vector<std::string> names;
    // Starting at 100 gives n100 to n259, all four characters long, as sharedArchive requires.
    for (int i = 0; i < 160; ++i) names.push_back("n" + std::to_string(100 + i));
    // All 160 names point at the one block, so an unpacker that followed them would write
    // 8,000,000 bytes from an archive of under 60,000.
    spit(dir / "shared.zip", sharedArchive(names, {block}, std::vector<std::size_t>(names.size(), 0)));
    const ZipUnpacker::Result shared = ZipUnpacker::unpack((dir / "shared.zip").string(), out.string(), {});
    EXPECT_EQ(shared.failure, Failure::SharedData);
    EXPECT_EQ(shared.entry, "n101");
    // Exactly one block: n100 was written whole and n101 stopped before its first byte.
    EXPECT_EQ(shared.bytes, block.size());

    // The same layout with an entry of its own for every name unpacks whole: the check is the
    // sharing, not the hand-made directory.
    fs::remove_all(out);
    fs::create_directories(out);
    spit(dir / "own.zip", sharedArchive({"n100", "n101", "n102"}, {noise(10), noise(20), noise(30)}, {0, 1, 2}));
    const ZipUnpacker::Result own = ZipUnpacker::unpack((dir / "own.zip").string(), out.string(), {});
    EXPECT_TRUE(own.ok()) << engine::toString(own.failure) << " " << own.entry;
    EXPECT_EQ(own.files, 3u);
}

TEST_F(ZipFixture, DamagedOrForeignBytesAreRefused) {
    const std::string archive = zip("good.zip", {{"a.bin", noise(5000)}});
    std::string bytes = slurp(archive);

    std::string flipped = bytes;
    // Byte 135 of the file. The noise hardly shrinks, so the packed data is about 5000 bytes long
    // and this position lies well within it; the directory stays intact, so the archive still
    // opens and the damage shows on reading.
    flipped[30 + 5 + 100] ^= 0x55;  // inside the packed data, past the local header and name
    spit(dir / "flipped.zip", flipped);
    EXPECT_EQ(ZipUnpacker::unpack((dir / "flipped.zip").string(), out.string(), {}).failure,
              Failure::Damaged);

    // The directory sits at the end of a zip, so half a file has lost it and cannot even be
    // opened, which is a different failure from damaged data.
    spit(dir / "cut.zip", bytes.substr(0, bytes.size() / 2));
    spit(dir / "page.zip", "<html>404</html>");
    for (const char* name : {"cut.zip", "page.zip", "missing.zip"})
        EXPECT_EQ(ZipUnpacker::unpack((dir / name).string(), out.string(), {}).failure, Failure::CannotOpen)
            << name;

    // Set before the start, so a sound archive must stop as well. Options keeps only a pointer, so
    // the flag has to live until unpack returns.
    std::atomic<bool> cancel{true};
    ZipUnpacker::Options options;
    options.cancel = &cancel;
    EXPECT_EQ(ZipUnpacker::unpack(archive, out.string(), options).failure, Failure::Cancelled);
}

TEST_F(ZipFixture, ArchiveReadsGiveFullNamesAndWholeEntries) {
    // 606 characters, beyond what checkName accepts: the archive reader itself must give back the
    // full name and leave the judgement to the unpacker.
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
    // The refused read must not use up the entry, because the next call has to deliver all three
    // bytes from the start.
    EXPECT_FALSE(archive->readCurrent(data, 2));  // larger than asked for
    ASSERT_TRUE(archive->readCurrent(data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "abc");
    ASSERT_TRUE(archive->next());
    ASSERT_TRUE(archive->current(entry));
    EXPECT_TRUE(entry.isFolder());
    EXPECT_FALSE(archive->next());
    // next() has just returned false at the end of the list; damaged() confirms that this was the
    // normal end and not a broken archive.
    EXPECT_FALSE(archive->damaged());
}

TEST_F(ZipFixture, StagedContentMovesIntoPlaceWholeOrNotAtAll) {
    const fs::path dest = dir / "dest";
    spit(dest / "hd/data/q.res", "old q");
    spit(dest / "hd/data/keep.res", "kept");
    spit(dest / "user_data.json", "saved");
    engine::StagingFolder staging(dest.string(), ".staging");
    // path() is joined by plain string addition here and below, so it has to end with a separator.
    spit(staging.path() + "leftover.txt", "from a failed attempt");
    ASSERT_TRUE(staging.reset());
    EXPECT_TRUE(fs::is_empty(staging.path()));

    spit(staging.path() + "hd/data/q.res", "new q");
    spit(staging.path() + "hd/ui/new.json", "{}");
    ASSERT_TRUE(staging.commit());
    EXPECT_FALSE(fs::exists(staging.path()));
    // The commit merges: q.res is replaced and the new file added, while keep.res and
    // user_data.json, which were never staged, stay as they were.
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
    // The first name stages a file where the destination has the folder hd; the second stages a
    // folder over the file user_data.json.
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

namespace {

// Counts the staging folder's renames; the k-th fails (or, for a kill, throws: nothing after it runs).
struct RenameSeam {
    // Fail reports an error that commit can see and undo. Kill leaves commit by an exception, so
    // none of its following steps run and the disk stays as it was at that moment.
    enum Mode { Fail, Kill };
    RenameSeam(int k, Mode mode) {
        // The hook is shared by all staging folders and captures this object, so a seam must end
        // before another begins; its destructor takes the hook out.
        engine::StagingFolder::setRenameForTesting(
            [this, k, mode](const fs::path& from, const fs::path& to, std::error_code& error) {
                // k counts from 1. With 0 the comparison never matches, so every rename goes
                // through and is only counted.
                if (++count == k) {
                    if (mode == Kill)
                        throw Killed();
                    error = std::make_error_code(std::errc::io_error);
                    return;
                }
                fs::rename(from, to, error);
            });
    }
    ~RenameSeam() { engine::StagingFolder::setRenameForTesting(nullptr); }
    struct Killed {};
    int count = 0;
};

}  // namespace

// An install swaps whole trees: whichever rename fails, the destination is the old tree whole,
// and whichever rename a kill cuts, the next start's recovery leaves one whole tree, old or new.
TEST_F(ZipFixture, ACommitCutAtAnyRenameLeavesOneWholeTree) {
    const fs::path dest = dir / "hd";
    const std::map<std::string, std::string> oldTree = {
        {"data", "/"}, {"data/Q.res", "old q"}, {"data/VersionTemplate.res", "old v"}, {"keep.txt", "kept"}};
    std::map<std::string, std::string> newTree = oldTree;
    newTree["data/Q.res"] = "new q";
    newTree["data/VersionTemplate.res"] = "new v";
    newTree["ui"] = "/";
    newTree["ui/new.json"] = "{}";
    // Rebuilds the old tree and a filled staging folder from nothing, so each cut starts from the
    // same state. Removing dir also removes out, which leaves only the destination for
    // onlyTheDestination to find.
    auto prepare = [&](engine::StagingFolder& staging) {
        fs::remove_all(dir);
        for (const auto& [name, bytes] : oldTree)
            if (bytes != "/")
                spit(dest / name, bytes);
        ASSERT_TRUE(staging.reset());
        spit(staging.path() + "data/Q.res", "new q");
        spit(staging.path() + "data/VersionTemplate.res", "new v");
        spit(staging.path() + "ui/new.json", "{}");
    };
    // Nothing but the destination may stay beside it.
    auto onlyTheDestination = [&]() {
        std::vector<std::string> left;
        for (const auto& item : fs::directory_iterator(dir)) left.push_back(item.path().filename().string());
        return left == std::vector<std::string>{"hd"};
    };

    engine::StagingFolder staging(dest.string(), ".staging");
    int renames = 0;
    {
        // An uncut run first, to learn how many renames a commit makes; the loop below then cuts
        // at each of them.
        prepare(staging);
        RenameSeam seam(0, RenameSeam::Fail);
        ASSERT_TRUE(staging.commit());
        renames = seam.count;
        EXPECT_EQ(treeOf(dest), newTree);
        EXPECT_TRUE(onlyTheDestination());
    }
    ASSERT_GE(renames, 5);  // three files, the ready mark, and the swap's two
    for (int k = 1; k <= renames; ++k) {
        SCOPED_TRACE("rename " + std::to_string(k));
        {
            prepare(staging);
            RenameSeam seam(k, RenameSeam::Fail);
            EXPECT_FALSE(staging.commit());
            // This includes cuts inside the swap, so a rename that fails after the old tree was
            // moved aside must be followed by moving it back.
            EXPECT_EQ(treeOf(dest), oldTree);
            staging.discard();
            EXPECT_TRUE(onlyTheDestination());
        }
        {
            prepare(staging);
            bool killed = false;
            {
                // The inner scope takes the hook out before the recovery, whose own renames must
                // really happen.
                RenameSeam seam(k, RenameSeam::Kill);
                try {
                    staging.commit();
                } catch (const RenameSeam::Killed&) {
                    killed = true;
                }
            }
            ASSERT_TRUE(killed);
            // A new object stands in for the next start of the program: it knows nothing of the
            // cut commit and must work from what is on disk.
            engine::StagingFolder(dest.string(), ".staging").recover();
            const auto after = treeOf(dest);
            // Renames 1 to 3 move the files and the fourth sets the mark. A kill at 4 comes before
            // the mark is in place, so either tree is accepted; from 5 on the mark is there and
            // only the new tree will do.
            EXPECT_TRUE(after == oldTree || after == newTree);
            // Once the new tree is marked ready (the fourth rename), the recovery completes it.
            if (k > 4)
                EXPECT_EQ(after, newTree);
            EXPECT_TRUE(onlyTheDestination());
        }
    }
    // A start with nothing cut changes nothing.
    prepare(staging);
    // Discarding first leaves neither staged files nor a mark, so the recovery has nothing to
    // finish.
    staging.discard();
    staging.recover();
    EXPECT_EQ(treeOf(dest), oldTree);
    EXPECT_TRUE(onlyTheDestination());
}
