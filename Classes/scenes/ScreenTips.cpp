#include "scenes/ScreenTips.h"

#include "app/EventManager.h"
#include "app/KPEventObj.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/UIPicture.h"
#include "engine/render/Sprite.h"

namespace {

class BusyLayer : public engine::LayerColor {
public:
    static BusyLayer* create() {
        auto* layer = new BusyLayer();
        const engine::Size size = engine::Director::getInstance()->getWinSize();
        if (!layer->initWithColor(engine::Color4B(0, 0, 0, 100), size.width, size.height)) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        layer->build();
        return layer;
    }
    void onLoadClose(engine::Ref*) { close(); }
    bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    void onTouchEnded(engine::Touch*, engine::Event*) override { close(); }
    void onExit() override {
        engine::LayerColor::onExit();
        EventManager::shareEventManager()->unregisterEvent(this);
    }
    ~BusyLayer() override { EventManager::shareEventManager()->unregisterEvent(this); }

private:
    void build() {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        const engine::Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);
        if (engine::Sprite* star = UIPicture::spriteFromFrameOrFile("login_dot_busy.png")) {
            star->setPosition(engine::Vec2(centre.x, centre.y + 30));
            star->setScale(2.f);
            addChild(star);
        }
        KPLabel* text = KPLabel::create("Helvetica-Bold", 26, "请稍候...");
        text->setTextColor(255, 255, 255);
        text->setPosition(engine::Vec2(centre.x, centre.y - 20));
        addChild(text);
        setTouchPriority(-7);
        setSwallowsTouches(true);
        setTouchEnabled(true);
        EventManager::shareEventManager()->registerEvent("load_close", this,
                                                         ENGINE_CALLFUNC_O(BusyLayer::onLoadClose));
    }
    void close() {
        EventManager::shareEventManager()->unregisterEvent(this);
        if (getParent())
            removeFromParentAndCleanup(true);
    }
};

}  // namespace

void ScreenTips::showTip(const std::string& text) {
    engine::log("tip: %s", text.c_str());
    KPEventObj* tip = KPEventObj::create();
    tip->type = 0;
    tip->value = text;
    EventManager::shareEventManager()->fireEventWithObj("TIP_INFO_EVENT", tip);
}

engine::Node* ScreenTips::showBusy(engine::Node* parent, int, int zOrder) {
    BusyLayer* layer = BusyLayer::create();
    if (layer && parent)
        parent->addChild(layer, zOrder);
    return layer;
}
