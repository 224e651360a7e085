// The friends window and its three pages on a real screen: what the rows show, how they follow
// the server's pushes and replies, the refusals, and the touches the rows and the popup keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/EventManager.h"
#include "app/GameScene.h"
#include "app/KPEventObj.h"
#include "data/DateTemplate.h"
#include "data/RoleTemplate.h"
#include "engine/render/TextFieldTTF.h"
#include "gameComponet/ui/layer/AddFriend.h"
#include "gameComponet/ui/layer/ApplyFriend.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/friendBG.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "net/Head.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/SessionMessages.h"
#include "service/FriendManager.h"
#include "service/Service.h"

namespace {

using windowtest::childrenOf;

// Records the fires of the names it listens to as "NAME|type|value".
class Journal : public engine::Ref {
public:
    // The same handler is registered under each name and an entry does not say which name fired,
    // so the tests below give a journal one name each.
    explicit Journal(const std::vector<std::string>& names) {
        for (const std::string& n : names)
            EventManager::shareEventManager()->registerEvent(n, this, ENGINE_CALLFUNC_O(Journal::on));
    }
    // The journals here live on a test's stack. They must leave the event manager as they go, or a
    // later fire would call into a destroyed object.
    ~Journal() override { EventManager::shareEventManager()->unregisterEvent(this); }
    // An entry is the event's type and value, such as "0|不能添加自己为好友". A null object, or one that is
    // not a KPEventObj, is recorded as "-", so the number of entries still equals the number of
    // fires.
    void on(engine::Ref* object) {
        auto* p = dynamic_cast<KPEventObj*>(object);
        lines.push_back(p ? std::to_string(p->type) + "|" + p->value : "-");
    }
    std::vector<std::string> lines;
};

// A row of test data, filled by position: id, name, online, role type, change kind. Trailing
// fields may be left out, so {"1", "甲"} is an online player of role type 1 with change kind 0.
struct Player {
    std::string id, name;
    int online = 1;
    int roleType = 1;
    // Matters in change pushes: the tests below see kind 1 add a friend, 2 remove one and 3 redraw
    // one, while 0 and 4 leave no row.
    int changeKind = 0;
};

// Works for any message whose friends list takes FriendInfo pointers, so one table of players can
// serve as a full list, a change push, recommendations, search results or applications. The order
// of the players is kept.
template <class Body>
Body* bodyOf(const std::vector<Player>& players) {
    auto* body = new Body();
    for (const Player& p : players) {
        auto* r = new FriendInfo();
        r->roleId = p.id;
        r->roleName = p.name;
        r->online = p.online;
        r->roleType = p.roleType;
        r->changeKind = p.changeKind;
        body->friends.push_back(r);
    }
    return body;
}

// Ids start at 100 and names at 0: numbered(3, "r") gives 100/r0, 101/r1 and 102/r2. The last id
// is therefore 99 + count, which the tests use to name the last row.
std::vector<Player> numbered(int count, const std::string& prefix = "p") {
    std::vector<Player> players;
    for (int i = 0; i < count; ++i) players.push_back({std::to_string(100 + i), prefix + std::to_string(i)});
    return players;
}

// Hands the message straight to the service, with no network between, so a test can check the
// result on its next line. The number must be the one belonging to the body's type; the body may
// be null, which stands for a reply that could not be read.
void deliver(IMsgBody* body, int number) {
    Service::shareService()->excute(new Head(0, number, 1, 0), body);
}

class FriendsWindowTest : public windowtest::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Only role types 1 to 4 get a template row with pictures. A test that wants the fallback
        // head uses a type outside this range, such as 9.
        for (int type = 1; type <= 4; ++type) {
            auto* row = new RoleTemplate();
            row->id = std::to_string(type);
            row->friendHeadLarge = "friend_head_big_" + std::to_string(type) + ".png";
            row->friendHeadSmall = "friend_head_small_" + std::to_string(type) + ".png";
            DateTemplate::shareDateTemplate()->pushIExcelBean("RoleTemplate", row);
        }
        // The refusal to befriend oneself is tested by offering a player of exactly this name.
        parkOwnRole("我自己");
    }
    // A full list replaces what was held: a player missing from it loses their row. A change push
    // touches only the players it names.
    static void pushFullList(const std::vector<Player>& players) {
        deliver(bodyOf<FriendListNotify>(players), FriendListNotify::kNumber);
    }
    static void pushChanges(const std::vector<Player>& players) {
        deliver(bodyOf<FriendChangedNotify>(players), FriendChangedNotify::kNumber);
    }
    friendBG* open() {
        friendBG* window = friendBG::create(screen()->getSceneID());
        screen()->addChild(window, 1001);
        settle();
        return window;
    }
    // Gives null when the window shows one of the other pages.
    static MyFriend* listPage(friendBG* window) { return dynamic_cast<MyFriend*>(window->getPage()); }
    // Looks rows up by player id and reads the name from the label on the screen; the names in the
    // players argument are ignored. The result follows the order of the argument, not of the rows,
    // so it cannot prove the order on screen. A missing row or label gives "?".
    static std::string rowNames(UILayer* ui, const std::string& label, const std::vector<Player>& players) {
        std::string out;
        for (const Player& p : players) {
            KPComponent* row = ui->getComponentByName(p.id);
            auto* name = row ? dynamic_cast<KPLabel*>(row->getComponentByName(label)) : nullptr;
            out += (out.empty() ? "" : ",") + (name ? name->getTxt() : std::string("?"));
        }
        return out;
    }
    // The result is a world position, as tap expects. It moves with the list's scroll offset, so
    // it has to be taken again after scrolling.
    static engine::Vec2 centreOf(KPComponent* component) {
        engine::Node* node = component->getRendNode();
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // Counting, rather than finding the first, also catches a second popup stacked on the one
    // already open.
    static int popupsOn(MyFriend* page) { return static_cast<int>(childrenOf<ConfirmDelete>(page).size()); }
};

