// The achievements, titles, login reward and award windows on a real screen, with rows of the
// test's own and the server's replies handed over as the link would hand them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/GameEvents.h"
#include "app/GameScene.h"
#include "data/AchievementTemplate.h"
#include "data/ChsxTemplate.h"
#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/ui/layer/AchievementLayer.h"
#include "gameComponet/ui/layer/AchievementLists.h"
#include "gameComponet/ui/layer/ContinuousLoginLayer.h"
#include "gameComponet/ui/layer/GetAchievementAndTitleLayer.h"
#include "gameComponet/ui/layer/ItemRewardTip.h"
#include "gameComponet/ui/layer/RewardRules.h"
#include "gameComponet/ui/layer/TitleLayer.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLoadingBar.h"
#include "net/Head.h"
#include "net/messages/AchievementMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "service/Service.h"

namespace {

using windowtest::childrenOf;

// Builds an achievement row and puts it in the shared table. The returned pointer stays usable:
// the details test fills in its rewards after the push, so the table must hold this same object.
// page is the list tab the row belongs to, counted from 0.
AchievementTemplate* achievement(const std::string& id, int page, std::vector<std::string> goals, int goalKind,
                                 int score = 10) {
    auto* row = new AchievementTemplate();
    row->id = id;
    row->name = "成就" + id;
    row->description = "说明" + id;
    row->goals = std::move(goals);
    row->goalKind = goalKind;
    row->achievementType = page;
    row->score = score;
    DateTemplate::shareDateTemplate()->pushIExcelBean("AchievementTemplate", row);
    return row;
}

// Name, attributes and icon are all derived from the id, so a test can tell from a label such as
// 称号3 which row was looked up.
ChsxTemplate* title(const std::string& id) {
    auto* row = new ChsxTemplate();
    row->id = id;
    row->name = "称号" + id;
    row->attributes = "属性" + id;
    row->icon = "title_" + id;
    DateTemplate::shareDateTemplate()->pushIExcelBean("ChsxTemplate", row);
    return row;
}

void item(const std::string& id, const std::string& name) {
    auto* row = new PropTemplate();
    row->id = id;
    row->name = name;
    // A two-digit id gives a five-digit picture name: 35 becomes pic_00035.
    row->icon = "pic_000" + id;
    DateTemplate::shareDateTemplate()->pushIExcelBean("PropTemplate", row);
}

// The tests read the window straight after this call, so they rely on the reply being handled
// before excute returns.
void deliver(int number, IMsgBody* body) {
    Service::shareService()->excute(new Head(0, number, 0, 0), body);
}

// The achievements reply: (state, id, progress) each.
void deliverStates(const std::vector<std::tuple<int, std::string, int>>& states) {
    auto* reply = new GetAchievementsResponse();
    // Entries keep the order given, and the summary test depends on that, because its newest
    // achievement is the last one in the reply.
    for (const auto& [state, id, progress] : states) {
        auto* a = new Achievement();
        a->state = state;
        a->achievementId = id;
        a->progress = progress;
        reply->achievements.push_back(a);
    }
    deliver(GetAchievementsResponse::kNumber, reply);
}

// Works on anything with getComponentByName, so both a whole UILayer and a single row component
// can be searched. A null holder, a missing name or a component that is not a label gives "?",
// which keeps a failed lookup apart from a label that is really empty.
template <class Holder>
std::string labelOf(Holder* in, const std::string& name) {
    auto* label = in ? dynamic_cast<KPLabel*>(in->getComponentByName(name)) : nullptr;
    return label ? label->getTxt() : "?";
}

// Gives the window tests the live screen's scene id and one way to put a window on it.
class RewardWindowsTest : public windowtest::WindowFixture {
protected:
    int scene() const { return screen()->getSceneID(); }
    template <class T>
    T* openOnScreen(T* window) {
        // Settling before the return lets a test check the window at once, without running frames
        // itself.
        screen()->addChild(window, 1001);
        settle();
        return window;
    }
};

}  // namespace

