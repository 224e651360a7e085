/*
 * Drives a screen switch as a chain of callbacks, timers and per-frame steps, one switch at a
 * time. Behind the curtain it frees the old screen's pictures, loads the new screen's through the
 * registry queue, brings the screen in and opens the curtain. The fade changes the screen at peak
 * opacity and preloads nothing. Both paths share timer and the release lists and end in
 * switchEnded, which starts a queued switch. update has to keep running, since it moves the fade
 * and feeds the load queues.
 */
#include "app/MainScene.h"

#include "app/GameContext.h"

#include <algorithm>

#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "engine/platform/HeapSettings.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/resourceManager/TextureLoadRules.h"
#include "gameComponet/ui/layer/ColorLayer.h"
#include "gameComponet/ui/layer/ProgressLayer2.h"
#include "gameComponet/ui/parse/UIParser.h"

namespace {

const float kSwitchStepDelay = 0.02f;
// The white layer climbs from 0 to 200 and then falls to 55, where it is removed outright instead
// of fading on to 0.
const int kFadePeak = 200;
const int kFadeFloor = 55;
const float kFadeSpeed = 255.f;

// The sheets the hub shows besides its own map file: the birds, the boat and the press glows of
// the buildings that have one (the buildings themselves come with the map's sheet).
const char* const kHubSheets[] = {
    "bird1/bird1.plist", "bird2/bird2.plist", "bird3/bird3.plist", "fanchuan/fanchuan.plist",
    "build/d_datenxuetang.plist", "build/d_darenleitai.plist", "build/d_haoyouxiaowu.plist",
    "build/d_jinbangtiming.plist", "build/d_youxishangcheng.plist",
};
// The arena lobby's: its stage and dice are drawn from its own sheet, so no stage or dice sheet of
// their own is loaded.
const char* const kDuelSheets[] = {
    "onlineAnswer/onLineAnswer.plist", "head/head2.plist", "head/friendHead.plist",
    "netplayUI/dengdaizhong.plist", "netplayUI/pipeizhong.plist",
    "onlineAnswer/randomRole.plist", "onlineAnswer/randomTip.plist",
};

// Keeps first-seen order, which load relies on to have the plain images ahead of the sheets'
// pictures.
void appendUnique(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}

// Gives -1 when there is no screen, which collectRelease takes as nothing to release.
int currentSceneId() {
    GameScene* scene = SceneManager::shareSceneManager()->getCurrentGameScene();
    return scene ? scene->getSceneID() : -1;
}

}  // namespace

MainScene* MainScene::shareMainScene() {
    return GameContext::current().mainScene();
}

engine::Scene* MainScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    MainScene* root = shareMainScene();
    // The root layer is shared and may already have a parent, so it is detached before it joins
    // the new scene. Passing false asks for no cleanup, as the layer is to live on.
    root->removeFromParentAndCleanup(false);
    scene->addChild(root);
    return scene;
}

bool MainScene::init() {
    if (!engine::Layer::init())
        return false;
    GameInfo::shareGameInfo()->mainScene = this;
    changeMode = targetSceneId = transition = 0;
    transitionState = kIdle;
    switching = queued = false;
    return true;
}

void MainScene::onEnter() {
    engine::Layer::onEnter();
    // The per-frame update moves the fade, the bar and both load queues, so a switch in either
    // style makes no progress there while the layer is off stage.
    scheduleUpdate();
}

void MainScene::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
}

// Replaces from the last dot on: "head/head2.plist" with ".png" gives "head/head2.png". A name
// without a dot just gets the extension added.
std::string MainScene::sheetTextureKey(const std::string& sheet, const char* extension) {
    const std::size_t dot = sheet.rfind('.');
    return (dot == std::string::npos ? sheet : sheet.substr(0, dot)) + extension;
}

bool MainScene::changeScene(int mode, int newTransition, int sceneId) {
    if (switching) {
        engine::log("MainScene::changeScene: switch to %d refused, another switch is under way", sceneId);
        return false;
    }
    // The request is stored before either transition starts, because startFade can call
    // resetReleaseAndLoadSourece at once, and that reads the mode and target.
    changeMode = mode;
    targetSceneId = sceneId;
    transition = newTransition;
    switching = true;
    if (newTransition == 2) {
        startFade();
    } else {
        if (newTransition != 4)
            engine::logWarning("MainScene::changeScene: transition %d unknown, the curtain runs", newTransition);
        startCurtain();
    }
    return true;
}

