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
// Inside an overlay: its dark cover, its layout over that, and a busy cover over both.
constexpr int kCoverZ = 0;
constexpr int kLayoutZ = 1;
constexpr int kBusyZ = 100;

engine::LayerColor* dimCover() {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    return engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), size.width, size.height);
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
    addChild(dimCover(), kCoverZ);
    return true;
}

LifeLayer* LifeLayer::create(int sceneId) {
    auto* layer = new LifeLayer();
    return engine::autoreleasedIfInitialised(layer, layer->initLayer(sceneId));
}

bool LifeLayer::initLayer(int id) {
    if (!engine::Layer::init())
        return false;
    sceneId = id;
    addChild(dimCover(), kCoverZ);
    screenparts::loadSheetsOf(sceneId, kUseScroll);
    ui = UIParser::shareUIParser()->parseUIWithFile(kUseScroll, align::kCentre);
    ui->addTocuhListener(touchprio::kFrontLayout, false);
    addChild(ui, kLayoutZ);

    if (auto* placeholder = uifind::required<KPImageView>(ui, "Image_4", kUseScroll)) {
        placeholder->setVisible(false);
        const PropTemplate* scroll = DateTemplate::shareDateTemplate()->findPropTemplateById(QuizRules::kScrollId);
        if (scroll != nullptr && !scroll->icon.empty()) {
            if (KPImageView* icon = KPImageView::createImageName("items/" + scroll->icon + ".png", sceneId, true)) {
                icon->setPosition(placeholder->getPosition());
                placeholder->getParent()->addChild(icon, placeholder->getZOrder());
            }
        }
    }
    if (auto* count = uifind::required<KPLabel>(ui, "suiplusLabel", kUseScroll)) {
        count->setText("1/" + std::to_string(ItemManager::getItemCountByTemplateId(QuizRules::kScrollId)));
        count->setPosition(count->getPosition() + engine::Vec2(30.f, 0.f));
    }
    if (auto* prompt = uifind::required<KPLabelColor>(ui, "useScrollPrompt", kUseScroll)) {
        prompt->reset();
        prompt->setWidth(200);
        prompt->appendLabel2("是否使用复活卷轴?", 30, "Helvetica-Bold", engine::Color3B(255, 255, 255));
    }
    ui->registerReleasedEvent("confirmButton", this, ENGINE_CALLFUNC_O(LifeLayer::onSureClicked));
    ui->registerReleasedEvent("cancelButton", this, ENGINE_CALLFUNC_O(LifeLayer::onCancelClicked));
    return true;
}

void LifeLayer::onSureClicked(engine::Ref*) {
    auto* scene = dynamic_cast<AnswerScene*>(getParent());
    if (sent || scene == nullptr)
        return;
    if (!scene->sendRevive())
        return;
    sent = true;
    // Waiting for the answer: the buttons go under a busy cover; the question screen closes the
    // prompt when the answer comes.
    if (ui != nullptr)
        ui->setVisible(false);
    if (LoadLayer* busy = LoadLayer::create(sceneId))
        addChild(busy, kBusyZ);
}

void LifeLayer::onCancelClicked(engine::Ref*) {
    auto* scene = dynamic_cast<AnswerScene*>(getParent());
    if (sent || scene == nullptr)
        return;
    scene->refuseRevive();
}

ReadyGoLayer* ReadyGoLayer::create(int sceneId) {
    auto* layer = new ReadyGoLayer();
    return engine::autoreleasedIfInitialised(layer, layer->initLayer(sceneId));
}

bool ReadyGoLayer::initLayer(int id) {
    if (!engine::Layer::init())
        return false;
    sceneId = id;
    container = engine::Node::create();
    addChild(container);
    container->addChild(dimCover(), zorder::kGround);
    screenparts::loadSheetsOf(sceneId, kReadyGo);
    ui = UIParser::shareUIParser()->parseUIWithFile(kReadyGo, align::kCentre);
    ui->addTocuhListener(touchprio::kOverlay, false);
    container->addChild(ui);
    SoundManager::shareSoundManager()->playEffect("readyGo.mp3");
    KPComponent* place = uifind::required<KPImageView>(ui, "readyGo", kReadyGo);
    engine::Sprite* signal = engine::Sprite::createWithSpriteFrameName("readyGo_1.png");
    engine::Animate* play = PublicMethod::createCCAnimation("readyGo_", 1, 24, 0.07f, 1);
    if (place == nullptr || signal == nullptr || play == nullptr) {
        scheduleOnce(ENGINE_SCHEDULE(ReadyGoLayer::onRemoveTimer), 1.68f);
        return true;
    }
    place->setVisible(false);
    signal->setPosition(place->getPosition());
    place->getParent()->addChild(signal, place->getZOrder());
    signal->runAction(engine::Sequence::createWithTwoActions(
        play, engine::CallFunc::create(this, ENGINE_CALLFUNC(ReadyGoLayer::onRemove))));
    return true;
}

void ReadyGoLayer::onRemoveTimer(float) {
    onRemove();
}

void ReadyGoLayer::onRemove() {
    removeFromParentAndCleanup(true);
}