TEST_F(FriendsWindowTest, CountAndEmptyNoteFollowChangePushes) {
    friendBG* window = open();
    UILayer* frame = window->getUILayer();
    MyFriend* page = listPage(window);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf(frame, "friendAmountLabel"), "0/100");
    EXPECT_TRUE(page->showsEmptyNote());
    // Two rebuilds of an empty list in a row: a rebuild that added the note without taking the old
    // one down would leave several, and the count below would not be 1.
    page->resetUI();
    page->resetUI();
    int notes = 0;
    for (KPLabel* label : childrenOf<KPLabel>(page->getUILayer())) notes += label->getTxt() == MyFriend::kEmptyNote;
    EXPECT_EQ(notes, 1);

    Journal changed({"FRIEND_CHANGED_EVENT"});
    // Three entries, but only kind 1 is a valid addition; kinds 0 and 4 must be skipped without
    // spoiling the valid one. The event is fired once for the push, not once for each entry.
    pushChanges({{"7", "小红", 1, 1, 1}, {"8", "无效", 1, 1, 0}, {"9", "也无效", 1, 1, 4}});
    EXPECT_EQ(changed.lines.size(), 1u);
    EXPECT_FALSE(page->showsEmptyNote());
    EXPECT_EQ(page->rowCount(), 1u);
    EXPECT_EQ(textOf(frame, "friendAmountLabel"), "1/100");

    // Kind 2 takes the only friend away, so the note and the 0/100 count must come back.
    pushChanges({{"7", "小红", 1, 1, 2}});
    EXPECT_EQ(page->rowCount(), 0u);
    EXPECT_TRUE(page->showsEmptyNote());
    EXPECT_EQ(textOf(frame, "friendAmountLabel"), "0/100");
}

