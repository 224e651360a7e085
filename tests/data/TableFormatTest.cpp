// Table file format: the table-name rule, question-bank routing, truncated data and the row
// classes' record layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "TableFixtures.h"
#include "data/AchievementTemplate.h"
#include "data/ChsxTemplate.h"
#include "data/DrdtzymsTemplate.h"
#include "data/EarthTemplate.h"
#include "data/FactoryIExcelBean.h"
#include "data/HelpTemplate.h"
#include "data/NmerTemplate.h"
#include "data/PropTemplate.h"
#include "data/QuestionTemplate.h"
#include "data/RankDzTemplate.h"
#include "data/RowLayout.h"
#include "data/VersionTemplate.h"

// The name is cut after the first "/" and then loses four characters. "a/b/PropTemplate.res"
// becomes "b/PropTemplate.res" and then "b/PropTemplate"; "data/ab" leaves "ab", which is shorter
// than four and gives an empty name.
TEST(TableName, RuleDropsFirstFolderAndLastFourCharacters) {
    const struct {
        const char* file;
        const char* table;
    } cases[] = {
        {"PropTemplate.res", "PropTemplate"},
        {"data/PropTemplate.res", "PropTemplate"},
        {"a/b/PropTemplate.res", "b/PropTemplate"},  // only up to the first "/"
        {"PropTemplate.xyz", "PropTemplate"},        // the last four go whatever they are
        {"abcd", ""},
        {"abc", ""},  // too short: no underflow, no table
        {"", ""},
        {"data/ab", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTemplate::tableNameForFile(c.file), c.table) << c.file;
    }
}

// The name taken from the file decides which row class is built and under which class name the
// rows are stored.
TEST(TableParse, OrdinaryTableIsStoredUnderItsClassInFileOrder) {
    DateTemplate store;
    TableBytes t(2);
    threeTexts(t, "1", "标题一", "正文一");
    threeTexts(t, "2", "标题二", "正文二");
    parseInto(store, "HelpTemplate.res", t.bytes());
    auto rows = store.findAllHelpTemplate();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->title, "标题一");
    EXPECT_EQ(rows[1]->body, "正文二");

    // Loaded twice: appended again after the first rows.
    parseInto(store, "data/HelpTemplate.res", t.bytes());
    // Both file names reduce to HelpTemplate, so the second load adds to the same list: 2 + 2
    // rows. Loading does not replace, and a caller that loads a table twice gets its rows twice.
    EXPECT_EQ(store.findAllHelpTemplate().size(), 4u);
}

// Input without usable rows is passed over quietly, and the finders then answer with an empty
// list.
TEST(TableParse, CountZeroEmptyFileAndUnknownNameStoreNothing) {
    DateTemplate store;
    parseInto(store, "HelpTemplate.res", TableBytes(0).bytes());
    parseInto(store, "HelpTemplate.res", {});
    // One byte is too short for the two-byte record count.
    parseInto(store, "HelpTemplate.res", {0x00});
    TableBytes unknown(1);
    threeTexts(unknown, "1", "a", "b");
    parseInto(store, "NoSuchTemplate.res", unknown.bytes());
    // QuestionTemplate is the class that bank rows are stored under, but a file of that name is no
    // bank unless it is listed in questionBankNames.
    parseInto(store, "QuestionTemplate.res", unknown.bytes());  // not a factory name, not a bank
    EXPECT_TRUE(store.findIExcelBeanVectorByClassName("HelpTemplate").empty());
    EXPECT_TRUE(store.findIExcelBeanVectorByClassName("NoSuchTemplate").empty());
    EXPECT_TRUE(store.findAllQuestionTemplate().empty());
}

// A row is stored only when its whole record could be read. The first incomplete one ends the
// table, and the rows before it stay.
TEST(TableParse, TruncatedFileKeepsRowsBeforeTheCut) {
    TableBytes t(3);
    threeTexts(t, "1", "一", "壹");
    threeTexts(t, "2", "二", "贰");
    threeTexts(t, "3", "三", "叁");
    const std::vector<unsigned char> whole = t.bytes();
    // The two count bytes, then three texts, each with a two-byte length: "1" is one byte and each
    // Chinese character three in UTF-8. That makes 2 + 3 + 5 + 5 = 15, and the whole file 2 + 3 *
    // 13 = 41.
    const size_t firstRecordEnd = 2 + (2 + 1) + (2 + 3) + (2 + 3);
    // Cut inside the second record, at the end of the first, and a count promising more rows.
    for (size_t cut : {whole.size() - 1, firstRecordEnd + 3, firstRecordEnd}) {
        DateTemplate store;
        parseInto(store, "HelpTemplate.res", std::vector<unsigned char>(whole.begin(), whole.begin() + cut));
        auto rows = store.findAllHelpTemplate();
        // Cut at 40, the third record lacks its last byte and two rows remain. At 18 the data ends
        // after the second id, and at 15 right after the first record, so one row remains in both
        // cases.
        const size_t expected = cut == whole.size() - 1 ? 2u : 1u;
        ASSERT_EQ(rows.size(), expected) << "cut at " << cut;
        EXPECT_EQ(rows[0]->body, "壹");
    }
}