// The first callback begins the release and load; the second ends the switch once endAction has
// been called from redirectTimer. Setting changeOnLoad leaves the screen change to redirectTimer.
void MainScene::startCurtain() {
    curtain = ProgressLayer2::create();
    addChild(curtain, kCurtainZOrder);
    curtain->setCallBack(this, ENGINE_CALLFUNC_O(MainScene::onProgressFinished));
    curtain->startAction();
    curtain->setCallBack2(this, ENGINE_CALLFUNC_O(MainScene::onProgressActionFinished));
    changeOnLoad = true;
}

void MainScene::startFade() {
    if (whiteLayer) {
        whiteLayer->removeFromParentAndCleanup(true);
        whiteLayer = nullptr;
    }
    // The fade makes its own screen change in fadeIn, so redirectTimer must not make another.
    changeOnLoad = false;
    whiteLayer = ColorLayer::create();
    whiteLayer->setOpacity(0);
    addChild(whiteLayer, kWhiteLayerZOrder);
    transitionState = kFadingUp;
    // A pop takes its screen away at the peak; its pictures go 0.02 s after that (fadeIn).
    if (changeMode != SCENE_CHANGE_POP)
        resetReleaseAndLoadSourece();
}

void MainScene::onProgressFinished(engine::Ref*) {
    resetReleaseAndLoadSourece();
}

// Starts from empty lists, so an early return leaves nothing to release. The names are copied
// before the registry forgets the screen, as releaseCollected needs them on a later timer step.
void MainScene::collectRelease(int leavingId, int stayingId) {
    releaseImages.clear();
    releaseSheets.clear();
    releaseTmpSheets.clear();
    SceneManager* manager = SceneManager::shareSceneManager();
    if (leavingId < 0 || leavingId == stayingId || manager->isSceneIdStacked(leavingId))
        return;
    ResourceManager* registry = ResourceManager::shareResourceManager();
    releaseImages = registry->getSceneLoadedImage(leavingId);
    releaseSheets = registry->getSceneLoadedPlist(leavingId);
    releaseTmpSheets = registry->getTmpPlistFile(leavingId);
    registry->removeTmpPlistScene(leavingId);
    registry->removeScene(leavingId);
}

// Takes the old screen away as the mode demands, then leaves the freeing of pictures to timer. A
// push releases nothing, since the current screen stays on the stack; a mode that is neither push
// nor pop removes the current screen and clears the stacked UI layers.
void MainScene::resetReleaseAndLoadSourece() {
    SceneManager* manager = SceneManager::shareSceneManager();
    const bool push = changeMode == SCENE_CHANGE_PUSH;
    const bool pop = changeMode == SCENE_CHANGE_POP;
    releaseImages.clear();
    releaseSheets.clear();
    releaseTmpSheets.clear();
    if (pop) {
        // Behind the curtain the pop happens now: the screen popped back to is in place when the
        // curtain opens, and what the popped screen registered goes 0.02 s later.
        collectRelease(currentSceneId(), manager->topStackedSceneId());
        // Has to follow collectRelease: after the pop, the current and top stacked ids would no
        // longer name the screen that leaves and the one beneath it.
        manager->changeScene(SCENE_CHANGE_POP, targetSceneId);
    } else if (!push) {
        // The id of the current screen must be read before removeCurrentScene. If the target has
        // the same id, its registrations are kept.
        collectRelease(currentSceneId(), targetSceneId);
        manager->removeCurrentScene();
        UIParser::shareUIParser()->clearStackUILayer();
    }
    scheduleOnce(ENGINE_SCHEDULE(MainScene::timer), kSwitchStepDelay);
}

