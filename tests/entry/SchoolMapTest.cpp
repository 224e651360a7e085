// The school map as a player meets it at several screen shapes: dragged to either end, every
// building can be seen whole; the open building opens its list, the grey ones say they are locked.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "app/DeviceInfo.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/SceneManager.h"
#include "app/UserDataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/touch/Touch.h"
#include "gameComponet/sprite/SceneNode.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "gameComponet/ui/parse/VisibleRect.h"
#include "scenes/ModelSelectScene.h"
#include "scenes/SchoolScene.h"

using scenetest::ScreenFixture;

namespace {

// Has to run before a screen is shown, so that the screen is laid out for the new size and
// VisibleRect gives the matching area afterwards.
void setScreen(int width, int height) {
    engine::GLView::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    DeviceInfo::shareDeviceInfo()->initDevice();
    VisibleRect::resetForTests();
}

class SchoolMapTest : public ScreenFixture {
protected:
    // The tests go straight to the school without passing the start menu, so its tables are loaded
    // here. The play mode is set before the save is first asked for, so the save is made for a
    // guest.
    void SetUp() override {
        ScreenFixture::SetUp();
        ModelSelectScene::loadData();
        GameInfo::shareGameInfo()->playMode = PLAY_MODE_GUEST;
        UserDataManager::shareUserDataManager();  // guest play: only big tollgate 1 is open
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        // The screen size is shared by the whole process. Without this, later tests would inherit
        // the last shape used here, such as 2340x1080.
        setScreen(960, 640);
    }
    // A press at `from` moved by `by` and lifted there, handed to the screen as the touch
    // dispatcher hands it.
    static void press(SchoolScene* scene, engine::Vec2 from, engine::Vec2 by) {
        // The touch is local and handed over by pointer, so it lives only for this one press. The
        // scene's handlers are called directly, and no frames pass between them.
        engine::Touch touch(1);
        touch.setFirstLocation(from, from);
        scene->onTouchBegan(&touch, nullptr);
        // A zero distance leaves out the move, so the scene sees a plain tap; any other distance
        // makes it a drag.
        if (by != engine::Vec2::ZERO) {
            touch.moveTo(from + by, from + by);
            scene->onTouchMoved(&touch, nullptr);
        }
        scene->onTouchEnded(&touch, nullptr);
    }
    // The building's picture where the screen shows it.
    static engine::Rect shown(SchoolScene* scene, SceneNode* building) {
        // The world rectangle does not include the container's scale, so the size is scaled here
        // about the unchanged centre. With a width of 100, a centre at x 300 and a scale of 1.2,
        // the result is 120 wide and runs from 240 to 360.
        const engine::Rect unscaled = building->getWorldRect();
        const float s = scene->getContainer()->getScale();
        const engine::Vec2 centre(unscaled.getMidX(), unscaled.getMidY());
        return engine::Rect(centre.x - unscaled.size.width * s / 2, centre.y - unscaled.size.height * s / 2,
                            unscaled.size.width * s, unscaled.size.height * s);
    }
    void tour();
    static bool inside(const engine::Rect& outer, const engine::Rect& inner) {
        // Half a unit of tolerance on each edge, so that rounding in the scaled positions does not
        // count as being cut off.
        const float slack = 0.5f;
        return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
               inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
    }
};

}  // namespace

TEST_F(SchoolMapTest, EveryBuildingIsWhollyInViewAtOneEndAndTheOpenOneOpensItsList) {
    // The shapes run from 4:3 (1024x768) over 3:2 and 16:9 to more than 2:1 (2340x1080). Each gets
    // a newly shown school, since the layout depends on the size.
    for (const auto& [width, height] : {std::pair(960, 640), std::pair(1280, 720), std::pair(1920, 1080),
                                        std::pair(1024, 768), std::pair(2340, 1080)}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        setScreen(width, height);
        tour();
    }
}

// A failed ASSERT returns from this function only, so the caller's loop still goes on to the
// remaining screen shapes.
void SchoolMapTest::tour() {
    auto* school = dynamic_cast<SchoolScene*>(show(SCENE_SCHOOL));
    ASSERT_NE(school, nullptr);
    const engine::Rect visible = VisibleRect::getVisibleRect();
    // Presses in the sky, where no building stands.
    const engine::Vec2 sky(visible.getMidX(), visible.getMaxY() - 20);

    // The marks add up over all three drags: a building has to be whole at one of the stops, not
    // at each of them.
    std::vector<bool> seen(8, false);
    // 5000 is more than twice the widest screen tested, so each drag is meant to run into the end
    // of the map. The first shows the left end, the second the right, and the third returns to the
    // left, where b1 is pressed below.
    for (float drag : {5000.f, -5000.f, 5000.f}) {
        press(school, sky, engine::Vec2(drag, 0));
        for (int n = 1; n <= 8; ++n) {
            SceneNode* building = school->findBuildByBuildName("b" + std::to_string(n));
            ASSERT_NE(building, nullptr) << n;
            if (inside(visible, shown(school, building)))
                seen[n - 1] = true;
        }
    }
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(seen[n - 1]) << "b" << n << " is never wholly on the screen";

    // At the left end again: the kindergarten, the only open building, opens its list.
    SceneNode* first = school->findBuildByBuildName("b1");
    // The press aims at the middle of the picture, so it only means something while b1 is wholly
    // in view.
    ASSERT_TRUE(inside(visible, shown(school, first)));
    const engine::Rect r = shown(school, first);
    tips.clear();
    press(school, engine::Vec2(r.getMidX(), r.getMidY()), engine::Vec2::ZERO);
    EXPECT_TRUE(runUntil([&] { return currentId() == SCENE_SMALL_TOLLGATE; }, 300));
    EXPECT_EQ(GameInfo::shareGameInfo()->bigTollgate, 1);
    EXPECT_TRUE(tips.empty());
}

