/*
 * Runs a two-tab ranking window and the start of a free-mode game. Choosing a tab clears the old
 * one, puts a loading layer on top and requests that tab's ranking; the reply is cached, builds
 * the list if its tab is still selected, and ends the loading. The two request gates belong to the
 * window and are lent to each new list, so their state survives a change of tab. Starting checks
 * the stamina first and then blocks further starts until an error message arrives.
 */
#include "gameComponet/ui/layer/FreeRankBG.h"

#include "app/EventManager.h"
#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "data/DateTemplate.h"
#include "data/TlTemplate.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/layer/ranking/FreeRankingLists.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "net/Head.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/SessionMessages.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {
// Lies above the lists, which are added at 0, and is shared by the loading layer and the stamina
// prompt.
const int kBusyZ = 100;
}

const ScreenDeclaration* FreeRankBG::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "freeRankingUI/freeRankingUI.json";
        d.touchPriority = touchprio::kOverlay;
        d.background = "answer/teach_bg.png";
        d.backgroundShade = 128;
        d.handlers = {released("closeButton", &FreeRankBG::onClose), released("startButton", &FreeRankBG::onStart),
                      released("worldButton", &FreeRankBG::onWorld), released("friendButton", &FreeRankBG::onFriend)};
        return d;
    }();
    return &declared;
}

FreeRankBG* FreeRankBG::create(int sceneId) {
    auto* window = new FreeRankBG();
    return engine::autoreleasedIfInitialised(window, window->init() && window->initLayer(sceneId));
}

// The order matters: the widgets are looked up and the replies registered before the world tab is
// chosen at the end, since that choice changes the widgets and sends the first request.
bool FreeRankBG::initLayer(int id) {
    sceneId = id;
    selectedTab = 0;
    buildDeclared(sceneId);
    worldButton = find<KPButton>("worldButton");
    friendButton = find<KPButton>("friendButton");
    worldImage = find<KPImageView>("worldImage");
    friendImage = find<KPImageView>("friendImage");
    Service::shareService()->regiseterResponse(CacheInfoQueryResponse::kNumber, this);
    // A refusal of the game's start (the question screen's first request) frees the start button.
    Service::shareService()->regiseterResponse(ErrorNotify::kNumber, this);
    tiliGate.answeredBy({GiveFriendTiliResponse::kNumber});
    // Both gates share one handler. It refreshes whichever list exists at that moment, as either
    // pointer is null while its tab is not shown.
    addGate.onFreed = tiliGate.onFreed = [this] {
        for (RankingRows* list : {worldList, friendList})
            if (list)
                list->showGates();
    };
    // The gates are advanced only by this timer, which passes the elapsed time to both.
    schedule(ENGINE_SCHEDULE(FreeRankBG::gateTimer), RankingRows::kGateTick);
    onWorld(nullptr);
    return true;
}

// Ends both registrations made in initLayer(), so no reply reaches a destroyed window.
FreeRankBG::~FreeRankBG() { Service::shareService()->unRegisterAllResponse(this); }

// Undoes the selected tab only: its list, its title image and its button images. With no tab
// selected yet, as on the first choice, it changes nothing.
void FreeRankBG::releaseLayer() {
    if (selectedTab == 1) {
        if (worldList)
            worldList->removeFromParentAndCleanup(true);
        // Cleared along with the removal, because the gate handler and the reply code test this
        // pointer before using the list.
        worldList = nullptr;
        if (worldImage) worldImage->changeFrameName("ziyoupaihang-shijie.png");
        if (worldButton) worldButton->revertNormalAndPressImage();
    } else if (selectedTab == 2) {
        if (friendList)
            friendList->removeFromParentAndCleanup(true);
        friendList = nullptr;
        if (friendImage) friendImage->changeFrameName("ziyoupaihang-haoyou.png");
        if (friendButton) friendButton->revertNormalAndPressImage();
    }
}

