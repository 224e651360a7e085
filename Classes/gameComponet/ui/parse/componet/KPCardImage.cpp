/*
 * Builds a card from two sides lying on the same spot and flips it by running one timed action
 * sequence on each. The factories fill in the sides, as plain sprites or as KPCardSprite stacks,
 * and then call setUp, which adds them as children and hides the in side. openCard stops a running
 * flip and starts a new pair of sequences; the out side's sequence ends in onFlipEnded, which
 * tells the registered listener. Greying a plain side replaces its sprite, so inSide and outSide
 * can change during the card's life.
 */
#include "gameComponet/ui/parse/componet/KPCardImage.h"

#include <algorithm>
#include <utility>

#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameComponet/sprite/KPSprite.h"
#include "gameComponet/ui/parse/componet/GraySprite.h"
#include "gameComponet/ui/parse/componet/KPCardSprite.h"

namespace {

// The normal and the grey look are different sprite classes, so a change of look means making a
// new sprite from the name.
engine::Sprite* sideFromName(const std::string& name, bool fromFrame, bool normal) {
    if (fromFrame)
        return normal ? static_cast<engine::Sprite*>(KPSprite::createWithSpriteFrameName(name))
                      : GraySprite::createWithSpriteFrameName(name);
    return normal ? static_cast<engine::Sprite*>(KPSprite::create(name)) : GraySprite::create(name);
}

bool isFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name);
}

}  // namespace

KPCardImage* KPCardImage::create(engine::Sprite* in, engine::Sprite* out) {
    auto* card = new KPCardImage();
    card->inSide = in;
    card->outSide = out;
    card->fromFrames = true;
    return engine::autoreleasedIfInitialised(card, card->setUp());
}

KPCardImage* KPCardImage::create(const std::string& inName, const std::string& outName) {
    auto* card = new KPCardImage();
    card->inName = inName;
    card->outName = outName;
    card->fromFrames = false;
    // Each side from its frame when the cache has one, else from the image file.
    card->inSide = sideFromName(inName, isFrame(inName), true);
    card->outSide = sideFromName(outName, isFrame(outName), true);
    return engine::autoreleasedIfInitialised(card, card->setUp());
}

KPCardImage* KPCardImage::createWithFrameName(const std::string& inName, const std::string& outName) {
    auto* card = new KPCardImage();
    card->inName = inName;
    card->outName = outName;
    card->fromFrames = true;
    card->inSide = sideFromName(inName, true, true);
    card->outSide = sideFromName(outName, true, true);
    return engine::autoreleasedIfInitialised(card, card->setUp());
}

KPCardImage* KPCardImage::createWithKPCardSprite(KPCardSprite* in, KPCardSprite* out) {
    auto* card = new KPCardImage();
    card->inCardSprite = in;
    card->outCardSprite = out;
    return engine::autoreleasedIfInitialised(card, card->setUp());
}

// Needs the side members filled in beforehand, since it adds only what is set by then; null sides
// are skipped. Being children is what keeps the sides alive, as the members are bare pointers.
bool KPCardImage::setUp() {
    if (!engine::Node::init())
        return false;
    duration = 0.5f;
    enabled = true;
    engine::Node* sides[] = {inSide, outSide, inCardSprite, outCardSprite};
    for (engine::Node* side : sides) {
        if (!side)
            continue;
        side->setPosition(engine::Vec2(0, 0));
        addChild(side);
    }
    if (inSide)
        inSide->setVisible(false);
    if (inCardSprite)
        inCardSprite->setVisible(false);
    return true;
}

// With a duration of 0.5 the in side waits 0.25 s while the out side turns away, appears edge-on
// at 270 degrees and turns by 90 to 360, facing the viewer.
engine::Action* KPCardImage::makeInAction() {
    const float half = duration / 2;
    return engine::Sequence::create({engine::DelayTime::create(half), engine::Show::create(),
                                     engine::OrbitCamera::create(half, 1, 0, 270, 90, 0, 0)});
}

// Turns from 0 to 90 degrees in 0.25 s and hides once edge-on. The closing delay covers the in
// side's 0.25 s, so onFlipEnded comes at 0.5 s and not when this side vanishes. A card without an
// out side reports no end.
engine::Action* KPCardImage::makeOutAction() {
    const float half = duration / 2;
    return engine::Sequence::create({engine::OrbitCamera::create(half, 1, 0, 0, 90, 0, 0), engine::Hide::create(),
                                     engine::DelayTime::create(half),
                                     engine::CallFuncN::create(this, ENGINE_CALLFUNC_N(KPCardImage::onFlipEnded))});
}

