#include "app/GameScene.h"

#include "app/EventManager.h"
#include "app/GameInfo.h"
#include "app/KPEventObj.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefArray.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "net/Head.h"
#include "net/IMsgBody.h"
#include "net/messages/AchievementMessages.h"
#include "net/messages/DuelMessages.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/SessionMessages.h"
#include "net/messages/TollgateMessages.h"
#include "service/HttpResponseObject.h"
#include "service/ItemManager.h"
#include "service/Service.h"
#include "service/TollgateManager.h"
#if __has_include("service/FriendManager.h")
#include "service/FriendManager.h"
#define QG_HAVE_FRIEND_MANAGER 1
#endif
#if __has_include("service/ChatManager.h")
#include "service/ChatManager.h"
#define QG_HAVE_CHAT_MANAGER 1
#endif

namespace {

const float kLogicTickInterval = 0.02f;
const char* const kClickSound = "sou_00001.wav";
const int kHttpShopList = 10003;
const int kHttpPayCheck = 10006;

void fire(const char* name) {
    EventManager::shareEventManager()->fireEvent(name);
}

// Fires with a payload the caller fills.
template <class Fill>
void fireWith(const char* name, Fill fill) {
    auto* payload = new KPEventObj();
    fill(payload);
    EventManager::shareEventManager()->fireEventWithObj(name, payload);
    payload->release();
}

// The payload's sender is an engine object; a record type that is none is not passed on.
template <class T>
auto asSender(T* record, int) -> decltype(static_cast<engine::Ref*>(record)) {
    return static_cast<engine::Ref*>(record);
}
template <class T>
engine::Ref* asSender(T*, long) {
    return nullptr;
}

void tip(const std::string& text, int type) {
    fireWith("TIP_INFO_EVENT", [&](KPEventObj* p) {
        p->value = text;
        p->type = type;
    });
}

}  // namespace

const int GameScene::kPushNumbers[20] = {2001,  2002,  2003,  2004, 2005, 2006, 1017, 2007, 2009, 2010,
                                         10102, 10105, 20102, 2012, 1061, 2011, 2013, 1063, 2014, 2015};