// Checks the pure rules without a screen. Kinds 9 and 10 aim at the last goal and kind 1 at the
// first, so {10, 50, 100} gives target 100 for kind 9 but 10 for kind 1. The percentage is
// progress over target, capped at 100.
TEST(RewardRules, TheTargetIsTheLastGoalForKindsNineAndTenAndABadOneShowsZeroPercent) {
    struct Case {
        std::vector<std::string> goals;
        int goalKind;
        int progress;
        std::string target;
        float percent;
    };
    // Targets that are zero, negative, empty, not a number or too big for a 32-bit int must all
    // give 0 percent. The target text still shows them as written.
    const Case cases[] = {
        {{"10", "50", "100"}, 9, 50, "100", 50.f},  {{"10", "50", "100"}, 10, 25, "100", 25.f},
        {{"10", "50", "100"}, 1, 5, "10", 50.f},    {{"4"}, 1, 9, "4", 100.f},  // past the goal: a full bar
        {{"0"}, 1, 3, "0", 0.f},                    {{"abc"}, 1, 3, "abc", 0.f},
        {{}, 1, 3, "", 0.f},                        {{"-5"}, 1, 3, "-5", 0.f},
        {{"99999999999999"}, 1, 3, "99999999999999", 0.f},
    };
    for (const Case& c : cases) {
        AchievementTemplate row;
        row.goals = c.goals;
        row.goalKind = c.goalKind;
        SCOPED_TRACE(c.target + " kind " + std::to_string(c.goalKind));
        EXPECT_EQ(rewardrules::targetText(row), c.target);
        const float percent = rewardrules::progressPercent(c.progress, c.target);
        // Checked apart from the value, so that a division by zero is reported as such when the
        // target is 0.
        EXPECT_FALSE(std::isnan(percent));
        EXPECT_FLOAT_EQ(percent, c.percent);
    }
    // A count missing from the list is taken as 1, for a short list as well as an empty one.
    EXPECT_EQ(rewardrules::countAt({2}, 0), 2);
    EXPECT_EQ(rewardrules::countAt({2}, 1), 1);  // a count list shorter than its ids
    EXPECT_EQ(rewardrules::countAt({}, 0), 1);
    // The streak is clamped to the seven days of the panel: 0 and -3 give day 1, 9 gives day 7.
    for (auto [streak, today] : {std::pair{0, 1}, {1, 1}, {7, 7}, {9, 7}, {-3, 1}})
        EXPECT_EQ(rewardrules::todayOfStreak(streak), today) << streak;
}

// Follows the tab buttons and the page under them. A switch has to replace the old page, not stack
// a second one on it, or both would answer the next reply.
TEST_F(RewardWindowsTest, TheWindowOpensOnTheSummaryAndATabSwitchBuildsOnePageThatAsksAgain) {
    achievement("1", 0, {"1"}, 1);
    AchievementLayer* window = openOnScreen(AchievementLayer::create(scene()));
    EXPECT_EQ(window->getCurrentTab(), AchievementLayer::kSumUp);
    EXPECT_NE(dynamic_cast<SumUpLayer*>(window->getPage()), nullptr);
    auto* picture = dynamic_cast<KPImageView*>(window->getButtonLayer()->getComponentByName("jinkuangPic"));
    ASSERT_NE(picture, nullptr);
    // The "-1" picture marks the selected tab, so it should move from jinkuangPic to answerPic
    // after the switch below.
    EXPECT_EQ(picture->getImageName(), "jinkuang-1.png");
    EXPECT_FALSE(window->getButtonLayer()->getComponentByName("pet_Button")->isVisible());

    window->onAnswer(nullptr);
    auto* page = dynamic_cast<PublicAchievementLayer*>(window->getPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPage(), 1);
    EXPECT_EQ(picture->getImageName(), "jinkuang.png");
    EXPECT_EQ(dynamic_cast<KPImageView*>(window->getButtonLayer()->getComponentByName("answerPic"))->getImageName(),
              "dati-1.png");
    // One page child and one listener together show that the summary was taken down and stopped
    // listening when the new page was built.
    EXPECT_EQ(childrenOf<AchievementPage>(window).size(), 1u);
    EXPECT_EQ(Service::shareService()->listenerCount(GetAchievementsResponse::kNumber), 1u);
    // The same pointer afterwards shows that the page was kept, not rebuilt with its rows lost.
    window->onAnswer(nullptr);  // the current tab: nothing new
    EXPECT_EQ(window->getPage(), page);
}

