/*
 * Shows one picture as a knob and turns a drag along one axis into a knob position and a fraction
 * of the travel. The creators give the node a knob child and take the node's own position as the
 * start of travel. A press on the knob sets a flag, moves are followed while that flag and the
 * enable flag are both set, and a release clears the press. Every placement goes through
 * placeKnob, which reads the start position and direction, so these must be set before it runs.
 */
#include "gameComponet/ui/parse/componet/KPCursorImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameComponet/ui/parse/UIOptions.h"

KPCursorImage* KPCursorImage::create(const rapidjson::Value& options, int) {
    auto* cursor = new KPCursorImage();
    if (!cursor->engine::Node::init())
        return engine::autoreleasedIfInitialised(cursor, false);
    cursor->setPropsForWidgetFromJsonDictionary(options);
    std::string picture = UIOptions::text(options, "texture");
    // With no plain texture entry the name comes from the last part of the path under textureData,
    // without its folders.
    if (picture.empty())
        picture = UIOptions::lastPathPart(UIOptions::text(UIOptions::member(options, "textureData"), "path"));
    cursor->initWithImageName(picture);
    // Taken after the description's properties are applied, so that a position set by them becomes
    // the start of travel.
    cursor->startPos = cursor->getPosition();
    cursor->setDirection(UIOptions::integer(options, "direction"));
    // The fraction is only stored: length is still 0 here, so there is no distance to move the
    // knob by yet.
    cursor->setPercent(UIOptions::number(options, "percent"), false);
    return engine::autoreleasedIfInitialised(cursor, true);
}

KPCursorImage* KPCursorImage::create(const std::string& pictureName) {
    auto* cursor = new KPCursorImage();
    if (!cursor->engine::Node::init())
        return engine::autoreleasedIfInitialised(cursor, false);
    cursor->initWithImageName(pictureName);
    cursor->startPos = cursor->getPosition();
    return engine::autoreleasedIfInitialised(cursor, true);
}

KPCursorImage* KPCursorImage::create(engine::Sprite* like) {
    auto* cursor = new KPCursorImage();
    if (!cursor->engine::Node::init())
        return engine::autoreleasedIfInitialised(cursor, false);
    if (like && like->getTexture()) {
        cursor->knob = engine::Sprite::createWithTexture(like->getTexture(), like->getTextureRect());
        if (cursor->knob) {
            cursor->knob->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            cursor->addChild(cursor->knob);
        }
    }
    // initWithImageName is not used on this path, so dragging has to be switched on here.
    cursor->dragEnabled = true;
    cursor->startPos = cursor->getPosition();
    return engine::autoreleasedIfInitialised(cursor, true);
}

void KPCursorImage::initWithImageName(const std::string& name) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    knob = frames->hasSpriteFrame(name) ? engine::Sprite::createWithSpriteFrameName(name)
                                        : engine::Sprite::create(name);
    if (knob) {
        knob->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(knob);
    }
    textureName = name;
    dragEnabled = true;
}

// The target point is built in the parent's space, where startPos lives, but the knob is a child
// of this node. It is therefore taken to world space and back into this node's space. Without a
// parent the point is treated as a world point.
void KPCursorImage::placeKnob(float along) {
    if (!knob)
        return;
    const engine::Vec2 point = direction == 0 ? engine::Vec2(startPos.x + along, startPos.y)
                                              : engine::Vec2(startPos.x, startPos.y + along);
    knob->setPosition(convertToNodeSpace(getParent() ? getParent()->convertToWorldSpace(point) : point));
}

void KPCursorImage::setPercent(float fraction, bool move) {
    percent = fraction;
    if (move)
        placeKnob(fraction * length);
}

void KPCursorImage::setCursorPosition(const engine::Vec2& point) {
    // Must be stored first, because placeKnob measures from it; an offset of 0 then puts the knob
    // on the new point.
    startPos = point;
    placeKnob(0.f);
}

engine::Node* KPCursorImage::getRendNode() {
    return knob;
}

bool KPCursorImage::onTouchPressed(const engine::Vec2& point, bool) {
    if (!knob || !dragEnabled)
        return false;
    // A miss also clears the flag, so a stale press cannot carry into the next drag.
    pressed = hitTestNode(knob, point);
    return pressed;
}

void KPCursorImage::onTouchReleased(const engine::Vec2&) {
    pressed = false;
}

void KPCursorImage::onTouchMove(const engine::Vec2& worldPoint) {
    if (!dragEnabled || !pressed)
        return;
    const engine::Vec2 point = getParent() ? getParent()->convertToNodeSpace(worldPoint) : worldPoint;
    // Measured from the start of travel, not from the last touch point. The comparison below drops
    // fractions, so an offset of (10.9, 10.2) compares 10 with 10 and still moves the knob.
    const engine::Vec2 offset = point - startPos;
    const float along = direction == 0 ? offset.x : offset.y;
    const float across = direction == 0 ? offset.y : offset.x;
    // A drag mostly across the axis is not the knob's.
    if (std::abs(std::trunc(across)) > std::abs(std::trunc(along)))
        return;
    // Keeps the knob on its track: with a length of 100, an offset of 130 gives 100 and -20 gives
    // 0. A length of 0 pins it to the start.
    const float held = length > 0.f ? std::min(std::max(along, 0.f), length) : 0.f;
    placeKnob(held);
    percent = length != 0.f ? along / length : 0.f;
}

KPComponent* KPCursorImage::clone() {
    KPCursorImage* copy = create(textureName);
    if (!copy)
        return nullptr;
    copyTo(copy);
    // Direction, length and start position go over before setPercent, because its move reads all
    // three.
    copy->direction = direction;
    copy->length = length;
    copy->startPos = startPos;
    copy->setPercent(percent, true);
    return copy;
}

void KPCursorImage::setEnable(bool enable) {
    KPComponent::setEnable(enable);
    dragEnabled = enable;
}
