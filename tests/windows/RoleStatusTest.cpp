// The role status window on a real screen: the rates it shows, whose role it shows, and the
// touches it keeps from the screen beneath.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "WindowFixture.h"
#include "app/GameScene.h"
#include "gameComponet/ui/layer/roleStatus.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "net/Head.h"
#include "net/messages/RoleItemMessages.h"
#include "service/Service.h"

namespace {

using windowtest::childrenOf;

class RoleStatusTest : public windowtest::WindowFixture {
protected:
    roleStatus* open() {
        roleStatus* window = roleStatus::create(screen()->getSceneID());
        screen()->addChild(window, 1001);
        settle();
        return window;
    }
    // The server's answer to a look-up of another player, as the scene base receives it.
    void answerQuery(RoleInfo* role) {
        auto* reply = new RoleInfoQueryResponse();
        reply->roleInfo.reset(role);
        Service::shareService()->excute(new Head(0, RoleInfoQueryResponse::kNumber, 1, 0), reply);
    }
    static RoleInfo* queried(const std::string& name) {
        auto* role = new RoleInfo();
        role->roleName = name;
        role->roleType = 3;
        role->answerCount = 5;
        role->answerRightCount = 5;
        return role;
    }
};

TEST_F(RoleStatusTest, ShowsCountsRatesAndCategoryRates) {
    struct Case {
        int answered, right;
        std::string classInfo;
        std::map<std::string, std::string> expected;
    };
    const Case cases[] = {
        // The rates truncate.
        {37, 20, "2,8,3", {{"questionAmountLabel", "37"}, {"rightRateLabel", "54%"}, {"matterLabel", "37%"}}},
        // No right answers: the layout's own text; a category answered 0 times is 0%, not divided.
        {0, 0, "1,0,0;4,0,3", {{"rightRateLabel", "0%"}, {"earthLabel", "0%"}, {"lifeLabel", "0%"}}},
        // Right answers but none answered (a server that disagrees with itself).
        {0, 4, "", {{"rightRateLabel", "0%"}, {"questionAmountLabel", "0"}}},
        // Short, empty, unnamed and unknown entries are skipped or give 0%; later entries win.
        {10, 5, "2;3,5;x,1,1;9,4,4;;1,4,2;4,10,1;4,10,9",
         {{"matterLabel", "0%"}, {"universeLabel", "0%"}, {"earthLabel", "50%"}, {"lifeLabel", "90%"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classInfo);
        RoleInfo* role = parkOwnRole("小明");
        role->answerCount = c.answered;
        role->answerRightCount = c.right;
        role->classInfo = c.classInfo;
        roleStatus* window = open();
        EXPECT_EQ(textOf(window->getUILayer(), "nameLabel"), "小明");
        for (const auto& [name, text] : c.expected) EXPECT_EQ(textOf(window->getUILayer(), name), text) << name;
        window->removeFromParentAndCleanup(true);
    }
}

TEST_F(RoleStatusTest, MatterAndUniverseCaptionsFollowTheirValues) {
    RoleInfo* role = parkOwnRole("小明");
    role->classInfo = "2,3,3;3,8,3";
    UILayer* ui = open()->getUILayer();
    for (const char* base : {"matter", "universe"}) {
        SCOPED_TRACE(base);
        KPComponent* value = ui->getComponentByName(std::string(base) + "Label");
        KPComponent* caption = ui->getComponentByName(std::string(base) + "Label_0");
        KPComponent* icon = ui->getComponentByName(base == std::string("matter") ? "Image_14" : "Image_18");
        ASSERT_TRUE(value && caption && icon);
        EXPECT_FLOAT_EQ(caption->getPositionX(), value->getPositionX() - value->getSize().width);
        EXPECT_FLOAT_EQ(caption->getPositionY(), value->getPositionY());
        EXPECT_FLOAT_EQ(icon->getPositionX(), caption->getPositionX() - 105);
    }
}

TEST_F(RoleStatusTest, AQueriedPlayerIsShownUntilItsWindowCloses) {
    parkOwnRole("自己");
    answerQuery(queried("别人"));
    std::vector<roleStatus*> windows = childrenOf<roleStatus>(screen());
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->getZOrder(), 1001);
    settle();
    EXPECT_EQ(textOf(windows[0]->getUILayer(), "nameLabel"), "别人");
    EXPECT_EQ(textOf(windows[0]->getUILayer(), "rightRateLabel"), "100%");
    // The window takes every touch, the head picture beneath included.
    tap(100, 600);
    EXPECT_EQ(beneath->touches, 0);

    tap(788, 524);  // the close button
    frames(2);
    EXPECT_TRUE(childrenOf<roleStatus>(screen()).empty());
    EXPECT_EQ(Service::shareService()->findResponseInStack(roleStatus::kQueriedRoleKey), nullptr);
    EXPECT_EQ(textOf(open()->getUILayer(), "nameLabel"), "自己");
}

TEST_F(RoleStatusTest, NobodyToShowLeavesZerosAndNoFigure) {
    // A look-up the server answered without a role, and a screen with no own role cached.
    Service::shareService()->removeResponseFromStack("ROLE_INFO");
    for (bool viaQuery : {true, false}) {
        SCOPED_TRACE(viaQuery);
        if (viaQuery)
            answerQuery(nullptr);
        else
            open();
        std::vector<roleStatus*> windows = childrenOf<roleStatus>(screen());
        ASSERT_EQ(windows.size(), 1u);
        settle();
        UILayer* ui = windows[0]->getUILayer();
        EXPECT_EQ(textOf(ui, "nameLabel"), "");
        EXPECT_EQ(textOf(ui, "questionAmountLabel"), "0");
        EXPECT_EQ(textOf(ui, "rightRateLabel"), "0%");
        KPComponent* stage = ui->getComponentByName("rolePanel");
        ASSERT_NE(stage, nullptr);
        EXPECT_TRUE(stage->getChildren().empty());
        windows[0]->removeFromParentAndCleanup(true);
        frames(1);
    }
}

}  // namespace
