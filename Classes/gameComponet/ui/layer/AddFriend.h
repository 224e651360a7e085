#pragma once

#include <string>

#include "gameComponet/ui/layer/FriendPage.h"
#include "net/ResponseCallBackInterface.h"

class KPLabel;
class KPTextField;

// The add-friend page: ten players the server recommends, or the players a search by id found;
// each can be looked at or asked for friendship by name.
class AddFriend : public FriendPage, public ResponseCallBackInterface {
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
    void onAddButtonClicked(engine::Ref* sender);

    // 1 recommended players, 0 search results.
    int getMode() const { return mode; }
    KPTextField* getSearchField() const { return field; }
    CappedTextFields& textFields() { return fields; }

private:
    AddFriend() : FriendPage("addFriendPanel", "temp_Panel"), fields(kMaxSearchBytes) {}
    ~AddFriend() override;
    const ScreenDeclaration* declaration() const override;
    void showBusy();

    KPTextField* field = nullptr;
    KPLabel* title = nullptr;
    int mode = 1;
    CappedTextFields fields;
};
