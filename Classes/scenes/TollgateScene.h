#pragma once

#include <string>

#include "app/GameScene.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"

namespace GameEvents {
struct ClickBuild;
}  // namespace GameEvents

class KPScene;
class SceneNode;
class SingleAnswerTemplate;

// The challenge-mode map (scene 39): the big tollgates' maps side by side in a horizontally
// scrolling chain, each with its ten small tollgates: open ones lit, stars earned, the exam
// tollgate animated, the player's head on the newest open one, a number under each. A tap on an
// open tollgate starts its game.
class TollgateScene : public GameScene {
public:
    static TollgateScene* create(int sceneId);
    bool initScene(int sceneId) override;
    ~TollgateScene() override;

    SceneNode* findBuildByBuildName(const std::string& data) const;
    KPScene* addTollgate(const SingleAnswerTemplate* row, const engine::Vec2& position, bool append);
    void moveBy(engine::Vec2 delta);
    void onBuildSelectedClicked(SceneNode* node);
    KPScene* findFirst() const;
    KPScene* findLast() const;
    void removeKPScene(KPScene* map);
    void addKPScenePoint(const engine::Vec2& delta);
    KPScene* findSceneByBigTollgate(int big) const;
    void onClickBuildEvent(const GameEvents::ClickBuild& tap);
    void onReturnClicked(engine::Ref* sender);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    std::size_t shownMapCount() const;

protected:
    TollgateScene() = default;
    const ScreenDeclaration* declaration() const override;

private:
    static int bigOf(const KPScene* map);
    static engine::Rect extentOf(const KPScene* map);

    engine::RefPtr<engine::RefArray> shownMaps = engine::RefArray::create();
    engine::Vec2 lastTouch;
    SceneNode* selectedNode = nullptr;
    int highestBig = 0;
};
