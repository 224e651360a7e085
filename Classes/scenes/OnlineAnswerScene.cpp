/*
 * Runs a lobby where the player picks a rival from a ranking or friends list, or asks for a random
 * match, and then waits for the answer. Both lists are turned into LobbyRow vectors and drawn by
 * buildRows; the ranking is kept in the Service response stack, where taps and online updates look
 * it up again. A tapped row passes the checks in onPlayerClicked and opens a confirmation window,
 * after which events drive the waiting display. The flags waiting and matching and the count
 * pendingChallenges decide whether a new challenge may start. Going back to idle runs through
 * reset, which also happens on each entry to the scene.
 */
#include "scenes/OnlineAnswerScene.h"

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/parse/MyArmature/RoleSprite.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/LoadUILayer.h"
#include "gameComponet/ui/layer/OnLineAnswerLayer.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "net/messages/DuelMessages.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/SessionMessages.h"
#include "scenes/DuelFriends.h"
#include "scenes/ScreenParts.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

// One list row, from a ranking row or a friend.
struct LobbyRow {
    std::string roleId;
    std::string name;
    int roleType = 0;
    // Holds score for a ranking row and fightScore for a friend.
    int points = 0;
    // The value 1 means online; with anything else the head picture is disabled.
    int online = 0;
    int source = 0;  // 1 friends tab, 2 ranking tab
};

namespace {
// The fill, the lookup and the removal of the cached ranking must use this same key, or the lobby
// would ask the server again or keep an old list.
constexpr const char* kRankingKey = "OrderQueryResponse";
constexpr const char* kMusic = "mus_00004.mp3";
constexpr int kSourceFriends = 1;
constexpr int kSourceRanking = 2;
constexpr float kFrameDelay = 0.05f;
const engine::Vec2 kAnimationOffset(200.f, 130.f);
const char* const kAnimationSheets[] = {"onlineAnswer/randomTip.plist", "onlineAnswer/randomRole.plist",
                                        "netplayUI/dengdaizhong.plist", "netplayUI/pipeizhong.plist"};

// Describes the second layout, which initScene builds through rankParts beside the scene's main
// one. The handlers are still methods of the scene itself.
const ScreenDeclaration& rankDeclaration() {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "onlineAnswer/rank.json";
        d.alignment = align::kRight;
        d.handlers = {released("rankingPanel", &OnlineAnswerScene::onPaiHangBangClicked),
                      released("myFriendPanel", &OnlineAnswerScene::onFriendClicked)};
        return d;
    }();
    return declared;
}

// Gives null both when nothing is stored under the key and when the stored object is of another
// type, so callers use it as the test for whether a ranking is at hand.
OrderQueryResponse* cachedRanking() {
    return dynamic_cast<OrderQueryResponse*>(Service::shareService()->findResponseInStack(kRankingKey));
}

// Expects frames numbered from 1, such as randomTip_1.png up to randomTip_51.png. Without the
// first frame it returns null; when only the animation cannot be made, the caller gets the first
// frame as a still picture.
engine::Sprite* looping(const std::string& prefix, int last, float delay) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(prefix + "1.png");
    if (!sprite)
        return nullptr;
    if (engine::Animate* play = PublicMethod::createCCAnimation(prefix, 1, last, delay, 1))
        sprite->runAction(engine::RepeatForever::create(play));
    return sprite;
}

void tip(const char* text) {
    GameEvents::fire(GameEvents::TipInfo{GameEvents::TipInfo::kModal, text});
}
}  // namespace

// Constructor and destructor are defined in this file because the header only forward-declares
// ScreenParts, and the unique_ptr needs the complete type to delete it.
OnlineAnswerScene::OnlineAnswerScene() : rankParts(new ScreenParts()) {}

const ScreenDeclaration* OnlineAnswerScene::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "onlineAnswer/mainUI.json";
        d.background = "answer/dz_bg.png";
        d.returnBar = returnTo(&OnlineAnswerScene::onReturn);
        d.handlers = {released("griddle", &OnlineAnswerScene::onRandomClicked)};
        d.pushes = {push(&OnlineAnswerScene::onServerRefused)};
        return d;
    }();
    return &declared;
}

OnlineAnswerScene* OnlineAnswerScene::create(int sceneId) {
    return created(new OnlineAnswerScene(), sceneId);
}

UILayer* OnlineAnswerScene::getRankLayer() const { return rankParts->layout(); }

