// The chain map as a player meets it: a press released on its tollgate opens it, one dragged off
// it opens nothing, a closed tollgate opens nothing, full play asks for the tollgate's stamina
// (exactly the cost plays); and what each tollgate shows for its record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/SceneManager.h"
#include "app/UserDataManager.h"
#include "data/SingleAnswerTemplate.h"
#include "engine/touch/Touch.h"
#include "gameComponet/sprite/KPScene.h"
#include "gameComponet/sprite/SceneNode.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "net/messages/RoleItemMessages.h"
#include "scenes/ModelSelectScene.h"
#include "scenes/QuizRules.h"
#include "scenes/SchoolScene.h"
#include "gameComponet/ui/layer/BuyTiliUI.h"
#include "scenes/TollgateScene.h"
#include "service/Service.h"

using scenetest::ScreenFixture;

namespace {

class ChainMapTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ModelSelectScene::loadData();
    }
    static void role(int tili) {
        auto* push = new RoleInfoNotify();
        auto* role = new RoleInfo();
        role->roleId = "r1";
        role->roleName = "小明";
        role->roleType = 1;
        role->tili = tili;
        push->roleInfo.reset(role);
        Service::shareService()->removeResponseFromStack("ROLE_INFO");
        Service::shareService()->pushResponseToStack("ROLE_INFO", push);
    }
    // A press at `from` moved to `to` and lifted there.
    static void press(TollgateScene* scene, engine::Vec2 from, engine::Vec2 to) {
        engine::Touch touch(1);
        touch.setFirstLocation(from, from);
        scene->onTouchBegan(&touch, nullptr);
        if (to != from) {
            touch.moveTo(to, to);
            scene->onTouchMoved(&touch, nullptr);
        }
        scene->onTouchEnded(&touch, nullptr);
    }
};

}  // namespace

