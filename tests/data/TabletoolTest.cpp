// tabletool: the TSV and JSON sources, the error messages with their line, and the command
// line (no output file after an error).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "TableCodec.h"
#include "data/HelpTemplate.h"
#include "data/PropTemplate.h"
#include "data/RowLayout.h"
#include "data/TeachTemplate.h"

namespace {

// The name must be one that findRowLayout knows. An unknown name is recorded as a failure that
// shows it, but the EXPECT does not stop the test.
const RowLayout& layoutOf(const char* name) {
    const RowLayout* layout = findRowLayout(name);
    EXPECT_NE(layout, nullptr) << name;
    return *layout;
}

// status is the exit code, or -1 when the pipe could not be opened or the command did not end by a
// normal exit. The tests compare it with 0, 1 and 2, so -1 cannot be mistaken for a result of the
// tool.
struct ToolRun {
    int status;
    std::string out;
};

// Runs tabletool with the arguments (no shell words in them), stdout and stderr together.
ToolRun runTabletool(const std::string& args) {
    // popen with "r" captures stdout only, so stderr is joined to it; the checks on error text
    // depend on that.
    const std::string command = std::string(QG_TABLETOOL) + " " + args + " 2>&1";
    ToolRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) run.out.append(chunk, got);
    // The loop above reads to the end of the output before this, so the tool cannot stall on a
    // full pipe. pclose returns a wait status, not an exit code, hence the macros.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Emptied on every call, so a file left by an earlier run can neither satisfy nor break an exists
// check. Each test passes its own name, since a shared one would let one test delete the other's
// files.
std::filesystem::path workDir(const char* name) {
    auto dir = std::filesystem::path(QG_BINARY_DIR) / "tests-data-work" / "tabletool" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps "\n" and "\r\n" as given. The temporary stream closes at the end of the
    // statement, so the text is on disk before a tool run starts.
    std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const std::filesystem::path& path) {
    // Binary mode, because compiled tables are compared byte for byte. A file that cannot be
    // opened reads as an empty string, so check the tool's exit status before comparing two
    // results.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(TableCodec, TsvCellsBecomeFieldsOfTheirKind) {
    const RowLayout& teach = layoutOf("TeachTemplate");
    // The comment line and the blank line must give no row, which leaves one. The data line ends
    // in a tab and "\r\n": its fourteenth cell, eventValue, is there but empty, and a carriage
    // return left in place would show up in it.
    const std::string tsv =
        "# a comment\r\n"
        "id\ttargetKind\ttargetName\tcomponentName\toverlayKind\tpointerKind\tpointerRotation\tpointerSide\t"
        "maskRadius\tspeech\tspeaker\tshowTeacherName\teventName\teventValue\r\n"
        "101\t-1\t塔\t\t2\t4\t-45.5\t2\t90\t你好，[name]！\t-1\t1\tteach_next_event\t\r\n"
        "\n";
    tabletool::Rows rows;
    std::string error;
    ASSERT_TRUE(tabletool::rowsFromTsv(teach, tsv, rows, error)) << error;
    ASSERT_EQ(rows.size(), 1u);
    // The cast checks nothing at run time. It holds because the rows were made from the
    // TeachTemplate layout.
    auto* step = static_cast<TeachTemplate*>(rows[0].get());
    EXPECT_EQ(step->targetKind, -1);
    EXPECT_EQ(step->targetName, "塔");
    EXPECT_DOUBLE_EQ(step->pointerRotation, -45.5);
    EXPECT_EQ(step->speech, "你好，[name]！");
    EXPECT_EQ(step->eventValue, "");

    const RowLayout& plan = layoutOf("DrdtzymsTemplate");
    // rows still holds the row from the first table. The checks below read rows[0] as a row of the
    // new layout, so the call has to replace the content and not append to it.
    ASSERT_TRUE(tabletool::rowsFromTsv(
        plan, "id\tint2\tint3\tboxIds\tboxWeights\tquestionRange\n1\t0\t0\t80|81||82\t\t3\n", rows, error))
        << error;
    const RowLayout& layout = plan;
    // fields follows the column order from 0, so 3 is boxIds and 4 is boxWeights. "80|81||82"
    // splits into four parts with the empty one kept, while a wholly empty cell gives an empty
    // list and not a list of one empty text.
    EXPECT_EQ(layout.fields[3].textList(rows[0].get()), (std::vector<std::string>{"80", "81", "", "82"}));
    EXPECT_TRUE(layout.fields[4].textList(rows[0].get()).empty());
}

TEST(TableCodec, MalformedSourcesNameTheLine) {
    const RowLayout& help = layoutOf("HelpTemplate");
    const RowLayout& zyms = layoutOf("ZymsTemplate");
    const struct {
        const RowLayout* layout;
        const char* source;
        const char* message;
    } cases[] = {
        {&help, "id\ttitle\n", "line 1: the header"},
        {&help, "# c\nid\tbody\ttitle\n", "line 2: the header"},
        {&help, "id\ttitle\tbody\n1\ta\n", "line 2: 2 cells"},
        {&help, "id\ttitle\tbody\n1\ta\tb\n2\ta\tb\tc\n", "line 3: 4 cells"},
        {&help, "id\ttitle\tbody\n1\t\xff\tb\n", "line 2, field \"title\": text is not valid UTF-8"},
        {&help, "# only a comment\n", "no header line"},
        {&zyms, "id\tpurchaseNumber\tdiamondPrice\tint4\n1\t1\tten\t0\n", "line 2, field \"diamondPrice\""},
        {&zyms, "id\tpurchaseNumber\tdiamondPrice\tint4\n1\t2147483648\t1\t0\n",
         "line 2, field \"purchaseNumber\""},
        {&zyms, "id\tpurchaseNumber\tdiamondPrice\tint4\n1\t1\t1\t\n", "line 2, field \"int4\""},
    };
    for (const auto& c : cases) {
        // New for each case, so an error left by the case before cannot satisfy the search.
        tabletool::Rows rows;
        std::string error;
        EXPECT_FALSE(tabletool::rowsFromTsv(*c.layout, c.source, rows, error)) << c.source;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // A text over 65535 bytes cannot be written and is refused.
    tabletool::Rows rows;
    std::string error;
    // 65536 single-byte characters are exactly one over the limit.
    EXPECT_FALSE(tabletool::rowsFromTsv(help, "id\ttitle\tbody\n1\t" + std::string(65536, 'x') + "\tb\n",
                                        rows, error));
    EXPECT_NE(error.find("longer than 65535"), std::string::npos) << error;
}

TEST(TableCodec, JsonRoundTripAndErrors) {
    const RowLayout& prop = layoutOf("PropTemplate");
    tabletool::Rows rows;
    rows.emplace_back(prop.create());
    auto* item = static_cast<PropTemplate*>(rows[0].get());
    item->id = "35";
    // The quotes need escaping in JSON and the other characters take several bytes each, so both
    // must survive the round trip.
    item->name = "小红花\"引号\"";
    // The smallest int, written as a subtraction because the literal 2147483648 does not fit an
    // int.
    item->shopPrice = -2147483647 - 1;
    const std::string json = tabletool::rowsToJson(prop, rows);
    tabletool::Rows back;
    std::string error;
    ASSERT_TRUE(tabletool::rowsFromJson(prop, json, back, error)) << error;
    // Comparing the written bytes covers the stored fields that were left at their defaults, not
    // just the three set above.
    EXPECT_EQ(tabletool::writeTable(back), tabletool::writeTable(rows));
    EXPECT_EQ(tabletool::rowsToJson(prop, back), json);

    const RowLayout& help = layoutOf("HelpTemplate");
    // Broken syntax is reported by line: the value missing after "body" is on the third. Valid
    // JSON of the wrong shape is reported by row, counted from 1. The "bodi" object has the right
    // number of fields, so only the check by name can catch it.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {"[\n{\"id\": \"1\", \"title\": \"a\",\n \"body\": }]", "line 3:"},
        {"{}", "must be a JSON array"},
        {"[{\"id\": \"1\", \"title\": \"a\"}]", "row 1: has 2 fields"},
        {"[{\"id\": \"1\", \"title\": \"a\", \"body\": \"b\"}, {\"id\": 2, \"title\": \"a\", \"body\": "
         "\"b\"}]",
         "row 2: field \"id\" must be a text"},
        {"[{\"id\": \"1\", \"title\": \"a\", \"bodi\": \"b\"}]", "field \"body\" is missing"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(tabletool::rowsFromJson(help, c.json, back, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }

    // A real that JSON cannot carry (from a table file's raw bits) is refused, not written as
    // broken JSON; a source cannot bring one in.
    const RowLayout& title = layoutOf("ChsxTemplate");
    tabletool::Rows titles;
    titles.emplace_back(title.create());
    // Index 6 is the seventh column, real7. The value is written straight into the row because the
    // parser refuses it, as the last loop of this test shows.
    title.fields[6].real(titles[0].get()) = std::nan("");
    std::string out;
    EXPECT_FALSE(tabletool::rowsToJson(title, titles, out, error));
    EXPECT_NE(error.find("row 1, field \"real7\""), std::string::npos) << error;
    // So is a text a build would refuse: bytes that are not UTF-8, or a zero byte.
    for (const std::string& bad : {std::string("\xff\xfe"), std::string("a\0b", 3)}) {
        tabletool::Rows helps;
        helps.emplace_back(help.create());
        // Only the second row gets the bad text, so the message has to count rows and cannot just
        // name the first.
        helps.emplace_back(help.create());
        help.fields[1].text(helps[1].get()) = bad;
        EXPECT_FALSE(tabletool::rowsToJson(help, helps, out, error));
        EXPECT_NE(error.find("row 2, field \"title\""), std::string::npos) << error;
    }
    const std::string header =
        "id\tname\tattributes\ttext4\tdescription\treal6\treal7\treal8\treal9\treal10\treal11"
        "\treal12\tint13\ticon\n";
    // "1e999" has the form of a number but is beyond the range of a double, so checking the
    // characters alone would let it through.
    for (const char* bad : {"nan", "inf", "-inf", "1e999"}) {
        const std::string source = header + "1\ta\tb\tc\td\t0\t" + bad + "\t0\t0\t0\t0\t0\t0\ti\n";
        EXPECT_FALSE(tabletool::rowsFromTsv(title, source, titles, error)) << bad;
        EXPECT_NE(error.find("field \"real7\""), std::string::npos) << error;
    }
}

TEST(TableCodec, ReadTableReportsCutsAndTrailingBytes) {
    const RowLayout& help = layoutOf("HelpTemplate");
    tabletool::Rows rows;
    rows.emplace_back(help.create());
    std::vector<unsigned char> bytes = tabletool::writeTable(rows);
    std::string error, warning;
    tabletool::Rows back;
    // A copy without its last byte, so the single record ends too early. bytes stays whole for the
    // second half, where one extra byte must give a warning and still a successful read.
    std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 1);
    EXPECT_FALSE(tabletool::readTable(help, cut, back, error, warning));
    EXPECT_NE(error.find("record 1 of 1"), std::string::npos) << error;
    bytes.push_back(0);
    EXPECT_TRUE(tabletool::readTable(help, bytes, back, error, warning));
    EXPECT_NE(warning.find("1 bytes after the last record"), std::string::npos) << warning;
}

TEST(TabletoolCommand, BuildDumpAndRefuseMalformedSources) {
    const auto dir = workDir("command");
    writeText(dir / "HelpTemplate.tsv", "id\ttitle\tbody\n1\t标题\t正文\n2\t第二\t\n");
    // No --class here: the class comes from the file name, HelpTemplate.
    ToolRun built = runTabletool("build " + (dir / "HelpTemplate.tsv").string() + " -o " +
                                 (dir / "HelpTemplate.res").string());
    ASSERT_EQ(built.status, 0) << built.out;
    ToolRun dumped = runTabletool("dump " + (dir / "HelpTemplate.res").string());
    ASSERT_EQ(dumped.status, 0) << dumped.out;
    EXPECT_NE(dumped.out.find("\"title\": \"标题\""), std::string::npos) << dumped.out;

    // The dump builds back to the same bytes, under an explicit class and another file name.
    writeText(dir / "help.json", dumped.out);
    // "help" names no class, so --class has to supply it.
    ToolRun rebuilt = runTabletool("build " + (dir / "help.json").string() + " -o " +
                                   (dir / "again.res").string() + " --class HelpTemplate");
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.out;
    EXPECT_EQ(readText(dir / "again.res"), readText(dir / "HelpTemplate.res"));

    writeText(dir / "HelpTemplate.tsv", "id\ttitle\tbody\n1\t标题\t正文\n2\t第二\n");
    ToolRun broken =
        runTabletool("build " + (dir / "HelpTemplate.tsv").string() + " -o " + (dir / "broken.res").string());
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.out.find("line 3"), std::string::npos) << broken.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "broken.res"));
    // The .part name is checked as well, so a failed build may not leave a partial output behind
    // either.
    EXPECT_FALSE(std::filesystem::exists(dir / "broken.res.part"));

