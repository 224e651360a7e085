// The scroll view: drags, the rubber band, bounce, fling, pages, call-backs, refills, and the item
// window that attaches long lists' rows lazily.
#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"
#include "engine/scene/Scene.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "gameComponet/ui/parse/componet/PointObj.h"

namespace {

using uitest::Recorder;
using uitest::UIFixture;

const float kDt = 1.f / 60.f;

class ScrollViewTest : public UIFixture {
protected:
    // A vertical list of 300 x 200 at (100, 100) with `rows` rows of 300 x 50 laid downwards from its
    // top: 10 rows reach 300 points beyond the view.
    KPScrollView* verticalList(int rows, int window = 0) {
        KPScrollView* list = KPScrollView::create(300, 200);
        list->setPosition(engine::Vec2(100, 100));
        scene->addChild(list);
        if (window > 0)
            list->setShowCount(window);
        for (int i = 0; i < rows; ++i) list->addChild(row(150.f - 50.f * static_cast<float>(i)));
        return list;
    }
    // A horizontal page list: `pages` pages of 300 x 200, laid rightwards.
    KPScrollView* pageList(int pages) {
        KPScrollView* list = KPScrollView::create(300, 200);
        list->setPosition(engine::Vec2(100, 100));
        list->setDirection(1);
        list->setPage(true);
        scene->addChild(list);
        for (int i = 0; i < pages; ++i) {
            KPPanel* page = KPPanel::create();
            page->setContentSize(engine::Size(300, 200));
            page->setPosition(engine::Vec2(300.f * static_cast<float>(i), 0));
            list->addChild(page);
        }
        return list;
    }
    static KPPanel* row(float y) {
        KPPanel* panel = KPPanel::create();
        panel->setContentSize(engine::Size(300, 50));
        panel->setPosition(engine::Vec2(0, y));
        return panel;
    }
    // Press at `from`, drag there in `steps` equal moves over `seconds`, release (world points).
    void drag(KPScrollView* list, engine::Vec2 from, engine::Vec2 to, float seconds, int steps = 6) {
        ASSERT_TRUE(list->onTouchPressed(from, false));
        for (int i = 1; i <= steps; ++i) {
            frames(static_cast<int>(std::lround(seconds / steps / kDt)));
            list->onTouchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        list->onTouchReleased(to);
    }
};

}  // namespace

TEST_F(ScrollViewTest, PastAnEndTheDragSlowsDownAndTheReleaseBouncesBackInAFifthOfASecond) {
    KPScrollView* list = verticalList(10);
    ASSERT_EQ(list->getScrollSize(), engine::Size(0, 300));
    struct Case {
        float offset, expectedStep;
    } cases[] = {{300, 20}, {400, 10}, {450, 5}, {500, 0}, {600, 0}};
    for (const Case& c : cases) {
        list->setOffset(engine::Vec2(0, c.offset));
        ASSERT_TRUE(list->onTouchPressed(engine::Vec2(250, 150), false));
        list->onTouchMove(engine::Vec2(250, 170));
        EXPECT_NEAR(list->getOffset().y, c.offset + c.expectedStep, 1e-3) << c.offset;
        list->onTouchReleased(engine::Vec2(250, 170));  // a tap's time: nothing follows
    }

    list->setOffset(engine::Vec2(0, 350));
    drag(list, engine::Vec2(250, 150), engine::Vec2(250, 160), 0.1f, 2);
    EXPECT_FALSE(list->isFlinging());  // released past the end: no fling
    frames(1);
    EXPECT_TRUE(list->isBouncing());
    frames(5);
    EXPECT_GT(list->getOffset().y, 300.f);
    frames(7);
    EXPECT_FALSE(list->isBouncing());
    EXPECT_FLOAT_EQ(list->getOffset().y, 300.f);
    // The rows followed: the first sits its remembered place plus the offset.
    EXPECT_FLOAT_EQ(list->getChildren()[0]->getPositionY(), 150.f + 300.f);
    // A press while bouncing is refused.
    list->setOffset(engine::Vec2(0, -50));
    frames(1);
    EXPECT_FALSE(list->onTouchPressed(engine::Vec2(250, 150), false));
}

TEST_F(ScrollViewTest, ADragOfMoreThanFiftyPointsFlingsAndAShorterOneStops) {
    struct Case {
        float distance;
        bool flings;
    } cases[] = {{50.9f, false}, {51.f, true}};
    for (const Case& c : cases) {
        KPScrollView* list = verticalList(10);
        list->setOffset(engine::Vec2(0, 100));
        drag(list, engine::Vec2(250, 120), engine::Vec2(250, 120 + c.distance), 0.1f, 1);
        EXPECT_EQ(list->isFlinging(), c.flings) << c.distance;
        EXPECT_EQ(list->scrollReleasedState(), c.flings ? 1 : 0) << c.distance;
        const float atRelease = list->getOffset().y;
        frames(30);
        EXPECT_EQ(list->getOffset().y > atRelease + 1.f, c.flings) << c.distance;
        list->removeFromParent();
    }

    // A press while a fling runs is claimed, but its drag does not move the list.
    KPScrollView* list = verticalList(40);
    drag(list, engine::Vec2(250, 110), engine::Vec2(250, 290), 0.1f, 3);
    ASSERT_TRUE(list->isFlinging());
    EXPECT_TRUE(list->onTouchPressed(engine::Vec2(250, 150), false));
    const float before = list->getOffset().y;
    list->onTouchMove(engine::Vec2(250, 100));
    EXPECT_EQ(list->getOffset().y, before);
    EXPECT_TRUE(list->isFlinging());
}

TEST_F(ScrollViewTest, AFlingRunsAsFarAtAnyFrameRate) {
    // The same drag (100 points in 0.1 s) flung at 30, 60 and 120 frames a second.
    std::vector<float> travelled;
    for (float fps : {30.f, 60.f, 120.f}) {
        KPScrollView* list = verticalList(40);
        const float dt = 1.f / fps;
        ASSERT_TRUE(list->onTouchPressed(engine::Vec2(250, 120), false));
        for (int i = 0; i < static_cast<int>(std::lround(0.1f * fps)); ++i) frames(1, dt);
        list->onTouchMove(engine::Vec2(250, 220));
        list->onTouchReleased(engine::Vec2(250, 220));
        ASSERT_TRUE(list->isFlinging()) << fps;
        const float start = list->getOffset().y;
        for (int i = 0; i < static_cast<int>(fps) && list->isFlinging(); ++i) frames(1, dt);
        EXPECT_FALSE(list->isFlinging()) << fps;
        travelled.push_back(list->getOffset().y - start);
        list->removeFromParent();
    }
    // At 60 frames a second: speeds 900, 800 ... 100 points a second, one frame each.
    EXPECT_NEAR(travelled[1], 4500.f / 60.f, 0.5f);
    EXPECT_NEAR(travelled[0], travelled[1], 0.15f * travelled[1]);
    EXPECT_NEAR(travelled[2], travelled[1], 0.15f * travelled[1]);
}

TEST_F(ScrollViewTest, PagesSnapBackAfterShortDragsAndTurnOnFlings) {
    Recorder* pages = recorder;
    KPScrollView* list = pageList(3);
    list->registerPageChangeEvent(pages, ENGINE_CALLFUNC_O(Recorder::onObject));
    ASSERT_EQ(list->getPageCount(), 3u);
    EXPECT_EQ(list->getPagePoint(3), engine::Vec2(-600, 0));
    EXPECT_EQ(list->getPagePoint(4), engine::Vec2(0, 0));

    // 30 points left: it follows the finger, then snaps back at 300 points a second.
    drag(list, engine::Vec2(300, 200), engine::Vec2(270, 200), 0.1f, 1);
    EXPECT_FLOAT_EQ(list->getOffset().x, -30.f);
    frames(1);
    EXPECT_NEAR(list->getOffset().x, -25.f, 1e-3);
    frames(6);
    EXPECT_FLOAT_EQ(list->getOffset().x, 0.f);
    EXPECT_TRUE(pages->objects.empty());

    // 60 points left: the page turns by one view width and says so.
    drag(list, engine::Vec2(300, 200), engine::Vec2(240, 200), 0.1f, 2);
    frames(13);
    EXPECT_FLOAT_EQ(list->getOffset().x, -300.f);
    EXPECT_EQ(list->currentPage, 2);
    ASSERT_EQ(pages->objects.size(), 1u);
    EXPECT_EQ(pages->objects[0], list);

    // A refill of a paged list starts its page points afresh.
    list->removeAllChildren();
    list->resetScrollSize();
    for (int i = 0; i < 2; ++i) {
        KPPanel* page = KPPanel::create();
        page->setContentSize(engine::Size(300, 200));
        list->addChild(page);
    }
    EXPECT_EQ(list->getPageCount(), 2u);
    EXPECT_EQ(list->getPagePoint(2), engine::Vec2(-300, 0));
    list->changePage(2);
    EXPECT_EQ(list->getOffset(), engine::Vec2(-300, 0));
    EXPECT_EQ(list->currentPage, 2);
}

TEST_F(ScrollViewTest, ARefilledListKeepsItsPlaceCutToItsNewLength) {
    KPScrollView* list = verticalList(10);
    list->setOffset(engine::Vec2(0, 250));
    list->removeAllChildren();
    list->resetScrollSize();
    EXPECT_EQ(list->getOffset(), engine::Vec2(0, 0));
    for (int i = 0; i < 8; ++i) list->addChild(row(150.f - 50.f * i));
    list->setLastOffset();
    EXPECT_EQ(list->getOffset(), engine::Vec2(0, 200));
    EXPECT_FLOAT_EQ(list->getChildren()[0]->getPositionY(), 350.f);
}

TEST_F(ScrollViewTest, MoveFiresForAnyTenPointDragAndTouchEndOnlyForAcceptedPresses) {
    KPScrollView* list = verticalList(10);
    list->registerMoveEnvent(recorder, ENGINE_CALLFUNC_O(Recorder::onObject));
    list->registerTouchEndEvent(recorder, ENGINE_CALLFUNC_O(Recorder::onComponent));
    list->registerTouchEndEvent(nullptr, nullptr);                      // the first registration stays
    EXPECT_FALSE(list->onTouchPressed(engine::Vec2(700, 500), false));  // outside: not claimed
    list->onTouchMove(engine::Vec2(700, 512));
    ASSERT_EQ(recorder->objects.size(), 1u);
    EXPECT_EQ(static_cast<PointObj*>(recorder->objects[0])->toVec2(), engine::Vec2(700, 512));
    EXPECT_EQ(list->getOffset().y, 0.f);
    list->onTouchReleased(engine::Vec2(700, 512));
    EXPECT_TRUE(recorder->names.empty());
    list->onTouchPressed(engine::Vec2(250, 150), false);
    list->onTouchMove(engine::Vec2(250, 155));  // under ten points: no "move"
    list->onTouchReleased(engine::Vec2(250, 155));
    EXPECT_EQ(recorder->objects.size(), 1u);
    EXPECT_EQ(recorder->names.size(), 1u);
}

TEST_F(ScrollViewTest, TheItemWindowAttachesRowsNearTheViewOnePerFrame) {
    // Short lists are attached whole, also when they grow.
    KPScrollView* shortList = verticalList(3, 10);
    EXPECT_EQ(shortList->getChildrenCount(), 0u);
    EXPECT_EQ(shortList->getItemCount(), 3u);
    frames(1);
    EXPECT_EQ(shortList->getChildrenCount(), 3u);
    shortList->addChild(row(0), 4, 77);
    EXPECT_EQ(shortList->getChildrenCount(), 3u);
    frames(1);
    ASSERT_EQ(shortList->getChildrenCount(), 4u);
    EXPECT_EQ(shortList->getChildByTag(77)->getZOrder(), 4);

    // A long list: five rows of thirty; scrolling up brings the next row in once the last one's bottom
    // rises into the 10 points below the view, and lets the first go once it is 10 points above.
    KPScrollView* list = verticalList(30, 5);
    frames(1);
    ASSERT_EQ(list->getChildrenCount(), 5u);
    auto attachedNumbers = [&] {
        std::vector<int> numbers;
        for (engine::Node* child : list->getChildren()) numbers.push_back(list->getItemNumber(child));
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    };
    EXPECT_EQ(attachedNumbers(), (std::vector<int>{100, 101, 102, 103, 104}));
    list->setShowDirect(0);
    list->setOffset(engine::Vec2(0, 39));  // row 4's bottom at 100 - 50 + 39 = 89: not yet
    list->checkShow();
    EXPECT_EQ(list->getChildrenCount(), 5u);
    list->setOffset(engine::Vec2(0, 41));
    list->checkShow();
    EXPECT_EQ(attachedNumbers(), (std::vector<int>{100, 101, 102, 103, 104, 105}));
    list->setOffset(engine::Vec2(0, 61));  // row 0's bottom at 250 + 61 = 311: above 310
    list->checkShow();
    EXPECT_EQ(attachedNumbers(), (std::vector<int>{101, 102, 103, 104, 105}));

    // Jumping to the newest rows fills the window backwards from the end.
    KPScrollView* chat = verticalList(12, 10);
    chat->resetShowStartIndex(11);
    std::vector<int> numbers;
    for (engine::Node* child : chat->getChildren()) numbers.push_back(chat->getItemNumber(child));
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{102, 103, 104, 105, 106, 107, 108, 109, 110, 111}));
    EXPECT_EQ(chat->getOffset(), engine::Vec2(0, 400));
    // Indexes without a row change nothing.
    for (int bad : {12, -1, 1000}) {
        chat->resetShowStartIndex(bad);
        EXPECT_EQ(chat->getChildrenCount(), 10u) << bad;
        EXPECT_EQ(chat->getOffset(), engine::Vec2(0, 400)) << bad;
    }
    // Show points: 0 while the rows fit, then 50, 100, 150 ...: the first at or beyond 120 is row 6.
    EXPECT_EQ(chat->getShowIndexByOffset(engine::Vec2(0, 120)), 6);
    EXPECT_EQ(chat->getShowIndexByOffset(engine::Vec2(0, 5000)), 11);
    chat->setShowCount(10);
    EXPECT_EQ(chat->getShowIndexByOffset(engine::Vec2(0, 0)), -1);
}

