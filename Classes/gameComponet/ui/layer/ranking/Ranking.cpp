/*
 * Runs the ranking window as a small state machine over kind: 1 to 3 are the world tabs, 4 to 6
 * the friends' views of the same three scores, 0 the state before the first tab. A world tab shows
 * its kept reply or asks the server, and responseCallBack keeps the answer and starts the rebuild.
 * A friends' view is worked out locally by friendRanking. Both ways end in resetUI, which drops
 * the list at once and lets resetTimer create the one for the current kind a moment later.
 */
#include "gameComponet/ui/layer/ranking/Ranking.h"

#include "app/EventManager.h"
#include "app/PublicMethod.h"
#include "app/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/ranking/RankingLists.h"
#include "gameComponet/ui/layer/ranking/RankingOrder.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "net/Head.h"
#include "net/messages/MailShopRankMessages.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {
const int kBusyZ = 100;
const float kRebuildDelay = 0.02f;
// The captions are not children that follow their buttons, so layoutTabs places them itself, 7 to
// the right of and 7 above the button's position.
const engine::Vec2 kCaptionShift(7, 7);
}  // namespace

const ScreenDeclaration* Ranking::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "ranking/ranking.json";
        d.touchPriority = touchprio::kFrontLayout;
        d.shade = 128;
        d.handlers = {released("closeButton", &Ranking::onClose), released("friend_Button", &Ranking::onFriend),
                      released("cj_Button", &Ranking::onAchievement), released("fight_Button", &Ranking::onFight),
                      // Bound so that the answer rankings the window can show are reachable.
                      released("answer_Button", &Ranking::onAnswer)};
        return d;
    }();
    return &declared;
}

Ranking* Ranking::create(int sceneId) {
    auto* window = new Ranking();
    return engine::autoreleasedIfInitialised(window, window->init() && window->initLayer(sceneId));
}

bool Ranking::initLayer(int id) {
    sceneId = id;
    kind = 0;
    currentList = nullptr;
    firstFriends = true;
    buildDeclared(sceneId);
    // Registered before onFight below sends the first request, so that its reply finds this
    // window.
    Service::shareService()->regiseterResponse(OrderQueryResponse::kNumber, this);

    if (KPComponent* pic = findOptional<KPComponent>("rolePicPanel")) {
        const std::string frame = PublicMethod::getRoleFriendHeadBIGByType(RoleInfoManager::getRoleType());
        // An empty name or a frame that is not loaded leaves the head panel empty; the image is
        // created only for a frame known to exist.
        if (!frame.empty() && engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame)) {
            KPImageView* head = KPImageView::createWithFrameName(frame);
            head->setScale(0.9f);
            const engine::Size size = pic->getSize();
            head->setPosition(engine::Vec2(size.width / 2, size.height / 2));
            pic->addChild(head);
        }
    }
    placeLabel = find<KPLabel>("placeLabel");
    // Clears the layout's own text, since no place is known until a reply or the friends' order
    // gives one.
    changeMyRanking("");
    answerButton = find<KPButton>("answer_Button");
    friendPanel = find<KPComponent>("friendButtonPanel");
    friendButton = find<KPButton>("friend_Button");
    cjButton = find<KPButton>("cj_Button");
    fightButton = find<KPButton>("fight_Button");
    fightImage = find<KPImageView>("fight_Image");
    answerImage = find<KPImageView>("answer_Image");
    cjImage = find<KPImageView>("cj_Image");
    // The layout's positions are read once, before layoutTabs first moves anything. Every later
    // layout starts from these values, so the tabs do not drift however often the player switches.
    if (fightButton) posF = fightButton->getPosition();
    if (cjButton) posC = cjButton->getPosition();
    if (answerButton) posA = answerButton->getPosition();
    if (friendPanel) posP = friendPanel->getPosition();
    // The gate can open while no list exists, between resetUI and resetTimer, hence the test of
    // currentList.
    addGate.onFreed = [this] {
        if (currentList)
            currentList->showGates();
    };
    // The window ticks the gate, not the list, so a wait goes on while lists are replaced.
    schedule(ENGINE_SCHEDULE(Ranking::gateTimer), RankingRows::kGateTick);
    // Opens the first tab by the same path as a press. It needs the widgets and positions gathered
    // above, and kind still 0, or chooseWorld would take the tab as already chosen.
    onFight(nullptr);
    EventManager::shareEventManager()->registerEvent("FRIEND_LIST_EVENT", this,
                                                     ENGINE_CALLFUNC_O(Ranking::onFreindChanged));
    return true;
}