engine::Node* KPCardImage::inNode() const {
    return inSide ? static_cast<engine::Node*>(inSide) : inCardSprite;
}

engine::Node* KPCardImage::outNode() const {
    return outSide ? static_cast<engine::Node*>(outSide) : outCardSprite;
}

// The running flip's actions are found on the sides by their tag, never held here: the out side's
// end call-back retains the card, so a held action would keep the card alive for ever.
void KPCardImage::stopFlip() {
    for (engine::Node* side : {inNode(), outNode()})
        if (side)
            side->stopActionByTag(kFlipActionTag);
}

void KPCardImage::openCard() {
    // A stopped sequence never reaches its last step, so an interrupted flip makes no call-back;
    // only the new one does.
    stopFlip();
    // The engine's actions run on one target at a time: every flip makes its own.
    const std::pair<engine::Node*, engine::Action*> flips[] = {
        {inNode(), inNode() ? makeInAction() : nullptr}, {outNode(), outNode() ? makeOutAction() : nullptr}};
    for (const auto& flip : flips) {
        if (!flip.first)
            continue;
        flip.second->setTag(kFlipActionTag);
        flip.first->runAction(flip.second);
    }
}

bool KPCardImage::isFlipping() const {
    for (engine::Node* side : {inNode(), outNode()})
        if (side && side->getActionByTag(kFlipActionTag))
            return true;
    return false;
}

void KPCardImage::onFlipEnded(engine::Node*) {
    if (overTarget && overSelector)
        (overTarget->*overSelector)(this);
}

// The target is stored without a retain, so it must outlive the card's flips or be cleared here
// with nulls first.
void KPCardImage::setActionOverCallBack(engine::Ref* target, engine::SEL_CallFuncO selector) {
    overTarget = target;
    overSelector = selector;
}

void KPCardImage::setInImageEnable(bool enable) {
    switchSide(true, enable, nullptr);
}

void KPCardImage::setInImageEnable(bool enable, const std::vector<std::string>& keep) {
    switchSide(true, enable, &keep);
}

void KPCardImage::setOutImageEnable(bool enable) {
    switchSide(false, enable, nullptr);
}

void KPCardImage::setOutImageEnable(bool enable, const std::vector<std::string>& keep) {
    switchSide(false, enable, &keep);
}

// For a side made of a KPCardSprite the switch is passed on, and `keep` is matched against the
// names inside the stack. A null `keep` means no exceptions.
void KPCardImage::switchSide(bool in, bool enable, const std::vector<std::string>* keep) {
    engine::Sprite*& side = in ? inSide : outSide;
    KPCardSprite* cardSprite = in ? inCardSprite : outCardSprite;
    const std::string& name = in ? inName : outName;
    if (!side) {
        if (cardSprite) {
            if (keep)
                cardSprite->setSpriteEnable(enable, *keep);
            else
                cardSprite->setSpriteEnable(enable);
        }
        return;
    }
    if (keep && std::find(keep->begin(), keep->end(), name) != keep->end())
        return;
    if (name.empty()) {
        engine::log("KPCardImage: a side given as a sprite has no name to rebuild it from; unchanged");
        return;
    }
    // Made before the old side is touched, so a picture that cannot be made leaves the card as it
    // was.
    engine::Sprite* fresh = sideFromName(name, fromFrames, enable);
    if (!fresh)
        return;
    // A side hidden at this moment must come back hidden, otherwise greying the in side of an
    // unopened card would reveal it.
    const bool visible = side->isVisible();
    // The flip's action on the old side goes with it (the clean-up stops it).
    side->removeFromParentAndCleanup(true);
    fresh->setPosition(engine::Vec2(0, 0));
    fresh->setVisible(visible);
    addChild(fresh);
    // `side` refers to the member itself, which would otherwise still point at the removed sprite.
    side = fresh;
}

engine::Node* KPCardImage::getRendNode() {
    if (outSide)
        return outSide;
    if (outCardSprite)
        return outCardSprite->getRendNode();
    return this;
}
