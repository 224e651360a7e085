#pragma once

#include <string>
#include <vector>

#include "app/GameScene.h"

namespace GameEvents {
struct ClickBuild;
struct SelectSmall;
struct RoleInfoFlush;
}  // namespace GameEvents

class KPLabel;
class KPScene;
class KPButton;
class KPScrollView;
class SceneNode;
class UILayer;

// The school map (scene 27): eight buildings, one per big tollgate, panned sideways; locked ones
// grey. A tap on an open building opens its small tollgate list.
class SchoolScene : public GameScene {
public:
    static SchoolScene* create(int sceneId);
    bool initScene(int sceneId) override;
    ~SchoolScene() override;

    SceneNode* findBuildByBuildName(const std::string& name) const;
    void onBuildSelectedClicked(SceneNode* node);
    void setMapScale(float scale);
    void moveMapPos(engine::Vec2 delta, bool vertical);
    void onClickBuildEvent(const GameEvents::ClickBuild& tap);
    void onReturnClicked(engine::Ref* sender);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    KPScene* getKPScene() const { return map; }
    engine::Node* getContainer() const { return container; }
    const engine::Size& getExtent() const { return extent; }

protected:
    SchoolScene() = default;
    const ScreenDeclaration* declaration() const override;

private:
    engine::Rect hitRect(SceneNode* node) const;

    engine::Node* container = nullptr;
    KPScene* map = nullptr;
    engine::Vec2 upper;
    engine::Size extent;
    engine::Vec2 current;
    engine::Vec2 start;
    SceneNode* selected = nullptr;
};

// The small tollgate list of one school level (scene 26): its title and the stamina, over a
// sideways list of the level's ten tollgates (named "1" to "10", locked ones with their lock and
// a tip) whose open ones start a game.
class SmallTollgateScene : public GameScene {
public:
    static SmallTollgateScene* create(int sceneId);
    bool initScene(int sceneId) override;
    ~SmallTollgateScene() override;

    void onSelected(engine::Ref* item);
    void resetUI();
    void onScrollMoved(engine::Ref*) { scrolling = 1; }
    void onScrollEnd(engine::Ref*) { scrolling = 0; }
    void onSelectSmallEvent(const GameEvents::SelectSmall& tap);
    void onReturnClicked(engine::Ref* sender);
    // The stamina counter, also after a purchase from the list.
    void showStamina();
    void onRoleInfo(const GameEvents::RoleInfoFlush& event);

    KPScrollView* getList() const { return list; }
    KPLabel* getStaminaLabel() const { return powerLabel; }
    // The tollgates listed, in order; children of the list.
    const std::vector<KPButton*>& getItems() const { return items; }

protected:
    SmallTollgateScene() = default;
    const ScreenDeclaration* declaration() const override;

private:
    KPScrollView* list = nullptr;
    UILayer* listLayer = nullptr;
    KPLabel* powerLabel = nullptr;  // in the power layout, a child of the screen
    std::vector<KPButton*> items;
    uint8_t scrolling = 0;
};
