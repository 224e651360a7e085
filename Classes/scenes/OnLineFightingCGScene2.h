#pragma once

#include <string>

#include "app/GameScene.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
class UILayer;

// The versus overlay over the screen of the player whose challenge (or random match) was accepted:
// the two halves with both players' pictures and names slide in, "VS" with its flames, and about
// 3 s later the duel opens.
class OnLineFightingCGScene2 : public GameScene {
public:
    static OnLineFightingCGScene2* create(int sceneId, const std::string& rivalName);
    bool initScene(int sceneId, const std::string& rivalName);

    void onMoveFinished();
    void delayTimeMethod();
    void onScaleFinished();
    void onFinished();

    static int getFighterType();
    // The frame behind a role type's half; "" keeps the layout's frame.
    static const char* backgroundFrame(int roleType);

    int getFinishedCount() const { return finishedCount; }
    engine::Sprite* getVsMark() const { return vsMark; }
    const std::string& getRivalName() const { return rivalName; }

protected:
    OnLineFightingCGScene2() = default;

private:
    void arrived();
    void onTimerFinished(float dt);

    engine::RefPtr<KPComponent> left;
    engine::RefPtr<KPComponent> right;
    engine::RefPtr<KPComponent> leftRole;
    engine::RefPtr<KPComponent> rightRole;
    engine::RefPtr<engine::Sprite> vsMark;
    std::string rivalName;
    int arrivals = 0;
    int finishedCount = 0;
};