// Drops the collected pictures from the texture cache, and for sheets the sprite frames as well. A
// name that isn't cached is passed over, so a picture already gone does no harm.
void MainScene::releaseCollected() {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const std::string& name : releaseImages) {
        if (engine::Texture2D* texture = textures->textureForKey(name)) {
            engine::log("release image %s retain count:%u", name.c_str(), texture->getReferenceCount());
            textures->removeTextureForKey(name);
        }
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    std::vector<std::string> sheets = releaseSheets;
    sheets.insert(sheets.end(), releaseTmpSheets.begin(), releaseTmpSheets.end());
    for (const std::string& sheet : sheets) {
        frames->removeSpriteFramesFromFile(sheet);
        // A sheet's picture may be cached under either extension. For "bird1/bird1.plist" the key
        // "bird1/bird1.pvr.ccz" is tried first and "bird1/bird1.png" only if that finds nothing.
        std::string key = sheetTextureKey(sheet, ".pvr.ccz");
        engine::Texture2D* texture = textures->textureForKey(key);
        if (!texture) {
            key = sheetTextureKey(sheet, ".png");
            texture = textures->textureForKey(key);
        }
        if (texture) {
            engine::log("release sheet %s retain count:%u", key.c_str(), texture->getReferenceCount());
            textures->removeTextureForKey(key);
        }
    }
    const bool released = !releaseImages.empty() || !sheets.empty();
    releaseImages.clear();
    releaseSheets.clear();
    releaseTmpSheets.clear();
    // The left screen's pictures and nodes are freed by now: what the heap keeps of them goes back
    // before the next screen loads its own.
    if (released)
        engine::returnFreeHeapPages();
}

// Frees the old pictures first in both transitions, so that they and the new ones don't occupy
// memory together. Only the curtain goes on from here to loading.
void MainScene::timer(float) {
    releaseCollected();
    // The fade loads nothing and keeps its own state: it must not enter the curtain's step.
    if (transition == 2 || !curtain)
        return;
    if (changeMode == SCENE_CHANGE_POP) {
        // The screen popped back to exists already: nothing to preload.
        totalCount = loadedCount = 0;
        transitionState = kLoading;
        curtain->setBarVisible(false);
        preloadFinished();
        return;
    }
    load();
    transitionState = kLoading;
    // With nothing to load no completion would ever arrive, so the preload is ended by hand.
    // Otherwise raising loadNext lets the next update start the first image.
    if (totalCount == 0) {
        curtain->setBarVisible(false);
        preloadFinished();
    } else {
        curtain->setBarVisible(true);
        loadNext = true;
    }
}

std::vector<std::string> MainScene::pushedPreloadSheets(int sceneId) {
    if (sceneId == SCENE_MAIN_TOWER)
        return std::vector<std::string>(std::begin(kHubSheets), std::end(kHubSheets));
    if (sceneId == SCENE_ONLINE_ANSWER)
        return std::vector<std::string>(std::begin(kDuelSheets), std::end(kDuelSheets));
    return {};
}

// Gathers what the target screen needs and queues one load per picture, all reporting to
// asynImageCallBack. The loads themselves are started later by serveLoadQueues.
void MainScene::load() {
    preloadImages.clear();
    preloadSheets.clear();
    ResourceManager* registry = ResourceManager::shareResourceManager();
    for (const std::string& sheet : pushedPreloadSheets(targetSceneId))
        registry->pushScenePreLoadPlist(targetSceneId, sheet);

    for (const std::string& image : registry->getScenePreLoadImage(targetSceneId)) appendUnique(preloadImages, image);
    for (const std::string& sheet : registry->getScenePreLoadPlist(targetSceneId)) appendUnique(preloadSheets, sheet);
    for (const std::string& sheet : registry->getPushedPreLoadPlist(targetSceneId)) appendUnique(preloadSheets, sheet);
    // The list is cleared only after its sheets have been copied into preloadSheets.
    registry->clearScenePreLoadPlist(targetSceneId);

    // One load per distinct picture: a name queued twice gets one completion, and the count must
    // still be reached.
    std::vector<std::string> pictures = preloadImages;
    // A sheet whose picture is also listed as an image adds nothing: the image "a.png" with the
    // sheets "a.plist" and "b.plist" gives two pictures, so totalCount is 2.
    for (const std::string& sheet : preloadSheets) appendUnique(pictures, sheetTextureKey(sheet, ".png"));
    totalCount = static_cast<int>(pictures.size());
    loadedCount = 0;
    engine::log("change scene progress count:%d", totalCount);

    // Entries left over from earlier loads would otherwise share the queue with the pictures
    // counted here.
    registry->clearBatchLoadImageDic();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Indexes past the plain images belong to pictures that came from sheets, and only those
        // are logged.
        if (i >= preloadImages.size())
            engine::log("push load img:%s", pictures[i].c_str());
        registry->pushLoadImage(pictures[i], this, ENGINE_CALLFUNC_O(MainScene::asynImageCallBack));
    }
}