// The order matters: the rank layout is built first, then its panels are looked up and tabStep is
// measured, and only then can changeTab place them. A missing rank layout leaves the three
// pointers null, and the lobby comes up without a list.
bool OnlineAnswerScene::initScene(int id) {
    if (!GameScene::initScene(id))
        return false;
    rankParts->build(this, this, sceneId, rankDeclaration());
    // The switch into the arena preloads these; a lobby built another way still animates.
    for (const char* sheet : kAnimationSheets)
        ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, sheet, true);

    if (auto* stand = find<KPPanel>("rolePanel")) {
        if (RoleSprite* figure = PublicMethod::createRoleActionByType(sceneId, RoleInfoManager::getRoleType())) {
            // The negative horizontal scale mirrors the figure; its size is 0.8 in both
            // directions.
            figure->setScaleX(-0.8f);
            figure->setScaleY(0.8f);
            figure->setPoint(engine::Vec2(0, 0));
            stand->addChild(figure, 100);
        }
    }

    UILayer* rank = getRankLayer();
    rankingPanel = rank ? rank->find<KPComponent>("rankingPanel") : nullptr;
    myFriendPanel = rank ? rank->find<KPComponent>("myFriendPanel") : nullptr;
    scrollView = rank ? rank->find<KPScrollView>("ScrollView") : nullptr;
    // One header height is the distance the accordion moves when the friends tab opens.
    if (myFriendPanel)
        tabStep = engine::Vec2(0, myFriendPanel->getContentSize().height);
    if (scrollView) {
        scrollView->registerMoveEnvent(this, ENGINE_CALLFUNC_O(OnlineAnswerScene::onScroll));
        // These two panels are only patterns: buildRows clones the first and measures the row
        // spacing from both, so they stay hidden.
        for (const char* name : {"Panelone", "Paneltwo"})
            if (auto* templ = uifind::required<KPComponent>(scrollView.get(), name, "ScrollView"))
                templ->setVisible(false);
    }
    // currentTab starts at 0, so this call gets past the same-tab check and really fills the
    // ranking.
    changeTab(1);

    GameEvents::listen<&OnlineAnswerScene::onFriendChanged>(this);
    GameEvents::listen<&OnlineAnswerScene::onOnlineEvent>(this);
    GameEvents::listen<&OnlineAnswerScene::onShowTipEvent>(this);
    GameEvents::listen<&OnlineAnswerScene::onRemoveShowTipEvent>(this);
    GameEvents::listen<&OnlineAnswerScene::onFighterEventFinished>(this);
    listenFor<OrderQueryResponse>([this](OrderQueryResponse& reply) { onRankingReply(reply); });

    // The prompt image is a placeholder. It is hidden, but its position and z-order place the
    // looping hint, and animationPoint uses its position later.
    if (auto* prompt = find<KPImageView>("prompt")) {
        prompt->setVisible(false);
        randomTip = looping("randomTip_", 51, kFrameDelay);
        if (randomTip && prompt->getParent()) {
            randomTip->setPosition(prompt->getPosition());
            prompt->getParent()->addChild(randomTip, prompt->getZOrder());
        }
    }
    GameEvents::listen<&OnlineAnswerScene::onFighterRejectEvent>(this);
    GameEvents::fire(GameEvents::SomeOneFightClose{});
    SoundManager::shareSoundManager()->playSceneBgMusic(sceneId, kMusic, true);
    return true;
}

// Dropping the cached ranking makes the next lobby request a new one, since changeTab sends the
// request only when the cache is empty.
OnlineAnswerScene::~OnlineAnswerScene() {
    rankParts->undo();
    Service::shareService()->removeResponseFromStack(kRankingKey);
    SoundManager::shareSoundManager()->stopBgMusic();
}

// Also runs when the scene is shown again after another one, so a return to the lobby starts with
// the back button working and no match or wait marked as running.
void OnlineAnswerScene::onEnter() {
    GameScene::onEnter();
    // The acceptance opens the versus overlay over whichever screen was built or shown last.
    GameEvents::listenAlone<&GameScene::onFighterAcceptEvent>(this);
    leaving = false;
    reset();
    SoundManager::shareSoundManager()->playSceneBgMusic(sceneId, kMusic, true);
}

void OnlineAnswerScene::onExit() {
    GameScene::onExit();
}