    // "again" names no class, so the tool must fail and point to --class. That ends with status 1,
    // like a bad source, while an unknown command ends with 2.
    ToolRun unknown = runTabletool("dump " + (dir / "again.res").string());
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.out.find("--class"), std::string::npos) << unknown.out;
    EXPECT_EQ(runTabletool("frobnicate x").status, 2);
}

TEST(TabletoolCommand, BankBesideASubjectTableIsAQuestionTable) {
    const auto dir = workDir("banks");
    // PropTemplate is also the name of an ordinary layout with other columns. This subject table,
    // one directory above the bank, lists it under bankName, and so the bank must be read as
    // questions.
    writeText(dir / "XueKeTemplate.tsv", "id\tbankName\ttext3\n1\tPropTemplate\t数学\n");
    // writeText does not create directories, so this comes first.
    std::filesystem::create_directories(dir / "questions");
    writeText(
        dir / "questions" / "PropTemplate.tsv",
        "id\ttext\tquestionType\tanswer1\tanswer2\tanswer3\tanswer4\tanswer5\tanswer6\trightAnswer\tlevel\t"
        "answerKind\texplanation\nq1\t1+1=?\t0\t1\t2\t3\t4\t\t\t2\t1\t0\t一加一等于二\n");
    ToolRun built = runTabletool("build " + (dir / "questions" / "PropTemplate.tsv").string() + " -o " +
                                 (dir / "questions" / "PropTemplate.res").string());
    ASSERT_EQ(built.status, 0) << built.out;
    // The compiled file is dumped without --class too, so dump must reach the same choice as
    // build. rightAnswer appears only if the question layout was used.
    ToolRun dumped = runTabletool("dump " + (dir / "questions" / "PropTemplate.res").string());
    ASSERT_EQ(dumped.status, 0) << dumped.out;
    EXPECT_NE(dumped.out.find("\"rightAnswer\": 2"), std::string::npos) << dumped.out;
}
