// The help list and details windows on a real screen: one row per topic, a tap opens the topic
// above the list, a drag opens nothing, and a topic the table lacks is skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/GameScene.h"
#include "data/DateTemplate.h"
#include "data/HelpTemplate.h"
#include "gameComponet/ui/layer/HelpUILayer.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"

namespace {

using windowtest::childrenOf;

// Into the fresh store of the test; a second call adds nothing.
std::vector<HelpTemplate*> topics() {
    DateTemplate* store = DateTemplate::shareDateTemplate();
    if (store->findAllHelpTemplate().empty()) {
        const char* titles[] = {"闯关模式", "自由模式", "在线对战"};
        int n = 0;
        for (const char* title : titles) {
            auto* row = new HelpTemplate();
            row->id = "help-test-" + std::to_string(++n);
            row->title = title;
            row->body = std::string(title) + "的说明";
            store->pushIExcelBean("HelpTemplate", row);
        }
    }
    return store->findAllHelpTemplate();
}

class HelpTest : public windowtest::WindowFixture {
protected:
    HelpUILayer* open() {
        HelpUILayer* list = HelpUILayer::create(screen()->getSceneID());
        screen()->addChild(list, 1001);
        settle();
        return list;
    }
    // The centre of a row as the player sees it.
    static engine::Vec2 rowCentre(HelpUILayer* list, int index) {
        KPComponent* row = list->getUILayer()->getComponentByName(std::to_string(index + 1));
        return row->getWorldPoint() + engine::Vec2(row->getContentSize().width / 2, row->getContentSize().height / 2);
    }
};

TEST_F(HelpTest, ListsEveryTopicInTableOrderUnderItsTitle) {
    const std::vector<HelpTemplate*> all = topics();
    HelpUILayer* list = open();
    UILayer* ui = list->getUILayer();
    KPComponent* templateRow = ui->getComponentByName("listPanel");
    ASSERT_NE(templateRow, nullptr);
    EXPECT_FALSE(templateRow->isVisible());
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        KPComponent* row = ui->getComponentByName(std::to_string(i + 1));
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->isVisible());
        EXPECT_EQ(row->userTexts, std::vector<std::string>{all[i]->id});
        EXPECT_EQ(textOf(ui, std::to_string(i + 1)), "");  // the row itself is no label
        EXPECT_FLOAT_EQ(row->getPositionY(),
                        templateRow->getOriginalPosition().y - static_cast<float>(i) * templateRow->getContentSize().height);
    }
    EXPECT_EQ(ui->getComponentByName(std::to_string(all.size() + 1)), nullptr);
}

TEST_F(HelpTest, TapsOpenStackedDetailsThatCloseOneByOne) {
    const std::vector<HelpTemplate*> all = topics();
    HelpUILayer* list = open();
    tap(rowCentre(list, 0).x, rowCentre(list, 0).y);
    settle();
    std::vector<HelpDetailsLayer*> shown = childrenOf<HelpDetailsLayer>(list);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getZOrder(), 100);
    EXPECT_EQ(textOf(shown[0]->getUILayer(), "titleLabel"), all[0]->title);
    EXPECT_FALSE(shown[0]->getUILayer()->getComponentByName("confirmButton")->isVisible());
    // The details take the touches meant for the list beneath them.
    tap(rowCentre(list, 1).x, rowCentre(list, 1).y);
    settle();
    EXPECT_EQ(childrenOf<HelpDetailsLayer>(list).size(), 1u);
    // A second window opened above the first one; each closes by itself.
    list->addChild(HelpDetailsLayer::create(screen()->getSceneID(), all[1]->id), 100);
    settle();
    ASSERT_EQ(childrenOf<HelpDetailsLayer>(list).size(), 2u);
    tap(788, 522);  // the details' close button
    frames(2);
    shown = childrenOf<HelpDetailsLayer>(list);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(textOf(shown[0]->getUILayer(), "titleLabel"), all[0]->title);
    tap(788, 522);
    frames(2);
    EXPECT_TRUE(childrenOf<HelpDetailsLayer>(list).empty());
    EXPECT_EQ(beneath->touches, 0);
}

TEST_F(HelpTest, ADragThatEndsOnARowOpensNothing) {
    topics();
    HelpUILayer* list = open();
    const engine::Vec2 at = rowCentre(list, 1);
    down(at.x, at.y);
    move(at.x, at.y - 30);
    move(at.x, at.y);
    up(at.x, at.y);
    settle();
    EXPECT_TRUE(childrenOf<HelpDetailsLayer>(list).empty());
    // The next plain tap opens its topic again.
    tap(at.x, at.y);
    settle();
    EXPECT_EQ(childrenOf<HelpDetailsLayer>(list).size(), 1u);
}

TEST_F(HelpTest, ATopicIdWithoutARowOpensEmptyDetailsAndARowWithoutAnIdNothing) {
    topics();
    HelpUILayer* list = open();
    KPPanel* stray = KPPanel::create();
    stray->userTexts = {"no-such-topic"};
    list->onPressed(stray);
    list->onSelected(stray);
    settle();
    const auto shown = childrenOf<HelpDetailsLayer>(list);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(textOf(shown[0]->getUILayer(), "titleLabel"), "");
    KPPanel* bare = KPPanel::create();  // a row that carries no id at all
    list->onSelected(bare);
    settle();
    EXPECT_EQ(childrenOf<HelpDetailsLayer>(list).size(), 1u);
}
}  // namespace