// The list of bank names is consulted before the row classes, so a listed name goes to
// QuestionTemplate even if a class of that name exists. The same bytes suit both, as EarthTemplate
// and QuestionTemplate have the same record layout.
TEST(TableParse, QuestionBankRoutesToQuestionTemplateEvenWhenNamedLikeAFactoryClass) {
    TableBytes bank(2);
    question(bank, "q1", "1+1=?", 2, 1);
    question(bank, "q2", "2+2=?", 4, 1);

    DateTemplate listed;
    // Names are listed without folder or extension, in the form the table-name rule produces, so
    // "data/shuxue.res" matches "shuxue". They must be set before the file is parsed.
    listed.questionBankNames = {"shuxue", "EarthTemplate"};
    parseInto(listed, "EarthTemplate.res", bank.bytes());
    parseInto(listed, "data/shuxue.res", bank.bytes());
    auto questions = listed.findAllQuestionTemplate();
    // Two files of two questions each, collected in one list in the order of loading. Index 1 is
    // thus the second question of the first file.
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[1]->id, "q2");
    EXPECT_EQ(questions[1]->rightAnswer, 4);
    // Bank rows are not stored a second time under the name of their file.
    EXPECT_TRUE(listed.findIExcelBeanVectorByClassName("EarthTemplate").empty());
    EXPECT_TRUE(listed.findIExcelBeanVectorByClassName("shuxue").empty());

    // With no bank listed, the same file name and bytes give EarthTemplate rows and no questions.
    DateTemplate unlisted;
    parseInto(unlisted, "EarthTemplate.res", bank.bytes());
    EXPECT_TRUE(unlisted.findAllQuestionTemplate().empty());
    ASSERT_EQ(unlisted.findIExcelBeanVectorByClassName("EarthTemplate").size(), 2u);
    EXPECT_NE(dynamic_cast<EarthTemplate*>(unlisted.findIExcelBeanVectorByClassName("EarthTemplate")[0]),
              nullptr);
}

// "Shuxue" does not match "shuxue": case counts, so the list must spell a bank as its file does.
TEST(TableParse, BankNamesCompareExactly) {
    TableBytes bank(1);
    question(bank, "q1", "?", 1, 1);
    DateTemplate store;
    store.questionBankNames = {"Shuxue"};
    parseInto(store, "shuxue.res", bank.bytes());
    EXPECT_TRUE(store.findAllQuestionTemplate().empty());
}

// Text lengths are unsigned two-byte numbers, so 65535 is the longest text. List counts are read
// as signed, so 32767 is the longest list and 0xFFFF means -1.
TEST(RecordFields, LimitsOfTextsAndLists) {
    // A 65535-byte text, a list of 32767 texts, a list count of -1 and a list count of 0.
    const std::string longText(65535, 'x');
    std::vector<std::string> many(32767, "y");
    // Distinct ends show that the list was read from its first text to its last.
    many.front() = "first";
    many.back() = "last";
    TableBytes t(3);
    t.text("1").integer(0).integer(0).list(many).list({}).list({"3", "8"});
    // The bare count takes the place of boxIds, and the list with "a" after it belongs to
    // boxWeights.
    t.text("2").integer(0).integer(0).rawShort(0xFFFF).list({"a"}).list({});
    t.text(longText).integer(7).integer(8).list({}).list({}).list({});
    DateTemplate store;
    parseInto(store, "DrdtzymsTemplate.res", t.bytes());
    auto rows = store.findDrdtzymsTemplate();
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows[0]->boxIds.size(), 32767u);
    EXPECT_EQ(rows[0]->boxIds.front(), "first");
    EXPECT_EQ(rows[0]->boxIds.back(), "last");
    EXPECT_TRUE(rows[0]->boxWeights.empty());
    EXPECT_EQ(rows[0]->questionRange, (std::vector<std::string>{"3", "8"}));
    // -1 consumed only its two count bytes: the next list was read where it stands.
    EXPECT_TRUE(rows[1]->boxIds.empty());
    EXPECT_EQ(rows[1]->boxWeights, std::vector<std::string>{"a"});
    // The long text comes first in its record, so the 8 read for int3 also shows that reading went
    // on at the right byte after it.
    EXPECT_EQ(rows[2]->id, longText);
    EXPECT_EQ(rows[2]->int3, 8);
}

