#include "gameComponet/effect/Effect.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

Effect* Effect::create(const std::vector<float>& delays, int loop, const std::vector<std::string>& frameNames,
                       const std::vector<engine::Rect>& frameRects, int callBackIndex) {
    auto* effect = new Effect();
    return engine::autoreleasedIfInitialised(
        effect, effect->initEffect(delays, loop, frameNames, frameRects, callBackIndex));
}

Effect::~Effect() {
    engine::log("effect name:%s,retaincount:%d", name.c_str(), static_cast<int>(getReferenceCount()));
    engine::log("effect dealloc.");
}

bool Effect::initEffect(const std::vector<float>& delayList, int, const std::vector<std::string>& names,
                        const std::vector<engine::Rect>& rects, int keyFrame) {
    // An effect must have a frame to show and a time for every frame it will reach.
    if (names.empty() || delayList.size() < names.size()) {
        engine::log("Effect: %zu frames with %zu delays cannot play", names.size(), delayList.size());
        return false;
    }
    if (!Layer::init())
        return false;
    playCount = 1;
    frameNames = names;
    frameRects = rects;
    callBackIndex = keyFrame;
    delays = delayList;
    sprite = nullptr;
    gameSprite = nullptr;
    changeSp(0);
    playTarget = onceTarget = nullptr;
    playSelector = onceSelector = nullptr;
    frameIndex = 0;
    frameElapsed = 0.f;
    moveRotation = 0.f;
    passCount = 0;
    autoRemoveFromParent = false;
    moveState = 0;
    return true;
}

void Effect::changeSp(int position) {
    if (sprite) {
        removeChild(sprite, true);
        sprite = nullptr;
    }
    if (position < 0 || static_cast<std::size_t>(position) >= frameNames.size())
        return;
    const std::string& frame = frameNames[static_cast<std::size_t>(position)];
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    sprite = cache->hasSpriteFrame(frame) ? engine::Sprite::createWithSpriteFrameName(frame) : nullptr;
    if (sprite == nullptr) {
        engine::log("Effect::changeSp is null");
        return;
    }
    addChild(sprite);
}

bool Effect::setDelays(const std::vector<float>& list) {
    if (list.size() < frameNames.size()) {
        engine::log("Effect %s: %zu delays for %zu frames are refused", name.c_str(), list.size(),
                    frameNames.size());
        return false;
    }
    delays = list;
    const std::size_t at = std::min(static_cast<std::size_t>(frameIndex), delays.size() - 1);
    currentDelay = delays[at];
    return true;
}

void Effect::play(engine::Ref* target, engine::SEL_CallFuncO selector, int count) {
    playing = true;
    playTarget = target;
    playSelector = selector;
    playCount = count;
}

void Effect::play(engine::Ref* target, engine::SEL_CallFuncO selector, int count, int keyFrame) {
    play(target, selector, count);
    callBackIndex = keyFrame;
}

void Effect::play(engine::Ref* target, engine::SEL_CallFuncO selector, int count, int keyFrame, engine::Ref*,
                  engine::SEL_CallFuncO) {
    play(target, selector, count, keyFrame);
}

float Effect::getEffectTime() const {
    float total = 0.f;
    for (float d : delays) total += d;
    return total;
}

void Effect::setFlipX(bool flip) {
    flipX = flip;
    if (sprite)
        sprite->setFlipX(flip);
}

void Effect::registerOncePlayFinishedCallBack(engine::Ref* target, engine::SEL_CallFuncO selector) {
    onceTarget = target;
    onceSelector = selector;
}

void Effect::callAndClear(engine::Ref*& target, engine::SEL_CallFuncO& selector) {
    engine::Ref* t = target;
    engine::SEL_CallFuncO s = selector;
    target = nullptr;
    selector = nullptr;
    if (t && s)
        (t->*s)(this);
}

