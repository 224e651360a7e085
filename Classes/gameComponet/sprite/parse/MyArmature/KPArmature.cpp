#include "gameComponet/sprite/parse/MyArmature/KPArmature.h"

#include <cctype>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/StringObject.h"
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

void KPArmature::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void KPArmature::onExit() {
    unscheduleUpdate();
    Layer::onExit();
}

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
    std::vector<ActionCallBack*> gone = std::move(it->second);
    frameEvents.erase(it);
    for (ActionCallBack* c : gone) c->release();
}

const std::vector<ActionCallBack*>* KPArmature::findRegisterActionEvent(const std::string& action) const {
    auto it = frameEvents.find(action);
    return it == frameEvents.end() ? nullptr : &it->second;
}

void KPArmature::registerPlayerOnceFinished(engine::Ref* target, engine::SEL_CallFuncO selector) {
    ActionCallBack* callBack = ActionCallBack::create(target, selector, -1);
    callBack->retain();
    if (playOnceFinished)
        playOnceFinished->release();
    playOnceFinished = callBack;
}

void KPArmature::setLoadFinishedCallBack(engine::Ref* target, engine::SEL_CallFuncO selector) {
    loadFinishedTarget = target;
    loadFinishedSelector = selector;
}

void KPArmature::loadActionSheet(const std::string& action) {
    DataSprite* d = findDescription();
    DataAction* a = d ? d->findActionByActionName(action) : nullptr;
    if (a == nullptr)
        return;
    const std::string base =
        "character/" + characterName + "/" + characterName + "_" + action + "_" + a->rgbType;
    sheetPath = base + ".png";
    const std::string plist = base + ".plist";
    // Registered with the screen either way, so the sheet goes when that screen is left; loaded only
    // when the frame cache lacks it (a texture of that name may be cached without its frames).
    ResourceManager::shareResourceManager()->loadTmpPlistFile(resourceGroup, plist, false);
    if (!engine::SpriteFrameCache::getInstance()->isSheetLoaded(plist))
        TextureLoadRules::addSpriteFramesWithFileWithPixFormate(plist);
    if (loadFinishedTarget && loadFinishedSelector) {
        engine::Ref* target = loadFinishedTarget;
        target->retain();
        (target->*loadFinishedSelector)(engine::StringObject::create(action));
        target->release();
    }
}

void KPArmature::releaseBuilt() {
    for (auto& list : builtLists)
        for (KPSprite* s : list.second) s->release();
    builtLists.clear();
    builtAction.clear();
}

void KPArmature::changeSprite(const std::string& action) {
    if (action != lastAction)
        buildSprites(action);
    display(action);
}

void KPArmature::buildSprites(const std::string& action) {
    engine::log("lastAction:%s,action:%s,%s", lastAction.c_str(), action.c_str(), characterName.c_str());
    frameIndex = 0;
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
    SpriteLists lists;
    for (DataComponent* kind : a->findComponentByKindName(kindMap)) {
        std::vector<KPSprite*> list;
        for (std::size_t j = 0; j < kind->frameNames.size(); ++j) {
            KPSprite* sprite = KPSprite::createWithSpriteFrameName(kind->frameNames[j]);
            if (sprite == nullptr) {
                engine::log("kpsprite is null!--%s", kind->frameNames[j].c_str());
                continue;
            }
            delays.push_back(j < kind->frameDelays.size() ? kind->frameDelays[j] : a->delay);
            sprite->setZOrder(zOrderOf(kind->frameZorders, j));
            sprite->setComponentName(kind->groupName);
            sprite->retain();
            list.push_back(sprite);
        }
        bool replaced = false;
        for (auto& stored : lists) {
            if (stored.first == kind->componentName) {
                for (KPSprite* s : stored.second) s->release();
                stored.second = std::move(list);
                replaced = true;
                break;
            }
        }
        if (!replaced)
            lists.emplace_back(kind->componentName, std::move(list));
    }
    builtLists = std::move(lists);
    builtAction = action;
}