Ranking::~Ranking() {
    engine::log("Ranking::~Ranking enter");
    // The list goes with the window's children.
    currentList = nullptr;
    // Both managers were given this window's address, so both registrations have to end with it.
    Service::shareService()->unRegisterAllResponse(this);
    EventManager::shareEventManager()->unregisterEvent(this);
    engine::log("Ranking::~Ranking leave");
}

std::string Ranking::getPlaceText() const { return placeLabel ? placeLabel->getTxt() : std::string(); }

void Ranking::changeMyRanking(const std::string& text) {
    if (placeLabel)
        placeLabel->setText(text);
}

// Puts the tab being left back to its unchosen look, so it must run while kind still holds the old
// value. The image swap is the same call for leaving and for entering a tab, so each change needs
// exactly one of each; that is why the tab handlers return early when the tab is already chosen.
// For kind 0 there is nothing to put back.
void Ranking::setButtonState() {
    switch (kind) {
        case 1:
            if (fightButton) fightButton->revertNormalAndPressImage();
            if (fightImage) fightImage->changeFrameName("duizhan.png");
            break;
        case 2:
            if (cjButton) cjButton->revertNormalAndPressImage();
            if (cjImage) cjImage->changeFrameName("chengjiuziti-1.png");
            break;
        case 3:
            if (answerButton) answerButton->revertNormalAndPressImage();
            if (answerImage) answerImage->changeFrameName("datiziti.png");
            break;
        case 4:
        case 5:
        case 6:
            if (friendButton) friendButton->revertNormalAndPressImage();
            break;
        default:
            break;
    }
}

// Keeps the friends' panel right below the chosen tab, with the other tabs closing up around it.
// Say the layout has y 400 for fight, 340 for the panel, 280 for achievement and 220 for answer,
// so d and g are both 60. Choosing 2 puts achievement at 340 and the panel at 280, with answer
// still at 220. Choosing 3 gives 340, 280 for answer and 220 for the panel. Choosing 1 restores
// the layout; the fight tab itself stays put.
void Ranking::layoutTabs(int chosen) {
    const float d = posC.y - posA.y;
    const float g = posF.y - posP.y;
    engine::Vec2 cj = posC, answer = posA, panel = posP;
    if (chosen == 2) {
        cj = engine::Vec2(posC.x, posF.y - d);
        panel = engine::Vec2(posP.x, cj.y - g);
    } else if (chosen == 3) {
        cj = engine::Vec2(posC.x, posF.y - d);
        answer = engine::Vec2(posC.x, posF.y - 2 * d);
        panel = engine::Vec2(posP.x, answer.y - g);
    }
    if (cjButton) cjButton->setPosition(cj);
    if (answerButton) answerButton->setPosition(answer);
    if (friendPanel) friendPanel->setPosition(panel);
    if (cjImage) cjImage->setPosition(cj + kCaptionShift);
    if (answerImage) answerImage->setPosition(answer + kCaptionShift);
}

void Ranking::chooseWorld(int chosen) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    if (kind == chosen)
        return;
    setButtonState();
    KPButton* button = chosen == 1 ? fightButton : chosen == 2 ? cjButton : answerButton;
    if (button)
        button->revertNormalAndPressImage();
    if (chosen == 1 && fightImage) fightImage->changeFrameName("duizhan-1.png");
    if (chosen == 2 && cjImage) cjImage->changeFrameName("chengjiuziti.png");
    if (chosen == 3 && answerImage) answerImage->changeFrameName("datiziti-1.png");
    layoutTabs(chosen);
    kind = chosen;
    // A kept reply is shown without asking again, so a world ranking is requested anew only once
    // its key has been removed, as clearCaches does.
    if (auto* kept = dynamic_cast<OrderQueryResponse*>(
            Service::shareService()->findResponseInStack(RankingWorldList::cacheKey(kind)))) {
        changeMyRanking(rankorder::placeText(kept->myRank));
        resetUI();
        return;
    }
    addChild(LoadLayer::create(sceneId), kBusyZ);
    switch (kind) {
        case 1: Service::shareService()->rankingRequest(1, 0, 2, 0, 0, 100); break;
        case 2: Service::shareService()->rankingRequest(2, 0, 1, 0, 0, 100); break;
        default: Service::shareService()->rankingRequest(3, 0, 0, 0, 0, 100); break;
    }
}

void Ranking::onFight(engine::Ref*) { chooseWorld(1); }
void Ranking::onAchievement(engine::Ref*) { chooseWorld(2); }
void Ranking::onAnswer(engine::Ref*) { chooseWorld(3); }