TEST_F(FriendsWindowTest, RowsShowNameStatusAndHeadInListOrder) {
    // The ids are deliberately out of numeric order, so a list sorted by id would fail the
    // position check below. Together the three cover offline, online, and a role type with no
    // template row.
    pushFullList({{"3", "乙", 0, 2}, {"1", "甲", 1, 1}, {"2", "丙", 1, 9}});
    friendBG* window = open();
    MyFriend* page = listPage(window);
    UILayer* ui = page->getUILayer();
    EXPECT_EQ(textOf(window->getUILayer(), "friendAmountLabel"), "3/100");
    ASSERT_EQ(page->rowCount(), 3u);
    EXPECT_EQ(rowNames(ui, "LabelName", {{"3"}, {"1"}, {"2"}}), "乙,甲,丙");
    // Rows stand in list order, top down.
    EXPECT_GT(ui->getComponentByName("3")->getPositionY(), ui->getComponentByName("1")->getPositionY());

    const struct {
        const char* id;
        const char* status;
        bool coloured;
        const char* head;
    } cases[] = {{"3", "", false, "friend_head_small_2.png"},
                 {"1", "在线", true, "friend_head_small_1.png"},
                 // A role type without a picture still gets a head.
                 {"2", "在线", true, "fr_head_unknown.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        KPComponent* row = ui->getComponentByName(c.id);
        auto* status = dynamic_cast<KPLabel*>(row->getComponentByName("LabelStatus"));
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->getTxt(), c.status);
        // An offline friend's status is an empty text, so its colour is not checked.
        if (c.coloured)
            EXPECT_EQ(status->getColor().g, 255);
        std::vector<KPImageView*> heads = childrenOf<KPImageView>(row->getComponentByName("Panelhead"));
        ASSERT_EQ(heads.size(), 1u);
        EXPECT_EQ(heads[0]->getImageName(), c.head);
        // The head's enabled state goes with being online: player 3 is offline and has a disabled
        // head, the other two have enabled ones.
        EXPECT_EQ(heads[0]->isEnabled(), c.coloured);
    }
}

TEST_F(FriendsWindowTest, AFullListPushRefreshesTheOpenList) {
    pushFullList({{"1", "旧名"}, {"2", "走了"}});
    friendBG* window = open();
    MyFriend* page = listPage(window);
    // One push covers three changes: player 1 is renamed, 2 disappears and 5 is new. The page was
    // already open, so it must redraw without being reopened.
    pushFullList({{"1", "新名"}, {"5", "新来"}});
    ASSERT_EQ(page->shownFriends().size(), 2u);
    EXPECT_EQ(rowNames(page->getUILayer(), "LabelName", {{"1"}, {"5"}}), "新名,新来");
    EXPECT_EQ(page->getUILayer()->getComponentByName("2"), nullptr);
    EXPECT_EQ(page->shownFriends()[0].roleName, "新名");
}

TEST_F(FriendsWindowTest, TabsOpenOnePageEachAndReopenAFreshOne) {
    pushFullList(numbered(8));
    friendBG* window = open();
    MyFriend* first = listPage(window);
    // A mark on the first page: if the tab gave the same page back, or carried its scrolling over,
    // the offset checked below would be 150 and not 0.
    first->getList()->setOffset(engine::Vec2(0, 150));
    // Keeps the old page alive after the window drops it, so that its parent can still be read;
    // without this the pointer could dangle.
    first->retain();
    // This tab is already the open one; pressing it must still replace the page.
    window->getUILayer()->fireReleasedByName("myFriendButton");
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
    MyFriend* second = listPage(window);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getList()->getOffset().y, 0.f);

    window->getUILayer()->fireReleasedByName("addFriendButton");
    EXPECT_EQ(window->getSelectedTab(), friendBG::kAddFriendTab);
    EXPECT_NE(dynamic_cast<AddFriend*>(window->getPage()), nullptr);
    window->getUILayer()->fireReleasedByName("applyFriendButton");
    EXPECT_NE(dynamic_cast<ApplyFriend*>(window->getPage()), nullptr);
    // The page of the tab before must be gone, not merely covered by the new one.
    EXPECT_EQ(childrenOf<AddFriend>(window).size() + childrenOf<MyFriend>(window).size(), 0u);
}