// A fling towards an end overshoots it by at most 100 points and comes back to it exactly.
TEST_F(ScrollViewTest, AFlingPastAnEndStopsAHundredPointsBeyondAndBouncesBack) {
    KPScrollView* list = verticalList(10);  // the far end at 300
    list->setOffset(engine::Vec2(0, 100));
    drag(list, engine::Vec2(250, 110), engine::Vec2(250, 290), 0.1f, 3);
    ASSERT_TRUE(list->isFlinging());
    float furthest = list->getOffset().y;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        furthest = std::max(furthest, list->getOffset().y);
    }
    EXPECT_GT(furthest, 300.f);
    EXPECT_LE(furthest, 400.f + 1e-3f);
    EXPECT_FALSE(list->isFlinging());
    EXPECT_FLOAT_EQ(list->getOffset().y, 300.f);
}

// The program moving the list during a drag takes the fling away from the release; switching the
// view off freezes it where it is.
TEST_F(ScrollViewTest, ChangeOffsetCancelsTheFlingAndADisabledViewStandsStill) {
    KPScrollView* list = verticalList(40);
    ASSERT_TRUE(list->onTouchPressed(engine::Vec2(250, 110), false));
    frames(3);
    list->onTouchMove(engine::Vec2(250, 200));
    frames(3);
    list->onTouchMove(engine::Vec2(250, 290));
    list->changeOffset(engine::Vec2(0, 40));
    list->onTouchReleased(engine::Vec2(250, 290));
    EXPECT_FALSE(list->isFlinging());
    frames(30);
    EXPECT_FLOAT_EQ(list->getOffset().y, 40.f);

    // Off in the middle of a fling: nothing moves, neither by the step nor by a drag.
    drag(list, engine::Vec2(250, 110), engine::Vec2(250, 290), 0.1f, 3);
    ASSERT_TRUE(list->isFlinging());
    list->setEnable(false);
    const engine::Vec2 frozen = list->getOffset();
    frames(30);
    EXPECT_EQ(list->getOffset(), frozen);
    list->onTouchPressed(engine::Vec2(250, 150), false);
    list->onTouchMove(engine::Vec2(250, 60));
    list->onTouchReleased(engine::Vec2(250, 60));
    EXPECT_EQ(list->getOffset(), frozen);
    // On again, it goes on from where it stood.
    list->setEnable(true);
    EXPECT_EQ(list->getOffset(), frozen);
    frames(2);
    EXPECT_NE(list->getOffset(), frozen);
}