// Opens tab 1 (ranking) or 2 (friends) and does nothing if it is already open. The friends list is
// built at once from duelfriends; the ranking is too when cached, otherwise onRankingReply fills
// it later.
void OnlineAnswerScene::changeTab(int tab) {
    if (tab == currentTab)
        return;
    currentTab = tab;
    if (!rankingPanel || !myFriendPanel || !scrollView)
        return;
    // Shifts are computed from the original positions, which the moves below leave untouched, so
    // repeated switching does not add up. With a 60 high friends header, the ranking header at y
    // 500 and the list at y 400, tab 2 puts the friends header at 440 and the list at 340; tab 1
    // restores both.
    const engine::Vec2 r0 = rankingPanel->getOriginalPosition();
    const engine::Vec2 f0 = myFriendPanel->getOriginalPosition();
    const engine::Vec2 s0 = scrollView->getOriginalPosition();
    GameEvents::fire(GameEvents::LoadClose{});
    // The old rows go before the new data is there, so the ranking tab stays empty until its reply
    // comes.
    clear();
    if (tab == 2) {
        myFriendPanel->setPositionNoSetOriginalPosition(r0 - tabStep);
        scrollView->setPositionNoSetOriginalPosition(s0 - tabStep);
        resetFriendUI();
        return;
    }
    myFriendPanel->setPositionNoSetOriginalPosition(f0);
    scrollView->setPositionNoSetOriginalPosition(s0);
    if (cachedRanking()) {
        resetRandUI();
        return;
    }
    Service::shareService()->rankingRequest(1, 0, 2, 0, 0, 20);
    if (!rankWait) {
        rankWait = LoadUILayer::create(sceneId);
        if (rankWait) {
            addChild(rankWait.get(), 100);
            // The panel's position is relative to its own parent in the rank layout, while the
            // wait layer is a child of the scene, hence the conversion to world space.
            rankWait->setPosition(myFriendPanel->getParent()->convertToWorldSpace(myFriendPanel->getPosition()));
        }
    }
}

// Walks the array of built rows and not the scroll view's children, so the hidden pattern panels
// survive. The array still holds each row while it is taken off its parent and is emptied only
// afterwards.
void OnlineAnswerScene::clear() {
    UILayer* rank = getRankLayer();
    for (engine::Ref* object : *rowNodes) {
        auto* row = static_cast<KPComponent*>(object);
        row->removeFromParentAndCleanup(true);
    }
    rowNodes->removeAllObjects();
    (void)rank;
}

// Replaces the whole list; nothing is updated in place. An empty vector just leaves the list
// empty.
void OnlineAnswerScene::buildRows(const std::vector<LobbyRow>& rows) {
    clear();
    UILayer* rank = getRankLayer();
    if (!scrollView || !rank)
        return;
    scrollView->resetScrollSize();
    scrollView->setClipAble(true);
    auto* first = uifind::required<KPComponent>(scrollView.get(), "Panelone", "ScrollView");
    auto* second = uifind::required<KPComponent>(scrollView.get(), "Paneltwo", "ScrollView");
    if (!first)
        return;
    first->setVisible(false);
    if (second)
        second->setVisible(false);
    // The distance between the two patterns is the row spacing. With Panelone at y 300 and
    // Paneltwo at y 240 the step is -60, so the third row (i = 2) lands at 300 - 120 = 180.
    const engine::Vec2 step = second ? second->getOriginalPosition() - first->getOriginalPosition() : engine::Vec2();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LobbyRow& entry = rows[i];
        KPComponent* row = first->clone();
        if (!row)
            continue;
        row->setVisible(true);
        row->setPosition(first->getOriginalPosition() + step * static_cast<float>(i));
        scrollView->addChild(row, 0, 0);
        row->setParentScroll(scrollView);
        if (auto* button = uifind::required<KPButton>(row, "chooseButton", "lobby row")) {
            button->setParentScroll(scrollView);
            // Handlers are registered by component name, so each clone's button takes the role id
            // as its name before the two registrations below; with the pattern's name all rows
            // would share one.
            button->setName(entry.roleId);
            // onPlayerClicked reads these two lists by position: id then name, source then role
            // type. Change the order in both places together.
            button->userTexts = {entry.roleId, entry.name};
            button->userInts = {entry.source, entry.roleType};
            rank->registerReleasedEvent(entry.roleId, this, ENGINE_CALLFUNC_O(OnlineAnswerScene::onPlayerClicked));
            rank->registerPressedEvent(entry.roleId, this, ENGINE_CALLFUNC_O(OnlineAnswerScene::onPressed));
        }
        if (auto* label = uifind::required<KPLabel>(row, "nameLabel", "lobby row"))
            label->setText(entry.name);
        if (auto* label = uifind::required<KPLabel>(row, "integralLabel", "lobby row"))
            label->setText(std::to_string(entry.points));
        // The place is the position in the given vector, starting at 1, not a value sent by the
        // server; friends are numbered the same way.
        if (auto* label = uifind::required<KPLabel>(row, "placeLabel", "lobby row"))
            label->setText(std::to_string(i + 1));
        if (auto* headBG = uifind::required<KPImageView>(row, "headBG", "lobby row")) {
            const std::string frame = PublicMethod::getRoleFriendHeadSMALLByType(entry.roleType);
            KPImageView* head = frame.empty() ? nullptr : KPImageView::createImageName(frame, sceneId, true);
            if (head && headBG->getParent()) {
                head->setScale(0.6f);
                head->setPosition(headBG->getPosition());
                // The head goes into the background's parent, one z-order above it, so it is drawn
                // over the background.
                headBG->getParent()->addChild(head, headBG->getZOrder() + 1);
                head->setEnable(entry.online == 1);
            }
        }
        rowNodes->addObject(row);
    }
    scrollView->setLastOffset();
}