// Checks sizes against numbers worked out by hand, so a field of the wrong width is caught even if
// read and write agree with each other.
TEST(RecordFields, FixedRecordSizes) {
    ByteBuffer* out = new ByteBuffer();
    RankDzTemplate rank;
    rank.id = "abc";
    rank.write(&out);
    // The id takes 2 + 3 bytes, the integer 4 and the four list counts 2 each: 5 + 4 + 8 = 17. The
    // 14 is everything except the three letters.
    EXPECT_EQ(out->length, 3 + 14);  // id, one integer and four empty lists
    delete out;

    out = new ByteBuffer();
    NmerTemplate nmer;
    nmer.id = "1";
    nmer.text2 = "ab";
    nmer.text3 = "";
    nmer.write(&out);
    // The last 64 bytes are the sixteen integers int4 to int19 at four bytes each; with the three
    // texts the record is 3 + 4 + 2 + 64 = 73 bytes long.
    EXPECT_EQ(out->length, (2 + 1) + (2 + 2) + 2 + 64);
    delete out;

    // A title's seven reals take 56 bytes; the icon after them reads correctly.
    TableBytes title(1);
    title.text("1").text("称号").text("属性").text("t4").text("描述");
    // The values run from 0 to 9 in steps of 1.5, all exact in binary. The seventh, 1.5 * 6 = 9.0,
    // is the one expected in real12.
    for (int i = 0; i < 7; ++i) title.real(1.5 * i);
    title.integer(9).text("title_1");
    DateTemplate store;
    parseInto(store, "ChsxTemplate.res", title.bytes());
    ChsxTemplate* row = store.findChsxTemplateByType("1");
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(row->real12, 9.0);
    // The integer and the icon come out right only if the reals before them took exactly their 56
    // bytes.
    EXPECT_EQ(row->int13, 9);
    EXPECT_EQ(row->icon, "title_1");
}

// Fills every field of a row with a value that depends on the field's position, so a read or
// write that skips, swaps or mistypes a field changes the bytes.
static void fillDistinct(const RowLayout& layout, IExcelBean* row) {
    // Counts fields from 1 whatever their kind. An integer in second place gets -1000 * 2 - 7 =
    // -2007, and a real in sixth place 6.25.
    int n = 1;
    for (const RowField& f : layout.fields) {
        // The accessors give access to the row's own members, so assigning through them changes
        // the row itself.
        switch (f.kind) {
            case FieldKind::Text:
                f.text(row) = std::string(f.name) + "-" + std::to_string(n);
                break;
            case FieldKind::Integer:
                f.integer(row) = -1000 * n - 7;
                break;
            case FieldKind::Real:
                // A quarter is exact in binary, so the value survives writing and reading without
                // rounding.
                f.real(row) = n + 0.25;
                break;
            case FieldKind::TextList:
                // Three entries, one of them empty and one of several bytes per character, so that
                // the count, an empty text and byte lengths are all exercised.
                f.textList(row) = {std::to_string(n), "", "列表"};
                break;
        }
        ++n;
    }
}