// Covers the text, bar and greying of list rows in three cases: under way, reached, and a target
// that cannot be divided by.
TEST_F(RewardWindowsTest, APageShowsProgressAgainstItsTargetAndGreysWhatIsNotReached) {
    // Kind 9 takes the last goal, so progress 30 reads 30/60 and fills half the bar.
    achievement("a", 0, {"10", "30", "60"}, 9, 15);
    achievement("b", 0, {"5"}, 1, 25);
    achievement("c", 0, {"0"}, 1);
    // Belongs to page 1, so it must not add a fourth row to page 0.
    achievement("other", 1, {"1"}, 1);
    AchievementLayer* window = openOnScreen(AchievementLayer::create(scene()));
    window->onComprehensive(nullptr);
    auto* page = dynamic_cast<PublicAchievementLayer*>(window->getPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getRows()->count(), 0u) << "no rows before the reply";

    deliverStates({{0, "a", 30}, {1, "b", 5}, {0, "c", 3}});
    ASSERT_EQ(page->getRows()->count(), 3u);  // page 0 only
    struct Row {
        const char* label;
        float percent;
        bool reached;
    };
    // In row c the label still shows the raw 3/0 while the bar stays at 0 percent.
    const Row expected[] = {{"30/60", 50.f, false}, {"5/5", 100.f, true}, {"3/0", 0.f, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* row = dynamic_cast<KPComponent*>(page->getRows()->objectAtIndex(i));
        SCOPED_TRACE(i);
        EXPECT_EQ(labelOf(row, "progress_Label"), expected[i].label);
        EXPECT_FLOAT_EQ(dynamic_cast<KPLoadingBar*>(row->getComponentByName("ProgressBar"))->getPercent(),
                        expected[i].percent);
        EXPECT_EQ(row->getComponentByName("sign")->isEnabled(), expected[i].reached);
        // Row names on a list page count from 1 by position and do not use the ids, which are a, b
        // and c here.
        EXPECT_NE(row->getComponentByName("Achievement" + std::to_string(i + 1)), nullptr);
    }
    // A reply that leaves them out: every row grey at "0/" and its target.
    deliverStates({});
    // Fetched again because the second reply may have rebuilt the rows, which would leave an older
    // row pointer stale. Progress falls back to 0 while the target still comes from the table.
    auto* first = dynamic_cast<KPComponent*>(page->getRows()->objectAtIndex(0));
    EXPECT_EQ(labelOf(first, "progress_Label"), "0/60");
    EXPECT_FALSE(first->getComponentByName("score")->isEnabled());
}

// The summary takes its rows from the reply and its total from the table, so the two can disagree.
// This test also follows the press, drag and release that decide whether a row opens its details.
TEST_F(RewardWindowsTest, TheSummaryShowsTheLastFourReachedNewestFirstAndAnUnknownOneOpensNothing) {
    // The total of 8 below counts these rows, so it holds only if the table starts out empty.
    for (int i = 1; i <= 8; ++i) achievement(std::to_string(i), 0, {"1"}, 1);
    AchievementLayer* window = openOnScreen(AchievementLayer::create(scene()));
    auto* page = dynamic_cast<SumUpLayer*>(window->getPage());
    ASSERT_NE(page, nullptr);

    deliverStates({{0, "1", 0}});  // nothing reached
    EXPECT_EQ(labelOf(page->getUILayer()->getComponentByName("Panel_3"), "cj_Label"), "0/8");
    EXPECT_EQ(page->getRows()->count(), 0u);

    std::vector<std::tuple<int, std::string, int>> states;
    for (int i = 1; i <= 7; ++i) states.emplace_back(1, std::to_string(i), 1);
    states.emplace_back(1, "gone", 1);  // reached, but this pack has no such row: the newest
    deliverStates(states);
    // The unknown achievement counts as reached: seven known ones plus "gone" make 8, against 8
    // table rows.
    EXPECT_EQ(labelOf(page->getUILayer()->getComponentByName("Panel_3"), "cj_Label"), "8/8");
    ASSERT_EQ(page->getRows()->count(), 4u);
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < 4; ++i) titles.push_back(labelOf(dynamic_cast<KPComponent*>(page->getRows()->objectAtIndex(i)), "title"));
    // Only the last four of the eight reached appear, in reverse reply order. The one without a
    // table row keeps its place under a stand-by name meaning "unknown achievement".
    EXPECT_EQ(titles, (std::vector<std::string>{"未知成就", "成就7", "成就6", "成就5"}));
    // Nothing may open here, which fits the unknown row: counted from 0, "gone" is entry 7 of the
    // reached list and 成就7 is entry 6.
    page->getUILayer()->firePressedByName("Achievement7");
    page->getUILayer()->fireReleasedByName("Achievement7");
    EXPECT_TRUE(childrenOf<AchievementDetailsLayer>(page).empty());
    // A drag ending on a row opens nothing; the next press clears that.
    page->onscrollMove(nullptr);
    // Released without a new press, so the drag from the line above still counts and blocks the
    // popup.
    page->getUILayer()->fireReleasedByName("Achievement6");
    EXPECT_TRUE(childrenOf<AchievementDetailsLayer>(page).empty());
    page->getUILayer()->firePressedByName("Achievement6");
    page->getUILayer()->fireReleasedByName("Achievement6");
    ASSERT_EQ(childrenOf<AchievementDetailsLayer>(page).size(), 1u);
    // Two visible shades would darken the screen twice, so the window hides its own while the
    // details are up and shows it again once they close.
    EXPECT_FALSE(window->getShade()->isVisible()) << "only the popup's own shade darkens the screen";
    childrenOf<AchievementDetailsLayer>(page)[0]->onSureButtonClicked(nullptr);
    EXPECT_TRUE(window->getShade()->isVisible());
}

