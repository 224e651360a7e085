#pragma once

#include <string>
#include <vector>

#include "gameComponet/ui/layer/GameUILayer.h"
#include "net/ResponseCallBackInterface.h"

class KPComponent;
class KPScrollView;
class UILayer;

// The friend requests page: the players who asked to become friends, each with look, agree and
// refuse. A refusal the server confirms removes the row; an agreement is answered by the friend
// list pushes and leaves the row.
class ApplyFriend : public GameUILayer, public ResponseCallBackInterface {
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
    void onScrollMoved(engine::Ref* sender);
    void onScrollEnd(engine::Ref* sender);
    void onLookOver(engine::Ref* sender);
    void onAcceptButtonClicked(engine::Ref* sender);
    void onRefuseButtonClicked(engine::Ref* sender);

    std::size_t rowCount() const { return rows.size(); }
    KPScrollView* getList() const { return list; }

private:
    ApplyFriend() : GameUILayer(touchprio::kWindowModal) {}
    ~ApplyFriend() override;
    const ScreenDeclaration* declaration() const override;
    void rebuild();
    void removeRows();

    int sceneId = 0;
    UILayer* ui = nullptr;
    std::vector<KPComponent*> rows;
    std::vector<std::string> boundNames;
    KPScrollView* list = nullptr;
    bool dragging = false;
    std::size_t nextIndex = 0;
    bool appending = false;
    engine::Vec2 savedOffset;
};
