/*
 * Shows another player's head and name over the chat room and sends requests about that player
 * through Service. initLayer keeps the id, name and type, builds the declared layout and only then
 * fills it, because the parts it fills are found in that layout. The role query goes out by id and
 * closes the popup; the friendship request goes out by name and leaves it open.
 */
#include "gameComponet/ui/layer/chat/ChatPopUpLayer.h"

#include "app/PublicMethod.h"
#include "app/SoundManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/layer/TextFit.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/layer/FriendRows.h"
#include "service/FriendManager.h"
#include "service/Service.h"

namespace {

const float kHeadScale = 0.6f;
// Inside the popup's frame with a margin on each side.
const float kNameWidth = 400.f;

}  // namespace

const ScreenDeclaration* ChatPopUpLayer::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "chat/chatTanChuang.json";
        d.alignment = align::kCentre;
        d.touchPriority = kLayoutPriority;
        d.shade = 128;
        d.handlers = {released("closeButton", &ChatPopUpLayer::onCloseButtonClicked),
                      released("checkButton", &ChatPopUpLayer::onCheckButtonClicked),
                      released("friendRequestsButton", &ChatPopUpLayer::onFriendRequestsButtonClicked)};
        return d;
    }();
    return &declared;
}

ChatPopUpLayer* ChatPopUpLayer::create(int sceneId, const std::string& roleId, const std::string& roleName,
                                       const std::string& roleType) {
    auto* popup = new ChatPopUpLayer();
    return engine::autoreleasedIfInitialised(popup,
                                             popup->init() && popup->initLayer(sceneId, roleId, roleName, roleType));
}

// The type arrives as text. One without leading digits becomes 0 through atoi, and bigHead chooses
// the picture for that number.
std::string ChatPopUpLayer::headFrameOf(const std::string& roleType) {
    return friendrows::bigHead(std::atoi(roleType.c_str()));
}

bool ChatPopUpLayer::initLayer(int id, const std::string& otherId, const std::string& otherName,
                               const std::string& otherType) {
    sceneId = id;
    roleId = otherId;
    roleName = otherName;
    roleType = otherType;
    buildDeclared(sceneId);
    if (KPComponent* frame = find<KPImageView>("rolePicBG")) {
        const std::string head = headFrameOf(roleType);
        // A picture whose frame is not loaded is left out, and the popup opens with the empty
        // frame instead of failing.
        if (!head.empty() && engine::SpriteFrameCache::getInstance()->hasSpriteFrame(head)) {
            KPImageView* picture = KPImageView::createWithFrameName(head);
            if (picture && frame->getParent()) {
                picture->setScale(kHeadScale);
                // The picture becomes a sibling of the frame, not its child, so the frame's
                // position can be used as it is, and the z order one higher puts it on top.
                picture->setPosition(frame->getPosition());
                frame->getParent()->addChild(picture, frame->getZOrder() + 1);
            }
        }
    }
    if (auto* name = find<KPLabel>("roleName")) {
        name->setText(roleName);
        // Fitted after the text is set, since it is this player's name that has to stay within the
        // width.
        textfit::fitWidth(name, kNameWidth);
    }
    return true;
}

void ChatPopUpLayer::onCloseButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    removeFromParentAndCleanup(true);
}

void ChatPopUpLayer::onCheckButtonClicked(engine::Ref*) {
    // The request goes first: the removal can release the popup, and roleId with it.
    Service::shareService()->sendRoleInfoQueryRequest(roleId);
    removeFromParentAndCleanup(true);
}

void ChatPopUpLayer::onFriendRequestsButtonClicked(engine::Ref*) {
    if (askedFriendship)
        return;
    // A list that already holds kMaxFriends is refused with a tip. The flag is set only when a
    // request is really sent, so after a refusal the button still works once there is room.
    if (FriendManager::getAllFriend().size() < static_cast<std::size_t>(FriendManager::kMaxFriends)) {
        askedFriendship = true;
        Service::shareService()->addFriendRequest(roleName);
    } else {
        PopupHost::showTip("好友数量超出上限");
    }
}
