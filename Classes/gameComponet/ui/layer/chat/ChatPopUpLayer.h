#pragma once

#include <string>

#include "gameComponet/ui/layer/GameUILayer.h"

// The popup over the chat room for another player whose name was tapped: the player's head
// picture and name, a look at the player's role and a friendship request. It claims every touch
// ahead of the chat room beneath it.
class ChatPopUpLayer : public GameUILayer {
public:
    static constexpr int kLayoutPriority = touchprio::kPromptLayout;
    static constexpr int kModalPriority = kLayoutPriority + 1;

    static ChatPopUpLayer* create(int sceneId, const std::string& roleId, const std::string& roleName,
                                  const std::string& roleType);
    bool initLayer(int sceneId, const std::string& roleId, const std::string& roleName,
                   const std::string& roleType);

    void onCloseButtonClicked(engine::Ref* sender);
    void onCheckButtonClicked(engine::Ref* sender);
    void onFriendRequestsButtonClicked(engine::Ref* sender);

    // The head picture of a role type; an unknown type gets the fallback head.
    static std::string headFrameOf(const std::string& roleType);

    const std::string& getRoleId() const { return roleId; }

private:
    ChatPopUpLayer() : GameUILayer(kModalPriority) {}
    const ScreenDeclaration* declaration() const override;

    int sceneId = 0;
    std::string roleId;
    std::string roleName;
    std::string roleType;
    // The popup stays open after asking: one request per popup, whatever the taps.
    bool askedFriendship = false;
};
