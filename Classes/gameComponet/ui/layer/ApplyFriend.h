#pragma once

#include <string>

#include "gameComponet/ui/layer/FriendPage.h"
#include "net/ResponseCallBackInterface.h"

// The friend requests page: the players who asked to become friends, each with look, agree and
// refuse. A refusal the server confirms removes the row; an agreement is answered by the friend
// list pushes and leaves the row.
class ApplyFriend : public FriendPage, public ResponseCallBackInterface {
public:
    static constexpr const char* kApplyKey = "GetApplyFriendListResponse";
    // Rows built a frame: a long list comes in over a few frames instead of stalling one.
    static constexpr int kRowsPerPass = 20;

    static ApplyFriend* create(int sceneId);
    bool initLayer(int sceneId);

    void resetUI();
    // Takes every cached request of that role id out of the list.
    static void removeApplyUser(const std::string& roleId);
    void responseCallBack(Head* head, IMsgBody* body) override;
    void appendTimer(float dt);
    void onAcceptButtonClicked(engine::Ref* sender);
    void onRefuseButtonClicked(engine::Ref* sender);

private:
    ApplyFriend() : FriendPage("applyFriendPanel", "tempPanel") {}
    ~ApplyFriend() override;
    const ScreenDeclaration* declaration() const override;
    void rebuild();

    std::size_t nextIndex = 0;
    bool appending = false;
};
