/*
 * Slides two mode pictures in from opposite sides and turns one tap into a choice. Touches and the
 * SingleAnswer event both end in changeTab, which either changes the scene at once or, for free
 * mode in full play, calls slideOut. When the slide ends, onActionFinished removes the layer and
 * then fires the ranking event if free mode was chosen. The decided flag is shared by these paths
 * and is set before a slide or scene change starts, so a second tap cannot start another.
 */
#include "scenes/SingleLayer.h"

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/KPEventObj.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/touch/Touch.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"

namespace {
constexpr int kCaptionZ = 5;  // over the picture's own parts
// The mode's name, written on its picture by the game.
void caption(KPImageView* panel, const char* text) {
    if (panel == nullptr)
        return;
    if (engine::LabelTTF* label = engine::LabelTTF::create(text, "Helvetica-Bold", 40)) {
        const engine::Size size = panel->getTextureSize();
        // Comes to x 0 and y 38 less half the height, an offset from the picture's centre: a
        // picture 200 high gives -62, which is 38 above its lower edge.
        label->setPosition(engine::Vec2(size.width / 2.f, 38.f) - engine::Vec2(size.width / 2.f, size.height / 2.f));
        label->setColor(engine::Color3B(255, 255, 255));
        panel->addChild(label, kCaptionZ);
    }
}
}  // namespace

SingleLayer* SingleLayer::create(int sceneId) {
    auto* layer = new SingleLayer();
    return engine::autoreleasedIfInitialised(layer, layer->initLayer(sceneId));
}

// The listener is registered with this layer's address, so it must go before the layer does.
SingleLayer::~SingleLayer() {
    EventManager::shareEventManager()->unregisterEvent(this);
}

bool SingleLayer::initLayer(int id) {
    if (!engine::Layer::init())
        return false;
    sceneId = id;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), W, H), zorder::kGround);
    challengePanel = KPImageView::createImageName("singleAnswer/cgms.png", sceneId, true);
    freePanel = KPImageView::createImageName("singleAnswer/zyms.png", sceneId, true);
    caption(challengePanel, "闯关模式");
    caption(freePanel, "自由模式");
    // The challenge picture's height places both pictures, half of it above and half below the
    // middle: with H 640 and h 200 they stand at 420 and 220. Without that picture h is 0 and the
    // free one stands at mid-height.
    const float h = challengePanel != nullptr ? challengePanel->getTextureSize().height : 0.f;
    if (challengePanel != nullptr) {
        addChild(challengePanel);
        challengePanel->setPosition(engine::Vec2(-W, H / 2.f + h / 2.f));
        challengePanel->runAction(engine::MoveTo::create(0.2f, engine::Vec2(W / 2.f - 20.f, H / 2.f + h / 2.f)));
    }
    if (freePanel != nullptr) {
        addChild(freePanel);
        freePanel->setPosition(engine::Vec2(2.f * W, H / 2.f - h / 2.f));
        freePanel->runAction(engine::MoveTo::create(0.2f, engine::Vec2(W / 2.f + 20.f, H / 2.f - h / 2.f)));
    }
    GameEvents::listen<&SingleLayer::onSigleClickedEvent>(this);
    // Taken from the challenge picture's final place, not from where it is during the slide: 60
    // right of its position and 20 below it.
    GameInfo::shareGameInfo()->tutorialPoint = engine::Vec2(W / 2.f + 40.f, H / 2.f + h / 2.f - 20.f);
    return true;
}

// Returns true in every case, after the decision too, so the layer keeps claiming touches while it
// slides out. The challenge picture is tested first and wins where the two overlap.
bool SingleLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (decided)
        return true;
    const engine::Vec2 at = touch->getLocation();
    if (challengePanel != nullptr && challengePanel->hitTest(at))
        changeTab(1);
    else if (freePanel != nullptr && freePanel->hitTest(at))
        changeTab(2);
    else
        slideOut(false);
    return true;
}

void SingleLayer::slideOut(bool ranking) {
    decided = true;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    const float h = challengePanel != nullptr ? challengePanel->getTextureSize().height : 0.f;
    if (challengePanel != nullptr) {
        // The slide in may still be running; two moves at once would both set the position.
        challengePanel->stopAllActions();
        auto* done = engine::CallFuncN::create([this, ranking](engine::Node*) {
            if (!ranking) {
                onActionFinished(nullptr);
                return;
            }
            // Made inside the callback and used at once, so nothing has to own it during the 0.2
            // seconds of the slide.
            auto* payload = KPEventObj::create();
            payload->type = 1;
            onActionFinished(payload);
        });
        challengePanel->runAction(engine::Sequence::createWithTwoActions(
            engine::MoveTo::create(0.2f, engine::Vec2(-W, H / 2.f + h / 2.f)), done));
    } else {
        onActionFinished(nullptr);
    }
    if (freePanel != nullptr) {
        freePanel->stopAllActions();
        freePanel->runAction(engine::MoveTo::create(0.2f, engine::Vec2(2.f * W, H / 2.f + h / 2.f)));
    }
}

// Mode 1 is challenge mode; any other value is taken as free mode. singleMode has to be written
// before slideOut, because onActionFinished reads it when the slide is over.
void SingleLayer::changeTab(int mode) {
    if (decided)
        return;
    GameInfo* info = GameInfo::shareGameInfo();
    if (mode == 1) {
        decided = true;
        info->singleMode = 1;
        SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                                 SCENE_TOLLGATE);
        return;
    }
    info->singleMode = 2;
    engine::log("自由..");
    if (info->playMode == PLAY_MODE_GUEST) {
        decided = true;
        SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                                 SCENE_ANSWER);
        return;
    }
    slideOut(true);
}

// The ranking needs both a payload of type 1 and singleMode 2. A null sender, as after a tap
// beside the pictures, only closes the window.
void SingleLayer::onActionFinished(engine::Ref* sender) {
    auto* payload = dynamic_cast<KPEventObj*>(sender);
    const bool ranking = payload != nullptr && payload->type == 1 && GameInfo::shareGameInfo()->singleMode == 2;
    // Kept alive while it leaves its parent: the ranking is asked for after.
    const engine::RefPtr<SingleLayer> keep(this);
    removeFromParentAndCleanup(true);
    if (ranking)
        GameEvents::fire(GameEvents::FreeRankingList{});
}

// The sound plays even after the decision; changeTab itself turns the late tap away. A target
// other than "1" means free mode.
void SingleLayer::onSigleClickedEvent(const GameEvents::SingleAnswer& tap) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    changeTab(tap.target == "1" ? 1 : 2);
}