// Three encodings of the same values must agree: one made from the layout, one by the class's
// write and one by write after a read. The first comparison catches a wrong write, the second a
// read that does not mirror it.
TEST(RowClasses, EveryClassWritesWhatItReadsAndMatchesItsLayout) {
    ASSERT_EQ(allRowLayouts().size(), 48u);
    for (const RowLayout* layout : allRowLayouts()) {
        SCOPED_TRACE(layout->className);
        std::unique_ptr<IExcelBean> original(layout->create());
        fillDistinct(*layout, original.get());

        // Encode the same values field by field from the layout alone.
        ByteBuffer expected;
        // Goes through the layout's accessors and never calls the class's own write, so the two
        // can disagree.
        for (const RowField& f : layout->fields) {
            switch (f.kind) {
                case FieldKind::Text:
                    expected.putUTF(f.text(original.get()));
                    break;
                case FieldKind::Integer:
                    expected.putInt(f.integer(original.get()));
                    break;
                case FieldKind::Real:
                    expected.putDouble(f.real(original.get()));
                    break;
                case FieldKind::TextList:
                    expected.putShort(static_cast<unsigned short>(f.textList(original.get()).size()));
                    for (const auto& s : f.textList(original.get())) expected.putUTF(s);
                    break;
            }
        }
        ByteBuffer* written = new ByteBuffer();
        original->write(&written);
        // Fatal, so that memcmp below cannot run past the shorter buffer.
        ASSERT_EQ(written->length, expected.length);
        EXPECT_EQ(std::memcmp(written->buffer, expected.buffer, expected.length), 0);

        // Read back with a trailing byte: exactly the record is consumed.
        written->putByte(0xAB);
        ByteBuffer in(written->buffer, written->length, true);
        delete written;
        std::unique_ptr<IExcelBean> copy(layout->create());
        copy->read(&in);
        EXPECT_FALSE(in.hasFailed());
        // Just the added byte is left. Zero would mean that read took too much, and more than one
        // that it stopped early.
        EXPECT_EQ(in.remaining(), 1);
        // Comparing the bytes of a second write checks all fields of the copy at once, without a
        // comparison for each class.
        ByteBuffer* again = new ByteBuffer();
        copy->write(&again);
        ASSERT_EQ(again->length, expected.length);
        EXPECT_EQ(std::memcmp(again->buffer, expected.buffer, expected.length), 0);
        delete again;
    }
}

