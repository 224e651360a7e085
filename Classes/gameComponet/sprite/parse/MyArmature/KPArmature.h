#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Selectors.h"
#include "engine/scene/Layer.h"

namespace engine {
class Action;
class SpriteFrame;
}
class ActionCallBack;
class DataSprite;
class GameSprite;
class KPSprite;

// One character shown from its description as a stack of part sprites: for the action played it
// builds one sprite per part and, at every frame change, switches each part's sprite to the part's
// current frame, stacked by the frames' z orders. Action sheets are loaded into the resource group of
// the screen that owns the figure, so they go with that screen. GL thread only.
class KPArmature : public engine::Layer {
public:
    // The description is loaded (once per run) from descriptionPath; nothing shows until play.
    static KPArmature* create(const std::string& characterName, const std::string& descriptionPath,
                              int resourceGroup, bool asynchronous);
    ~KPArmature() override;

    bool initArmature(const std::string& characterName, const std::string& descriptionPath,
                      int resourceGroup);

    // Plays the action for ever from frame 0.
    void play(const std::string& action);
    void play(const std::string& action, int unused);
    // Plays the action once and calls back at its end (or at `frame`).
    void playOnce(const std::string& action, engine::Ref* target, engine::SEL_CallFuncO selector, int unused);
    void playOnce(const std::string& action, engine::Ref* target, engine::SEL_CallFuncO selector, int unused,
                  int frame);

    void registerActionEvent(const std::string& action, engine::Ref* target, engine::SEL_CallFuncO selector,
                             int frame);
    void unregisterActionEvent(const std::string& action);
    const std::vector<ActionCallBack*>* findRegisterActionEvent(const std::string& action) const;
    void registerPlayerOnceFinished(engine::Ref* target, engine::SEL_CallFuncO selector);
    void setLoadFinishedCallBack(engine::Ref* target, engine::SEL_CallFuncO selector);
    void setGameSprite(GameSprite* sprite) { gameSprite = sprite; }
    GameSprite* getGameSprite() const { return gameSprite; }

    // The displayed sprite of a part (group name), or null.
    KPSprite* getKPSpriteByName(const std::string& groupName) const;
    // The named rectangle of the frame on screen; the empty rectangle when there is none.
    engine::Rect getRectByName(const std::string& name) const;
    engine::Rect getRectByNameAndAction(const std::string& action, const std::string& name,
                                        int frameIndex) const;

    void setComponent_Kindmap(const std::map<std::string, std::string>& map) { kindMap = map; }
    void changeComponent_Kind(const std::string& group, const std::string& kind) { kindMap[group] = kind; }
    int getIndexFlg(const std::string& action) const;
    std::string getActionFramePngName(const std::string& action, int index) const;

    void setOpacity(uint8_t value) override;
    uint8_t getOpacity() const { return opacity; }
    void setGray(bool flag);
    bool isGray() const { return gray; }
    // Runs a new action from the factory on every displayed sprite (an action runs on one node).
    void startAction(const std::function<engine::Action*()>& makeAction);
    bool isLoad() const { return loading; }
    bool isFlipX() const { return getScaleX() < 0; }
    int getMaxCount() const { return frameCount; }
    int getFrameIndex() const { return frameIndex; }
    float getCurrentDelay() const { return currentDelay; }
    const std::string& getLastAction() const { return lastAction; }
    bool isFinished() const { return finished; }
    std::vector<float> getDelay() const { return delays; }
    void changeDelay(const std::vector<float>& list) { delays = list; }
    const std::vector<KPSprite*>& getDisplayedSprites() const { return displayed; }
    DataSprite* getDataSprite() const { return description; }

    // A new sprite: an opaque red rectangle of the sprite's size with the sprite drawn over it.
    static KPSprite* changeLightSprite(KPSprite* sprite);

    void setManagedByBatchNode(bool flag, engine::Node* scene);
    void setArmatureScale(float value) { armatureScale = value; }
    void setLight(bool) {}
    void resetInfo() {}
    void asynPlistCallBack(engine::Ref* loadedTexture);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    KPArmature() = default;
    // One part of the action built: its sprite (retained), its frames (retained) each with its z
    // order, side by side since a frame step reads both.
    struct Shown {
        engine::SpriteFrame* frame;
        int z;
    };
    struct Part {
        KPSprite* sprite = nullptr;
        std::vector<Shown> frames;
        int shownFrame = 0;
        std::string componentName;
    };
    using SpriteLists = std::vector<Part>;

    void loadActionSheet(const std::string& action);
    void changeSprite(const std::string& action);
    void buildSprites(const std::string& action);
    void display(const std::string& action);
    // Gives a part sprite the figure's opacity and gray.
    void applyLook(KPSprite* sprite);
    void releaseBuilt();
    void endPlayOnce();
    // Calls the action's events at `frame`; drops its list when one was called.
    void fireFrameEvents(const std::string& action, int frame);
    DataSprite* findDescription();

    std::string lastAction;
    bool finished = false;
    std::string builtAction;
    SpriteLists builtLists;
    std::string currentAction;
    int frameCount = 0;
    int frameIndex = 0;
    float currentDelay = 1.f;
    float elapsed = 0.f;
    std::vector<KPSprite*> displayed;
    std::vector<KPSprite*> nextDisplayed;  // display()'s own list, kept to spare an allocation a frame
    // What the part sprites were last given, so unchanged values are not set again each frame.
    uint8_t shownOpacity = 255;
    bool shownGray = false;
    std::string characterName;
    std::string descriptionPath;
    bool loading = false;
    int playCount = -1;
    std::map<std::string, std::vector<ActionCallBack*>> frameEvents;
    int loopCounter = 0;
    GameSprite* gameSprite = nullptr;
    int resourceGroup = 0;
    // Retained: a description stays while any figure shows it.
    DataSprite* description = nullptr;
    std::map<std::string, std::string> kindMap;
    uint8_t opacity = 255;
    std::string sheetPath;
    engine::Ref* loadFinishedTarget = nullptr;
    engine::SEL_CallFuncO loadFinishedSelector = nullptr;
    ActionCallBack* playOnceFinished = nullptr;
    bool gray = false;
    std::vector<float> delays;
    bool asynchronous = false;
    bool managedByBatchNode = false;
    float armatureScale = 1.f;
};