// Choosing the tab that is already open is allowed: it is released, selected again and requested
// afresh.
void FreeRankBG::choose(int tab) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    // Must come before selectedTab changes, because it reads that field to know which list and
    // images to restore.
    releaseLayer();
    if (tab == 1) {
        if (worldImage) worldImage->changeFrameName("ziyoupaihang-shijie-1.png");
        if (worldButton) worldButton->revertNormalAndPressImage();
    } else {
        if (friendImage) friendImage->changeFrameName("ziyoupaihang-haoyou-1.png");
        if (friendButton) friendButton->revertNormalAndPressImage();
    }
    selectedTab = tab;
    addChild(LoadLayer::create(sceneId), kBusyZ);
    // The first argument matches the kind that the reply is checked against: 0 for tab 1, and 1
    // for tab 2.
    if (tab == 1)
        Service::shareService()->sendCacheInfoQueryRequest(0, 0, 100);
    else
        Service::shareService()->sendCacheInfoQueryRequest(1, 0, 0);
}

void FreeRankBG::onWorld(engine::Ref*) { choose(1); }
void FreeRankBG::onFriend(engine::Ref*) { choose(2); }

void FreeRankBG::gateTimer(float dt) {
    addGate.tick(dt);
    tiliGate.tick(dt);
}

void FreeRankBG::responseCallBack(Head* head, IMsgBody* body) {
    // The error is not matched to a request, so any refusal frees the start button. The next test
    // then returns, since this is not a ranking reply.
    if (head && head->msgNumber == ErrorNotify::kNumber)
        starting = false;
    if (!head || head->msgNumber != CacheInfoQueryResponse::kNumber)
        return;
    engine::log("自由模式排行榜应答");
    auto* reply = dynamic_cast<CacheInfoQueryResponse*>(body);
    if (!reply) {
        // A reply that could not be read still ends the wait; the tab shows no list.
        EventManager::shareEventManager()->fireEvent("load_close");
        return;
    }
    Service* service = Service::shareService();
    // The previous entry under the key is removed before the new reply is pushed. Both steps come
    // before the list is built, because the list is given only the scene id and not the reply.
    service->removeResponseFromStack(kCacheKey);
    service->pushResponseToStack(kCacheKey, reply);
    // A reply for the tab no longer selected is dropped, and a second reply for the selected one
    // replaces its list: the window never shows two lists for a tab or one it no longer tracks.
    if (reply->kind == 0 && selectedTab == 1) {
        if (worldList)
            worldList->removeFromParentAndCleanup(true);
        worldList = WorldRankingScroll::create(sceneId);
        if (worldList) {
            // Lends the window's gates before the list is added, so a rebuilt list continues with
            // waits that began in an earlier one.
            worldList->useGates(&addGate, &tiliGate);
            addChild(worldList, 0);
        }
    } else if (reply->kind == 1 && selectedTab == 2) {
        if (friendList)
            friendList->removeFromParentAndCleanup(true);
        friendList = FreeRankingScroll::create(sceneId);
        if (friendList) {
            friendList->useGates(&addGate, &tiliGate);
            addChild(friendList, 0);
        }
    }
    // Also reached when the reply belonged to the other tab and no list was built.
    EventManager::shareEventManager()->fireEvent("load_close");
}

void FreeRankBG::onStart(engine::Ref*) {
    // One start at a time: a second tap would queue a second game behind the first, or open a
    // second prompt over the first.
    if (starting || (staminaPrompt && staminaPrompt->getParent()))
        return;
    // A prompt that has been closed has no parent, so it passes the test above, and the reference
    // that kept it alive is dropped here.
    staminaPrompt.reset();
    // Guests skip the stamina check and go straight to the question screen.
    if (GameInfo::shareGameInfo()->playMode != PLAY_MODE_GUEST) {
        const TlTemplate* row = DateTemplate::shareDateTemplate()->findTiliTemplate();
        if (!row) {
            // Without the stamina row there is nothing to compare with; the server still charges.
            engine::logWarning("free ranking: no stamina row \"1\", starting without the check");
        } else if (RoleInfoManager::getTili() < row->freeModeCost) {
            // Opened only when the stamina is below the cost: with a cost of 5, a player with 4
            // gets the prompt and one with exactly 5 starts. The start flag stays false, so the
            // button works again once the prompt is closed.
            staminaPrompt = PopupHost::openLater("BuyTiliUI", kBusyZ, 0, this);
            return;
        }
    }
    // Set only on the path that really changes the scene; within this window, only an error
    // message clears it.
    starting = true;
    SceneManager::shareSceneManager()->changeSceneWithAction(2, 4, SCENE_ANSWER);
}

void FreeRankBG::onClose(engine::Ref*) { removeFromParentAndCleanup(true); }