void Ranking::onFriend(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    if (kind >= 4 && kind <= 6)
        return;
    setButtonState();
    if (friendButton)
        friendButton->revertNormalAndPressImage();
    // The friends' view takes the score of the world tab it was opened from: 1 gives 4, 2 gives 5,
    // 3 gives 6. The tabs are not laid out again, as the panel already sits below that tab.
    kind = kind == 2 ? 5 : kind == 3 ? 6 : 4;
    // Only the first visit in a window's life asks the server; onFreindChanged then does the
    // rebuild when the friend list event comes. Later visits compute from the friend list at hand.
    if (firstFriends) {
        addChild(LoadLayer::create(sceneId), kBusyZ);
        Service::shareService()->rankingRequest(4, 1, 0, 0, 0, 100);
        firstFriends = false;
    } else {
        friendRanking();
    }
}

void Ranking::responseCallBack(Head* head, IMsgBody* body) {
    if (!head || head->msgNumber != OrderQueryResponse::kNumber)
        return;
    engine::log("排行榜应答");
    auto* reply = dynamic_cast<OrderQueryResponse*>(body);
    if (!reply) {
        // A reply that could not be read still ends the wait: the list shown stays.
        EventManager::shareEventManager()->fireEvent("load_close");
        return;
    }
    Service* service = Service::shareService();
    const char* key = RankingWorldList::cacheKey(reply->rankKind);
    // A world reply is kept even when its tab is not on screen: an achievement reply arriving
    // while the fight tab is shown changes nothing visible, but spares the request when that tab
    // is opened. Other kinds have an empty key and are not kept.
    if (*key) {
        service->removeResponseFromStack(key);
        service->pushResponseToStack(key, reply);
        if (reply->rankKind == kind) {
            // Restarting the timer makes two replies within the delay cause one rebuild. The timer
            // calls resetUI, which waits once more, so the new list comes after two delays, about
            // 0.04 s.
            unschedule(ENGINE_SCHEDULE(Ranking::rebuildTimer));
            scheduleOnce(ENGINE_SCHEDULE(Ranking::rebuildTimer), kRebuildDelay);
        }
    }
    // Only a reply of the world ranking shown names the player's place in it: a late answer for a
    // tab the player has left must not overwrite the place of the one on screen. Among friends the
    // place is computed here, from the same order the list shows, never from the server's count.
    if (*key && reply->rankKind == kind)
        changeMyRanking(rankorder::placeText(reply->myRank));
    EventManager::shareEventManager()->fireEvent("load_close");
}

void Ranking::resetUI(int) {
    if (currentList) {
        currentList->removeFromParentAndCleanup(true);
        currentList = nullptr;
    }
    // Dropping a pending timer first means that several calls in a row still build one list.
    unschedule(ENGINE_SCHEDULE(Ranking::resetTimer));
    scheduleOnce(ENGINE_SCHEDULE(Ranking::resetTimer), kRebuildDelay);
}

// Reads kind when the timer fires, not when the rebuild was asked for, so after quick tab changes
// only the last tab's list is made.
void Ranking::resetTimer(float) {
    // Whatever asked for this rebuild, the window shows one list: the one of its kind now.
    if (currentList) {
        currentList->removeFromParentAndCleanup(true);
        currentList = nullptr;
    }
    switch (kind) {
        case 1: currentList = FightSrc::create(sceneId); break;
        case 2: currentList = AchievementSrc::create(sceneId); break;
        case 3: currentList = AnswerSrc::create(sceneId); break;
        case 4: currentList = FightFriendSrc::create(sceneId); break;
        case 5: currentList = AchievementFriendSrc::create(sceneId); break;
        case 6: currentList = AnswerFriendSrc::create(sceneId); break;
        default: return;
    }
    if (currentList) {
        // The list borrows the window's gate, so the window must outlive it. These rows have no
        // stamina button, hence the null second gate.
        currentList->useGates(&addGate, nullptr);
        addChild(currentList, 0);
    }
}

void Ranking::gateTimer(float dt) { addGate.tick(dt); }

void Ranking::onFreindChanged(engine::Ref*) {
    EventManager::shareEventManager()->fireEvent("load_close");
    friendRanking();
}

void Ranking::friendRanking() {
    rankorder::Score score;
    switch (kind) {
        case 4: score = rankorder::Score::kFight; break;
        case 5: score = rankorder::Score::kAchievement; break;
        case 6: score = rankorder::Score::kAnswer; break;
        // On a world tab a changed friend list leaves the list and the place alone.
        default: return;
    }
    std::size_t own = 0;
    rankorder::friendsWithPlayer(rankorder::allFriends(), rankorder::ownRecord(), score, &own);
    // The index counts from 0: with two friends ahead of the player it is 2, and the place shown
    // is 3.
    changeMyRanking(std::to_string(own + 1));
    resetUI();
}

void Ranking::onClose(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    removeFromParentAndCleanup(true);
}