// Tests the reward list first as plain data and then as panels laid out in the popup, so a failure
// shows whether the rule or the layout is at fault.
TEST_F(RewardWindowsTest, DetailsLayRewardsOutInTheirOrderAndSkipWhatTheTablesLack) {
    title("2");
    item("60", "钢笔");
    AchievementTemplate* row = achievement("r", 0, {"1"}, 1);
    // The kinds are deliberately out of numeric order, so a list sorted by kind would fail the
    // comparison below. Five kinds yield only three panels.
    row->rewardKinds = {"3", "2", "1", "4", "9"};
    // The amount is the second entry, so this shows as x500.
    row->goldReward = {"3", "500"};
    row->crystalReward = {"4"};  // no amount: left out
    // Each entry is id:count. Only the first survives: 404 has no row in the item table and "x" is
    // not a number.
    row->itemRewards = {"60:5", "404:1", "60:x"};
    row->titleReward = "2";
    const std::vector<rewardrules::RewardPanel> panels = rewardrules::rewardPanels(*row);
    std::vector<std::string> shown;
    for (const auto& p : panels) shown.push_back(p.name + p.countText);
    // A title has no count, so its panel text is the bare name.
    EXPECT_EQ(shown, (std::vector<std::string>{"金币x500", "钢笔x5", "称号2"}));

    AchievementDetailsLayer* details = openOnScreen(AchievementDetailsLayer::create(scene(), "r"));
    EXPECT_EQ(details->getPanelCount(), 3);
    UILayer* ui = details->getUILayer();
    KPComponent* slot = ui->getComponentByName("Panel");
    const float width = slot->getContentSize().width;
    // The item panel's name ends in the index of its entry, counted from 0.
    const char* names[] = {"jinbi", "daoju0", "titlePanel"};
    for (int i = 0; i < 3; ++i) {
        KPComponent* panel = nullptr;
        for (engine::Node* child : ui->getChildren())
            if (auto* c = dynamic_cast<KPComponent*>(child); c && c->getComponentName() == names[i])
                panel = c;
        ASSERT_NE(panel, nullptr) << names[i];
        // Panels run to the right from the template slot, one slot width apart: the first at the
        // slot's own x, the third two widths further. Skipped rewards must leave no gap.
        EXPECT_FLOAT_EQ(panel->getPositionX(), slot->getPositionX() + static_cast<float>(i) * width) << names[i];
    }
    EXPECT_EQ(labelOf(ui, "achievementName"), "成就r");

    // An id the table lacks opens an empty popup.
    AchievementDetailsLayer* unknown = openOnScreen(AchievementDetailsLayer::create(scene(), "nope"));
    // No panels, and no crash on the way, is what an unknown id should give.
    EXPECT_EQ(unknown->getPanelCount(), 0);
}

