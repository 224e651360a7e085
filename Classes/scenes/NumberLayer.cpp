/*
 * Draws a whole number as a row of sprites, one for each character of its text, and swaps that row
 * for a new one when the number changes. init and later callers go through changeNumber, which has
 * draw build a fresh row, adds it as a child and lets placeContent set it by the recorded anchor.
 * draw leaves the row's size in the layer, so placeContent must run after it. A turning change
 * keeps the old row as a second child until its closing action removes it.
 */
#include "scenes/NumberLayer.h"

#include <cstdio>

#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameComponet/ui/parse/componet/UIPicture.h"

NumberLayer* NumberLayer::create(int number, const std::string& prefix, const std::string& sheet,
                                 const std::string& leadText) {
    return createZero(number, prefix, sheet, leadText, false);
}

NumberLayer* NumberLayer::createZero(int number, const std::string& prefix, const std::string& sheet,
                                     const std::string& leadText, bool zeroPad) {
    auto* layer = new NumberLayer();
    return engine::autoreleasedIfInitialised(layer, layer->init(number, prefix, sheet, leadText, zeroPad));
}

// The unnamed third parameter, the sheet, takes no part here. prefix, leadText and zeroPad must be
// stored before changeNumber, because draw reads all three.
bool NumberLayer::init(int value, const std::string& prefix_, const std::string&, const std::string& lead,
                       bool pad) {
    if (!engine::Node::init())
        return false;
    enabled = true;
    prefix = prefix_;
    leadText = lead;
    zeroPad = pad;
    changeNumber(value, 0);
    setAnchPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

engine::Node* NumberLayer::draw(int value) {
    // The asked value is kept before it is clamped: with -5 and no minus frame, getNumber() gives
    // -5 while the drawn text is "0".
    number = value;
    const bool hasMinus =
        engine::SpriteFrameCache::getInstance()->hasSpriteFrame(prefix + "-.png");
    if (value < 0 && !hasMinus)
        value = 0;
    char text[24];
    // With zeroPad 7 becomes "007" and 1234 stays as it is; the sign counts towards the three
    // places, so -5 becomes "-05".
    std::snprintf(text, sizeof text, zeroPad ? "%03lld" : "%lld", static_cast<long long>(value));
    drawnText = text;

    engine::Node* row = engine::Node::create();
    float x = 0.f, height = 0.f;
    auto place = [&](const std::string& frame) {
        engine::Sprite* picture = UIPicture::spriteFromFrame(prefix + frame + ".png");
        // A character without a frame takes no width, so the pictures after it close the gap.
        if (picture == nullptr)
            return;
        picture->setAnchorPoint(engine::Vec2(0.f, 0.f));
        picture->setPosition(engine::Vec2(x, 0.f));
        row->addChild(picture);
        const engine::Size s = picture->getContentSize();
        x += s.width;
        if (s.height > height)
            height = s.height;
    };
    if (!leadText.empty())
        place(leadText);
    for (const char* c = text; *c; ++c) place(std::string(1, *c));
    width = static_cast<int>(x);
    size = engine::Size(x, height);
    row->setContentSize(size);
    row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return row;
}

void NumberLayer::changeNumber(int value, int type) {
    engine::Node* old = numberSprite;
    // Types 0 to 2 are the known changes; once a number shows, any other leaves it as it is.
    if (old != nullptr && (type < 0 || type > 2))
        return;
    numberSprite = draw(value);
    addChild(numberSprite);
    placeContent();
    if (old == nullptr)
        return;
    if (type == 0) {
        old->removeFromParentAndCleanup(true);
        return;
    }
    // The card turn: the old number narrows away, the new one widens in after it.
    numberSprite->setScaleX(0.f);
    // The closing action needs the row made by this very call, so the pointer is copied instead of
    // reading numberSprite later.
    engine::Node* shown = numberSprite;
    old->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.15f, 0.f, 1.f), engine::CallFunc::create([old, shown] {
             shown->runAction(engine::ScaleTo::create(0.15f, 1.f, 1.f));
             old->removeFromParentAndCleanup(true);
         })}));
}

void NumberLayer::placeContent() {
    if (numberSprite == nullptr)
        return;
    // Centred vertically on the layer's position; horizontally by the anchor.
    const float x = anchor.x == 0.f ? size.width / 2.f : 0.f;
    numberSprite->setPosition(engine::Vec2(x, 0.f));
}

void NumberLayer::setAnchPoint(const engine::Vec2& point) {
    anchor = point;
    placeContent();
}

void NumberLayer::setPoint(const engine::Vec2& point) {
    setPosition(point);
}

engine::Size NumberLayer::getSize() {
    return size;
}
