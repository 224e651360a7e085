/*
 * Turns messages from the server into changes of the client's state. A table maps each message
 * type to one handler, which may park the body in the reply cache, update a manager or GameInfo,
 * show a tip, ask for a scene switch or fire a game event. Handlers that both park a body and fire
 * an event park first, so that listeners can already find the new data. The table is built once,
 * on first use.
 */
#include "app/ScenePushes.h"

#include <string>

#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/KPEventObj.h"
#include "app/GameScene.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefArray.h"
#include "gameComponet/ui/layer/GetAchievementAndTitleLayer.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/layer/roleStatus.h"
#include "net/messages/AchievementMessages.h"
#include "net/messages/DuelMessages.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/SessionMessages.h"
#include "net/messages/TollgateMessages.h"
#include "service/ChatManager.h"
#include "service/FriendManager.h"
#include "service/ItemManager.h"
#include "service/PushTable.h"
#include "service/Service.h"
#include "service/TollgateManager.h"
#include "teach/TeachManager.h"

namespace {

using GameEvents::fire;

// Replaces what the reply cache holds under the key with this body; the cache owns it then.
void park(const std::string& key, IMsgBody* body) {
    Service* service = Service::shareService();
    // The same body may already be stored under the key. Removing it then would give up the
    // cache's ownership of the very object about to be pushed again.
    if (service->findResponseInStack(key) == body)
        return;
    // Removed before the push so that the newest body replaces the old one instead of joining it.
    service->removeResponseFromStack(key);
    service->pushResponseToStack(key, body);
}

// Success sends the template id of the used item, a refusal sends the event with its default
// values. Only -1 also shows a tip; other refusals are told by the event alone.
void itemUseAnswered(UseItemResponse& reply) {
    engine::log("使用道具应答");
    if (reply.result == 0) {
        fire(GameEvents::UseItem{reply.templateId});
    } else {
        // Any other answer is a refusal too: whoever waits for the use (the revive prompt, an
        // item button) must hear of it, or it waits for ever.
        if (reply.result == -1)
            PopupHost::showTip("数量不足");
        fire(GameEvents::UseItem{});
    }
}

// The window is created with the scene id alone, not with the reply, so the reply is parked before
// it opens. With no current screen the reply is still kept but no window appears.
void otherRoleAnswered(RoleInfoQueryResponse& reply) {
    engine::log("好友信息");
    // A second query before the popup closed replaces the first answer.
    park("GetFriendInfoResponse", &reply);
    // The window shows nothing of a player the server did not describe, but still answers the
    // request that asked for one.
    if (GameScene* scene = SceneManager::shareSceneManager()->getCurrentGameScene())
        PopupHost::openOnScene(roleStatus::create(scene->getSceneID()));
}

void staminaAnswered(PhysicalQueryResponse& reply) {
    engine::log("查询体力");
    fire(GameEvents::Tili{reply.tiliSeconds, reply.tili});
}

// Fires LoadClose besides the tip, so listeners to that event hear of an error just as they do of
// a finished payment or an answered challenge.
void serverError(ErrorNotify& notify) {
    engine::log("错误提示");
    PopupHost::showTip(notify.text, notify.code);
    fire(GameEvents::LoadClose{});
}

void sceneChangePushed(EnterMapNotify& notify) {
    engine::log("进入场景推送");
    // This may start the switch, queue it behind a running one or refuse it, and nothing is
    // returned to tell which.
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             notify.sceneId);
    // Being sent to the login screen counts as being kicked out. The flag is set whatever became
    // of the switch above.
    if (notify.sceneId == SCENE_LOGIN)
        GameInfo::shareGameInfo()->kickedOut = 1;
}

void ownRolePushed(RoleInfoNotify& notify) {
    engine::log("角色信息推送");
    park("ROLE_INFO", &notify);
    fire(GameEvents::RoleInfoFlush{});
}

// No event is fired for the bag; code that needs it looks it up in the reply cache under this key.
void bagPushed(ItemsInfoNotify& notify) {
    engine::log("包裹信息推送");
    park("ItemsInfoNotify", &notify);
}

void itemsChanged(ItemChangeNotify& notify) {
    engine::log("物品更新");
    for (ItemOperate* operate : notify.operates) {
        // An entry, or the item inside it, may be null; it is skipped and the rest of the batch
        // still applies.
        ItemInfo* item = operate ? operate->itemInfo.get() : nullptr;
        if (!item)
            continue;
        // 1 adds, 2 deletes, 3 updates; an unknown type changes nothing.
        switch (operate->operateType) {
            case 1:
                ItemManager::addItem(item);
                break;
            case 2:
                ItemManager::delItem(item);
                break;
            case 3:
                ItemManager::updateItem(item);
                break;
            default:
                break;
        }
    }
    // Fired once after the loop, so three changes in one push cause one refresh, not three. It is
    // also fired when each entry was skipped.
    fire(GameEvents::ItemInfoFlush{});
}

void tollgatesPushed(GuanKaInfoNotify& notify) {
    engine::log("关卡信息推送");
    park("GuanKaInfoNotify", &notify);
}

// A push without a record is ignored, and no event follows a change.
void tollgateChanged(GuanKaChangeInfoNotify& notify) {
    engine::log("关卡变更");
    if (notify.guanKa)
        TollgateManager::changeGuanKa(notify.guanKa.get());
}

void friendListPushed(FriendListNotify& notify) {
    engine::log("好友列表应答");
    park("FriendListNotify", &notify);
    fire(GameEvents::FriendList{});
}