// Follows a title change from the tap to the server's push. In between, the window marks the title
// asked for while the role still holds the old one.
TEST_F(RewardWindowsTest, TitlesMarkTheOneInUseAndAUseMovesTheMarksAndStaysPendingUntilThePush) {
    for (const char* id : {"1", "2", "3"}) title(id);
    // The role must be parked and given its title before the window is created, since the marks
    // are drawn from it.
    RoleInfo* role = parkOwnRole("小明");
    role->chengHao = "1";
    TitleLayer* window = openOnScreen(TitleLayer::create(scene()));
    EXPECT_EQ(window->getRows()->count(), 0u);

    deliver(GetTitlesResponse::kNumber, new GetTitlesResponse());  // nothing held
    // Rows come from the table, so all three titles are listed even when the reply holds none.
    ASSERT_EQ(window->getRows()->count(), 3u);
    UILayer* ui = window->getUILayer();
    for (const char* n : {"1", "2", "3"}) {
        EXPECT_FALSE(ui->getComponentByName(std::string("use_Button") + n)->isVisible()) << n;
        EXPECT_FALSE(ui->getComponentByName(std::string("titleBG") + n)->isEnabled()) << n;
    }
    // The role names title 1, but it is not among the held ones, so no button counts as in use.
    EXPECT_EQ(window->getInUseButton(), nullptr);

    auto* reply = new GetTitlesResponse();
    for (const char* id : {"1", "3"}) {
        auto* t = new Title();
        t->titleId = id;
        reply->titles.push_back(t);
    }
    deliver(GetTitlesResponse::kNumber, reply);
    // Looks the picture up afresh on each call, so it stays right after resetUI has rebuilt the
    // rows.
    auto board = [&](const char* n) {
        return dynamic_cast<KPImageView*>(ui->getComponentByName(std::string("titleBG") + n))->getImageName();
    };
    // The title in use gets the highlighted board and a disabled button, while title 2, which is
    // not held, has its button hidden.
    EXPECT_EQ(board("1"), "shiyongzhongdiban.png");
    EXPECT_FALSE(ui->getComponentByName("use_Button1")->isEnabled());
    EXPECT_FALSE(ui->getComponentByName("use_Button2")->isVisible());

    // The marks move from 1 to 3 on the tap itself, before any reply, and the asked-for id is kept
    // as pending.
    ui->firePressedByName("use_Button3");
    ui->fireReleasedByName("use_Button3");
    EXPECT_EQ(board("1"), "weishiyongdiban.png");
    EXPECT_EQ(board("3"), "shiyongzhongdiban.png");
    EXPECT_TRUE(ui->getComponentByName("use_Button1")->isEnabled());
    EXPECT_FALSE(ui->getComponentByName("use_Button3")->isEnabled());
    EXPECT_EQ(window->getPendingTitle(), "3");
    // A rebuild before the push keeps the asked-for title marked.
    window->resetUI();
    // The role still says 1 here, so these marks can only come from the pending title.
    EXPECT_EQ(board("3"), "shiyongzhongdiban.png");
    EXPECT_EQ(board("1"), "weishiyongdiban.png");
    // The role is changed before the event because the event is fired with nothing filled in, so
    // the window has to find the new title in the role. Once the two agree, the pending title is
    // cleared.
    role->chengHao = "3";
    GameEvents::fire(GameEvents::RoleInfoFlush{});
    EXPECT_EQ(window->getPendingTitle(), "");
    // Using the title in use again asks nothing and keeps it marked.
    ui->fireReleasedByName("use_Button3");
    EXPECT_EQ(window->getPendingTitle(), "");
    EXPECT_FALSE(ui->getComponentByName("use_Button3")->isEnabled());
}

