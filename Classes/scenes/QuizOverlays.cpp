/*
 * Provides the layers laid over a running quiz: a plain dimming cover, a prompt that offers a
 * revival, and a start signal. The prompt passes the player's choice to its parent AnswerScene
 * and, once a revival is sent, waits under a busy cover for that scene to close it. The start
 * signal needs no input and removes itself when its animation or a substitute timer ends.
 */
#include "scenes/QuizOverlays.h"

#include "app/PublicMethod.h"
#include "app/SoundManager.h"
#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/touch/TouchDispatcher.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/VisibleRect.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "scenes/AnswerScene.h"
#include "scenes/QuizRules.h"
#include "scenes/ScreenParts.h"
#include "service/ItemManager.h"

namespace {
const char* const kUseScroll = "freeTollgate/useScroll.json";
const char* const kReadyGo = "singleAnswerUI/readyGo.json";
constexpr unsigned char kCoverOpacity = 128;

engine::LayerColor* dimCover() {
    // Sized to the whole window; an opacity of 128 out of 255 lets about half of the quiz show
    // through.
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    return engine::LayerColor::create(engine::Color4B(0, 0, 0, kCoverOpacity), size.width, size.height);
}
}  // namespace

PauseLayer* PauseLayer::create(int sceneId) {
    auto* layer = new PauseLayer();
    return engine::autoreleasedIfInitialised(layer, layer->initLayer(sceneId));
}

bool PauseLayer::initLayer(int id) {
    if (!engine::Layer::init())
        return false;
    sceneId = id;
    addChild(dimCover(), zorder::kQuizOverlayCover);
    return true;
}

const ScreenDeclaration* LifeLayer::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = kUseScroll;
        d.touchPriority = touchprio::kFrontLayout;
        d.shade = kCoverOpacity;
        d.handlers = {released("confirmButton", &LifeLayer::onSureClicked),
                      released("cancelButton", &LifeLayer::onCancelClicked)};
        return d;
    }();
    return &declared;
}

LifeLayer* LifeLayer::create(int sceneId) {
    auto* layer = new LifeLayer();
    return engine::autoreleasedIfInitialised(layer, layer->initLayer(sceneId));
}

bool LifeLayer::initLayer(int id) {
    if (!engine::Layer::init())
        return false;
    sceneId = id;
    // Builds the layout from declaration(), so it has to run before getUILayer() and the find
    // calls below can return anything.
    buildDeclared(sceneId);
    ui = getUILayer();

    if (auto* placeholder = find<KPImageView>("Image_4")) {
        // Hidden before the icon is looked up, so a missing item row or picture leaves an empty
        // place rather than the placeholder art.
        placeholder->setVisible(false);
        const PropTemplate* scroll = DateTemplate::shareDateTemplate()->findPropTemplateById(QuizRules::kScrollId);
        if (scroll != nullptr && !scroll->icon.empty()) {
            if (KPImageView* icon = KPImageView::createImageName("items/" + scroll->icon + ".png", sceneId, true)) {
                // The icon takes over the placeholder's position, parent and drawing order, so it
                // sits exactly where the layout intended.
                icon->setPosition(placeholder->getPosition());
                placeholder->getParent()->addChild(icon, placeholder->getZOrder());
            }
        }
    }
    if (auto* count = find<KPLabel>("suiplusLabel")) {
        // Reads as needed over owned: a player holding three scrolls sees "1/3".
        count->setText("1/" + std::to_string(ItemManager::getItemCountByTemplateId(QuizRules::kScrollId)));
        count->setPosition(count->getPosition() + engine::Vec2(30.f, 0.f));
    }
    if (auto* prompt = find<KPLabelColor>("useScrollPrompt")) {
        // Clears the layout's own text first, because the label is filled by appending.
        prompt->reset();
        prompt->setWidth(200);
        prompt->appendLabel2("是否使用复活卷轴?", 30, "Helvetica-Bold", engine::Color3B(255, 255, 255));
    }
    return true;
}

void LifeLayer::onSureClicked(engine::Ref*) {
    // The prompt works only as a direct child of an AnswerScene; under another parent the cast
    // gives null and the tap does nothing.
    auto* scene = dynamic_cast<AnswerScene*>(getParent());
    if (sent || scene == nullptr)
        return;
    // When the request is refused, sent stays false and the buttons stay visible, so the player
    // can tap again or cancel.
    if (!scene->sendRevive())
        return;
    sent = true;
    // Waiting for the answer: the buttons go under a busy cover; the question screen closes the
    // prompt when the answer comes.
    if (ui != nullptr)
        ui->setVisible(false);
    // Added to this layer rather than to the hidden layout, so it stays visible. If it cannot be
    // created, the buttons are still hidden and the wait goes on.
    if (LoadLayer* busy = LoadLayer::create(sceneId))
        addChild(busy, zorder::kQuizOverlayBusy);
}

void LifeLayer::onCancelClicked(engine::Ref*) {
    auto* scene = dynamic_cast<AnswerScene*>(getParent());
    // Once a revival is on its way, cancelling is ignored, so the scene does not get a refusal
    // after a request.
    if (sent || scene == nullptr)
        return;
    scene->refuseRevive();
}

const ScreenDeclaration* ReadyGoLayer::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = kReadyGo;
        d.touchPriority = touchprio::kOverlay;
        d.shade = kCoverOpacity;
        return d;
    }();
    return &declared;
}

ReadyGoLayer* ReadyGoLayer::create(int sceneId) {
    auto* layer = new ReadyGoLayer();
    return engine::autoreleasedIfInitialised(layer, layer->initLayer(sceneId));
}

bool ReadyGoLayer::initLayer(int id) {
    if (!engine::Layer::init())
        return false;
    sceneId = id;
    buildDeclared(sceneId);
    SoundManager::shareSoundManager()->playEffect("readyGo.mp3");
    KPComponent* place = find<KPImageView>("readyGo");
    engine::Sprite* signal = engine::Sprite::createWithSpriteFrameName("readyGo_1.png");
    engine::Animate* play = PublicMethod::createCCAnimation("readyGo_", 1, 24, 0.07f, 1);
    if (place == nullptr || signal == nullptr || play == nullptr) {
        // The fallback waits as long as the animation would have played: 24 frames of 0.07 s make
        // 1.68 s. The quiz is thus held up equally long when a picture or the layout's marker is
        // missing.
        scheduleOnce(ENGINE_SCHEDULE(ReadyGoLayer::onRemoveTimer), 1.68f);
        return true;
    }
    place->setVisible(false);
    signal->setPosition(place->getPosition());
    place->getParent()->addChild(signal, place->getZOrder());
    // Removal is chained behind the animation, so the layer and its shade last exactly until the
    // final frame has been shown.
    signal->runAction(engine::Sequence::createWithTwoActions(
        play, engine::CallFunc::create(this, ENGINE_CALLFUNC(ReadyGoLayer::onRemove))));
    return true;
}

// Adapts onRemove to the timer's signature; the elapsed time is not needed.
void ReadyGoLayer::onRemoveTimer(float) {
    onRemove();
}

void ReadyGoLayer::onRemove() {
    // Cleanup also stops the layer's remaining actions and timers. The parent may have held the
    // last reference, so nothing should use the layer after this call.
    removeFromParentAndCleanup(true);
}
