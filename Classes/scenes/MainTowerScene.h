#pragma once

#include <string>

#include "app/GameScene.h"
#include "engine/base/RefPtr.h"
#include "teach/TeachMapScene.h"

namespace GameEvents {
struct ClickBuild;
}  // namespace GameEvents

namespace engine {
class Sprite;
}
class GameMap;
class MainTowerUI;
class SceneNode;

// The hub, scene 1: a wide map of buildings dragged sideways and tapped to open the game's
// features, ambient birds and a boat, and the heads-up display over it.
class MainTowerScene : public GameScene, public TeachMapScene {
public:
    // A touch that moves further than this from where it went down is a drag, not a tap.
    static constexpr float kTapSlop = 10.f;

    static MainTowerScene* create(int sceneId);
    bool initScene(int sceneId) override;

    void setMapScale(float scale);
    void moveMapPos(const engine::Vec2& delta);
    void moveToBegin();
    void moveToEnd();
    SceneNode* findBuildByBuildName(const std::string& name) const;
    SceneNode* findTeachBuilding(const std::string& name) override;
    void onBuildClicked(SceneNode* building);
    void onButtonClickEvent(const GameEvents::ClickBuild& tap);
    void onFanchuanMoveFinished(engine::Ref* boat);
    void onFanchuanMoveFinished2(engine::Ref* boat);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onEnter() override;

    // The building's hit rectangle in world points, scaled about its centre with the map.
    engine::Rect hitRect(SceneNode* building) const;

    engine::Node* getMapContainer() const { return mapContainer; }
    GameMap* getGameMap() const { return gameMap; }
    MainTowerUI* getDisplay() const { return display; }
    const engine::Size& getScrollRange() const { return scrollRange; }
    SceneNode* getPressedBuilding() const { return pressedBuilding; }
    engine::Sprite* getGlow() const { return glow.get(); }

protected:
    MainTowerScene() = default;
    ~MainTowerScene() override;

private:
    void pressBuilding(SceneNode* building);
    void releasePress();
    void removeGlow();
    void startAmbient();

    engine::Node* mapContainer = nullptr;
    GameMap* gameMap = nullptr;
    MainTowerUI* display = nullptr;
    engine::Vec2 scrollOrigin;
    engine::Size scrollRange;
    engine::Vec2 lastTouch;
    engine::Vec2 downTouch;
    SceneNode* pressedBuilding = nullptr;
    engine::RefPtr<engine::Sprite> glow;
};
