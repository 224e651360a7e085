/*
 * Asks the player to confirm a challenge and carries the answer out. initLayer looks up whom to
 * challenge from the list the row came from, stores that id on the accept button, fills in head,
 * name and question, and then registers the two buttons. A tap on accept reads the id back from
 * the button, sends the request and informs the lobby, which is expected to be the window's
 * parent. Both buttons end in close, which works once.
 */
#include "gameComponet/ui/layer/OnLineAnswerLayer.h"

#include "app/GameEvents.h"
#include "app/PublicMethod.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "net/messages/FriendChatMessages.h"
#include "scenes/DuelFriends.h"
#include "scenes/OnlineAnswerScene.h"
#include "service/Service.h"

namespace {
constexpr int kSourceFriends = 1;
constexpr int kSourceRanking = 2;
}  // namespace

// Built on the first call and shared by later windows, so nothing that belongs to one player may
// go in here. It declares no handlers: initLayer registers the buttons itself.
const ScreenDeclaration* OnLineAnswerLayer::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "onlineAnswer/fightPrompt.json";
        d.touchPriority = touchprio::kFrontLayout;
        d.shade = 128;
        return d;
    }();
    return &declared;
}

OnLineAnswerLayer* OnLineAnswerLayer::create(int sceneId, const std::string& roleId, int source, int roleType,
                                             const std::string& name) {
    auto* window = new OnLineAnswerLayer();
    if (!window->initLayer(sceneId, roleId, source, roleType, name)) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool OnLineAnswerLayer::initLayer(int sceneId, const std::string& id, int from, int type, const std::string& name) {
    if (!GameUILayer::init())
        return false;
    roleId = id;
    source = from;
    roleType = type;
    buildDeclared(sceneId);

    std::string target;
    int headType = type;
    // A friend must still be in the friend list, and the type found there replaces the caller's
    // for the head picture. A ranking row is taken as passed, id and type alike. For another
    // source the target stays empty.
    if (source == kSourceFriends) {
        if (FriendInfo* info = duelfriends::findById(id)) {
            target = info->roleId;
            headType = info->roleType;
        }
    } else if (source == kSourceRanking) {
        target = id;
    }
    if (target.empty()) {
        engine::logWarning("OnLineAnswerLayer: no player %s in list %d, nothing to confirm", id.c_str(), source);
        return true;
    }
    auto* accept = find<KPButton>("acceptButton");
    auto* refuse = find<KPButton>("refuseButton");
    if (accept) {
        // The id travels on the button, because onSendFightClicked takes its target from the
        // sender and not from roleId.
        accept->userTexts = {target};
        accept->changeNormalSpriteWithFrameName("duizhanxuanren-queding.png");
        accept->changePressSpriteWithFrameName("duizhanxuanren-queding.png");
    }
    if (refuse) {
        refuse->changeNormalSpriteWithFrameName("duizhanxuanren-quxiao.png");
        refuse->changePressSpriteWithFrameName("duizhanxuanren-quxiao.png");
    }
    if (auto* headBG = find<KPImageView>("headBG")) {
        const std::string frame = PublicMethod::getRoleFriendHeadSMALLByType(headType);
        KPImageView* head = frame.empty() ? nullptr : KPImageView::createImageName(frame, sceneId, true);
        // The head becomes a sibling of headBG, one z order above it. Sharing a parent is what
        // lets headBG's position be used unchanged.
        if (head && headBG->getParent()) {
            head->setPosition(headBG->getPosition());
            headBG->getParent()->addChild(head, headBG->getZOrder() + 1);
        }
    }
    if (auto* label = find<KPLabel>("nameLabel"))
        label->setText(name);
    if (auto* question = find<KPLabel>("Label_2"))
        question->setText(kQuestion);
    if (UILayer* layout = getUILayer()) {
        layout->registerReleasedEvent("acceptButton", this, ENGINE_CALLFUNC_O(OnLineAnswerLayer::onSendFightClicked));
        layout->registerReleasedEvent("refuseButton", this, ENGINE_CALLFUNC_O(OnLineAnswerLayer::onCancelClicked));
    }
    return true;
}

// A tap that arrives once the window is closing is dropped, so one window cannot send two
// challenges. A sender without a stored id sends nothing and leaves the window open.
void OnLineAnswerLayer::onSendFightClicked(engine::Ref* sender) {
    if (closing)
        return;
    auto* button = dynamic_cast<KPComponent*>(sender);
    if (!button || button->userTexts.empty() || button->userTexts[0].empty())
        return;
    // Taken before close, which detaches the window from its parent. Under a parent that is not
    // the lobby this is null: the challenge is still sent, but nothing is counted as pending.
    auto* lobby = dynamic_cast<OnlineAnswerScene*>(getParent());
    // One challenge at a time.
    if (lobby && lobby->isBusy()) {
        close();
        return;
    }
    Service::shareService()->sendMultiFightRequest(button->userTexts[0]);
    GameEvents::fire(GameEvents::OnlineShowTip{1});
    GameEvents::fire(GameEvents::FighterPlayer{roleType});
    if (lobby)
        lobby->addPendingChallenge();
    close();
}

void OnLineAnswerLayer::onCancelClicked(engine::Ref*) { close(); }

void OnLineAnswerLayer::close() {
    if (closing)
        return;
    // Set before the removal, so that a call arriving while the window is being removed returns at
    // once.
    closing = true;
    const engine::RefPtr<OnLineAnswerLayer> keep(this);  // the parent may hold the last reference
    removeFromParentAndCleanup(true);
}
