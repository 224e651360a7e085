// Loading of the table files: the start menu's once-per-run sequence, the download screen's
// version table, the stand-alone version reader and the zip way in.
#include <gtest/gtest.h>

#include <zip.h>

#include "DataDirFixture.h"
#include "TableFixtures.h"
#include "data/HelpTemplate.h"
#include "data/PropTemplate.h"
#include "data/QuestionTemplate.h"
#include "data/TipsTemplate.h"
#include "data/VersionTableReader.h"
#include "data/VersionTemplate.h"
#include "data/XueKeTemplate.h"
#include "scenes/DownLoadScene.h"
#include "scenes/ModelSelectScene.h"

namespace {

// Builds a subject table with ids from 1 and the bank name as the second text. The row count goes
// to the constructor ahead of the rows, so it has to equal the number of rows added after it.
std::vector<unsigned char> subjects(const std::vector<std::string>& banks) {
    TableBytes t(static_cast<unsigned short>(banks.size()));
    for (size_t i = 0; i < banks.size(); ++i) threeTexts(t, std::to_string(i + 1), banks[i], "科目");
    return t.bytes();
}

// Ids are the prefix plus an index from 0, so ("e", 2) gives "e0" and "e1". Different prefixes
// show which file a question came from.
std::vector<unsigned char> questions(const std::string& prefix, int count) {
    TableBytes t(static_cast<unsigned short>(count));
    for (int i = 0; i < count; ++i) question(t, prefix + std::to_string(i), "题目", 1, 1);
    return t.bytes();
}

// Ids count from 1 here, unlike the question ids.
std::vector<unsigned char> helpRows(int count) {
    TableBytes t(static_cast<unsigned short>(count));
    for (int i = 0; i < count; ++i) threeTexts(t, std::to_string(i + 1), "标题", "正文");
    return t.bytes();
}

// One row with id "1", then the game version, then the question bank version.
std::vector<unsigned char> version(const std::string& game, const std::string& bank) {
    TableBytes t(1);
    return threeTexts(t, "1", game, bank).bytes();
}

}  // namespace

using TableLoading = DataDirTest;

// The subject table must be read before the list, because it says which files are question banks.
// Only then can EarthTemplate.res, which comes first in the list, be read as questions and not as
// rows of the class with that name.
TEST_F(TableLoading, StartMenuLoadsSubjectsFirstThenTheListOnce) {
    // A bank named like a factory class, listed before the subject table in the list.
    write("data/XueKeTemplate.res", subjects({"EarthTemplate", "shuxue"}));
    write("data/EarthTemplate.res", questions("e", 2));
    write("data/shuxue.res", questions("s", 3));
    write("data/HelpTemplate.res", helpRows(2));
    writeText("data/data_res.txt",
              "EarthTemplate.res:XueKeTemplate.res:HelpTemplate.res::missing.res:shuxue.res:");
    // Capturing starts just before the load and logged() ends it, so the log text covers this one
    // call.
    captureLog();
    ModelSelectScene::loadData();
    const std::string log = logged();

    DateTemplate* store = DateTemplate::shareDateTemplate();
    EXPECT_EQ(store->questionBankNames, (std::vector<std::string>{"EarthTemplate", "shuxue"}));
    // A second load would have added the same two rows again and given 4.
    EXPECT_EQ(store->findAllXueKeTemplate().size(), 2u);  // listed, but not loaded twice
    auto qs = store->findAllQuestionTemplate();
    // Two questions from the first bank and three from the second. The order is e0, e1, s0, s1,
    // s2, so index 4 is "s2".
    ASSERT_EQ(qs.size(), 5u);
    EXPECT_EQ(qs[0]->id, "e0");  // list order
    EXPECT_EQ(qs[4]->id, "s2");
    EXPECT_TRUE(store->findIExcelBeanVectorByClassName("EarthTemplate").empty());
    EXPECT_EQ(store->findAllHelpTemplate().size(), 2u);
    EXPECT_EQ(GameInfo::shareGameInfo()->tablesLoaded, 1);
    // Seven entries, the empty ones logged too.
    EXPECT_NE(log.find("load data 2/7:XueKeTemplate.res"), std::string::npos);
    // The list splits at each colon and keeps empty parts: the double colon gives entry 4 and the
    // colon at the end gives entry 7. The line break in the searched text proves that no name
    // follows.
    EXPECT_NE(log.find("load data 4/7:\n"), std::string::npos);
    EXPECT_NE(log.find("load data 7/7:\n"), std::string::npos);

    // A second visit of the start menu loads nothing.
    ModelSelectScene::loadData();
    // Rows are added to the store, not replaced, so a repeated load would show here as 4 help rows
    // and 10 questions.
    EXPECT_EQ(store->findAllHelpTemplate().size(), 2u);
    EXPECT_EQ(store->findAllQuestionTemplate().size(), 5u);
}

