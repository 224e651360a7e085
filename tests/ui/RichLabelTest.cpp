// UTF-8 characters and the rich label: wrap points, line steps, anchoring, clicks and the mends of its
// width, clone and long texts.
#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"
#include "engine/base/StringObject.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "gameComponet/ui/parse/componet/ColorLabelObj.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/LabelString.h"

namespace {

using uitest::Recorder;
using uitest::UIFixture;

const engine::Color3B kRed(230, 60, 40), kGreen(60, 160, 60), kBlue(40, 90, 200);

// The pieces' texts in layout order.
std::vector<std::string> pieces(const KPLabelColor* label) {
    std::vector<std::string> texts;
    for (const ColorLabelObj* run : label->getRuns())
        texts.push_back(run->isLineBreak ? "/N" : run->label->getString());
    return texts;
}

class RichLabelTest : public UIFixture {};

struct Tagged : engine::Ref {
    std::vector<std::string> tags;
    void onClick(engine::Ref* tag) { tags.push_back(static_cast<engine::StringObject*>(tag)->getString()); }
};

}  // namespace

TEST(LabelStringTest, CutsUtf8IntoCharactersByTheirLeadBytes) {
    struct Case {
        std::string text;
        std::vector<std::string> chars;
        int cny, en;
    } cases[] = {
        {"a中b", {"a", "中", "b"}, 1, 2},
        {"", {}, 0, 0},
        {"\xF0\x9F\x98\x80!", {"\xF0\x9F\x98\x80", "!"}, 1, 1},
        {"\xC3\xA9t\xC3\xA9", {"\xC3\xA9", "t", "\xC3\xA9"}, 2, 1},
        // A three-byte lead cut short by the end: the bytes there are.
        {"x\xE4\xB8", {"x", "\xE4\xB8"}, 1, 1},
        // A stray continuation byte is skipped and the walk goes on.
        {"a\x80\xBF"
         "b",
         {"a", "b"},
         0,
         2},
    };
    for (const Case& c : cases) {
        LabelString s(c.text);
        EXPECT_EQ(s.getChars(), c.chars) << c.text;
        EXPECT_EQ(s.getCnyCount(), c.cny) << c.text;
        EXPECT_EQ(s.getEnCount(), c.en) << c.text;
    }
    LabelString s("a中b");
    EXPECT_EQ(s.atIndex(5), "");
    EXPECT_EQ(s.atIndex(-1), "");
    EXPECT_EQ(s.subString(-1, 3), "a中");
    EXPECT_EQ(s.subString(1, 10), "中b");
    EXPECT_EQ(s.findNextStringIndex(0, "b"), 2);
    EXPECT_EQ(s.findNextStringIndex(0, "z"), -1);
}

TEST_F(RichLabelTest, LatinAndChineseWrapAfterTheCharacterThatPassesTheWidth) {
    // The fake Java side: Latin letters 10 pixels at size 20, Chinese characters 20.
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"abcdefghijkl", {"abcdefghijk", "l"}},
        {"一二三四五六七", {"一二三四五六", "七"}},
        {"abc一二三四五六七八", {"abc一二三四", "五六七八"}},
        {"abcdefghij", {"abcdefghij"}},
    };
    for (const Case& c : cases) {
        KPLabelColor* label = KPLabelColor::create(0, 1, 100);
        label->appendLabel2(c.text, 20, "Helvetica-Bold", kRed);
        EXPECT_EQ(pieces(label), c.expected) << c.text;
        EXPECT_EQ(label->getLineNum(), static_cast<int>(c.expected.size())) << c.text;
    }

    // Several colours on one line; a run that starts on a full line leaves an empty piece there.
    KPLabelColor* label = KPLabelColor::create(0, 1, 100);
    label->appendLabel2("ab", 20, "Helvetica-Bold", kRed);
    label->appendLabel2("一二三四五", 20, "Helvetica-Bold", kGreen);
    label->appendLabel2("x", 20, "Helvetica-Bold", kBlue);
    EXPECT_EQ(pieces(label), (std::vector<std::string>{"ab", "一二三四五", "", "x"}));
    const auto& runs = label->getRuns();
    EXPECT_EQ(runs[1]->label->getColor(), kGreen);
    EXPECT_FLOAT_EQ(runs[1]->position.x, runs[0]->label->getContentSize().width);
    // The next line starts at x 0, one line step lower. The piece that overflowed is empty: the step
    // is the line's own height + 5, not the empty piece's (which would put the lines on each other).
    EXPECT_EQ(runs[2]->label->getContentSize().height, 0.f);
    const float step = std::trunc(runs[1]->label->getContentSize().height) + 5;
    EXPECT_GT(step, 20.f);
    EXPECT_EQ(runs[3]->position, engine::Vec2(0, -step));
    EXPECT_EQ(runs[3]->lineNumber, 2);
    EXPECT_EQ(label->getAreaSize().width, 100.f);
}

