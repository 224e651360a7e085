// The sample pack's tables: every table file dumps and builds back byte for byte, and the
// whole pack loads into the store with the rows the screens look for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "DataDirFixture.h"
#include "TableCodec.h"
#include "data/DzJfTemplate.h"
#include "data/LanguagedjqpTemplate.h"
#include "data/LanguageqpTemplate.h"
#include "data/PropTemplate.h"
#include "data/QuestionTemplate.h"
#include "data/RoleTemplate.h"
#include "data/RowLayout.h"
#include "data/SingleAnswerTemplate.h"
#include "data/TeachGroupTemplate.h"
#include "data/TeachTemplate.h"
#include "data/TlTemplate.h"
#include "data/VersionTemplate.h"
#include "data/XueKeTemplate.h"
#include "scenes/DownLoadScene.h"
#include "scenes/ModelSelectScene.h"

namespace {

// The directory comes from the QG_BINARY_DIR macro, so it is fixed when the tests are built. One
// test walks its data folder directly, the other hands it to the engine as the search path.
const std::filesystem::path packRoot() {
    return std::filesystem::path(QG_BINARY_DIR) / "hd";
}

// Binary mode matters because text mode may translate line ends on some platforms and spoil the
// byte comparison. A file that cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Each table goes from bytes to rows, to JSON, to fresh rows and back to bytes. Whatever the JSON
// form cannot carry shows up as a difference from the original file.
TEST(PackTables, EveryTableDumpsAndBuildsBackByteForByte) {
    const auto dataDir = packRoot() / "data";
    // Stops here with a readable message when the folder is absent; the directory iterator below
    // would throw instead.
    ASSERT_TRUE(std::filesystem::is_directory(dataDir)) << "the pack is built by the pack target";
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        // The folder also holds files that are not tables, such as data_res.txt.
        if (entry.path().extension() != ".res")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++tables;
        std::string error, warning;
        const RowLayout* layout = tabletool::resolveLayout(entry.path().string(), "", error);
        // A fatal check, since the layout is dereferenced below. It ends the whole test, so tables
        // later in the walk are not looked at.
        ASSERT_NE(layout, nullptr) << error;
        const std::vector<unsigned char> original = bytesOf(entry.path());
        tabletool::Rows rows;
        ASSERT_TRUE(tabletool::readTable(*layout, original, rows, error, warning)) << error;
        EXPECT_EQ(warning, "");
        EXPECT_FALSE(rows.empty());
        const std::string json = tabletool::rowsToJson(*layout, rows);
        tabletool::Rows rebuilt;
        ASSERT_TRUE(tabletool::rowsFromJson(*layout, json, rebuilt, error)) << error;
        // Compared as a plain bool, so a mismatch reports only the file name from the trace and
        // not the contents of both vectors.
        EXPECT_TRUE(tabletool::writeTable(rebuilt) == original);
        EXPECT_EQ(tabletool::rowsToJson(*layout, rebuilt), json);
    }
    // A lower bound of 45: further tables may join the pack freely, but a walk that finds fewer
    // fails even if each one passed.
    EXPECT_GE(tables, 41 + 4);  // every table a screen or the loader reads, and the banks
}

using PackLoad = DataDirTest;