TEST_F(SchoolMapTest, GreyBuildingsOnlySayTheyAreLocked) {
    auto* school = dynamic_cast<SchoolScene*>(show(SCENE_SCHOOL));
    ASSERT_NE(school, nullptr);
    // Zero is no building's number, so the check at the end would notice if a locked building had
    // been chosen.
    GameInfo::shareGameInfo()->bigTollgate = 0;
    for (int n = 1; n <= 8; ++n) {
        SceneNode* building = school->findBuildByBuildName("b" + std::to_string(n));
        ASSERT_NE(building, nullptr) << n;
        EXPECT_EQ(building->isGray(), n != 1) << n;
    }
    for (int n = 2; n <= 8; ++n) {
        SCOPED_TRACE(n);
        tips.clear();
        // The handler is called directly, so the map need not be dragged until the building is in
        // view.
        school->onBuildSelectedClicked(school->findBuildByBuildName("b" + std::to_string(n)));
        EXPECT_EQ(tips, std::vector<std::string>{"未解锁"});
    }
    // A screen switch takes a while; these frames give a wrongly started one time to show.
    frames(60);
    EXPECT_EQ(currentId(), SCENE_SCHOOL);
    EXPECT_EQ(GameInfo::shareGameInfo()->bigTollgate, 0);
}


TEST_F(SchoolMapTest, TheListShowsTheLevelsTenTollgatesAndOnlyAnOpenOneStartsAGame) {
    for (const auto& [width, height] : {std::pair(960, 640), std::pair(1024, 768), std::pair(2340, 1080)}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        setScreen(width, height);
        // Set by hand, as the list is opened here without a press on b1, which would have set it.
        GameInfo::shareGameInfo()->bigTollgate = 1;
        auto* list = dynamic_cast<SmallTollgateScene*>(show(SCENE_SMALL_TOLLGATE));
        ASSERT_NE(list, nullptr);
        const std::vector<KPButton*>& items = list->getItems();
        ASSERT_EQ(items.size(), 10u);
        const engine::Rect visible = VisibleRect::getVisibleRect();
        for (int small = 1; small <= 10; ++small) {
            // The list is zero-based while tollgates count from 1, so tollgate 10 is items[9].
            // Each item carries its number twice, as its name and as its only user integer.
            KPButton* item = items[static_cast<size_t>(small - 1)];
            EXPECT_EQ(item->getComponentName(), std::to_string(small));
            EXPECT_EQ(item->userInts, std::vector<int>{small});
            const engine::Vec2 at = item->getWorldPoint();
            const engine::Size size = item->getSize();
            // The world point is taken as the item's centre, so half the size goes to each side: a
            // point at x 480 with a width of 100 covers 430 to 530.
            EXPECT_TRUE(inside(visible, engine::Rect(at.x - size.width / 2, at.y - size.height / 2, size.width,
                                                     size.height)))
                << small << " is not wholly on the screen";
        }
        // The tutorial's arrow points at the first.
        EXPECT_FLOAT_EQ(GameInfo::shareGameInfo()->tutorialPoint.x, items[0]->getWorldPoint().x);
        EXPECT_FLOAT_EQ(GameInfo::shareGameInfo()->tutorialPoint.y, items[0]->getWorldPoint().y);

        // A guest's fresh save opens only the first tollgate: the others say they are locked.
        tips.clear();
        // These are tollgates 2 and 10, the one right after the open tollgate and the last.
        list->onSelected(items[1]);
        list->onSelected(items[9]);
        EXPECT_EQ(tips, (std::vector<std::string>{"未解锁", "未解锁"}));
        frames(30);
        EXPECT_EQ(currentId(), SCENE_SMALL_TOLLGATE);
        // Found by name, as the tutorial asks for it, the first starts the question screen.
        tips.clear();
        // This way in carries only the name, so the list has to find the item itself before it
        // selects it.
        GameEvents::SelectSmall tap;
        tap.target = "1";
        list->onSelectSmallEvent(tap);
        EXPECT_TRUE(tips.empty());
        EXPECT_EQ(GameInfo::shareGameInfo()->smallTollgate, 1);
        EXPECT_TRUE(runUntil([&] { return currentId() == SCENE_ANSWER; }, 300));
    }
}