// Checks first which days are marked for a given streak, then the full path of taking a reward:
// ask, wait, refusal, ask again, grant, and the panel closing by itself.
TEST_F(RewardWindowsTest, TheLoginRewardMarksDaysBeforeTodayAndTakesOnceOnTheServersWord) {
    struct Case {
        int streak, today, marked;
    };
    // Days before today are marked, so marked is always today less one: streak 12 clamps to day 7
    // and marks 6, streak 0 gives day 1 and marks none.
    for (const Case& c : {Case{1, 1, 0}, Case{7, 7, 6}, Case{0, 1, 0}, Case{12, 7, 6}}) {
        SCOPED_TRACE(c.streak);
        parkOwnRole("小明")->continuousLoginNumber = c.streak;
        ContinuousLoginLayer* panel = openOnScreen(ContinuousLoginLayer::create(scene()));
        EXPECT_EQ(panel->getToday(), c.today);
        int marked = 0;
        // Each visible icon adds 1, as a bool converts to an int.
        for (int n = 1; n <= 7; ++n)
            marked += panel->getUILayer()->getComponentByName("tackIcon" + std::to_string(n))->isVisible();
        EXPECT_EQ(marked, c.marked);
        ASSERT_NE(panel->getGlow(), nullptr);
        // Removed each round so that an earlier panel neither takes the later replies nor upsets
        // the final check that none is left.
        panel->removeFromParentAndCleanup(true);
    }

    // Streak 2 makes day 2 today, so tackIcon2 is the mark that may appear only after the grant.
    parkOwnRole("小明")->continuousLoginNumber = 2;
    ContinuousLoginLayer* panel = openOnScreen(ContinuousLoginLayer::create(scene()));
    UILayer* ui = panel->getUILayer();
    ui->fireReleasedByName("tackButton");
    EXPECT_TRUE(panel->isWaiting());
    EXPECT_FALSE(ui->getComponentByName("tackButton")->isEnabled());
    EXPECT_FALSE(ui->getComponentByName("tackIcon2")->isVisible()) << "not taken before the server says so";
    ui->fireReleasedByName("tackButton");  // a second tap while waiting sends nothing more
    EXPECT_TRUE(panel->isWaiting());

    auto* refused = new GetContinuousLoginResponse();
    // A result other than the default is a refusal: the button comes back and the day stays
    // untaken, so the player can try again.
    refused->result = 1;
    deliver(GetContinuousLoginResponse::kNumber, refused);
    EXPECT_FALSE(panel->isTaken());
    EXPECT_TRUE(ui->getComponentByName("tackButton")->isEnabled());

    ui->fireReleasedByName("tackButton");
    // The result is left at its default, which the panel reads as granted.
    auto* granted = new GetContinuousLoginResponse();
    deliver(GetContinuousLoginResponse::kNumber, granted);
    EXPECT_TRUE(panel->isTaken());
    EXPECT_TRUE(ui->getComponentByName("tackIcon2")->isVisible());
    // The glow points at a reward still to be taken, so its animation has to stop once the day is
    // taken.
    EXPECT_FALSE(panel->getGlow()->numberOfRunningActions() > 0);
    // The repeat arrives while the panel is still up and must not disturb its closing.
    deliver(GetContinuousLoginResponse::kNumber, new GetContinuousLoginResponse());  // a late repeat
    // Three seconds at 60 frames a second, enough for the panel to show the gift and remove
    // itself.
    frames(60 * 3);
    EXPECT_TRUE(childrenOf<ContinuousLoginLayer>(screen()).empty()) << "gone after the gift";
}

