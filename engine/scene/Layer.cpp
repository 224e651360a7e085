/*
 * Ties a full-screen node's touch registration to its running state. The setters record their
 * value at any time but reach the dispatcher only while the layer is running with touches enabled;
 * otherwise the value waits for onEnter, which registers with whatever is then set. onExit
 * withdraws the layer again.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    return autoreleasedIfInitialised(layer, layer->init());
}

bool Layer::init() {
    // Position places the bottom-left corner, while scale and rotation still pivot on the middle.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled)
        return;
    touchEnabled_ = enabled;
    if (!running_)
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterWithTouchDispatcher();
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    if (running_ && touchEnabled_)
        Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows)
        return;
    swallowsTouches_ = swallows;
    // The swallow flag is handed over at registration, so a change while registered repeats the
    // registration, through any override.
    if (running_ && touchEnabled_)
        registerWithTouchDispatcher();
}

void Layer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_,
                                                                       swallowsTouches_);
}

void Layer::unregisterWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void Layer::onEnter() {
    // Done before Node::onEnter enters the children, so the layer registers earlier than they do.
    if (touchEnabled_)
        registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit() {
    // Whatever an override of registerWithTouchDispatcher did, the layer leaves the shared dispatcher.
    if (touchEnabled_)
        unregisterWithTouchDispatcher();
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    Node::onExit();
}

bool Layer::onTouchBegan(Touch*, Event*) {
    return false;
}

}  // namespace engine