TEST_F(FriendsWindowTest, DeleteAsksFirstAndThePopupKeepsTheRowsFromTaps) {
    pushFullList({{"1", "甲"}, {"2", "乙"}});
    friendBG* window = open();
    MyFriend* page = listPage(window);
    KPComponent* deleteSecond = page->getUILayer()->getComponentByName("delete_2");
    ASSERT_NE(deleteSecond, nullptr);
    // Taken once, before the popup opens, so that the second tap lands on the very same spot over
    // the delete button.
    const engine::Vec2 at = centreOf(deleteSecond);
    tap(at.x, at.y);
    settle();
    ASSERT_EQ(popupsOn(page), 1);
    ConfirmDelete* popup = childrenOf<ConfirmDelete>(page)[0];
    EXPECT_EQ(textOf(popup->getUILayer(), "nameLabel"), "乙");
    // The popup covers the row: a second tap there does not reach it.
    tap(at.x, at.y);
    settle();
    EXPECT_EQ(popupsOn(page), 1);

    // Confirming closes the popup but leaves both rows, since the list follows the server's pushes
    // and not the player's wish.
    popup->getUILayer()->fireReleasedByName("confirmButton");
    settle();
    EXPECT_EQ(popupsOn(page), 0);
    // The row goes only when the server's change push says so.
    EXPECT_EQ(page->rowCount(), 2u);
    pushChanges({{"2", "乙", 1, 1, 2}});
    EXPECT_EQ(page->rowCount(), 1u);
}

TEST_F(FriendsWindowTest, ARowScrolledOutOfTheListTakesNoTap) {
    pushFullList(numbered(7));
    friendBG* window = open();
    MyFriend* page = listPage(window);
    // Moves the rows up by 110, which carries the first row's delete button past the list's top
    // edge.
    page->getList()->setOffset(engine::Vec2(0, 110));
    frames(2);
    KPComponent* deleteFirst = page->getUILayer()->getComponentByName("delete_100");
    ASSERT_NE(deleteFirst, nullptr);
    // Checked before tapping, because the test would prove nothing if the button were still inside
    // the visible area.
    const engine::Vec2 at = centreOf(deleteFirst);
    // Clipped above the list's top edge.
    ASSERT_GT(at.y, page->getList()->getScrollRect().getMaxY());
    tap(at.x, at.y);
    settle();
    EXPECT_EQ(popupsOn(page), 0);
    // The same row inside the list does take it.
    page->getList()->setOffset(engine::Vec2(0, 0));
    frames(2);
    // The row has moved back, so the earlier point no longer lies on its button.
    const engine::Vec2 inside = centreOf(deleteFirst);
    tap(inside.x, inside.y);
    settle();
    EXPECT_EQ(popupsOn(page), 1);
}

class AddFriendTest : public FriendsWindowTest {
protected:
    AddFriend* openAddPage() {
        friendBG* window = open();
        // Calls the tab's handler directly; the sender is not needed here.
        window->onAddFriend(nullptr);
        settle();
        return dynamic_cast<AddFriend*>(window->getPage());
    }
    // Calls the button's handler without a touch, so a disabled button does not stop it: any
    // refusal seen in these tests comes from the page itself. The row for the id must exist first.
    static void tapAdd(AddFriend* page, const std::string& id) {
        page->onAddButtonClicked(page->getUILayer()->getComponentByName("send_" + id));
    }
};