// No reply is ever delivered here, so only the panel's own timeout can end the wait.
TEST_F(RewardWindowsTest, AWaitWithoutAnswerLetsTheTakeBeAskedAgainAndCloseAlwaysWorks) {
    parkOwnRole("小明")->continuousLoginNumber = 3;
    ContinuousLoginLayer* panel = openOnScreen(ContinuousLoginLayer::create(scene()));
    panel->getUILayer()->fireReleasedByName("tackButton");
    // Runs the whole timeout plus 30 frames, half a second of slack, so the check does not fall on
    // the very frame of the deadline.
    frames(static_cast<int>(ContinuousLoginLayer::kReplyTimeout * 60) + 30);
    EXPECT_FALSE(panel->isWaiting());
    EXPECT_TRUE(panel->getUILayer()->getComponentByName("tackButton")->isEnabled());
    // The close button takes the panel away at once, with no frames run in between.
    panel->getUILayer()->fireReleasedByName("closeButton");
    EXPECT_TRUE(childrenOf<ContinuousLoginLayer>(screen()).empty());
}

// Covers both award popups for ids the tables have and ids they lack. A missing row must give an
// empty text or no icon, while the popup still opens.
TEST_F(RewardWindowsTest, AwardAndItemPopupsShowWhatTheTablesNameOrTheLayoutsText) {
    title("3");
    item("35", "小红花");
    // Type 1 takes the name from the title table and shows the title heading, while type 0 below
    // shows the achievement heading.
    GetAchievementAndTitleLayer* award = openOnScreen(GetAchievementAndTitleLayer::create(scene(), 1, "3"));
    EXPECT_EQ(labelOf(award->getUILayer(), "promptLabel"), "称号3");
    EXPECT_EQ(dynamic_cast<KPImageView*>(award->getUILayer()->getComponentByName("promptTitle"))->getImageName(),
              "chengjiu-huodechenghao.png");
    GetAchievementAndTitleLayer* unknown = openOnScreen(GetAchievementAndTitleLayer::create(scene(), 0, "zz"));
    EXPECT_EQ(labelOf(unknown->getUILayer(), "promptLabel"), "");
    EXPECT_EQ(dynamic_cast<KPImageView*>(unknown->getUILayer()->getComponentByName("promptTitle"))->getImageName(),
              "chengjiu-huodechengjiu.png");

    // Made for another scene whose sheets went with it, the popup registers them again where it shows.
    GetAchievementAndTitleLayer* late = GetAchievementAndTitleLayer::create(9999, 1, "3");
    // Removing the scene and then the plist's frames leaves the popup with nothing to draw from,
    // as when its first scene has closed before the popup is shown.
    ResourceManager::shareResourceManager()->removeScene(9999);
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("achievementUI/achievementAndTitle.plist");
    // Without this check the last one would prove nothing, because the frame might never have left
    // the cache.
    ASSERT_EQ(engine::SpriteFrameCache::getInstance()->spriteFrameByName("chengjiu-huodechenghao.png"), nullptr);
    openOnScreen(late);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->spriteFrameByName("chengjiu-huodechenghao.png"), nullptr);

    // Item 36 has no row in this test, so only 35 makes it into the text.
    EXPECT_EQ(ItemRewardTip::rewardText({"35", "36"}, {2, 1}), "小红花x2");
    // An empty count list falls back to one, the same rule as countAt.
    EXPECT_EQ(ItemRewardTip::rewardText({"35"}, {}), "小红花x1");
    EXPECT_EQ(ItemRewardTip::rewardText({"404"}, {1}), "");
    EXPECT_EQ(ItemRewardTip::rewardText({}, {}), "");
    ItemRewardTip* tip = openOnScreen(ItemRewardTip::create(scene(), {"35", "36"}, {2, 1}, nullptr, nullptr));
    EXPECT_NE(tip->getIcon(), nullptr);
    frames(10);
    EXPECT_FLOAT_EQ(tip->getUILayer()->getComponentByName("Panel")->getScale(), 1.f) << "grown in 0.2 s";
    tip->onConfirm(nullptr);  // no call-back: only goes
    EXPECT_TRUE(childrenOf<ItemRewardTip>(screen()).empty());
    // An id without a table row still opens the tip, only with no icon.
    ItemRewardTip* bare = openOnScreen(ItemRewardTip::create(scene(), {"404"}, {1}, nullptr, nullptr));
    EXPECT_EQ(bare->getIcon(), nullptr);
}