// The bank file is there, but only the list leads to loading it; the subject table gives just its
// name. The flag is set even so, so a missing list counts as a finished load.
TEST_F(TableLoading, MissingListLoadsOnlyTheSubjectsAndSetsTheFlag) {
    write("data/XueKeTemplate.res", subjects({"shuxue"}));
    write("data/shuxue.res", questions("s", 1));
    ModelSelectScene::loadData();
    DateTemplate* store = DateTemplate::shareDateTemplate();
    EXPECT_EQ(store->findAllXueKeTemplate().size(), 1u);
    EXPECT_TRUE(store->findAllQuestionTemplate().empty());
    EXPECT_EQ(GameInfo::shareGameInfo()->tablesLoaded, 1);
}

// The row the server was told about is the one the menu shows: a second read (a new screen,
// or the start menu's table list naming the file) would only add a second row "1".
TEST_F(TableLoading, TheVersionTableIsReadOncePerRun) {
    write("data/VersionTemplate.res", version("1.2.0", "7"));
    DownLoadScene::loadData();
    // Replaces the file on disk with other values, so a second read would show up as a changed
    // version or as an extra row.
    write("data/VersionTemplate.res", version("9.9.9", "9"));
    DownLoadScene::loadData();
    // The start menu's load has not run yet in this test, so it does go through the list and meets
    // the version table there.
    writeText("data/data_res.txt", "VersionTemplate.res");
    ModelSelectScene::loadData();
    DateTemplate* store = DateTemplate::shareDateTemplate();
    EXPECT_EQ(store->findIExcelBeanVectorByClassName("VersionTemplate").size(), 1u);
    EXPECT_EQ(DownLoadScene::gameVersion(), "1.2.0");
    EXPECT_EQ(DownLoadScene::questionVersion(), "7");
}

// A file that is absent, an empty name and a file of zero bytes are all passed over without adding
// a row.
TEST_F(TableLoading, UnreadableFileIsSkipped) {
    ModelSelectScene::loadFile("HelpTemplate.res");
    ModelSelectScene::loadFile("");
    // Writing no bytes still creates the file, so this load gets past the lookup and meets empty
    // content.
    write("data/HelpTemplate.res", {});
    ModelSelectScene::loadFile("HelpTemplate.res");
    EXPECT_TRUE(DateTemplate::shareDateTemplate()->findAllHelpTemplate().empty());
}

