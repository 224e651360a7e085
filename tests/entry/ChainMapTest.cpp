// The chain map's taps as a player makes them: a press released on its tollgate opens it, one
// dragged off it opens nothing, a closed tollgate opens nothing, and full play asks for the
// tollgate's stamina (exactly the cost plays).
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "app/GameInfo.h"
#include "app/SceneManager.h"
#include "app/UserDataManager.h"
#include "data/SingleAnswerTemplate.h"
#include "engine/touch/Touch.h"
#include "gameComponet/sprite/SceneNode.h"
#include "net/messages/RoleItemMessages.h"
#include "scenes/ModelSelectScene.h"
#include "scenes/QuizRules.h"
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
        if (c.playMode == PLAY_MODE_FULL && !c.opens)
            EXPECT_EQ(tips, std::vector<std::string>{"体力不足，不能答题!"});
        else
            EXPECT_TRUE(tips.empty());
    }
}