void OnlineAnswerScene::resetRandUI() {
    std::vector<LobbyRow> rows;
    if (OrderQueryResponse* ranking = cachedRanking())
        for (OrderRoleInfo* info : ranking->roles)
            if (info)
                rows.push_back(LobbyRow{info->roleId, info->roleName, info->roleType, info->score, info->online,
                                        kSourceRanking});
    buildRows(rows);
}

// The friend list is read afresh on each call, so rebuilding after a change is enough to show it.
void OnlineAnswerScene::resetFriendUI() {
    std::vector<LobbyRow> rows;
    for (FriendInfo* info : duelfriends::all())
        rows.push_back(LobbyRow{info->roleId, info->roleName, info->roleType, info->fightScore, info->online,
                                kSourceFriends});
    buildRows(rows);
}

void OnlineAnswerScene::onPaiHangBangClicked(engine::Ref*) { changeTab(1); }

void OnlineAnswerScene::onFriendClicked(engine::Ref*) { changeTab(2); }

// Press and scroll together tell a tap from a drag: a press clears the flag, movement of the list
// sets it, and onPlayerClicked ignores a release while it is set.
void OnlineAnswerScene::onPressed(engine::Ref*) { listScrolled = false; }

void OnlineAnswerScene::onScroll(engine::Ref*) { listScrolled = true; }

// Reads the cached ranking, whose online values onOnlineEvent updates, and not the drawn row. With
// no ranking cached, or a player not in it, the answer is false.
bool OnlineAnswerScene::checkRankUserIsOnline(const std::string& roleId) {
    OrderQueryResponse* ranking = cachedRanking();
    if (!ranking)
        return false;
    for (OrderRoleInfo* info : ranking->roles)
        if (info && info->roleId == roleId)
            return info->online == 1;
    return false;
}

// The checks run from the gesture to the rival to the lobby's own state, and the first that fails
// decides which tip is shown. Passing them only opens the confirmation window; no challenge is
// sent here.
void OnlineAnswerScene::onPlayerClicked(engine::Ref* sender) {
    if (listScrolled)
        return;
    if (matching) {
        tip(kMatching);
        return;
    }
    auto* button = dynamic_cast<KPComponent*>(sender);
    // The handler indexes both lists below, so a sender without two texts and two numbers is
    // dropped first.
    if (!button || button->userTexts.size() < 2 || button->userInts.size() < 2)
        return;
    const std::string roleId = button->userTexts[0];
    const std::string name = button->userTexts[1];
    const int source = button->userInts[0];
    const int roleType = button->userInts[1];
    if (roleId == RoleInfoManager::getRoleId()) {
        tip(kNotYourself);
        return;
    }
    // Online state is asked again at the tap, from the list the row came from, because it may have
    // changed since the row was drawn.
    if ((source == kSourceFriends && !duelfriends::isOnline(roleId)) ||
        (source == kSourceRanking && !checkRankUserIsOnline(roleId))) {
        tip(kOffline);
        return;
    }
    // One challenge at a time: a second would leave the first one's answer to a lobby that has
    // forgotten whom it waits for.
    if (waiting || pendingChallenges > 0) {
        tip(kOnePending);
        return;
    }
    addChild(OnLineAnswerLayer::create(sceneId, roleId, source, roleType, name), 100);
}