GameScene* GameScene::create(int sceneId) {
    auto* scene = new GameScene();
    if (!scene->initScene(sceneId)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool GameScene::initScene(int id) {
    sceneId = id;
    return init();
}

bool GameScene::init() {
    if (!engine::Layer::init())
        return false;
    challengeOverlay = nullptr;

    // Host layers for the messages to the player (toasts, modal prompt, network-error box)
    // and for the common popups, at their z orders inside the screen.
    tipLayer = engine::Layer::create();
    addChild(tipLayer, kTipLayerZOrder);
    popupHostLayer = engine::Layer::create();
    addChild(popupHostLayer, kPopupHostZOrder, kPopupHostTag);

    Service* service = Service::shareService();
    for (int number : kPushNumbers) service->regiseterResponse(number, this, true);
    service->regiseterHttpResponse(kHttpShopList, this);
    service->regiseterHttpResponse(kHttpPayCheck, this);

    // Released with the screen.
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, "commUI.plist", true);

    // Only the screen initialised last hears an accepted challenge.
    EventManager::shareEventManager()->registerEventWithRemoveOther(
        "FIGHTER_ACCEPT_EVENT", this, ENGINE_CALLFUNC_O(GameScene::onFighterAcceptEvent));

    schedule(ENGINE_SCHEDULE(GameScene::logicUpdateTimer), kLogicTickInterval);

    // Every touch also reaches the screen, for the click sound; it never swallows.
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

GameScene::~GameScene() {
    Service::shareService()->unRegisterAllResponse(this);
    Service::shareService()->unRegisterAllHttpResponse(this);
    EventManager::shareEventManager()->unregisterEvent(this);
}

void GameScene::onEnter() {
    engine::Layer::onEnter();
    removeChallengeOverlay();
}

void GameScene::onExit() {
    engine::Layer::onExit();
    removeChallengeOverlay();
}

bool GameScene::onTouchBegan(engine::Touch*, engine::Event*) {
    SoundManager::shareSoundManager()->playEffect(kClickSound);
    return true;
}

void GameScene::onTouchMoved(engine::Touch*, engine::Event*) {}

void GameScene::onTouchEnded(engine::Touch*, engine::Event*) {}

void GameScene::removeChallengeOverlay() {
    if (!challengeOverlay)
        return;
    engine::Node* overlay = challengeOverlay;
    challengeOverlay = nullptr;
    overlay->removeFromParentAndCleanup(true);
}

void GameScene::onFighterAcceptEvent(engine::Ref*) {
    // The versus overlay itself comes with the online battle screens.
    removeChallengeOverlay();
}

void GameScene::logicUpdateTimer(float) {}

void GameScene::park(const std::string& key, IMsgBody* body) {
    Service* service = Service::shareService();
    if (service->findResponseInStack(key) == body)
        return;
    service->removeResponseFromStack(key);
    service->pushResponseToStack(key, body);
}

void GameScene::responseCallBack(Head* head, IMsgBody* body) {
    if (!head || !body)
        return;
    switch (head->msgNumber) {
        case 1017: {
            engine::log("使用道具应答");
            auto* reply = dynamic_cast<UseItemResponse*>(body);
            if (!reply)
                break;
            if (reply->result == 0) {
                fireWith("USE_ITEM_EVENT", [&](KPEventObj* p) { p->value = reply->templateId; });
            } else if (reply->result == -1) {
                tip("数量不足", 0);
                fireWith("USE_ITEM_EVENT", [](KPEventObj*) {});
            }
            break;
        }
        case 1061: {
            engine::log("好友信息");
            if (!dynamic_cast<RoleInfoQueryResponse*>(body))
                break;
            // A second query before the popup closed replaces the first answer.
            park("GetFriendInfoResponse", body);
            break;
        }
        case 1063: {
            engine::log("查询体力");
            auto* reply = dynamic_cast<PhysicalQueryResponse*>(body);
            if (!reply)
                break;
            fireWith("TILI_EVENT", [&](KPEventObj* p) {
                p->type = reply->tiliSeconds;
                p->type2 = reply->tili;
            });
            break;
        }
        case 2001: {
            engine::log("错误提示");
            auto* notify = dynamic_cast<ErrorNotify*>(body);
            if (!notify)
                break;
            tip(notify->text, notify->code);
            fire("load_close");
            break;
        }
        case 2002: {
            engine::log("进入场景推送");
            auto* notify = dynamic_cast<EnterMapNotify*>(body);
            if (!notify)
                break;
            SceneManager::shareSceneManager()->changeSceneWithAction(
                SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN, notify->sceneId);
            if (notify->sceneId == SCENE_LOGIN)
                GameInfo::shareGameInfo()->kickedOut = 1;
            break;
        }
        case 2003:
            engine::log("角色信息推送");
            if (!dynamic_cast<RoleInfoNotify*>(body))
                break;
            park("ROLE_INFO", body);
            fire("ROLE_INFO_EVENT");
            break;
        case 2004:
            engine::log("包裹信息推送");
            if (dynamic_cast<ItemsInfoNotify*>(body))
                park("ItemsInfoNotify", body);
            break;
        case 2005: {
            engine::log("物品更新");
            auto* notify = dynamic_cast<ItemChangeNotify*>(body);
            if (!notify)
                break;
            for (ItemOperate* operate : notify->operates) {
                ItemInfo* item = operate ? operate->itemInfo.get() : nullptr;
                if (!item)
                    continue;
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
            fire("ITEM_INFO_FLUSH_EVENT");
            break;
        }
        case 2006:
            engine::log("关卡信息推送");
            if (dynamic_cast<GuanKaInfoNotify*>(body))
                park("GuanKaInfoNotify", body);
            break;
        case 2007: {
            engine::log("关卡变更");
            auto* notify = dynamic_cast<GuanKaChangeInfoNotify*>(body);
            if (notify && notify->guanKa)
                TollgateManager::changeGuanKa(notify->guanKa.get());
            break;
        }
        case 2009:
            engine::log("好友列表应答");
            if (!dynamic_cast<FriendListNotify*>(body))
                break;
            park("FriendListNotify", body);
            fire("FRIEND_LIST_EVENT");
            break;
        case 2010: {
            engine::log("好友更好");
            auto* notify = dynamic_cast<FriendChangedNotify*>(body);
            if (!notify)
                break;
#ifdef QG_HAVE_FRIEND_MANAGER
            for (FriendInfo* info : notify->friends) {
                if (!info)
                    continue;
                switch (info->changeKind) {
                    case 1:
                        FriendManager::addFriend(info);
                        break;
                    case 2:
                        FriendManager::delFriend(info);
                        break;
                    case 3:
                        FriendManager::updateFriend(info);
                        break;
                    default:
                        break;
                }
            }
#endif
            fire("FRIEND_CHANGED_EVENT");
            break;
        }
        case 2011: {
            engine::log("获得成就");
            auto* notify = dynamic_cast<AchievementInfoNotify*>(body);
            if (!notify)
                break;
            fireWith("ANCHIEVEMENT_AND_TITLE_EVENT", [&](KPEventObj* p) {
                p->type = 0;
                p->value2 = notify->text;
            });
            break;
        }
        case 2012: {
            engine::log("用户上下线状态");
            auto* notify = dynamic_cast<OnlineInfoNotify*>(body);
            if (!notify)
                break;
            fireWith("ONLINE_INFO_EVENT", [&](KPEventObj* p) {
                p->value = notify->roleId;
                p->type = notify->state;
            });
            break;
        }
        case 2013: {
            auto* notify = dynamic_cast<PresentInfoNotify*>(body);
            if (!notify)
                break;
            // The award popups are queued by the items and rewards screens' popup.
            for (PresentInfo* present : notify->presents) {
                if (!present)
                    continue;
                if (present->presentKind == 0)
                    engine::log("获得成就");
                else if (present->presentKind == 1)
                    engine::log("获得称号");
            }
            break;
        }
        case 2014:
            engine::log("支付成功");
            if (!dynamic_cast<PayInfoNotify*>(body))
                break;
            tip("交易成功", 0);
            fire("load_close");
            break;
        case 2015: {
            engine::log("游戏状态推送");
            auto* notify = dynamic_cast<GameStateNotify*>(body);
            if (!notify)
                break;
            engine::RefArray* states = GameInfo::shareGameInfo()->gameStateList;
            for (engine::Ref* object : *states) {
                auto* record = static_cast<KPEventObj*>(object);
                if (record->type == notify->stateId) {
                    record->intValue = notify->stateValue;
                    return;
                }
            }
            auto* record = new KPEventObj();
            record->type = notify->stateId;
            record->intValue = notify->stateValue;
            states->addObject(record);
            record->release();
            break;
        }
        case 10102: {
            engine::log("收到发起挑战");
            auto* notify = dynamic_cast<GameMultiNotify*>(body);
            if (!notify)
                break;
            fire("SOME_ONE_FIGHT_CLOSE_EVENT");
            fireWith("SOME_ONE_FIGHT_EVENT", [&](KPEventObj* p) {
                p->texts = {notify->challengerRoleId, notify->challengerName};
                p->ints = {notify->challengerRoleType, notify->param};
            });
            break;
        }
        case 10105: {
            engine::log("接受或拒绝");
            auto* notify = dynamic_cast<GameMultiAnswerNotify*>(body);
            if (!notify)
                break;
            int result = notify->result;
            if (result == -1) {
                tip("[" + notify->rivalName + "]拒绝挑战请求!", 0);
                fire("FIGHTER_REJECT_EVENT");
            } else if (result == 0) {
                park("GameMultiAnswerNotify", body);
                fireWith("FIGHTER_ACCEPT_EVENT", [&](KPEventObj* p) {
                    p->type = notify->rivalRoleType;
                    p->value = notify->rivalName;
                });
                GameInfo::shareGameInfo()->challengeAccepted = 1;
            }
            fireWith("ONLINE_REMOVE_TIP_EVENT", [&](KPEventObj* p) { p->type = result; });
            fire("load_close");
            break;
        }
        case 20102: {
            engine::log("聊天信息");
            auto* notify = dynamic_cast<MessageNotify*>(body);
            if (!notify)
                break;
#ifdef QG_HAVE_CHAT_MANAGER
            ChatManager* chat = ChatManager::shareChatManager();
            chat->appendMsg(notify);
            fireWith("MSG_UPDATE_EVENT", [&](KPEventObj* p) {
                p->sender = asSender(chat->getLastChatInfo(), 0);
                p->type = notify->channel;
            });
#else
            fireWith("MSG_UPDATE_EVENT", [&](KPEventObj* p) { p->type = notify->channel; });
#endif
            break;
        }
        default:
            break;
    }
}

void GameScene::httpResponseCallBack(int tag, HttpResponseObject* reply) {
    if (!reply)
        return;
    if (tag == kHttpShopList) {
        engine::log("商店支付列表应答");
        Service* service = Service::shareService();
        // Every screen hears this reply; the first one parks it, the others leave it there.
        if (service->findHttpResponseInStack("ShopResponse") == reply)
            return;
        service->removeHttpResponseFromStack("ShopResponse");
        service->pushHttpResponseToStack("ShopResponse", reply);
    } else if (tag == kHttpPayCheck) {
        engine::log("支付验证回调应答!");
        fire("load_close");
    }
}