void MainScene::asynImageCallBack(engine::Ref*) {
    if (transitionState != kLoading || loadedCount >= totalCount)
        return;  // a completion of a switch that was cancelled
    // Each completion raises loadNext, which is what makes the queue run one image at a time. The
    // last one goes straight to preloadFinished, which lowers the flag again.
    ++loadedCount;
    loadNext = true;
    engine::log("progressCount:%d,maxCount:%d", loadedCount, totalCount);
    if (loadedCount >= totalCount)
        preloadFinished();
}

void MainScene::preloadFinished() {
    loadNext = false;
    ResourceManager* registry = ResourceManager::shareResourceManager();
    registry->clearBatchLoadImageDic();
    // Registering under the target id is what lets collectRelease find these names when that
    // screen leaves.
    for (const std::string& image : preloadImages) registry->addImage(targetSceneId, image, false);
    for (const std::string& sheet : preloadSheets) {
        registry->addPlistFile(targetSceneId, sheet);
        // Sprite frames are added after the loads, when the sheets' pictures have been through the
        // queue.
        TextureLoadRules::addSpriteFramesWithFileWithPixFormate(sheet);
    }
    scheduleOnce(ENGINE_SCHEDULE(MainScene::redirectTimer), kSwitchStepDelay);
}

// Brings in the new screen while the curtain still covers it, then opens the curtain. A pop has
// changed screens already in resetReleaseAndLoadSourece. Without a curtain no closing callback
// would come, so the switch is ended directly.
void MainScene::redirectTimer(float) {
    transitionState = kIdle;
    if (changeOnLoad && changeMode != SCENE_CHANGE_POP)
        SceneManager::shareSceneManager()->changeScene(changeMode, targetSceneId);
    if (curtain)
        curtain->endAction();
    else
        switchEnded();
}

// The curtain pointer is cleared before switchEnded because a queued switch may create a new
// curtain at once.
void MainScene::onProgressActionFinished(engine::Ref*) {
    if (curtain) {
        curtain->removeFromParentAndCleanup(true);
        curtain = nullptr;
    }
    switchEnded();
}

// Steps the opacity by elapsed time and truncates to an int. With a displayed opacity of 100 and
// dt of 0.02 the step is 5.1, so it goes up to 105 or down to 94.
void MainScene::fadeOutFadeIn(float dt) {
    if (!whiteLayer)
        return;
    const float displayed = whiteLayer->getDisplayedOpacity();
    if (transitionState == kFadingUp) {
        const int next = static_cast<int>(displayed + kFadeSpeed * dt);
        if (next >= kFadePeak) {
            whiteLayer->setOpacity(kFadePeak);
            fadeIn();
        } else {
            whiteLayer->setOpacity(next);
        }
    } else if (transitionState == kFadingDown) {
        const int next = static_cast<int>(displayed - kFadeSpeed * dt);
        if (next <= kFadeFloor) {
            whiteLayer->setOpacity(0);
            // State and layer are reset before switchEnded: a queued fade started there sets both
            // anew, and resetting afterwards would wipe it out.
            transitionState = kIdle;
            whiteLayer->removeFromParentAndCleanup(true);
            whiteLayer = nullptr;
            switchEnded();
        } else {
            whiteLayer->setOpacity(next);
        }
    }
}