// Starts a random match and hides the button and hint. Setting matching, which blocks a second
// request, is left to addRandomRole. No timeout is scheduled here, unlike for a direct challenge.
void OnlineAnswerScene::onRandomClicked(engine::Ref*) {
    if (waiting || matching)
        return;
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    showGriddle(false);
    Service::shareService()->sendMultiFightRequest("");
    if (randomTip)
        randomTip->setVisible(false);
    addPiPeiZhong();
    addRandomRole();
}

// Gives a point in world space for sprites added to the scene itself. A prompt at (300, 200) in
// world space yields (500, 330); without a prompt the bare offset (200, 130) is used.
engine::Vec2 OnlineAnswerScene::animationPoint() const {
    auto* prompt = findOptional<KPImageView>("prompt");
    if (!prompt || !prompt->getParent())
        return kAnimationOffset;
    return prompt->getParent()->convertToWorldSpace(prompt->getPosition()) + kAnimationOffset;
}

void OnlineAnswerScene::removeWaitAnimation() {
    if (waitAnimation) {
        waitAnimation->removeFromParentAndCleanup(true);
        waitAnimation = nullptr;
    }
}

void OnlineAnswerScene::removeRivalPicture() {
    if (rivalPicture) {
        rivalPicture->removeFromParentAndCleanup(true);
        rivalPicture = nullptr;
    }
}

// The button is made of three separate components that must appear and vanish together; one
// missing from the layout is skipped.
void OnlineAnswerScene::showGriddle(bool shown) {
    for (const char* name : {"griddle", "griddleDice", "griddleLabel"})
        if (KPComponent* c = findOptional<KPComponent>(name))
            c->setVisible(shown);
}

// Shares waitAnimation with addDengDaiZhong, so the previous sprite is removed first; otherwise it
// would stay on screen with nothing pointing to it.
void OnlineAnswerScene::addPiPeiZhong() {
    removeWaitAnimation();
    waitAnimation = looping("pipeizhong_", 48, kFrameDelay);
    if (waitAnimation) {
        waitAnimation->setPosition(animationPoint());
        addChild(waitAnimation, 100);
    }
}

// Enters the waiting state for a direct challenge. The check on waiting keeps a repeated event
// from restarting the timeout or the animation. State and timer are set before the sprite, so they
// hold even when its frames are missing.
void OnlineAnswerScene::addDengDaiZhong() {
    if (waiting)
        return;
    waiting = true;
    scheduleOnce(ENGINE_SCHEDULE(OnlineAnswerScene::onChallengeUnanswered), static_cast<float>(kChallengeWaitSeconds));
    removeWaitAnimation();
    waitAnimation = looping("dengdaizhong_", 57, kFrameDelay);
    if (waitAnimation) {
        waitAnimation->setPosition(animationPoint());
        addChild(waitAnimation, 100);
    }
}

void OnlineAnswerScene::addRandomRole() {
    removeRivalPicture();
    // Set before the picture is made, so the lobby counts as busy even when the panel or the
    // frames are missing.
    matching = true;
    auto* panel = find<KPPanel>("rolePanelRight");
    rivalPicture = looping("randomRole", 4, 0.5f);
    if (rivalPicture && panel) {
        rivalPicture->setScale(1.25f);
        panel->addChild(rivalPicture, 1);
    } else {
        // A sprite that found no panel is let go, which keeps the rule that rivalPicture, while
        // set, is a child of the panel.
        rivalPicture = nullptr;
    }
}

void OnlineAnswerScene::onShowTipEvent(const GameEvents::OnlineShowTip& shown) {
    if (shown.kind != 1)
        return;
    if (randomTip)
        randomTip->setVisible(false);
    addDengDaiZhong();
}

// Shows the known rival as a still picture. If a picture is already there, such as the cycling one
// of a random match, it stays.
void OnlineAnswerScene::onFighterEventFinished(const GameEvents::FighterPlayer& player) {
    if (rivalPicture)
        return;
    // Indexed by role type minus 1, and the frame numbers do not follow the types: type 1 shows
    // randomRole4.png, type 3 shows randomRole1.png. The range check below keeps the index within
    // the four entries.
    static const char* const kPictures[] = {"randomRole4.png", "randomRole3.png", "randomRole1.png",
                                            "randomRole2.png"};
    if (player.roleType < 1 || player.roleType > 4)
        return;
    auto* panel = find<KPPanel>("rolePanelRight");
    if (!panel)
        return;
    showGriddle(false);
    rivalPicture = engine::Sprite::createWithSpriteFrameName(kPictures[player.roleType - 1]);
    if (rivalPicture) {
        rivalPicture->setScale(1.25f);
        panel->addChild(rivalPicture, 1);
    }
}

