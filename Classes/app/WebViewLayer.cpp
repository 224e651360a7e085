/*
 * Covers the window with a white layer, asks Java to show a page, and removes itself when the
 * closing event arrives. The layer registers for that event in init and withdraws in its
 * destructor.
 */
#include "app/WebViewLayer.h"

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/JNIEvent.h"
#include "app/KPEventObj.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

WebViewLayer* WebViewLayer::create() {
    auto* layer = new WebViewLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool WebViewLayer::init() {
    if (!engine::Layer::init())
        return false;
    GameEvents::listen<&WebViewLayer::callbackClickBack>(this);
    engine::Size size = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), size.width, size.height));
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

WebViewLayer::~WebViewLayer() {
    // Without this the event manager would keep a listener that points at a deleted layer.
    EventManager::shareEventManager()->unregisterEvent(this);
}

void WebViewLayer::openURL(const std::string& address) {
    auto* request = new KPEventObj();
    request->value = address;
    JNIEvent::fireEventToAndroid("opne_url_event", request);
    request->release();
}

void WebViewLayer::callbackClickBack(const GameEvents::WebClosed&) {
    removeFromParentAndCleanup(true);
}

// Claiming the touch, with swallowing set in init, keeps it from handlers of later priority.
bool WebViewLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}