void KPArmature::display(const std::string& action) {
    if (builtAction != action || action.empty() || builtLists.empty())
        return;
    std::vector<KPSprite*>& next = nextDisplayed;
    next.clear();
    for (const auto& list : builtLists) {
        frameCount = static_cast<int>(list.second.size());
        if (frameCount == 0)
            break;
        const int i = frameIndex < frameCount ? frameIndex : frameCount - 1;
        if (static_cast<std::size_t>(i) < delays.size())
            currentDelay = delays[static_cast<std::size_t>(i)];
        KPSprite* sprite = list.second[static_cast<std::size_t>(i)];
        sprite->setOpacity(opacity);
        if (sprite->isGray() != gray) {
            if (gray)
                sprite->addColorGray();
            else
                sprite->removeColorGray();
        }
        next.push_back(sprite);
    }
    // With only the parts as children and every part keeping its z-order, a part whose frame changed
    // takes its predecessor's place: the stack is what re-stacking all of them would give.
    bool inPlace = next.size() == displayed.size() && getChildrenCount() == displayed.size();
    for (std::size_t k = 0; inPlace && k < next.size(); ++k)
        inPlace = next[k] == displayed[k] ||
                  (next[k]->getZOrder() == displayed[k]->getZOrder() && next[k]->getParent() == nullptr);
    if (inPlace) {
        for (std::size_t k = 0; k < next.size(); ++k)
            if (next[k] != displayed[k] && !replaceChild(displayed[k], next[k], true)) {
                inPlace = false;
                break;
            }
        if (inPlace) {
            displayed.swap(next);
            return;
        }
    }
    for (KPSprite* s : displayed)
        if (s->getParent() == this)
            removeChild(s, true);
    displayed.clear();
    for (KPSprite* sprite : next) {
        if (sprite->getParent() == this)
            removeChild(sprite, true);
        addChild(sprite, sprite->getZOrder());
        displayed.push_back(sprite);
    }
}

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
    if (!ended) {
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
    const std::string ended = lastAction;
    lastAction.clear();
    // Set first: a call-back below may start the next play, which clears it again.
    finished = true;
    fireFrameEvents(ended, -1);
    if (playCount == 1 && playOnceFinished) {
        ActionCallBack* callBack = playOnceFinished;
        playOnceFinished = nullptr;
        callBack->call(this);
        callBack->release();
    }
}

KPSprite* KPArmature::getKPSpriteByName(const std::string& groupName) const {
    for (KPSprite* s : displayed)
        if (s->getComponentName() == groupName)
            return s;
    return nullptr;
}

engine::Rect KPArmature::getRectByName(const std::string& name) const {
    return getRectByNameAndAction(lastAction.empty() ? currentAction : lastAction, name, frameIndex);
}

engine::Rect KPArmature::getRectByNameAndAction(const std::string& action, const std::string& name,
                                                int index) const {
    const std::string& which = action.empty() ? currentAction : action;
    if (which.empty())
        return engine::Rect::ZERO;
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

int KPArmature::getIndexFlg(const std::string& action) const {
    DataAction* a = description ? description->findActionByActionName(action) : nullptr;
    return a ? a->keyFrameIndex : 0;
}

std::string KPArmature::getActionFramePngName(const std::string& action, int index) const {
    DataAction* a = description ? description->findActionByActionName(action) : nullptr;
    if (a == nullptr)
        return std::string();
    const std::vector<DataComponent*> kinds = a->findComponentByKindName(kindMap);
    if (kinds.empty() || index < 0 || static_cast<std::size_t>(index) >= kinds.front()->frameNames.size())
        return std::string();
    return kinds.front()->frameNames[static_cast<std::size_t>(index)];
}

void KPArmature::setOpacity(uint8_t value) {
    opacity = value;
    for (KPSprite* s : displayed) s->setOpacity(value);
}

void KPArmature::setGray(bool flag) {
    if (flag && !gray)
        for (KPSprite* s : displayed) s->addColorGray();
    else if (!flag && gray)
        for (KPSprite* s : displayed) s->removeColorGray();
    gray = flag;
}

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
    if (loaded != sheetPath)
        return;
    loading = false;
    const std::string waiting = currentAction;
    lastAction.clear();
    changeSprite(waiting);
    if (loadFinishedTarget && loadFinishedSelector)
        (loadFinishedTarget->*loadFinishedSelector)(engine::StringObject::create(waiting));
}