// One answer settles one challenge. With two pending, the first answer leaves the count at 1 and
// the timer and animation running; the second stops both. An answer while the count is 0 would
// make it -1, so it is set back to 0. The flag waiting is not touched here.
void OnlineAnswerScene::onRemoveShowTipEvent(const GameEvents::OnlineRemoveTip& answered) {
    if (--pendingChallenges <= 0) {
        pendingChallenges = 0;
        unschedule(ENGINE_SCHEDULE(OnlineAnswerScene::onChallengeUnanswered));
        removeWaitAnimation();
    }
    if (answered.result == -1 && randomTip)
        randomTip->setVisible(true);
}

// Clears both busy flags and brings the button back. pendingChallenges is left as it is, so a row
// tap is still refused while that count is above 0.
void OnlineAnswerScene::onFighterRejectEvent(const GameEvents::FighterReject&) {
    showGriddle(true);
    removeRivalPicture();
    matching = false;
    waiting = false;
}

void OnlineAnswerScene::onServerRefused(ErrorNotify&) {
    // The server refused something the lobby asked for (a challenge, a match): what was pending
    // ends. Any other passing message leaves the lobby as it is.
    if (isBusy() || pendingChallenges > 0) {
        pendingChallenges = 0;
        reset();
    }
}

void OnlineAnswerScene::onChallengeUnanswered(float) {
    // An acceptance has come after all: the duel is opening over the lobby.
    if (getChallengeOverlay() != nullptr || (!waiting && pendingChallenges == 0))
        return;
    engine::logWarning("OnlineAnswerScene: no answer to the challenge after %d s", kChallengeWaitSeconds);
    // reset does not touch the count, so it is zeroed here; otherwise onPlayerClicked would go on
    // refusing new challenges.
    pendingChallenges = 0;
    reset();
    tip(kNoAnswer);
}

// Cancels the timeout first, so it cannot fire later into an idle lobby or a newer challenge. Can
// be called in any state, since the removals do nothing when their sprite is not set.
void OnlineAnswerScene::reset() {
    unschedule(ENGINE_SCHEDULE(OnlineAnswerScene::onChallengeUnanswered));
    showGriddle(true);
    removeRivalPicture();
    removeWaitAnimation();
    if (randomTip)
        randomTip->setVisible(true);
    matching = false;
    waiting = false;
}

void OnlineAnswerScene::onRankingReply(OrderQueryResponse& reply) {
    engine::log("排行应答");
    Service* service = Service::shareService();
    // If the stack already holds this very object it stays where it is; a different, older ranking
    // is removed before the new one is pushed.
    if (service->findResponseInStack(kRankingKey) != &reply) {
        service->removeResponseFromStack(kRankingKey);
        service->pushResponseToStack(kRankingKey, &reply);
    }
    GameEvents::fire(GameEvents::LoadClose{});
    // A reply that comes while the friends tab is open is only cached; changeTab finds it when the
    // player goes back to the ranking.
    if (currentTab == 1)
        resetRandUI();
}

void OnlineAnswerScene::onOnlineEvent(const GameEvents::OnlineInfo& info) {
    if (currentTab != 1)
        return;
    OrderQueryResponse* ranking = cachedRanking();
    if (!ranking)
        return;
    for (OrderRoleInfo* row : ranking->roles)
        if (row && row->roleId == info.roleId) {
            // Writes into the cached reply itself, so the rebuilt list and checkRankUserIsOnline
            // both see the new state.
            row->online = info.state;
            resetRandUI();
            return;
        }
}

void OnlineAnswerScene::onFriendChanged(const GameEvents::FriendChanged&) {
    if (currentTab == 2)
        resetFriendUI();
}

// leaving stops further taps from sending the scene change twice; onEnter clears it when the lobby
// is shown again.
void OnlineAnswerScene::onReturn(engine::Ref*) {
    if (leaving)
        return;
    leaving = true;
    addChild(LoadLayer::create(sceneId), 100);
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    Service::shareService()->sendChangeSceneRequest(SCENE_MAIN_TOWER);
}
