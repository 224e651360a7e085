/*
 * Turns game events into popups opened on this host. Initialisation stores the scene id, registers
 * the listeners and then runs the login reward check once, directly and not through an event.
 * Three of the events are taken exclusively and claimed again on every entry, while the item
 * reward event is registered once and shared. The stored scene id decides whether a challenge or
 * the login panel may open here, and it is passed on to each popup.
 */
#include "gameComponet/ui/layer/CommSceneLayer.h"

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/layer/ContinuousLoginLayer.h"
#include "gameComponet/ui/layer/FreeRankBG.h"
#include "gameComponet/ui/layer/ItemRewardTip.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/layer/SomeOneFightLayer.h"
#include "gameComponet/ui/layer/TipInfoLayer.h"
#include "net/messages/RoleItemMessages.h"
#include "service/RoleInfoManager.h"

namespace {

const int kGuestPlay = 1;

}  // namespace

CommSceneLayer* CommSceneLayer::create(int sceneId) {
    auto* host = new CommSceneLayer();
    return engine::autoreleasedIfInitialised(host, host->initHost(sceneId));
}

// The scene id must be stored before the login reward check at the end, which compares it with the
// hub's id. A failed base init returns before any listener is registered.
bool CommSceneLayer::initHost(int id) {
    if (!init())
        return false;
    sceneId = id;
    registerExclusiveEvents();
    // Registered here and not in registerExclusiveEvents(), because onEnter() repeats that method
    // and this listener needs binding only once.
    GameEvents::listen<&CommSceneLayer::onRewardItemEvent>(this);
    onRewardLoginEvent(nullptr);
    return true;
}

// Runs at initialisation and again on every entry, so the first entry repeats the registration. An
// event added here goes to one host at a time.
void CommSceneLayer::registerExclusiveEvents() {
    GameEvents::listenAlone<&CommSceneLayer::onFightEvent>(this);
    GameEvents::listenAlone<&CommSceneLayer::onItemTipEvent>(this);
    GameEvents::listenAlone<&CommSceneLayer::onFreeRankingListEvent>(this);
}

CommSceneLayer::~CommSceneLayer() {
    // Withdraws the shared and the exclusive listeners alike, so no event is delivered to a
    // destroyed host.
    EventManager::shareEventManager()->unregisterEvent(this);
}

void CommSceneLayer::onEnter() {
    engine::Layer::onEnter();
    // Entering again after a pop: the popped screen's host took the exclusive events with it.
    registerExclusiveEvents();
}

void CommSceneLayer::onFightEvent(const GameEvents::SomeOneFight& fight) {
    // A scene that cannot show the prompt still passes the challenger's id to refuseUnshown(), so
    // the challenge is not dropped silently.
    if (!SomeOneFightLayer::opensOverScene(sceneId)) {
        SomeOneFightLayer::refuseUnshown(fight.challengerRoleId);
        return;
    }
    PopupHost::open(this,
                    SomeOneFightLayer::create(sceneId, fight.challengerRoleId, fight.challengerName,
                                              fight.challengerRoleType, fight.param),
                    PopupHost::kOnOpener);
}

void CommSceneLayer::onRewardItemEvent(const GameEvents::ItemReward& reward) {
    PopupHost::open(
        this, ItemRewardTip::create(sceneId, reward.itemIds, reward.counts, reward.closedTarget, reward.closedSelector),
        PopupHost::kOnOpener);
}

void CommSceneLayer::onItemTipEvent(const GameEvents::ItemTip& tip) {
    PopupHost::open(this, TipInfoLayer::create(sceneId, tip.itemId), PopupHost::kOnOpener);
}

void CommSceneLayer::onFreeRankingListEvent(const GameEvents::FreeRankingList&) {
    PopupHost::open(this, FreeRankBG::create(sceneId), PopupHost::kOnOpener);
}

void CommSceneLayer::onRewardLoginEvent(engine::Ref*) {
    // The payload is not read, which is why initialisation can pass null. Guests and every scene
    // but the hub stop here, before the role is looked up.
    if (GameInfo::shareGameInfo()->playMode == kGuestPlay || sceneId != SCENE_MAIN_TOWER)
        return;
    RoleInfo* role = RoleInfoManager::getRoleInfo();
    if (!role)
        return;
    // Only state 0 opens the panel; with any other value the hub comes up without it.
    if (role->continuousLoginState == 0)
        PopupHost::open(this, ContinuousLoginLayer::create(sceneId), PopupHost::kOnOpener);
}