// A damaged version table reads as an empty version, and says so; an empty one is no damage.
TEST_F(TableLoading, VersionReaderTakesTheFirstRecordOfAFullPath) {
    captureLog();
    write("data/VersionTemplate.res", version("2.0.1", "15"));
    // The caller owns the row the reader returns, hence the unique_ptr.
    std::unique_ptr<VersionTemplate> v(
        VersionTableReader::getVersionTemplateByPath((root / "data/VersionTemplate.res").string()));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->gameVersion, "2.0.1");
    EXPECT_EQ(v->questionVersion, "15");
    // The reader hands its row only to the caller. The shared store stays empty, so comparing
    // versions cannot add to the table the game shows.
    EXPECT_TRUE(
        DateTemplate::shareDateTemplate()->findIExcelBeanVectorByClassName("VersionTemplate").empty());

    // A table with a count of 0 gives a row with empty fields, not null. Joining the three texts
    // checks them all at once.
    write("empty.res", TableBytes(0).bytes());
    std::unique_ptr<VersionTemplate> empty(
        VersionTableReader::getVersionTemplateByPath((root / "empty.res").string()));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->id + empty->gameVersion + empty->questionVersion, "");

    // Cut inside the record: no half-read version is compared.
    std::vector<unsigned char> cut = version("2.0.1", "15");
    // The cut falls in the last text, behind a complete game version. That version must come back
    // empty too, which shows that the whole record is dropped.
    cut.resize(cut.size() - 1);
    write("cut.res", cut);
    std::unique_ptr<VersionTemplate> partial(
        VersionTableReader::getVersionTemplateByPath((root / "cut.res").string()));
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->gameVersion, "");
    // One byte is too short to hold even the record count, so this fails before any record is
    // read.
    write("one_byte.res", {1});
    std::unique_ptr<VersionTemplate> noCount(
        VersionTableReader::getVersionTemplateByPath((root / "one_byte.res").string()));
    ASSERT_NE(noCount, nullptr);
    EXPECT_EQ(noCount->gameVersion, "");

    // Null is the answer for a file that does not exist; a damaged or empty table gives a row
    // without texts. Callers can tell the two apart.
    EXPECT_EQ(VersionTableReader::getVersionTemplateByPath((root / "none.res").string()), nullptr);
    const std::string log = logged();
    EXPECT_NE(log.find("warning: version table " + (root / "cut.res").string() + " is damaged"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("warning: version table " + (root / "one_byte.res").string() + " is damaged"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("empty.res"), std::string::npos) << log;
    EXPECT_EQ(log.find("VersionTemplate.res is damaged"), std::string::npos) << log;
}

// Checks that an entry's table is found from its name inside the archive, that the row values
// arrive intact, and that bad archives leave the store as it was.
TEST_F(TableLoading, ZipEntriesParseUnderTheirPathInTheArchive) {
    const std::string archive = (root / "tables.zip").string();
    TableBytes props(1);
    props.text("35").text("小红花").text("描述");
    // Each number equals its field's position counted from 1, after the three texts. A shopPrice
    // of 15 below therefore proves that the fifteenth field was read, and a shift by one field
    // would show.
    for (int i = 4; i <= 21; ++i) props.integer(i);
    props.text("pic_00035").text("").text("").integer(0);
    {
        zipFile zf = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(zf, nullptr);
        // Adds one compressed entry. The ASSERT inside leaves only this lambda, not the test. Each
        // entry has to be closed before the next one is opened.
        auto add = [&](const char* name, const std::vector<unsigned char>& bytes) {
            zip_fileinfo info = {};
            ASSERT_EQ(zipOpenNewFileInZip(zf, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6),
                      ZIP_OK);
            if (!bytes.empty())
                zipWriteInFileInZip(zf, bytes.data(), static_cast<unsigned>(bytes.size()));
            zipCloseFileInZip(zf);
        };
        // A folder entry without content, as zip tools write them; it must not upset the entries
        // after it.
        add("data/", {});
        add("data/PropTemplate.res", props.bytes());
        add("data/HelpTemplate.res", helpRows(3));
        // A path longer than a fixed name buffer: only the text up to the first "/" goes.
        TableBytes tip(1);
        tip.text("long").text("长路径里的提示");
        add((std::string(600, 'x') + "/TipsTemplate.res").c_str(), tip.bytes());
        // Closing writes the archive's directory of entries, so it has to happen before the store
        // opens the file.
        zipClose(zf, nullptr);
    }
    DateTemplate* store = DateTemplate::shareDateTemplate();
    store->parseZipFile(archive);
    ASSERT_NE(store->findPropTemplateById("35"), nullptr);
    EXPECT_EQ(store->findPropTemplateById("35")->shopPrice, 15);
    EXPECT_EQ(store->findAllHelpTemplate().size(), 3u);
    ASSERT_EQ(store->findAllTipsTemplate().size(), 1u);
    EXPECT_EQ(store->findAllTipsTemplate()[0]->text, "长路径里的提示");

    // Neither a file that is no zip nor a missing one may crash or disturb the rows loaded before,
    // so the help table still has its 3 rows.
    writeText("broken.zip", "not a zip");
    store->parseZipFile((root / "broken.zip").string());
    store->parseZipFile("no-such.zip");
    EXPECT_EQ(store->findAllHelpTemplate().size(), 3u);
}