TEST_F(RichLabelTest, LineBreaksAreaAndAnchorsPlaceTheBlock) {
    KPLabelColor* label = KPLabelColor::create(0, 1, 300);
    label->appendLabel2("first", 20, "Helvetica-Bold", kRed);
    const float pieceHeight = label->getRuns()[0]->label->getContentSize().height;
    EXPECT_EQ(label->getAreaSize(),
              engine::Size(std::trunc(label->getRuns()[0]->label->getContentSize().width),
                           std::trunc(pieceHeight + 5)));
    label->appendEnter(30);
    label->appendLabel2("second", 20, "Helvetica-Bold", kRed);
    EXPECT_EQ(pieces(label), (std::vector<std::string>{"first", "/N", "second"}));
    EXPECT_EQ(label->getRuns()[2]->position, engine::Vec2(0, -30));
    // The break's own line is 30 high whatever its pieces measure.
    EXPECT_EQ(label->getAreaSize(), engine::Size(300, std::trunc(pieceHeight + 5) + 30));

    // Anchored at its left middle, the block's middle sits at the component's position.
    KPLabelColor* middle = KPLabelColor::create(0, 0.5f, 100);
    middle->appendLabel2("abcdefghijkl", 20, "Helvetica-Bold", kRed);
    const engine::Size area = middle->getAreaSize();
    EXPECT_FLOAT_EQ(middle->getRuns()[0]->label->getPositionY(), area.height / 2);
    EXPECT_FLOAT_EQ(middle->getRuns()[1]->label->getPositionY(),
                    middle->getRuns()[1]->position.y + area.height / 2);

    // setText shows the text in the defaults; an empty one leaves the label empty.
    label->setText("", 1);
    EXPECT_EQ(label->getLineNum(), 0);
    EXPECT_EQ(label->getAreaSize(), engine::Size(0, 0));
    EXPECT_EQ(label->getChildrenCount(), 0u);
}

TEST_F(RichLabelTest, AClickOnAnyLineOfAWrappedRunCallsItsTargetOnceWithTheTag) {
    KPLabelColor* label = KPLabelColor::create(0, 1, 100);
    label->setPosition(engine::Vec2(100, 400));
    scene->addChild(label);
    auto* target = new Tagged();
    label->appendLabel2("plain ", 20, "Helvetica-Bold", kRed);
    label->appendLabel2("abcdefghijklmnop", 20, "Helvetica-Bold", kBlue, target,
                        ENGINE_CALLFUNC_O(Tagged::onClick), "player:42");
    const auto& runs = label->getRuns();
    ASSERT_EQ(runs.size(), 3u);
    // A point inside the clickable piece on the second line.
    engine::LabelTTF* second = runs[2]->label;
    const engine::Vec2 onSecond =
        second->convertToWorldSpace(engine::Vec2(5, second->getContentSize().height / 2));
    EXPECT_TRUE(label->onTouchPressed(onSecond, false));
    label->onTouchReleased(onSecond);
    EXPECT_EQ(target->tags, std::vector<std::string>{"player:42"});
    // The plain piece has no target; a hidden ancestor silences the label.
    engine::LabelTTF* plain = runs[0]->label;
    label->onTouchReleased(plain->convertToWorldSpace(engine::Vec2(2, plain->getContentSize().height / 2)));
    EXPECT_EQ(target->tags.size(), 1u);
    scene->setVisible(false);
    EXPECT_FALSE(label->onTouchPressed(onSecond, false));
    label->onTouchReleased(onSecond);
    EXPECT_EQ(target->tags.size(), 1u);
    target->release();
}

TEST_F(RichLabelTest, AWidthBelowOnePixelStillEndsAndNoLineDropsTheRest) {
    for (int width : {0, -5}) {
        KPLabelColor* label = KPLabelColor::create(0, 1, width);
        EXPECT_EQ(label->getWidth(), 1) << width;
        label->appendLabel2("abcde", 20, "Helvetica-Bold", kRed);
        EXPECT_EQ(pieces(label), (std::vector<std::string>{"a", "b", "c", "d", "e"})) << width;
        label->setWidth(width);
        EXPECT_EQ(label->getWidth(), 1);
    }
    KPLabelColor* single = KPLabelColor::create(0, 1, 60);
    single->setNoLine(true);
    single->appendLabel2("abcdefghijkl", 20, "Helvetica-Bold", kRed);
    EXPECT_EQ(pieces(single), (std::vector<std::string>{"abcdefg"}));
}

TEST_F(RichLabelTest, AClonedDescriptionLabelKeepsItsDefaultsAndLongTextsAreCutBeforeMeasuring) {
    rapidjson::Document options;
    options.Parse(
        "{\"name\":\"tip\",\"text\":\"hello\",\"fontSize\":24,\"colorR\":10,\"colorG\":20,\"colorB\":30,"
        "\"anchorPointX\":0.5,\"anchorPointY\":0.5}");
    KPLabelColor* source = KPLabelColor::create(options);
    auto* copy = dynamic_cast<KPLabelColor*>(source->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponentName(), "tip");
    EXPECT_TRUE(copy->getRuns().empty());  // runs are not copied
    copy->setText("again", 1);
    ASSERT_EQ(copy->getRuns().size(), 1u);
    EXPECT_EQ(copy->getRuns()[0]->fontSize, 24);
    EXPECT_EQ(copy->getRuns()[0]->color, engine::Color3B(10, 20, 30));
    EXPECT_EQ(copy->getWidth(), 1024);

    KPLabelColor* label = KPLabelColor::create(0, 1, 100000);
    std::string huge;
    for (int i = 0; i < 3 * KPLabelColor::kMaxRunChars; ++i) huge += "字";
    measured = 0;
    label->appendLabel2(huge, 12, "Helvetica-Bold", kRed);
    EXPECT_EQ(measured, KPLabelColor::kMaxRunChars);
    EXPECT_EQ(LabelString(pieces(label)[0]).getLength(), KPLabelColor::kMaxRunChars);
}
