#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Selectors.h"
#include "engine/scene/Layer.h"
#include "gameComponet/effect/EffectMovePoint.h"

namespace engine {
class Sprite;
}
class GameSprite;

// A short frame-by-frame animation of sprite frames, each shown for its own time. It plays once,
// for ever or a number of passes, and calls its owner back at a key frame or at the end. It can
// also turn and head towards a list of points. GL thread only.
class Effect : public engine::Layer {
public:
    // Null for an empty frame list or fewer delays than frames. `loop` has no effect.
    static Effect* create(const std::vector<float>& delays, int loop,
                          const std::vector<std::string>& frameNames,
                          const std::vector<engine::Rect>& frameRects, int callBackIndex);
    ~Effect() override;

    bool initEffect(const std::vector<float>& delays, int loop, const std::vector<std::string>& frameNames,
                    const std::vector<engine::Rect>& frameRects, int callBackIndex);

    // Shows frame `position` (a missing sprite frame shows nothing and is logged).
    void changeSp(int position);
    // Refused (false, nothing changed) unless there is one delay per frame.
    bool setDelays(const std::vector<float>& list);
    // count: -1 for ever; 1 one pass with call-backs; other values stop silently after that many passes.
    void play(engine::Ref* target, engine::SEL_CallFuncO selector, int count);
    void play(engine::Ref* target, engine::SEL_CallFuncO selector, int count, int keyFrame);
    void play(engine::Ref* target, engine::SEL_CallFuncO selector, int count, int keyFrame,
              engine::Ref* target2, engine::SEL_CallFuncO selector2);
    bool isPlaying() const { return playing; }
    float getEffectTime() const;
    void setFlipX(bool flip);
    bool isFlipX() const { return flipX; }
    void update(float dt) override;

    void setName(const std::string& text) { name = text; }
    const std::string& getName() const { return name; }
    void setGameSprite(GameSprite* sprite) { gameSprite = sprite; }
    GameSprite* getGameSprite() const { return gameSprite; }
    int getCallBackIndex() const { return callBackIndex; }
    void setState(int state) { moveState = state; }
    int getState() const { return moveState; }
    void setSpeed(float value) { speed = value; }
    void setWorldPoint(const engine::Vec2& point) { worldPoint = point; }
    const engine::Vec2& getWorldPoint() const { return worldPoint; }
    void setAutoRemoveFromParent(bool flag) { autoRemoveFromParent = flag; }
    void registerOncePlayFinishedCallBack(engine::Ref* target, engine::SEL_CallFuncO selector);

    int getFrameIndex() const { return frameIndex; }
    int getPassCount() const { return passCount; }
    float getCurrentDelay() const { return currentDelay; }
    engine::Sprite* getSprite() const { return sprite; }
    float getMoveRotation() const { return moveRotation; }

    // Movement towards points (no screen starts it).
    void runTo(const engine::Vec2& point, engine::Ref* target, engine::SEL_CallFuncO selector);
    void pushMovePoint(const engine::Vec2& point, engine::Ref* target, engine::SEL_CallFuncO selector);
    const EffectMovePoint* frontMovePoint() const;
    void popFrontMovePoint();
    bool hasMoreMovePoint() const { return !movePoints.empty(); }
    void clearMovePoint() { movePoints.clear(); }
    engine::Rect getCurrentWorldRect() const;
    engine::Rect getCurrentGameRect() const;
    engine::Vec2 getCurrentWorldPoint() const { return getPosition(); }

private:
    Effect() = default;
    void moveStep(float dt);
    engine::Rect rectAround(const engine::Vec2& base) const;
    // Calls and clears a call-back slot; the slot may be refilled by the call.
    void callAndClear(engine::Ref*& target, engine::SEL_CallFuncO& selector);

    std::string name;
    int playCount = 1;
    int passCount = 0;
    float currentDelay = 0.f;
    std::vector<std::string> frameNames;
    std::vector<engine::Rect> frameRects;
    int moveState = 0;
    float speed = 0.f;
    std::deque<EffectMovePoint> movePoints;
    engine::Vec2 worldPoint;
    bool playing = false;
    engine::Ref* playTarget = nullptr;
    engine::SEL_CallFuncO playSelector = nullptr;
    int frameIndex = 0;
    bool flipX = false;
    float frameElapsed = 0.f;
    engine::Sprite* sprite = nullptr;
    GameSprite* gameSprite = nullptr;
    float moveRotation = 0.f;
    int callBackIndex = -1;
    bool autoRemoveFromParent = false;
    engine::Ref* onceTarget = nullptr;
    engine::SEL_CallFuncO onceSelector = nullptr;
    std::vector<float> delays;
};