TEST_F(AddFriendTest, SearchResultsReplaceRecommendationsForTheRestOfThePage) {
    AddFriend* page = openAddPage();
    ASSERT_NE(page, nullptr);
    // Mode 1 shows recommendations and mode 0 search results. The page begins with 1 and goes to 0
    // when a search is answered.
    EXPECT_EQ(page->getMode(), 1);
    deliver(bodyOf<RecommendFriendResponse>(numbered(3, "r")), RecommendFriendResponse::kNumber);
    EXPECT_EQ(page->rowCount(), 3u);
    EXPECT_EQ(rowNames(page->getUILayer(), "Label_name", numbered(3)), "r0,r1,r2");

    deliver(bodyOf<SearchFriendResponse>({{"555", "找到的"}}), SearchFriendResponse::kNumber);
    EXPECT_EQ(page->getMode(), 0);
    EXPECT_EQ(textOf(page->getUILayer(), "tuijian_Label"), "搜索结果");
    EXPECT_EQ(page->rowCount(), 1u);
    // A late answer with four recommendations; the single search result must stay.
    deliver(bodyOf<RecommendFriendResponse>(numbered(4, "r")), RecommendFriendResponse::kNumber);
    EXPECT_EQ(page->rowCount(), 1u);
    EXPECT_NE(page->getUILayer()->getComponentByName("555"), nullptr);

    // Leaving the page drops the search results; the recommendations stay cached.
    page->getParent()->removeChild(page, true);
    settle();
    EXPECT_EQ(Service::shareService()->findResponseInStack(AddFriend::kSearchKey), nullptr);
    EXPECT_NE(Service::shareService()->findResponseInStack(AddFriend::kRecommendKey), nullptr);
}