void Effect::update(float dt) {
    // A call-back may take the effect off its parent, which may be its last owner.
    retain();
    const int frames = static_cast<int>(frameNames.size());
    if (playing) {
        frameElapsed += dt;
        if (frameElapsed >= currentDelay) {
            if (frameIndex >= frames) {
                frameIndex = 0;
                currentDelay = delays.front();
                ++passCount;
                if (playCount == 1) {
                    playing = false;
                    callAndClear(playTarget, playSelector);
                    callAndClear(onceTarget, onceSelector);
                    if (autoRemoveFromParent) {
                        engine::log("effect isAutoRemoveFromParent");
                        engine::log("effect name:%s", name.c_str());
                        removeFromParentAndCleanup(true);
                    }
                } else if (playCount != -1 && passCount >= playCount) {
                    playing = false;
                }
            } else {
                if (playCount == 1 && callBackIndex != -1 && callBackIndex == frameIndex)
                    callAndClear(playTarget, playSelector);
                changeSp(frameIndex);
                if (sprite)
                    sprite->setFlipX(flipX);
                currentDelay = delays[static_cast<std::size_t>(frameIndex)];
                ++frameIndex;
                frameElapsed = 0.f;
            }
        }
    }
    if (moveState == 1)
        moveStep(dt);
    release();
}

void Effect::runTo(const engine::Vec2& point, engine::Ref* target, engine::SEL_CallFuncO selector) {
    moveState = 1;
    pushMovePoint(point, target, selector);
}

void Effect::pushMovePoint(const engine::Vec2& point, engine::Ref* target, engine::SEL_CallFuncO selector) {
    movePoints.push_back(EffectMovePoint{point, target, selector});
}

const EffectMovePoint* Effect::frontMovePoint() const {
    return movePoints.empty() ? nullptr : &movePoints.front();
}

void Effect::popFrontMovePoint() {
    if (!movePoints.empty())
        movePoints.pop_front();
}

engine::Rect Effect::rectAround(const engine::Vec2& base) const {
    if (!frameRects.empty()) {
        const std::size_t at = static_cast<std::size_t>(frameIndex) < frameRects.size()
                                   ? static_cast<std::size_t>(frameIndex)
                                   : 0;
        engine::Rect r = frameRects[at];
        r.origin = r.origin + base;
        return r;
    }
    const engine::Size s = sprite ? sprite->getContentSize() : getContentSize();
    const float insetX = std::floor(s.width * 0.2f), insetY = std::floor(s.height * 0.2f);
    return engine::Rect(base.x - s.width / 2 + insetX, base.y - s.height / 2 + insetY, s.width - insetX,
                        s.height - insetY);
}

engine::Rect Effect::getCurrentWorldRect() const {
    return rectAround(worldPoint);
}

engine::Rect Effect::getCurrentGameRect() const {
    return rectAround(getPosition());
}

void Effect::moveStep(float dt) {
    if (movePoints.empty()) {
        moveState = 0;
        movePoints.clear();
        return;
    }
    const EffectMovePoint target = movePoints.front();
    if (getCurrentWorldRect().containsPoint(target.point)) {
        movePoints.pop_front();
        moveState = 0;
        if (target.target && target.selector)
            (target.target->*target.selector)(this);
        if (autoRemoveFromParent)
            removeFromParentAndCleanup(true);
        return;
    }
    flipX = !(target.point.x > worldPoint.x);
    const engine::Vec2 delta = target.point - getPosition();
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    // Standing on the point already: no direction to head in.
    if (!(length > 0.f))
        return;
    const engine::Vec2 direction(delta.x / length, delta.y / length);
    const float step = std::min(dt, 0.02f);
    worldPoint = getPosition() + engine::Vec2(direction.x * speed * step, direction.y * speed * step);
    float angle = -std::atan2(direction.y, direction.x) * 57.29578f;
    if (flipX)
        angle = angle > 0 ? angle - 180.f : angle + 180.f;
    const float turn = std::max(-3.f, std::min(3.f, angle));
    if ((angle > 0 && moveRotation < angle) || (angle <= 0 && moveRotation > angle))
        moveRotation += turn;
    else
        moveRotation = angle;
    setRotation(moveRotation);
}