// Each entry in push order; the manager copies what it keeps, so the body goes after dispatch.
void friendsChanged(FriendChangedNotify& notify) {
    engine::log("好友更好");
    for (FriendInfo* record : notify.friends)
        if (record)
            FriendManager::applyChange(*record);
    // One event for the whole batch, sent when the manager already holds all the changes.
    fire(GameEvents::FriendChanged{});
}

void chatLine(MessageNotify& notify) {
    engine::log("聊天信息");
    // The event carries the line the chat manager returned, not the message body, so the line has
    // to be appended before the event is fired.
    ChatInfo* line = ChatManager::shareChatManager()->appendMsg(notify);
    fire(GameEvents::MsgUpdate{notify.channel, line});
}

void achievementGained(AchievementInfoNotify& notify) {
    engine::log("获得成就");
    fire(GameEvents::AchievementAndTitle{0, notify.text});
}

void onlineStateChanged(OnlineInfoNotify& notify) {
    engine::log("用户上下线状态");
    fire(GameEvents::OnlineInfo{notify.roleId, notify.state});
}

void awardsPushed(PresentInfoNotify& notify) {
    // One popup per award, queued so that a burst of awards shows one after another.
    GameScene* scene = SceneManager::shareSceneManager()->getCurrentGameScene();
    // Without a current screen the awards are still queued, under scene id 0, which belongs to no
    // screen.
    const int sceneId = scene ? scene->getSceneID() : 0;
    for (PresentInfo* present : notify.presents) {
        // Kind 0 is an achievement and kind 1 a title; null entries and other kinds get no popup.
        if (!present || (present->presentKind != 0 && present->presentKind != 1))
            continue;
        engine::log(present->presentKind == 0 ? "获得成就" : "获得称号");
        PopupHost::queue(GetAchievementAndTitleLayer::create(sceneId, present->presentKind, present->name));
    }
}

void paymentDone(PayInfoNotify&) {
    engine::log("支付成功");
    PopupHost::showTip("交易成功");
    fire(GameEvents::LoadClose{});
}

// Keeps one record for each state id: a known id has its value overwritten, a new one is appended.
// If state 3 arrives with value 1 and later with 5, the list holds a single record for 3 with
// value 5.
void gameStatePushed(GameStateNotify& notify) {
    engine::log("游戏状态推送");
    engine::RefArray* states = GameInfo::shareGameInfo()->gameStateList;
    for (engine::Ref* object : *states) {
        auto* record = static_cast<KPEventObj*>(object);
        if (record->type == notify.stateId) {
            record->intValue = notify.stateValue;
            return;
        }
    }
    auto* record = new KPEventObj();
    record->type = notify.stateId;
    record->intValue = notify.stateValue;
    states->addObject(record);
    // The list keeps its own reference after addObject, so the one that came with new is given
    // back here; without this the record would never be freed.
    record->release();
}

void challenged(GameMultiNotify& notify) {
    engine::log("收到发起挑战");
    // The close event goes first, so that a prompt for an earlier challenge is dismissed before
    // the new one is announced. The other way round it could close the new prompt.
    fire(GameEvents::SomeOneFightClose{});
    fire(GameEvents::SomeOneFight{notify.challengerRoleId, notify.challengerName, notify.challengerRoleType,
                                  notify.param});
}

// -1 is a refusal and 0 an acceptance. Any other result shows no tip and changes no state, but the
// last two events are still fired, so whoever waits for an answer hears of it.
void challengeAnswered(GameMultiAnswerNotify& notify) {
    engine::log("接受或拒绝");
    const int result = notify.result;
    if (result == -1) {
        PopupHost::showTip("[" + notify.rivalName + "]拒绝挑战请求!");
        fire(GameEvents::FighterReject{});
    } else if (result == 0) {
        // Parked so that the body outlives this dispatch and can be read later; the event itself
        // carries only the rival's role type and name.
        park("GameMultiAnswerNotify", &notify);
        fire(GameEvents::FighterAccept{notify.rivalRoleType, notify.rivalName});
        GameInfo::shareGameInfo()->challengeAccepted = 1;
        TeachManager::shareTeachManager()->clear();
    }
    fire(GameEvents::OnlineRemoveTip{result});
    fire(GameEvents::LoadClose{});
}

// A new message type needs a handler above and an entry here; a handler without an entry is not
// called.
PushTable makeTable() {
    PushTable t;
    t.on<ErrorNotify>(serverError)
        .on<EnterMapNotify>(sceneChangePushed)
        .on<RoleInfoNotify>(ownRolePushed)
        .on<ItemsInfoNotify>(bagPushed)
        .on<ItemChangeNotify>(itemsChanged)
        .on<GuanKaInfoNotify>(tollgatesPushed)
        .on<UseItemResponse>(itemUseAnswered)
        .on<GuanKaChangeInfoNotify>(tollgateChanged)
        .on<FriendListNotify>(friendListPushed)
        .on<FriendChangedNotify>(friendsChanged)
        .on<GameMultiNotify>(challenged)
        .on<GameMultiAnswerNotify>(challengeAnswered)
        .on<MessageNotify>(chatLine)
        .on<OnlineInfoNotify>(onlineStateChanged)
        .on<RoleInfoQueryResponse>(otherRoleAnswered)
        .on<AchievementInfoNotify>(achievementGained)
        .on<PresentInfoNotify>(awardsPushed)
        .on<PhysicalQueryResponse>(staminaAnswered)
        .on<PayInfoNotify>(paymentDone)
        .on<GameStateNotify>(gameStatePushed);
    return t;
}

}  // namespace

const PushTable& ScenePushes::table() {
    // Built on the first call and shared by later ones, so the reference returned stays valid and
    // each caller sees the same table.
    static const PushTable table = makeTable();
    return table;
}
