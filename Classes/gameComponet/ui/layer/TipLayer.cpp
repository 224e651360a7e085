/*
 * Turns tip and network-error events into messages on screen. A modal tip opens a prompt at once;
 * other tips become toasts, built hidden and put in a queue. update starts the first toast in the
 * queue when none is showing, and onMoveFinished removes it and clears the showing flag, which
 * lets update start the next one.
 */
#include "gameComponet/ui/layer/TipLayer.h"
#include "engine/base/RefPtr.h"

#include <string>

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefArray.h"
#include "engine/scene/Director.h"
#include "gameComponet/ui/layer/FullPrompt.h"
#include "gameComponet/ui/layer/NetWorkLayer.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"

namespace {

const int kToastFontSize = 30;

float windowCentreX() {
    return engine::Director::getInstance()->getWinSize().width / 2;
}

float visibleTop() {
    engine::Director* director = engine::Director::getInstance();
    // The visible area need not start at 0, so its origin is added to its height.
    return director->getVisibleOrigin().y + director->getVisibleSize().height;
}

}  // namespace

TipLayer* TipLayer::create(int sceneId) {
    auto* layer = new TipLayer();
    return engine::autoreleasedIfInitialised(layer, layer->initTipLayer(sceneId));
}

bool TipLayer::initTipLayer(int id) {
    if (!init())
        return false;
    sceneId = id;
    toastQueue = engine::RefArray::create();
    showing = false;
    GameEvents::listen<&TipLayer::onTipInfo>(this);
    GameEvents::listen<&TipLayer::onNetWorkError>(this);
    scheduleUpdate();
    return true;
}

TipLayer::~TipLayer() {
    EventManager::shareEventManager()->unregisterEvent(this);
}

float TipLayer::bannerScaleFor(float textWidth, float bannerWidth) {
    // Written as a negation so that a NaN width is caught as well as zero and negative ones.
    if (!(bannerWidth > 0.f))
        return 1.f;
    // A text 300 wide on a banner 400 wide gives 0.75 + 0.1 = 0.85, which makes the banner 340
    // wide.
    return textWidth / bannerWidth + 0.1f;
}

void TipLayer::onTipInfo(const GameEvents::TipInfo& tip) {
    if (tip.kind == GameEvents::TipInfo::kModal) {
        if (FullPrompt* prompt = FullPrompt::create(sceneId, tip.text))
            addChild(prompt, kPromptZOrder);
        return;
    }
    buildToast(tip.text);
}

void TipLayer::buildToast(const std::string& text) {
    // Banner and label are siblings under a plain node: they move together, yet stretching the
    // banner doesn't distort the text.
    engine::Node* toast = engine::Node::create();
    addChild(toast);

    KPImageView* banner = KPImageView::createImageName(kBannerImage, sceneId, true);
    if (banner) {
        toast->addChild(banner);
        // Kept as a member because update needs the height for the slide. Without a picture the
        // earlier value stays, which is zero at first.
        bannerSize = banner->getSize();
    }
    KPLabel* label = KPLabel::create("Helvetica-Bold", kToastFontSize, text);
    if (label) {
        label->setTextColor(255, 255, 255);
        toast->addChild(label);
    }
    if (banner)
        banner->setScaleX(bannerScaleFor(label ? label->getSize().width : 0.f, bannerSize.width));

    // Waits hidden one banner height above the top edge, the same spot the closing slide returns
    // to.
    toast->setPosition(engine::Vec2(windowCentreX(), visibleTop() + bannerSize.height));
    toast->setVisible(false);
    toastQueue->addObject(toast);
}

void TipLayer::update(float) {
    if (showing || toastQueue->empty())
        return;
    showing = true;
    // The toast is only read here and stays in the queue; onMoveFinished takes it out.
    auto* toast = static_cast<engine::Node*>(toastQueue->objectAtIndex(0));
    const float x = windowCentreX(), top = visibleTop();
    // One second in, two seconds' stay and one second out make 4 seconds per toast. The resting
    // place is half a banner height below the top edge.
    toast->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kSlideSeconds, engine::Vec2(x, top - bannerSize.height / 2)),
         engine::DelayTime::create(kStaySeconds),
         engine::MoveTo::create(kSlideSeconds, engine::Vec2(x, top + bannerSize.height)),
         engine::CallFuncN::create(this, ENGINE_CALLFUNC_N(TipLayer::onMoveFinished))}));
    toast->setVisible(true);
}

void TipLayer::onMoveFinished(engine::Node* toast) {
    if (!toast)
        return;
    const engine::RefPtr<engine::Node> keep(toast);  // the queue may hold the last reference
    toast->removeFromParentAndCleanup(true);
    toastQueue->removeObject(toast);
    // Cleared only after the toast has left the queue; otherwise update could start the finished
    // one again.
    showing = false;
}

void TipLayer::onNetWorkError(const GameEvents::NetworkError&) {
    if (NetWorkLayer* box = NetWorkLayer::create(sceneId))
        addChild(box, kNetworkBoxZOrder);
}