// The cases share one screen, so each one pushes its own friend list, opens its own window and
// removes it again at the end.
TEST_F(AddFriendTest, AddingIsRefusedAtTheCapForOneselfAndWhileDragging) {
    Journal tips({"TIP_INFO_EVENT"});
    // The cap is reached at 100 friends, so 99 still passes. "Sent" is judged here only by the
    // absence of a tip.
    const struct {
        const char* what;
        int friends;
        const char* name;
        bool dragging;
        std::vector<std::string> expected;
    } cases[] = {
        {"99 friends: sent", 99, "别人", false, {}},
        {"100 friends", 100, "别人", false, {"1|您的好友个数已达上限，无法继续添加好友！"}},
        {"oneself", 3, "我自己", false, {"0|不能添加自己为好友"}},
        {"while dragging nothing happens", 100, "别人", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tips.lines.clear();
        pushFullList(numbered(c.friends, "f"));
        AddFriend* page = openAddPage();
        deliver(bodyOf<RecommendFriendResponse>({{"900", c.name}}), RecommendFriendResponse::kNumber);
        // This case also has 100 friends: if the drag were not checked before the cap, the cap's
        // tip would appear and the empty expectation would fail.
        if (c.dragging)
            page->onScrollMoved(nullptr);
        tapAdd(page, "900");
        EXPECT_EQ(tips.lines, c.expected);
        // The page's parent is the friends window, so this closes the whole window and not just
        // the page.
        page->getParent()->removeFromParentAndCleanup(true);
    }
}

// A reply the client could not read still takes the page's wait down.
TEST_F(AddFriendTest, AnUnreadableReplyEndsTheWait) {
    AddFriend* page = openAddPage();
    // The page puts up its wait layer on opening, before any reply has come.
    ASSERT_EQ(childrenOf<LoadLayer>(page).size(), 1u);
    deliver(nullptr, RecommendFriendResponse::kNumber);
    EXPECT_TRUE(childrenOf<LoadLayer>(page).empty());
    EXPECT_EQ(page->rowCount(), 0u);
}

// A stamina gift and a friend request each go once per tap burst: the gift's answer, a refusal,
// or a wait with no answer lets the button send again, and a redrawn row keeps the wait.
TEST_F(AddFriendTest, AGiftOrARequestIsSentOnceUntilItIsAnswered) {
    std::vector<int> sent;
    // The observer holds a reference to the local vector, so it must be taken off before the test
    // returns, as the last line does.
    Service::shareService()->setSendObserver([&sent](int number, const IMsgBody&) { sent.push_back(number); });
    auto count = [&sent](int number) { return std::count(sent.begin(), sent.end(), number); };
    pushFullList({{"7", "小红"}});
    friendBG* window = open();
    MyFriend* list = listPage(window);
    ASSERT_NE(list, nullptr);
    // Looked up afresh on each use, because a redrawn row may have a new button and a kept pointer
    // could then dangle.
    auto gift = [&] { return list->getUILayer()->getComponentByName("send_7"); };
    list->onSendButtonClicked(gift());
    list->onSendButtonClicked(gift());
    EXPECT_EQ(count(GiveFriendTiliRequest::kNumber), 1);
    pushChanges({{"7", "小红", 0, 1, 3}});  // the row is redrawn while the gift is out
    EXPECT_FALSE(gift()->isEnabled());
    // The handler is called although the button is disabled: the second gift must be held back by
    // the page's own wait, which survives the redraw.
    list->onSendButtonClicked(gift());
    EXPECT_EQ(count(GiveFriendTiliRequest::kNumber), 1);
    deliver(new GiveFriendTiliResponse(), GiveFriendTiliResponse::kNumber);
    EXPECT_TRUE(gift()->isEnabled());
    list->onSendButtonClicked(gift());
    EXPECT_EQ(count(GiveFriendTiliRequest::kNumber), 2);

    AddFriend* page = openAddPage();
    deliver(bodyOf<RecommendFriendResponse>({{"900", "别人"}}), RecommendFriendResponse::kNumber);
    tapAdd(page, "900");
    tapAdd(page, "900");
    EXPECT_EQ(count(AddFriendRequest::kNumber), 1);
    // The refusal is a general error message and not an answer to the request by number, yet it
    // must end the wait.
    auto* refusal = new ErrorNotify();
    refusal->text = "已经申请过了";
    deliver(refusal, ErrorNotify::kNumber);
    tapAdd(page, "900");
    EXPECT_EQ(count(AddFriendRequest::kNumber), 2);
    // Waits the full time at 60 frames a second plus 30 frames, half a second, so that rounding
    // cannot leave the wait just short of its end.
    frames(static_cast<int>(RequestGate::kWaitSeconds * 60) + 30);
    tapAdd(page, "900");
    EXPECT_EQ(count(AddFriendRequest::kNumber), 3);
    Service::shareService()->setSendObserver(nullptr);
}

TEST_F(AddFriendTest, EmptySearchIsRefusedAndTypedTextIsCappedAfterEachInsertion) {
    Journal tips({"TIP_INFO_EVENT"});
    AddFriend* page = openAddPage();
    page->onSearch(nullptr);
    EXPECT_EQ(tips.lines, std::vector<std::string>{"1|没有ID，臣妾搜不到啊！"});

    engine::TextFieldTTF* typing = page->getSearchField()->getTxtField();
    typing->insertText("1234567890", 10);
    EXPECT_EQ(page->getSearchField()->getStringValue(), "1234567890");
    // One commit far longer than the cap keeps what fits, cut on a character boundary.
    const std::string pasted = "二十二个汉字的一段很长的文字粘贴进来了吧";
    // In UTF-8 each of these characters takes 3 bytes. After the 10 digits, seven of them bring
    // the entry to 31 bytes; an eighth would make 34 and is left out whole, not split.
    typing->insertText(pasted.c_str(), pasted.size());
    const std::string held = page->getSearchField()->getStringValue();
    EXPECT_LE(held.size(), AddFriend::kMaxSearchBytes);
    EXPECT_EQ(held, "1234567890" + pasted.substr(0, 21));
    // One byte is left: of "xy" only "x" goes in, and nothing after that.
    typing->insertText("xy", 2);
    // The "x" brings the entry to 32 bytes, which fills it, so the "z" that follows is dropped.
    EXPECT_EQ(page->getSearchField()->getStringValue(), held + "x");
    typing->insertText("z", 1);
    EXPECT_EQ(page->getSearchField()->getStringValue(), held + "x");
}

class ApplyFriendTest : public FriendsWindowTest {
protected:
    ApplyFriend* openApplyPage() {
        friendBG* window = open();
        window->onApplyFriend(nullptr);
        settle();
        return dynamic_cast<ApplyFriend*>(window->getPage());
    }
};

TEST_F(ApplyFriendTest, LongListsArriveInBatches) {
    ApplyFriend* page = openApplyPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->rowCount(), 0u);
    deliver(bodyOf<GetApplyFriendListResponse>(numbered(45)), GetApplyFriendListResponse::kNumber);
    // The first batch is already there when the delivery returns; the later rows are added over
    // the following frames.
    EXPECT_EQ(page->rowCount(), static_cast<std::size_t>(ApplyFriend::kRowsPerPass));
    frames(5);
    EXPECT_EQ(page->rowCount(), 45u);
    // The last row stands where the list's step puts it.
    UILayer* ui = page->getUILayer();
    // Ids 100 and 144 are the first and last of 45 rows, so 44 steps of 100 lie between them:
    // 4400. This shows that rows of later batches continue the same spacing.
    EXPECT_FLOAT_EQ(ui->getComponentByName("100")->getPositionY() - ui->getComponentByName("144")->getPositionY(),
                    44 * 100.f);
}