TEST_F(PackLoad, WholePackLoadsWithTheRowsTheScreensAsk) {
    // Has to come before the two loads, which find the pack's files through this path.
    engine::FileUtils::getInstance()->setSearchPaths({packRoot().string()});
    DownLoadScene::loadData();
    ModelSelectScene::loadData();
    DateTemplate* store = DateTemplate::shareDateTemplate();

    // Every listed file is a table that loaded.
    std::string list;
    {
        // If the list cannot be opened the string stays empty. The line feed check would still
        // pass then; the search for XueKeTemplate.res is what fails.
        std::ifstream in(packRoot() / "data" / "data_res.txt");
        list.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(list.find('\n'), std::string::npos);
    EXPECT_NE(list.find("XueKeTemplate.res"), std::string::npos);

    ASSERT_NE(store->findVersionTemplateById("1"), nullptr);
    EXPECT_FALSE(store->findVersionTemplateById("1")->questionVersion.empty());

    auto gates = store->findAllSingleAnswerTemplate();
    // Fatal, so the position check below runs over exactly eight rows: index 0 must have id "1"
    // and index 7 id "8".
    ASSERT_EQ(gates.size(), 8u);
    std::set<int> levels;
    for (size_t i = 0; i < gates.size(); ++i) {
        EXPECT_EQ(gates[i]->id, std::to_string(i + 1));
        EXPECT_FALSE(gates[i]->mapName.empty());
        EXPECT_FALSE(gates[i]->teacherName.empty());
        EXPECT_FALSE(gates[i]->comment3.empty());
        // The first two thresholds must differ, while the last two may be equal: 60, 80, 80 passes
        // and 60, 60, 80 does not.
        EXPECT_LT(gates[i]->oneStarPercent, gates[i]->twoStarPercent);
        EXPECT_LE(gates[i]->twoStarPercent, gates[i]->threeStarPercent);
        // The product is zero as soon as either factor is, so one check covers both.
        EXPECT_GT(gates[i]->questionCount * gates[i]->rightScore, 0);
        // Kept for the end of the test, where each level used by a gate must have enough
        // questions.
        levels.insert(gates[i]->questionLevel);
    }
    ASSERT_NE(store->findTiliTemplate(), nullptr);
    EXPECT_GT(store->findTiliTemplate()->maxStamina, 0);

    for (const char* id : {"35", "36", "37", "60", "67", "68"}) {
        EXPECT_NE(store->findPropTemplateById(id), nullptr) << id;
    }
    EXPECT_FALSE(store->findAllConsumables().empty());
    EXPECT_FALSE(store->findAllEquip().empty());
    EXPECT_FALSE(store->findAllExchange().empty());
    // Checks only the props the store returns; an empty shop passes.
    for (PropTemplate* p : store->findAllShopPropTemplate()) EXPECT_GT(p->shopPrice, 0) << p->id;
    for (int slot = 31; slot <= 60; ++slot) EXPECT_NE(store->findBeiBaokcTemplateById(slot), nullptr) << slot;
    EXPECT_EQ(store->findZymsTemplate().size(), 3u);
    EXPECT_FALSE(store->findAllChsxTemplate().empty());
    EXPECT_FALSE(store->findAllAchievementTemplate().empty());
    EXPECT_FALSE(store->findDrdtzymsTemplate().empty());
    EXPECT_FALSE(store->findAllTipsTemplate().empty());
    EXPECT_FALSE(store->findAllHelpTemplate().empty());
    for (int role = 1; role <= 4; ++role) {
        ASSERT_NE(store->getRolePicTemplateByType(role), nullptr) << role;
        for (int kind = 0; kind <= 3; ++kind) {
            // Four roles by four kinds make 16 combinations, and each needs at least one text.
            EXPECT_FALSE(store->findLanguageqpTemplateByType(role, kind).empty()) << role << "/" << kind;
        }
    }
    for (int type = 0; type <= 3; ++type) EXPECT_FALSE(store->findLanguagedjqpTemplateByType(type).empty());
    ASSERT_NE(store->findDzJfTemplateByTime(0), nullptr);

    for (TeachGroupTemplate* group : {store->findTeachGroupTemplateById("1")}) {
        ASSERT_NE(group, nullptr);
        for (const std::string& step : group->stepIds)
            EXPECT_NE(store->findTeachTemplateById(step), nullptr) << step;
    }

    // The question banks: the subjects' banks, the tutorial's two questions, sound answers.
    auto questions = store->findAllQuestionTemplate();
    EXPECT_GE(store->questionBankNames.size(), 4u);
    std::map<int, int> perLevel;
    std::set<std::string> ids;
    for (QuestionTemplate* q : questions) {
        // insert reports false for an id already seen. The set spans the questions of all banks,
        // so an id shared by two banks fails too.
        EXPECT_TRUE(ids.insert(q->id).second) << "duplicate question id " << q->id;
        const std::string answers[] = {q->answer1, q->answer2, q->answer3,
                                       q->answer4, q->answer5, q->answer6};
        // Both limits are fatal because rightAnswer counts from 1 and indexes the array: 3 reads
        // answers[2], which is answer3, while 0 or 7 would read outside it.
        ASSERT_GE(q->rightAnswer, 1) << q->id;
        ASSERT_LE(q->rightAnswer, 6) << q->id;
        EXPECT_FALSE(answers[q->rightAnswer - 1].empty()) << q->id;
        EXPECT_FALSE(q->text.empty()) << q->id;
        ++perLevel[q->level];
    }
    EXPECT_EQ(ids.count("questions_10000020"), 1u);
    EXPECT_EQ(ids.count("questions_10000051"), 1u);
    // A level with no questions is created here with the value 0, so it fails the limit of 20 like
    // a level with too few.
    for (int level : levels) EXPECT_GE(perLevel[level], 20) << "questions of level " << level;
}