// Runs once at the peak, when the white layer hides the change best. A pop collects its releases
// here, before the screen goes, and schedules timer to free them; for the other modes startFade
// has already set that off.
void MainScene::fadeIn() {
    SceneManager* manager = SceneManager::shareSceneManager();
    transitionState = kFadingDown;
    if (changeMode == SCENE_CHANGE_POP) {
        collectRelease(currentSceneId(), manager->topStackedSceneId());
        manager->changeScene(SCENE_CHANGE_POP, targetSceneId);
        scheduleOnce(ENGINE_SCHEDULE(MainScene::timer), kSwitchStepDelay);
        return;
    }
    manager->changeScene(changeMode, targetSceneId);
}

void MainScene::switchEnded() {
    // Must be lowered first, as changeScene refuses while it is set. Clearing queued before the
    // call lets the new switch have a request queued behind it.
    switching = false;
    if (queued) {
        queued = false;
        SceneManager::shareSceneManager()->changeSceneWithAction(queuedMode, queuedTransition, queuedSceneId);
    }
}

void MainScene::update(float dt) {
    // The bar shows the share of finished pictures, so 3 of 8 gives 37.5. Requiring a positive
    // total avoids a division by zero.
    if (transitionState == kLoading && curtain && totalCount > 0)
        curtain->setBarPercent(static_cast<float>(loadedCount) / static_cast<float>(totalCount) * 100.f);
    else if (transitionState == kFadingUp || transitionState == kFadingDown)
        fadeOutFadeIn(dt);
    serveLoadQueues();
}

// Starts at most one load per call. The first queue takes precedence: the second is served only in
// frames where loadNext is down.
void MainScene::serveLoadQueues() {
    ResourceManager* registry = ResourceManager::shareResourceManager();
    if (transitionState == kLoading && loadedCount < totalCount && registry->getBatchLoadImageDic().empty()) {
        // Someone emptied the queue under the preload: no completion will come, so the switch
        // goes on without the pictures rather than wait for ever.
        engine::logWarning("preload queue emptied at %d of %d; the switch goes on", loadedCount, totalCount);
        preloadFinished();
        return;
    }
    if (loadNext) {
        const std::vector<std::string> pending = registry->getBatchLoadImageKey();
        if (!pending.empty()) {
            engine::log("load start:%s", pending.front().c_str());
            // Lowered before the load starts, so that a completion delivered during the call can
            // raise it again without being overwritten.
            loadNext = false;
            registry->startNextBatchLoad();
        }
        return;
    }
    if (!secondQueueActive)
        return;
    const std::vector<std::string> pending2 = registry->getBatchLoadImageKey2();
    if (pending2.empty()) {
        secondQueueActive = false;
        return;
    }
    engine::log("isLoadResoure enter");
    engine::log("isLoadResoure:%s", pending2.front().c_str());
    registry->startNextBatchLoad2();
    engine::log("isLoadResoure leave");
}

// Timers go first so that no later step runs on the reset state. The fields are reset here rather
// than through switchEnded, which would start the queued switch instead of dropping it.
void MainScene::cancelSwitch() {
    unschedule(ENGINE_SCHEDULE(MainScene::timer));
    unschedule(ENGINE_SCHEDULE(MainScene::redirectTimer));
    if (curtain) {
        curtain->removeFromParentAndCleanup(true);
        curtain = nullptr;
    }
    if (whiteLayer) {
        whiteLayer->removeFromParentAndCleanup(true);
        whiteLayer = nullptr;
    }
    if (transitionState == kLoading)
        ResourceManager::shareResourceManager()->clearBatchLoadImageDic();
    changeMode = targetSceneId = transition = 0;
    transitionState = kIdle;
    changeOnLoad = loadNext = false;
    // With both counts at 0 and the state idle, a completion still on its way is ignored by
    // asynImageCallBack.
    loadedCount = totalCount = 0;
    preloadImages.clear();
    preloadSheets.clear();
    releaseImages.clear();
    releaseSheets.clear();
    releaseTmpSheets.clear();
    secondQueueActive = false;
    switching = false;
    queued = false;
}

void MainScene::queueSwitch(int mode, int newTransition, int sceneId) {
    queued = true;
    queuedMode = mode;
    queuedTransition = newTransition;
    queuedSceneId = sceneId;
}