// Each class's record layout, written out independently of the row classes: field names in
// record order with their kinds (T text, I integer, R real, L text list). The row classes read
// and write by their own field lists, so this table is what catches a field in the wrong place
// or of the wrong kind.
TEST(RowClasses, RecordLayoutsAreTheDocumentedOnes) {
    // Each value lists "name:kind" pairs with one space between them, and the literals are joined
    // as they stand, so a literal that continues on the next line needs its closing space. A row
    // class that gains, loses or moves a field needs the same change here.
    static const std::map<std::string, std::string> documented{
        {"AchievementTemplate",
         "id:T name:T description:T goals:L list5:L goalKind:I achievementType:I score:I rewardKinds:L "
         "titleReward:T goldReward:L crystalReward:L itemRewards:L text14:T text15:T"},
        {"AssistTemplate", "id:T text2:T text3:T int4:I int5:I int6:I"},
        {"BeiBaoTemplate", "id:T int2:I int3:I"},
        {"BeiBaokcTemplate", "id:T goldPrice:I diamondPrice:I"},
        {"Box1Template", "id:T text2:T int3:I int4:I int5:I"},
        {"Box2Template", "id:T text2:T int3:I int4:I int5:I"},
        {"Box3Template", "id:T text2:T int3:I int4:I int5:I"},
        {"Box4Template", "id:T text2:T int3:I int4:I int5:I"},
        {"ChsxTemplate",
         "id:T name:T attributes:T text4:T description:T real6:R real7:R real8:R real9:R real10:R real11:R "
         "real12:R int13:I icon:T"},
        {"DrdtzymsTemplate", "id:T int2:I int3:I boxIds:L boxWeights:L questionRange:L"},
        {"DzJfTemplate", "id:T minSecondsLeft:I score:I"},
        {"DzJsTemplate", "id:T int2:I int3:I int4:I int5:I text6:T list7:L"},
        {"EarthTemplate",
         "id:T text:T questionType:I answer1:T answer2:T answer3:T answer4:T answer5:T answer6:T "
         "rightAnswer:I level:I answerKind:I explanation:T"},
        {"FirewallTemplate",
         "id:T text:T questionType:I answer1:T answer2:T answer3:T answer4:T answer5:T answer6:T "
         "rightAnswer:I level:I answerKind:I explanation:T"},
        {"GkcsTemplate", "id:T int2:I int3:I text4:T text5:T int6:I"},
        {"HdjlTemplate", "id:T text2:T int3:I int4:I int5:I text6:T int7:I int8:I int9:I text10:T text11:T"},
        {"HelpTemplate", "id:T title:T body:T"},
        {"HydTemplate", "id:T int2:I int3:I text4:T text5:T int6:I int7:I"},
        {"IntensifyEquipTemplate", "id:T int2:I int3:I int4:I int5:I int6:I"},
        {"IntensifySkillTemplate", "id:T int2:I int3:I int4:I int5:I int6:I"},
        {"JokeTemplate",
         "id:T text:T questionType:I answer1:T answer2:T answer3:T answer4:T answer5:T answer6:T "
         "rightAnswer:I level:I answerKind:I explanation:T"},
        {"LanguagedjqpTemplate", "id:T text:T itemBubbleType:I"},
        {"LanguageqpTemplate", "id:T text:T roleType:I bubbleKind:I"},
        {"LifeTemplate",
         "id:T text:T questionType:I answer1:T answer2:T answer3:T answer4:T answer5:T answer6:T "
         "rightAnswer:I level:I answerKind:I explanation:T"},
        {"LxdlTemplate", "id:T int2:I int3:I int4:I"},
        {"MailboxTemplate", "id:T text2:T text3:T text4:T text5:T text6:T list7:L list8:L int9:I int10:I"},
        {"MatterTemplate",
         "id:T text:T questionType:I answer1:T answer2:T answer3:T answer4:T answer5:T answer6:T "
         "rightAnswer:I level:I answerKind:I explanation:T"},
        {"NmerTemplate",
         "id:T text2:T text3:T int4:I int5:I int6:I int7:I int8:I int9:I int10:I int11:I int12:I int13:I "
         "int14:I int15:I int16:I int17:I int18:I int19:I"},
        {"NpcLogInTemplate", "id:T int2:I int3:I"},
        {"NpcTemplate", "id:T text2:T text3:T text4:T"},
        {"OutMailboxTemplate",
         "id:T text2:T text3:T text4:T text5:T text6:T text7:T list8:L list9:L int10:I int11:I"},
        {"PropTemplate",
         "id:T name:T description:T int4:I itemType:I shopPage:I shopOrder:I int8:I int9:I int10:I "
         "stackable:I int12:I sellable:I inShop:I shopPrice:I sellPrice:I int17:I shopCurrency:I "
         "exchangeable:I int20:I exchangePrice:I icon:T text23:T text24:T int25:I"},
        {"QuestionTemplate",
         "id:T text:T questionType:I answer1:T answer2:T answer3:T answer4:T answer5:T answer6:T "
         "rightAnswer:I level:I answerKind:I explanation:T"},
        {"RankDzTemplate", "id:T int2:I list3:L list4:L list5:L list6:L"},
        {"RankZyTemplate", "id:T int2:I list3:L list4:L list5:L list6:L"},
        {"RecoverTemplate", "id:T text2:T text3:T int4:I int5:I int6:I"},
        {"RoleTemplate", "id:T head:T versusPortrait:T friendHeadLarge:T friendHeadSmall:T text6:T head2:T"},
        {"RwjlTemplate", "id:T text2:T int3:I int4:I text5:T int6:I int7:I int8:I"},
        {"SceneTemplate", "id:T text2:T text3:T"},
        {"SingleAnswerTemplate",
         "id:T questionLevel:I questionCount:I oneStarPercent:I twoStarPercent:I threeStarPercent:I int7:I "
         "rightScore:I int9:I staminaCost:I int11:I freeRightScore:I int13:I int14:I wrongScore:I mapName:T "
         "comment0:T comment1:T comment2:T comment3:T teacherName:T"},
        {"TeachGroupTemplate", "id:T int2:I stepIds:L"},
        {"TeachTemplate",
         "id:T targetKind:I targetName:T componentName:T overlayKind:I pointerKind:I pointerRotation:R "
         "pointerSide:I maskRadius:R speech:T speaker:I showTeacherName:I eventName:T eventValue:T"},
        {"TipsTemplate", "id:T text:T"},
        {"TlTemplate", "id:T maxStamina:I int3:I int4:I freeModeCost:I int6:I"},
        {"UniverseTemplate",
         "id:T text:T questionType:I answer1:T answer2:T answer3:T answer4:T answer5:T answer6:T "
         "rightAnswer:I level:I answerKind:I explanation:T"},
        {"VersionTemplate", "id:T gameVersion:T questionVersion:T"},
        {"XueKeTemplate", "id:T bankName:T text3:T"},
        {"ZymsTemplate", "id:T purchaseNumber:I diamondPrice:I int4:I"},
    };
    // With equal sizes and each layout found by name below, a class added on one side only is
    // noticed.
    ASSERT_EQ(documented.size(), allRowLayouts().size());
    for (const RowLayout* layout : allRowLayouts()) {
        SCOPED_TRACE(layout->className);
        std::string actual;
        for (const RowField& f : layout->fields) {
            // The letter is picked by the numeric value of the kind, so the order here has to
            // follow that of the FieldKind values: Text, Integer, Real, TextList.
            static const char kinds[] = {'T', 'I', 'R', 'L'};
            // Puts a space before each field but the first. VersionTemplate thus becomes "id:T
            // gameVersion:T questionVersion:T".
            if (!actual.empty())
                actual += ' ';
            actual += std::string(f.name) + ':' + kinds[static_cast<int>(f.kind)];
        }
        auto it = documented.find(layout->className);
        ASSERT_NE(it, documented.end());
        EXPECT_EQ(actual, it->second);
    }
}