TEST_F(ApplyFriendTest, RefusalsRemoveRowsOnlyWhenConfirmed) {
    ApplyFriend* page = openApplyPage();
    // A refusal before any list (an earlier page's) changes nothing.
    deliver(new RefuseFriendResponse(), RefuseFriendResponse::kNumber);
    EXPECT_EQ(page->rowCount(), 0u);

    // Player 1 applies twice and both requests get a row, so there are 4 rows for 3 players.
    deliver(bodyOf<GetApplyFriendListResponse>({{"1", "甲"}, {"2", "乙"}, {"1", "甲又来"}, {"3", "丙"}}),
            GetApplyFriendListResponse::kNumber);
    ASSERT_EQ(page->rowCount(), 4u);
    // The steps build on each other: the four rows stay through the first two, the refusal of
    // player 1 takes both of that player's rows, and repeating it finds nothing more to remove.
    const struct {
        const char* what;
        const char* refused;
        int number;
        std::size_t rows;
    } steps[] = {
        {"agreement leaves the rows", "2", AgreeFriendResponse::kNumber, 4},
        {"an id no longer held rebuilds the same rows", "77", RefuseFriendResponse::kNumber, 4},
        {"both requests of one player go", "1", RefuseFriendResponse::kNumber, 2},
        {"the same refusal again", "1", RefuseFriendResponse::kNumber, 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // The two replies are different types, so one branch is cast to their common base to give
        // the conditional expression a single type.
        FriendRoleIdBody* reply = s.number == AgreeFriendResponse::kNumber
                                      ? static_cast<FriendRoleIdBody*>(new AgreeFriendResponse())
                                      : new RefuseFriendResponse();
        reply->roleId = s.refused;
        deliver(reply, s.number);
        EXPECT_EQ(page->rowCount(), s.rows);
    }
    EXPECT_EQ(page->getUILayer()->getComponentByName("1"), nullptr);
    EXPECT_NE(page->getUILayer()->getComponentByName("3"), nullptr);

    // Leaving the page also drops the cached applications.
    page->getParent()->removeChild(page, true);
    settle();
    EXPECT_EQ(Service::shareService()->findResponseInStack(ApplyFriend::kApplyKey), nullptr);
}

TEST_F(ApplyFriendTest, ARefusalKeepsTheScrollOffset) {
    ApplyFriend* page = openApplyPage();
    deliver(bodyOf<GetApplyFriendListResponse>(numbered(10)), GetApplyFriendListResponse::kNumber);
    page->getList()->setOffset(engine::Vec2(0, 120));
    auto* reply = new RefuseFriendResponse();
    // Player 109 is the last of the ten, so the rows above keep their places. The list must stay
    // scrolled at 120 and not jump back to the top.
    reply->roleId = "109";
    deliver(reply, RefuseFriendResponse::kNumber);
    EXPECT_EQ(page->rowCount(), 9u);
    EXPECT_EQ(page->getList()->getOffset().y, 120.f);
}

}  // namespace