TEST_F(ChainMapTest, OnlyAPressReleasedOnAnOpenTollgateWithTheStaminaOpensIt) {
    const SingleAnswerTemplate* row = QuizRules::tollgateRow(1);
    ASSERT_NE(row, nullptr);
    ASSERT_GT(row->staminaCost, 0);
    struct Case {
        const char* what;
        int playMode;
        int tili;
        const char* tollgate;  // the data text of the node pressed
        float releaseDx;       // where the finger is lifted, from the node's centre
        bool opens;
    };
    const Case cases[] = {
        {"guest tap", PLAY_MODE_GUEST, 0, "1", 0.f, true},
        {"released outside", PLAY_MODE_GUEST, 0, "1", 200.f, false},
        {"closed tollgate", PLAY_MODE_GUEST, 0, "2", 0.f, false},
        {"exactly the cost", PLAY_MODE_FULL, row->staminaCost, "1", 0.f, true},
        {"one short", PLAY_MODE_FULL, row->staminaCost - 1, "1", 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameInfo::shareGameInfo()->playMode = c.playMode;
        UserDataManager::destroyInstance();
        UserDataManager::shareUserDataManager();  // guest play: only tollgate (1, 1) is open
        role(c.tili);
        auto* chain = dynamic_cast<TollgateScene*>(show(SCENE_TOLLGATE));
        ASSERT_NE(chain, nullptr);
        SceneNode* node = chain->findBuildByBuildName(c.tollgate);
        ASSERT_NE(node, nullptr);
        const engine::Rect r = node->getWorldRect();
        const engine::Vec2 centre(r.getMidX(), r.getMidY());
        tips.clear();
        press(chain, centre, centre + engine::Vec2(c.releaseDx, 0.f));
        runUntil([&] { return currentId() == SCENE_ANSWER; }, c.opens ? 300 : 60);
        EXPECT_EQ(currentId(), c.opens ? SCENE_ANSWER : SCENE_TOLLGATE);
        // Short of stamina in full play: the buy-stamina prompt opens over the map, no toast.
        // (A game that started replaced the map: only a map still showing is looked at.)
        int prompts = 0;
        if (currentId() == SCENE_TOLLGATE)
            for (engine::Node* child : chain->getChildren())
                prompts += dynamic_cast<BuyTiliUI*>(child) != nullptr;
        EXPECT_EQ(prompts, c.playMode == PLAY_MODE_FULL && !c.opens ? 1 : 0);
        EXPECT_TRUE(tips.empty());
    }
}

// What each tollgate of the first map shows for the records behind it: the open and the exam
// looks, one star picture per star of the record held within 0 to 3, the head marker on the
// newest open tollgate only, and a closed tollgate left with its map's own look.
TEST_F(ChainMapTest, EachTollgateShowsItsOpenLookItsClampedStarsAndTheNewOpenMarker) {
    constexpr int kNoRecord = -99;
    struct Tollgate {
        int small, recordStars;
        bool open;
        int starsShown;
        bool marker;
    };
    struct Scenario {
        const char* what;
        std::vector<Tollgate> tollgates;
    };
    std::vector<Tollgate> examOpen;
    for (int small = 1; small <= 9; ++small) examOpen.push_back({small, 1, true, 1, false});
    examOpen.push_back({10, kNoRecord, true, 0, true});
    const Scenario scenarios[] = {
        {"records of 5, 2 and -1",
         {{1, 5, true, 3, false},
          {2, 2, true, 2, false},
          {3, -1, true, 0, true},
          {4, kNoRecord, false, 0, false},
          {10, kNoRecord, false, 0, false}}},
        {"nine small tollgates done", examOpen},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        UserDataManager::destroyInstance();
        std::remove(UserDataManager::savePath().c_str());  // no record of the scenario before
        UserDataManager* save = UserDataManager::shareUserDataManager();
        for (const Tollgate& t : s.tollgates)
            if (t.recordStars != kNoRecord) save->setGuanKa(1, t.small, 10, t.recordStars);
        role(0);
        auto* chain = dynamic_cast<TollgateScene*>(show(SCENE_TOLLGATE));
        ASSERT_NE(chain, nullptr);
        KPScene* map = chain->findSceneByBigTollgate(1);
        ASSERT_NE(map, nullptr);

        // Every star picture and head marker on the map, by where it sits in the world.
        std::vector<engine::Vec2> stars, heads;
        for (engine::Node* child : map->getChildren()) {
            if (auto* image = dynamic_cast<KPImageView*>(child)) {
                if (image->getImageName() == "head/yuanxingtouxiang_2.png")
                    heads.push_back(map->convertToWorldSpace(image->getPosition()));
                continue;
            }
            for (engine::Node* inner : child->getChildren())
                if (auto* star = dynamic_cast<KPImageView*>(inner); star && star->getImageName() == "tollgateStar_8.png")
                    stars.push_back(child->convertToWorldSpace(star->getPosition()));
        }
        int starsSeen = 0, headsSeen = 0;
        for (const Tollgate& t : s.tollgates) {
            SCOPED_TRACE("small " + std::to_string(t.small));
            SceneNode* node = chain->findBuildByBuildName(std::to_string(t.small));
            ASSERT_NE(node, nullptr);
            const engine::Rect r = node->getWorldRect();
            const std::string look = node->getFrameNames().empty() ? "" : node->getFrameNames().front();
            const char* openLook = t.small == 10 ? "tollgate_kaoshicaise.png" : "tollgate_huangseanniu.png";
            if (t.open) {
                EXPECT_EQ(look, openLook);
            } else {
                EXPECT_FALSE(look.empty());
                EXPECT_NE(look, "tollgate_huangseanniu.png");
                EXPECT_NE(look, "tollgate_kaoshicaise.png");
            }
            // A star row sits 10 points above the tollgate's centre, within its width.
            int near = 0;
            for (const engine::Vec2& p : stars)
                if (std::abs(p.y - (r.getMidY() + 10.f)) < 1.f && std::abs(p.x - r.getMidX()) < r.size.width)
                    ++near;
            EXPECT_EQ(near, t.starsShown);
            starsSeen += t.starsShown;
            int marked = 0;
            for (const engine::Vec2& p : heads)
                if (std::abs(p.x - (r.getMidX() + 50.f)) < 1.f && std::abs(p.y - (r.getMidY() + 50.f)) < 1.f)
                    ++marked;
            EXPECT_EQ(marked, t.marker ? 1 : 0);
            headsSeen += marked;
        }
        EXPECT_EQ(static_cast<int>(stars.size()), starsSeen);
        EXPECT_EQ(static_cast<int>(heads.size()), headsSeen);
    }
}

// The small tollgate list of the school map asks for the same stamina as the chain map and, short
// of it in full play, offers the same purchase instead of a passing toast; a guest plays free.
TEST_F(ChainMapTest, TheSmallTollgateListOffersTheStaminaPurchaseLikeTheChainMap) {
    const SingleAnswerTemplate* row = QuizRules::tollgateRow(1);
    ASSERT_NE(row, nullptr);
    struct Case {
        const char* what;
        int playMode;
        int tili;
        bool opens;
    };
    const Case cases[] = {
        {"guest without stamina", PLAY_MODE_GUEST, 0, true},
        {"exactly the cost", PLAY_MODE_FULL, row->staminaCost, true},
        {"one short", PLAY_MODE_FULL, row->staminaCost - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameInfo* info = GameInfo::shareGameInfo();
        info->playMode = c.playMode;
        info->bigTollgate = 1;
        role(c.tili);
        auto* list = dynamic_cast<SmallTollgateScene*>(show(SCENE_SMALL_TOLLGATE));
        ASSERT_NE(list, nullptr);
        KPPanel* item = KPPanel::create();
        item->userInts = {1};
        tips.clear();
        list->onSelected(item);
        runUntil([&] { return currentId() == SCENE_ANSWER; }, c.opens ? 300 : 60);
        EXPECT_EQ(currentId(), c.opens ? SCENE_ANSWER : SCENE_SMALL_TOLLGATE);
        int prompts = 0;
        if (currentId() == SCENE_SMALL_TOLLGATE)
            for (engine::Node* child : list->getChildren())
                prompts += dynamic_cast<BuyTiliUI*>(child) != nullptr;
        EXPECT_EQ(prompts, c.opens ? 0 : 1);
        EXPECT_TRUE(tips.empty());
        if (prompts == 1) {
            // The stamina bought there arrives with the role push: the list's counter follows it.
            role(row->staminaCost + 5);
            EventManager::shareEventManager()->fireEvent(GameEvents::RoleInfoFlush::kName);
            ASSERT_NE(list->getStaminaLabel(), nullptr);
            EXPECT_EQ(list->getStaminaLabel()->getTxt().substr(0, list->getStaminaLabel()->getTxt().find('/')),
                      std::to_string(row->staminaCost + 5));
        }
    }
}
