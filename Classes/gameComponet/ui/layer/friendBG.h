#pragma once

#include <string>
#include <vector>

#include "gameComponet/ui/layer/FriendPage.h"
#include "gameComponet/ui/layer/GameUILayer.h"
#include "net/ResponseCallBackInterface.h"
#include "net/messages/FriendChatMessages.h"

class KPButton;
class KPComponent;
class KPImageView;
class KPLabel;
class KPScrollView;
class UILayer;
namespace GameEvents {
struct FriendChanged;
struct FriendList;
}  // namespace GameEvents

// The friends window: the player's head, the friend count and three tabs, each showing one page
// (the friend list, adding friends, the friend requests) inside the frame.
class friendBG : public GameUILayer {
public:
    static constexpr int kPageZ = 1001;
    enum Tab { kNoTab = 0, kMyFriendTab = 1, kAddFriendTab = 2, kApplyFriendTab = 3 };

    static friendBG* create(int sceneId);
    // The window catalog's maker: the window on its first tab (a tab of 2 or 3 opens that one).
    static engine::Node* make(int sceneId, int tab);
    bool initLayer(int sceneId);

    void setLabel();
    void releaseLayer();
    void onMyFriend(engine::Ref* sender);
    void onAddFriend(engine::Ref* sender);
    void onApplyFriend(engine::Ref* sender);
    void onClose(engine::Ref* sender);
    void onFriendChanged(const GameEvents::FriendChanged&);
    void onFriendList(const GameEvents::FriendList&);

    int getSelectedTab() const { return selected; }
    // The page of the selected tab, null for none.
    engine::Node* getPage() const { return page; }

private:
    friendBG() = default;
    ~friendBG() override;
    const ScreenDeclaration* declaration() const override;
    void openTab(int tab);

    int sceneId = 0;
    UILayer* ui = nullptr;
    int selected = kNoTab;
    engine::Node* page = nullptr;  // a child while its tab is selected
    KPButton* tabButtons[3] = {nullptr, nullptr, nullptr};
    KPImageView* tabTitles[3] = {nullptr, nullptr, nullptr};
};

// The friend list page: every friend with name, online state and head; look at a friend's role,
// give stamina, delete after a confirmation. It shows copies of the cached friends, taken afresh
// on every change push and full list push.
class MyFriend : public FriendPage {
public:
    static constexpr const char* kEmptyNote = "你好孤单，还没有任何好友，快去寻找吧！";

    static MyFriend* create(int sceneId);
    bool initLayer(int sceneId);

    void resetUI();
    void onFriendChanged(const GameEvents::FriendChanged&);
    void onFriendList(const GameEvents::FriendList&);
    void onSendButtonClicked(engine::Ref* sender);
    void onDeleteButtonClicked(engine::Ref* sender);

    const std::vector<FriendInfo>& shownFriends() const { return friends; }
    bool showsEmptyNote() const { return noteLabel != nullptr; }

private:
    MyFriend() : FriendPage("myFriendPanel", "tempPanel") {}
    ~MyFriend() override;
    const ScreenDeclaration* declaration() const override;
    void rebuildKeepingOffset();

    std::vector<FriendInfo> friends;
    KPComponent* noteImage = nullptr;
    KPComponent* noteLabel = nullptr;
};

// Asks before a friend is deleted; sends the delete on confirm.
class ConfirmDelete : public GameUILayer, public ResponseCallBackInterface {
public:
    static ConfirmDelete* create(int sceneId, int roleType, const std::string& roleId, const std::string& roleName);
    bool initLayer(int sceneId, int roleType, const std::string& roleId, const std::string& roleName);
    void onConfirm(engine::Ref* sender);
    void onCancel(engine::Ref* sender);

private:
    // Above the page's rows (-4), so the popup keeps every touch it covers from them.
    ConfirmDelete() : GameUILayer(touchprio::kDetailsLayout) {}
    const ScreenDeclaration* declaration() const override;

    int sceneId = 0;
};
