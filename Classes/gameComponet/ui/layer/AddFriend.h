#pragma once

#include <string>
#include <vector>

#include "gameComponet/ui/layer/FriendRows.h"
#include "gameComponet/ui/layer/GameUILayer.h"
#include "net/ResponseCallBackInterface.h"

class KPComponent;
class KPLabel;
class KPScrollView;
class KPTextField;
class LoadLayer;
class UILayer;
struct FriendListBody;

// The add-friend page: ten players the server recommends, or the players a search by id found;
// each can be looked at or asked for friendship by name.
class AddFriend : public GameUILayer, public ResponseCallBackInterface {
public:
    static constexpr const char* kRecommendKey = "RecommendFriendResponse";
    static constexpr const char* kSearchKey = "SearchFriendResponse";
    // Role ids are short; the cap keeps a pasted text from growing the request without end.
    static constexpr std::size_t kMaxSearchBytes = 32;
    static constexpr int kBusyZ = 100;

    static AddFriend* create(int sceneId);
    bool initLayer(int sceneId);

    void resetUI();
    void responseCallBack(Head* head, IMsgBody* body) override;
    void onSearch(engine::Ref* sender);
    void onPressed(engine::Ref* sender);
    void onScrollMoved(engine::Ref* sender);
    void onScrollEnd(engine::Ref* sender);
    void onLookOver(engine::Ref* sender);
    void onAddButtonClicked(engine::Ref* sender);

    // 1 recommended players, 0 search results.
    int getMode() const { return mode; }
    std::size_t rowCount() const { return rows.size(); }
    KPTextField* getSearchField() const { return field; }
    CappedTextFields& textFields() { return fields; }

private:
    AddFriend() : GameUILayer(touchprio::kWindowModal), fields(kMaxSearchBytes) {}
    ~AddFriend() override;
    const ScreenDeclaration* declaration() const override;
    void removeRows();
    void showBusy();

    int sceneId = 0;
    UILayer* ui = nullptr;
    std::vector<KPComponent*> rows;
    std::vector<std::string> boundNames;
    KPScrollView* list = nullptr;
    bool dragging = false;
    KPTextField* field = nullptr;
    KPLabel* title = nullptr;
    int mode = 1;
    CappedTextFields fields;
};
