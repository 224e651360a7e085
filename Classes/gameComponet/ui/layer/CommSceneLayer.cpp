#include "gameComponet/ui/layer/CommSceneLayer.h"

#include "app/EventManager.h"
#include "app/GameInfo.h"
#include "app/KPEventObj.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/layer/ContinuousLoginLayer.h"
#include "gameComponet/ui/layer/FreeRankBG.h"
#include "gameComponet/ui/layer/ItemRewardTip.h"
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

bool CommSceneLayer::initHost(int id) {
    if (!init())
        return false;
    sceneId = id;
    registerExclusiveEvents();
    EventManager::shareEventManager()->registerEvent("ITEM_REWARD_EVENT", this,
                                                     ENGINE_CALLFUNC_O(CommSceneLayer::onRewardItemEvent));
    onRewardLoginEvent(nullptr);
    return true;
}

void CommSceneLayer::registerExclusiveEvents() {
    EventManager* bus = EventManager::shareEventManager();
    bus->registerEventWithRemoveOther("SOME_ONE_FIGHT_EVENT", this, ENGINE_CALLFUNC_O(CommSceneLayer::onFightEvent));
    bus->registerEventWithRemoveOther("ITEM_TIP_EVENT", this, ENGINE_CALLFUNC_O(CommSceneLayer::onItemTipEvent));
    bus->registerEventWithRemoveOther("FREE_RANKING_LIST_EvVENT", this,
                                      ENGINE_CALLFUNC_O(CommSceneLayer::onFreeRankingListEvent));
}

CommSceneLayer::~CommSceneLayer() {
    EventManager::shareEventManager()->unregisterEvent(this);
}

void CommSceneLayer::onEnter() {
    engine::Layer::onEnter();
    // Entering again after a pop: the popped screen's host took the exclusive events with it.
    registerExclusiveEvents();
}

void CommSceneLayer::onFightEvent(engine::Ref* object) {
    auto* payload = dynamic_cast<KPEventObj*>(object);
    if (!payload)
        return;
    auto text = [&](std::size_t i) { return i < payload->texts.size() ? payload->texts[i] : std::string(); };
    auto number = [&](std::size_t i) { return i < payload->ints.size() ? payload->ints[i] : 0; };
    addChild(SomeOneFightLayer::create(sceneId, text(0), text(1), number(0), number(1)), kWindowZOrder);
}

void CommSceneLayer::onRewardItemEvent(engine::Ref* object) {
    auto* payload = dynamic_cast<KPEventObj*>(object);
    if (!payload)
        return;
    const std::vector<std::string> items = payload->texts;
    const std::vector<int> counts = payload->ints;
    addChild(ItemRewardTip::create(sceneId, items, counts, payload->callbackTarget, payload->callbackSelector),
             kWindowZOrder);
}

void CommSceneLayer::onItemTipEvent(engine::Ref* object) {
    auto* payload = dynamic_cast<KPEventObj*>(object);
    if (!payload)
        return;
    addChild(TipInfoLayer::create(sceneId, payload->value), kWindowZOrder);
}

void CommSceneLayer::onFreeRankingListEvent(engine::Ref*) {
    addChild(FreeRankBG::create(sceneId), kWindowZOrder);
}

void CommSceneLayer::onRewardLoginEvent(engine::Ref*) {
    if (GameInfo::shareGameInfo()->playMode == kGuestPlay || sceneId != SCENE_MAIN_TOWER)
        return;
    RoleInfo* role = RoleInfoManager::getRoleInfo();
    if (!role)
        return;
    if (role->continuousLoginState == 0)
        addChild(ContinuousLoginLayer::create(sceneId), kWindowZOrder);
}
