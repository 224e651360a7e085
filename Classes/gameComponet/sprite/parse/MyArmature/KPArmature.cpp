/*
 * Plays a character's frame animations from its JSON description. play and playOnce load the
 * action's sheet, buildSprites makes one sprite per part with its frames, display puts the parts'
 * current frames on the layer, and update steps frameIndex and calls display again through
 * changeSprite. lastAction names the running action and is empty once a play-once run has ended,
 * which idles update; currentAction keeps the name after that. builtLists owns the sprites and
 * frames of builtAction, while displayed holds bare pointers to the sprites on show.
 */
#include "gameComponet/sprite/parse/MyArmature/KPArmature.h"

#include <algorithm>
#include <cctype>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/StringObject.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/resourceManager/TextureLoadRules.h"
#include "gameComponet/sprite/KPSprite.h"
#include "gameComponet/sprite/parse/MyArmature/ActionCallBack.h"
#include "gameComponet/sprite/parse/MyArmature/GameSprite.h"
#include "gameComponet/sprite/parse/MyArmature/KPArmatureDataManager.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataAction.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataComponent.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataSprite.h"

namespace {

// The leading decimal digits of a z-order entry; 0 when there are none.
int zOrderOf(const std::vector<std::string>& zorders, std::size_t j) {
    if (j >= zorders.size())
        return 0;
    const std::string& text = zorders[j];
    long value = 0;
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        i = 1;
    // Digits are taken only while the value is below 100000, so it cannot overflow: "1234567"
    // stops at 123456. Text after the digits is ignored, so "-12a" gives -12.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 100000; ++i)
        value = value * 10 + (text[i] - '0');
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

KPArmature* KPArmature::create(const std::string& characterName, const std::string& descriptionPath,
                               int resourceGroup, bool asynchronous) {
    auto* armature = new KPArmature();
    armature->asynchronous = asynchronous;
    return engine::autoreleasedIfInitialised(
        armature, armature->initArmature(characterName, descriptionPath, resourceGroup));
}

bool KPArmature::initArmature(const std::string& name, const std::string& path, int group) {
    if (!Layer::init())
        return false;
    characterName = name;
    descriptionPath = path;
    // The file must be added before the lookup, which goes by character name. A failed lookup does
    // not fail the init; findDescription tries again whenever it is next called.
    KPArmatureDataManager::shareKPArmatureDataManager()->addJson(path);
    findDescription();
    resourceGroup = group;
    return true;
}

KPArmature::~KPArmature() {
    removeAllChildrenWithCleanup(true);
    displayed.clear();
    releaseBuilt();
    for (auto& entry : frameEvents)
        for (ActionCallBack* c : entry.second) c->release();
    if (playOnceFinished)
        playOnceFinished->release();
    if (description)
        description->release();
    gameSprite = nullptr;
    ResourceManager::shareResourceManager()->removeRegisterLoadImage2(this);
}

DataSprite* KPArmature::findDescription() {
    if (description == nullptr) {
        description =
            KPArmatureDataManager::shareKPArmatureDataManager()->findDataSpriteByName(characterName);
        if (description)
            description->retain();
    }
    return description;
}

// Frames step only while the figure is on stage. frameIndex and the elapsed time survive an exit,
// so the action goes on where it stopped.
void KPArmature::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void KPArmature::onExit() {
    unscheduleUpdate();
    Layer::onExit();
}

// A playCount of -1 means looping without end. The sheet is loaded before changeSprite because
// buildSprites takes its frames from the cache and drops those it lacks. Replaying the running
// action builds nothing and only goes back to frame 0.
void KPArmature::play(const std::string& action) {
    playCount = -1;
    frameIndex = 0;
    finished = false;
    loadActionSheet(action);
    changeSprite(action);
    loopCounter = 0;
}

void KPArmature::play(const std::string& action, int) {
    play(action);
}

void KPArmature::playOnce(const std::string& action, engine::Ref* target, engine::SEL_CallFuncO selector,
                          int unused) {
    playOnce(action, target, selector, unused, -1);
}

// Adds the call-back to those already registered for the action. A frame of -1, which the shorter
// overload passes, makes it due when the run ends; another number makes it due when update steps
// onto that frame.
void KPArmature::playOnce(const std::string& action, engine::Ref* target, engine::SEL_CallFuncO selector, int,
                          int frame) {
    playCount = 1;
    registerActionEvent(action, target, selector, frame);
    loopCounter = 0;
    frameIndex = 0;
    finished = false;
    loadActionSheet(action);
    changeSprite(action);
}

void KPArmature::registerActionEvent(const std::string& action, engine::Ref* target,
                                     engine::SEL_CallFuncO selector, int frame) {
    ActionCallBack* callBack = ActionCallBack::create(target, selector, frame);
    callBack->retain();
    frameEvents[action].push_back(callBack);
}

void KPArmature::unregisterActionEvent(const std::string& action) {
    auto it = frameEvents.find(action);
    if (it == frameEvents.end())
        return;
    // The list leaves the map before anything is released, so code run by a release finds no
    // half-emptied entry.
    std::vector<ActionCallBack*> gone = std::move(it->second);
    frameEvents.erase(it);
    for (ActionCallBack* c : gone) c->release();
}

const std::vector<ActionCallBack*>* KPArmature::findRegisterActionEvent(const std::string& action) const {
    auto it = frameEvents.find(action);
    return it == frameEvents.end() ? nullptr : &it->second;
}

// There is one slot, so a second registration replaces the first, which is then not called.
// endPlayOnce empties the slot when it uses it.
void KPArmature::registerPlayerOnceFinished(engine::Ref* target, engine::SEL_CallFuncO selector) {
    ActionCallBack* callBack = ActionCallBack::create(target, selector, -1);
    callBack->retain();
    if (playOnceFinished)
        playOnceFinished->release();
    playOnceFinished = callBack;
}

// The target is not retained here, only during the call in loadActionSheet, so it must stay alive
// while it is set. The pair stays set and is called again at later loads.
void KPArmature::setLoadFinishedCallBack(engine::Ref* target, engine::SEL_CallFuncO selector) {
    loadFinishedTarget = target;
    loadFinishedSelector = selector;
}

void KPArmature::loadActionSheet(const std::string& action) {
    DataSprite* d = findDescription();
    DataAction* a = d ? d->findActionByActionName(action) : nullptr;
    if (a == nullptr)
        return;
    // Character "bear", action "cry" and rgbType "X" give "character/bear/bear_cry_X.png" and the
    // .plist beside it. An action missing from the description returned above, leaving sheetPath
    // as it was and calling nobody.
    const std::string base =
        "character/" + characterName + "/" + characterName + "_" + action + "_" + a->rgbType;
    sheetPath = base + ".png";
    const std::string plist = base + ".plist";
    // Registered with the screen either way, so the sheet goes when that screen is left; loaded only
    // when the frame cache lacks it (a texture of that name may be cached without its frames).
    ResourceManager::shareResourceManager()->loadTmpPlistFile(resourceGroup, plist, false);
    if (!engine::SpriteFrameCache::getInstance()->isSheetLoaded(plist))
        TextureLoadRules::addSpriteFramesWithFileWithPixFormate(plist);
    // This runs before changeSprite, so the call-back still finds the previous action's sprites in
    // displayed.
    if (loadFinishedTarget && loadFinishedSelector) {
        engine::Ref* target = loadFinishedTarget;
        target->retain();
        (target->*loadFinishedSelector)(engine::StringObject::create(action));
        target->release();
    }
}

// Sprites on show outlive this through the child relation, so displayed stays usable until display
// swaps them out. Clearing builtAction keeps display from running on the emptied lists.
void KPArmature::releaseBuilt() {
    for (Part& part : builtLists) {
        if (part.sprite)
            part.sprite->release();
        for (const Shown& shown : part.frames) shown.frame->release();
    }
    builtLists.clear();
    builtAction.clear();
}

void KPArmature::changeSprite(const std::string& action) {
    // Each frame step passes lastAction itself.
    if (&action != &lastAction && action != lastAction)
        buildSprites(action);
    display(action);
}

void KPArmature::buildSprites(const std::string& action) {
    engine::log("lastAction:%s,action:%s,%s", lastAction.c_str(), action.c_str(), characterName.c_str());
    frameIndex = 0;
    // Set before the lookups, so an action that turns out to be unknown is logged once: later
    // steps see lastAction unchanged and do not build again. The old sprites stay on show in that
    // case.
    lastAction = currentAction = action;
    delays.clear();
    releaseBuilt();
    DataSprite* d = findDescription();
    if (d == nullptr) {
        engine::log("dataSprite is null!!!!!");
        return;
    }
    DataAction* a = d->findActionByActionName(action);
    if (a == nullptr) {
        engine::log("action is null!!!!");
        return;
    }
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    SpriteLists parts;
    for (DataComponent* kind : a->findComponentByKindName(kindMap)) {
        Part part;
        part.componentName = kind->componentName;
        for (std::size_t j = 0; j < kind->frameNames.size(); ++j) {
            // A frame the cache lacks is dropped and the later ones move up, so a part may end up
            // shorter than its description: with one of three names missing it has two frames.
            engine::SpriteFrame* frame =
                cache->hasSpriteFrame(kind->frameNames[j]) ? cache->spriteFrameByName(kind->frameNames[j]) : nullptr;
            if (frame == nullptr || frame->getTexture() == nullptr) {
                engine::log("kpsprite is null!--%s", kind->frameNames[j].c_str());
                continue;
            }
            // A frame without its own delay takes the action's: with two delays for three frames,
            // the third uses a->delay.
            delays.push_back(j < kind->frameDelays.size() ? kind->frameDelays[j] : a->delay);
            frame->retain();
            part.frames.push_back({frame, zOrderOf(kind->frameZorders, j)});
        }
        // One sprite shows every frame of the part: a frame change is a frame switch, not a new node.
        part.sprite = part.frames.empty() ? nullptr : KPSprite::createWithSpriteFrame(part.frames[0].frame);
        if (part.sprite) {
            part.sprite->setZOrder(part.frames[0].z);
            // The sprite carries the group name while the part carries the component name, so
            // getKPSpriteByName must be asked for a group.
            part.sprite->setComponentName(kind->groupName);
            part.sprite->retain();
        } else {
            // Keeps the rule that a part with frames has a sprite. display relies on it: it tests
            // only the frame count before using the sprite.
            for (const Shown& shown : part.frames) shown.frame->release();
            part.frames.clear();
        }
        // When two components share a name, the later one takes the earlier one's place in the
        // list, and the references of the replaced part are given back.
        bool replaced = false;
        for (Part& stored : parts) {
            if (stored.componentName == part.componentName) {
                if (stored.sprite)
                    stored.sprite->release();
                for (const Shown& shown : stored.frames) shown.frame->release();
                stored = std::move(part);
                replaced = true;
                break;
            }
        }
        if (!replaced)
            parts.push_back(std::move(part));
    }
    builtLists = std::move(parts);
    builtAction = action;
}

void KPArmature::display(const std::string& action) {
    if (builtAction != action || action.empty() || builtLists.empty())
        return;
    std::vector<KPSprite*>& next = nextDisplayed;
    next.clear();
    bool orderChanged = false;
    for (Part& part : builtLists) {
        // A member, so after the loop it holds the count of the last part visited, which is where
        // update ends or wraps the run. With parts of 4 and then 6 frames, steps 4 and 5 keep the
        // shorter part on its last frame, index 3.
        frameCount = static_cast<int>(part.frames.size());
        if (frameCount == 0)
            break;
        const int i = frameIndex < frameCount ? frameIndex : frameCount - 1;
        if (static_cast<std::size_t>(i) < delays.size())
            currentDelay = delays[static_cast<std::size_t>(i)];
        KPSprite* sprite = part.sprite;
        const Shown& shown = part.frames[static_cast<std::size_t>(i)];
        if (part.shownFrame != i) {
            sprite->setDisplayFrame(shown.frame);
            part.shownFrame = i;
        }
        const int z = shown.z;
        if (sprite->getZOrder() != z) {
            sprite->setZOrder(z);
            orderChanged = true;
        }
        next.push_back(sprite);
    }
    const bool restyle = shownOpacity != opacity || shownGray != gray;
    // Parts already shown keep their place while the order holds and they are the only children;
    // otherwise they are stacked anew by their z orders, after any other child of the same order.
    bool same = !orderChanged && next.size() == displayed.size() && getChildrenCount() == displayed.size();
    for (std::size_t k = 0; same && k < next.size(); ++k) same = next[k] == displayed[k];
    if (!same) {
        for (KPSprite* s : displayed)
            if (s->getParent() == this && std::find(next.begin(), next.end(), s) == next.end())
                removeChild(s, true);
        displayed.clear();
        for (KPSprite* sprite : next) {
            // The built part's reference keeps the sprite alive between removal and insertion. No
            // cleanup is asked for, so actions running on a sprite that stays on show go on.
            if (sprite->getParent() == this)
                removeChild(sprite, false);
            addChild(sprite, sprite->getZOrder());
            displayed.push_back(sprite);
            applyLook(sprite);
        }
    } else if (restyle) {
        for (KPSprite* sprite : displayed) applyLook(sprite);
    }
    shownOpacity = opacity;
    shownGray = gray;
}

void KPArmature::applyLook(KPSprite* sprite) {
    sprite->setOpacity(opacity);
    if (sprite->isGray() != gray) {
        if (gray)
            sprite->addColorGray();
        else
            sprite->removeColorGray();
    }
}

// A run of 3 frames played once shows 0, 1 and 2. The next step makes frameIndex 3, loopCounter
// reaches 1 and endPlayOnce runs; display is not called again, so the last frame stays on show. In
// a looping play the same step goes back to 0.
void KPArmature::update(float dt) {
    elapsed += dt;
    if (lastAction.empty() || loading || elapsed < currentDelay)
        return;
    // A frame event may remove the figure.
    retain();
    ++frameIndex;
    bool ended = false;
    if (frameIndex >= frameCount) {
        if (playCount != -1 && !finished) {
            ++loopCounter;
            if (loopCounter >= playCount) {
                endPlayOnce();
                ended = true;
            }
        }
        if (!ended)
            frameIndex = 0;
    }
    // After an ended run the frame is left alone, since a call-back may already have started
    // another play at frame 0.
    if (!ended) {
        // Events are fired before the frame is displayed. If one starts another action, lastAction
        // already names it, and changeSprite below shows that one.
        if (frameIndex < frameCount && playCount == 1)
            fireFrameEvents(lastAction, frameIndex);
        changeSprite(lastAction);
        elapsed = 0.f;
    }
    release();
}

void KPArmature::fireFrameEvents(const std::string& action, int frame) {
    auto it = frameEvents.find(action);
    if (it == frameEvents.end())
        return;
    // The due call-backs are collected and retained first, because calling one may register or
    // unregister events and so change the list being walked.
    std::vector<ActionCallBack*> due;
    for (ActionCallBack* c : it->second)
        if (c->getFrameIndex() == frame) {
            c->retain();
            due.push_back(c);
        }
    for (ActionCallBack* c : due) c->call(gameSprite);
    for (ActionCallBack* c : due) c->release();
    if (!due.empty())
        unregisterActionEvent(action);
}

void KPArmature::endPlayOnce() {
    // The name is copied because lastAction is cleared next. The empty name also makes a replay of
    // the same action build its sprites afresh.
    const std::string ended = lastAction;
    lastAction.clear();
    // Set first: a call-back below may start the next play, which clears it again.
    finished = true;
    fireFrameEvents(ended, -1);
    // If an event above started a looping play, playCount is -1 by now and this call-back waits
    // for a later play-once run. The slot is emptied before the call so that the call-back can
    // register its successor.
    if (playCount == 1 && playOnceFinished) {
        ActionCallBack* callBack = playOnceFinished;
        playOnceFinished = nullptr;
        callBack->call(this);
        callBack->release();
    }
}

// Searches only the parts on show; the first one in stacking order wins when several share a
// group.
KPSprite* KPArmature::getKPSpriteByName(const std::string& groupName) const {
    for (KPSprite* s : displayed)
        if (s->getComponentName() == groupName)
            return s;
    return nullptr;
}

// After a play-once run currentAction stands in for the cleared lastAction, and frameIndex equals
// frameCount. With 3 frames, index 3 is clamped to 2 below and looked up as rectangle frame 3,
// since findRect is asked with numbers from one.
engine::Rect KPArmature::getRectByName(const std::string& name) const {
    return getRectByNameAndAction(lastAction.empty() ? currentAction : lastAction, name, frameIndex);
}

engine::Rect KPArmature::getRectByNameAndAction(const std::string& action, const std::string& name,
                                                int index) const {
    const std::string& which = action.empty() ? currentAction : action;
    if (which.empty())
        return engine::Rect::ZERO;
    // Being const, this cannot store a late find as findDescription does, so it asks the manager
    // each time until the description is held.
    DataSprite* d =
        description
            ? description
            : KPArmatureDataManager::shareKPArmatureDataManager()->findDataSpriteByName(characterName);
    DataAction* a = d ? d->findActionByActionName(which) : nullptr;
    if (a == nullptr || !a->hasRects())
        return engine::Rect::ZERO;
    if (index >= frameCount)
        index = frameCount - 1;
    return a->findRect(index + 1, name);
}

// 0 is also the answer when the action or the description is not there.
int KPArmature::getIndexFlg(const std::string& action) const {
    DataAction* a = description ? description->findActionByActionName(action) : nullptr;
    return a ? a->keyFrameIndex : 0;
}

std::string KPArmature::getActionFramePngName(const std::string& action, int index) const {
    DataAction* a = description ? description->findActionByActionName(action) : nullptr;
    if (a == nullptr)
        return std::string();
    // The index counts the description's names of the first component, including frames that
    // buildSprites dropped, so it can differ from frameIndex.
    const std::vector<DataComponent*> kinds = a->findComponentByKindName(kindMap);
    if (kinds.empty() || index < 0 || static_cast<std::size_t>(index) >= kinds.front()->frameNames.size())
        return std::string();
    return kinds.front()->frameNames[static_cast<std::size_t>(index)];
}

void KPArmature::setOpacity(uint8_t value) {
    opacity = value;
    for (KPSprite* s : displayed) s->setOpacity(value);
}

// Only a real change touches the sprites. The flag is kept for those displayed later, which get it
// from applyLook.
void KPArmature::setGray(bool flag) {
    if (flag && !gray)
        for (KPSprite* s : displayed) s->addColorGray();
    else if (!flag && gray)
        for (KPSprite* s : displayed) s->removeColorGray();
    gray = flag;
}

// The factory is called once per part because an action can run on only one node at a time. A null
// result skips that part.
void KPArmature::startAction(const std::function<engine::Action*()>& makeAction) {
    for (KPSprite* s : displayed)
        if (engine::Action* action = makeAction())
            s->runAction(action);
}

KPSprite* KPArmature::changeLightSprite(KPSprite* sprite) {
    return KPSprite::createWithPicture(KPSprite::snapshot(sprite, engine::Color4F(1, 0, 0, 1)), sprite);
}

void KPArmature::setManagedByBatchNode(bool flag, engine::Node*) {
    managedByBatchNode = flag;
}

void KPArmature::asynPlistCallBack(engine::Ref* loadedTexture) {
    auto* texture = dynamic_cast<engine::Texture2D*>(loadedTexture);
    const std::string loaded = texture ? texture->getRequestedName() : std::string();
    if (loaded.empty())
        return;
    std::string plist = loaded;
    if (plist.size() > 4 && plist.compare(plist.size() - 4, 4, ".png") == 0)
        plist.replace(plist.size() - 4, 4, ".plist");
    // Sheets are always loaded at once in this game, so no waiting picture was ever put up.
    ResourceManager::shareResourceManager()->loadTmpPlistFile(resourceGroup, plist, true);
    // A sheet of another action only has its frames loaded; the figure changes just for the one it
    // asked for last.
    if (loaded != sheetPath)
        return;
    loading = false;
    const std::string waiting = currentAction;
    // With lastAction still equal to the waiting action, changeSprite would skip the build, and
    // the frames that have just arrived would not be picked up.
    lastAction.clear();
    changeSprite(waiting);
    if (loadFinishedTarget && loadFinishedSelector)
        (loadFinishedTarget->*loadFinishedSelector)(engine::StringObject::create(waiting));
}
