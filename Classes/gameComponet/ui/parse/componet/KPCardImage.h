#pragma once

#include <string>
#include <vector>

#include "engine/base/Selectors.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"

namespace engine {
class Action;
class Sprite;
}  // namespace engine
class KPCardSprite;

// A two-sided card: openCard turns the shown (out) side away about its vertical axis in 0.25 s and
// then turns the hidden (in) side in over the next 0.25 s. Each flip runs actions of its own, so a
// second openCard during a flip stops the first one's and starts afresh instead of restarting an
// action that is still running. GL thread only.
class KPCardImage : public KPComponent {
public:
    static KPCardImage* create(engine::Sprite* in, engine::Sprite* out);
    // Each side from the sprite frame of that name, or from the image file when no such frame is cached.
    static KPCardImage* create(const std::string& inName, const std::string& outName);
    static KPCardImage* createWithFrameName(const std::string& inName, const std::string& outName);
    static KPCardImage* createWithKPCardSprite(KPCardSprite* in, KPCardSprite* out);

    void openCard();
    // Called with the card when a flip has ended.
    void setActionOverCallBack(engine::Ref* target, engine::SEL_CallFuncO selector);
    // The grey switch of one side (false: grey). A side whose own name is in `keep` stays as it is.
    // A side given as a sprite has no name to be rebuilt from and stays as it is.
    void setInImageEnable(bool enable);
    void setInImageEnable(bool enable, const std::vector<std::string>& keep);
    void setOutImageEnable(bool enable);
    void setOutImageEnable(bool enable, const std::vector<std::string>& keep);

    engine::Node* getRendNode() override;

    engine::Sprite* getInSide() const { return inSide; }
    engine::Sprite* getOutSide() const { return outSide; }
    KPCardSprite* getInCardSprite() const { return inCardSprite; }
    KPCardSprite* getOutCardSprite() const { return outCardSprite; }
    float getDuration() const { return duration; }
    bool isFlipping() const;

private:
    // The tag of a running flip's actions on either side.
    static constexpr int kFlipActionTag = 0x4B43;

    KPCardImage() = default;
    bool setUp();
    engine::Node* inNode() const;
    engine::Node* outNode() const;
    engine::Action* makeInAction();
    engine::Action* makeOutAction();
    void onFlipEnded(engine::Node* sender);
    void switchSide(bool inSideToo, bool enable, const std::vector<std::string>* keep);
    void stopFlip();

    engine::Sprite* inSide = nullptr;   // a child, or null
    engine::Sprite* outSide = nullptr;  // a child, or null
    float duration = 0.5f;
    std::string inName;
    std::string outName;
    bool fromFrames = false;
    KPCardSprite* inCardSprite = nullptr;   // a child, or null
    KPCardSprite* outCardSprite = nullptr;  // a child, or null
    engine::Ref* overTarget = nullptr;
    engine::SEL_CallFuncO overSelector = nullptr;
};