// An empty field still takes its place in the record: two bytes for the length of a text or the
// count of a list, four for an integer.
TEST(RowClasses, EmptyRowWritesEmptyFieldsAndReadsBack) {
    ByteBuffer* out = new ByteBuffer();
    AchievementTemplate empty;
    empty.write(&out);
    // 6 texts, 3 integers, 6 lists, all empty or zero.
    EXPECT_EQ(out->length, 6 * 2 + 3 * 4 + 6 * 2);
    ByteBuffer in(out->buffer, out->length, true);
    AchievementTemplate back;
    // Filled beforehand to show that read replaces a list. If it only appended, the old entry
    // would outlive an empty list.
    back.goals = {"stale"};
    back.read(&in);
    EXPECT_TRUE(back.goals.empty());
    EXPECT_EQ(in.remaining(), 0);
    delete out;
}

// Asks the factory for each known layout and then for names close to real ones. It answers an
// unknown name with null, and the caller owns the row it does get.
TEST(Factory, KnowsExactlyTheFactoryNames) {
    int known = 0;
    for (const RowLayout* layout : allRowLayouts()) {
        std::unique_ptr<IExcelBean> row(FactoryIExcelBean::createIExcelBeanByName(layout->className));
        if (row)
            ++known;
    }
    // One less than the 48 layouts: QuestionTemplate has a layout, but its rows are made only
    // through a bank.
    EXPECT_EQ(known, 47);
    // Wrong case, an empty name, a trailing space and a bare suffix: names must match in full.
    for (const char* name : {"QuestionTemplate", "propTemplate", "", "PropTemplate ", "Template"}) {
        EXPECT_EQ(FactoryIExcelBean::createIExcelBeanByName(name), nullptr) << name;
    }
    std::unique_ptr<IExcelBean> prop(FactoryIExcelBean::createIExcelBeanByName("PropTemplate"));
    EXPECT_NE(dynamic_cast<PropTemplate*>(prop.get()), nullptr);
}

// Tries each possible length of a two-record file for each class, so the end of the data falls
// once inside and once between any two fields. A row may appear only when its record is complete.
TEST(RowClasses, EveryClassStopsCleanlyAtEveryCut) {
    for (const RowLayout* layout : allRowLayouts()) {
        const std::string cls = layout->className;
        if (cls == "QuestionTemplate")
            continue;  // parsed only as a bank, covered above
        SCOPED_TRACE(cls);
        std::unique_ptr<IExcelBean> row(layout->create());
        fillDistinct(*layout, row.get());
        ByteBuffer* file = new ByteBuffer();
        file->putShort(2);
        row->write(&file);
        // The end of the first record, counted from the start of the file and so including the two
        // count bytes.
        const int firstEnd = file->length;
        row->write(&file);
        const std::vector<unsigned char> whole(file->buffer, file->buffer + file->length);
        delete file;
        // Runs up to and including the full size, so the last round parses the uncut file.
        for (size_t cut = 0; cut <= whole.size(); ++cut) {
            // A new store for each cut, because rows from an earlier parse would stay and be
            // counted again.
            DateTemplate store;
            parseInto(store, cls + ".res", std::vector<unsigned char>(whole.begin(), whole.begin() + cut));
            // For TipsTemplate the texts are "id-1" and "text-2", so a record has 6 + 8 = 14 bytes
            // and the file 2 + 28 = 30. Cuts from 0 to 15 give no row, 16 to 29 one row, and 30
            // both.
            const size_t expected = cut == whole.size() ? 2u : cut >= static_cast<size_t>(firstEnd) ? 1u : 0u;
            ASSERT_EQ(store.findIExcelBeanVectorByClassName(cls).size(), expected) << "cut at " << cut;
        }
    }
}
