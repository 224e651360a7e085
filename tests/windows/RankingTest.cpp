// The rankings: the friends' order and own place, the ranking window's replies and tabs, and the
// free-mode ranking's lists, on a real screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/EventManager.h"
#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/SceneManager.h"
#include "data/DateTemplate.h"
#include "data/TlTemplate.h"
#include "app/KPEventObj.h"
#include "app/MainScene.h"
#include "gameComponet/ui/layer/BuyTiliUI.h"
#include "gameComponet/ui/layer/FreeRankBG.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/TextFit.h"
#include "gameComponet/ui/layer/ranking/FreeRankingLists.h"
#include "gameComponet/ui/layer/ranking/Ranking.h"
#include "gameComponet/ui/layer/ranking/RankingLists.h"
#include "gameComponet/ui/layer/ranking/RankingOrder.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "net/Head.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/SessionMessages.h"
#include "service/FriendManager.h"
#include "service/Service.h"

namespace {

using rankorder::Score;
using windowtest::childrenOf;

// The numbers are duel score, achievement score, answer score and answered questions, in that
// order. A case sets the ones its sort looks at and mostly leaves the others at 0.
FriendInfo friendOf(const std::string& id, int fight, int achievement, int answer, int answered) {
    FriendInfo f;
    f.roleId = id;
    f.roleName = "name-" + id;
    f.roleType = 1;
    f.fightScore = fight;
    f.achievementScore = achievement;
    f.answerScore = answer;
    f.answerCount = answered;
    return f;
}

std::vector<std::string> idsOf(const std::vector<FriendInfo>& entries) {
    std::vector<std::string> ids;
    for (const FriendInfo& f : entries)
        ids.push_back(f.roleId);
    return ids;
}

// Each case gives the friends in their incoming order plus the player, and expects both the sorted
// ids and the player's index in them. In the duel case the player's 50 equals that of b, so the
// order is a, b, me, c and the index is 2. The index counts from 0, unlike the places the windows
// show.
TEST(RankingOrderTest, FriendsAndThePlayerSortAsTheGameAlwaysHasAndThePlaceIsTheOwnRow) {
    struct Case {
        const char* what;
        std::vector<FriendInfo> friends;
        FriendInfo own;
        Score score;
        std::vector<std::string> order;
        std::size_t ownIndex;
    } cases[] = {
        {"equal achievement scores keep friend A, friend B, player",
         {friendOf("A", 0, 40, 0, 0), friendOf("B", 0, 40, 0, 0)}, friendOf("me", 0, 40, 0, 0), Score::kAchievement,
         {"A", "B", "me"}, 2},
        {"fewer answered questions rank first on equal answer scores",
         {friendOf("F", 0, 0, 70, 12)}, friendOf("me", 0, 0, 70, 8), Score::kAnswer, {"me", "F"}, 0},
        {"a friend with the player's duel score stays ahead of the player",
         {friendOf("a", 80, 0, 0, 0), friendOf("b", 50, 0, 0, 0), friendOf("c", 20, 0, 0, 0)},
         friendOf("me", 50, 0, 0, 0), Score::kFight, {"a", "b", "me", "c"}, 2},
        {"no friends: the player alone", {}, friendOf("me", 5, 5, 5, 5), Score::kFight, {"me"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No case expects 99, so a call that never wrote the index would fail the check below.
        std::size_t own = 99;
        const std::vector<FriendInfo> sorted = rankorder::friendsWithPlayer(c.friends, c.own, c.score, &own);
        EXPECT_EQ(idsOf(sorted), c.order);
        EXPECT_EQ(own, c.ownIndex);
    }
}

// The ids are the positions in the reply, which makes the treatment of equal scores visible.
// Entries 1 and 2 both score 2 and come out as 2, 1; a stable descending sort would give 3, 1, 2,
// 0 instead.
TEST(RankingOrderTest, FreeModeFriendsSortIsTheExchangeOrderNotAStableOne) {
    // Scores 1, 2, 2, 3 in reply order: 3, the second 2, the first 2, 1.
    std::vector<NodeRoleInfo> entries(4);
    const int scores[] = {1, 2, 2, 3};
    for (int i = 0; i < 4; ++i) {
        entries[i].roleId = std::to_string(i);
        entries[i].score = scores[i];
    }
    FreeRankingScroll::sortByScore(entries);
    std::vector<std::string> ids;
    for (const NodeRoleInfo& e : entries)
        ids.push_back(e.roleId);
    EXPECT_EQ(ids, (std::vector<std::string>{"3", "2", "1", "0"}));
}

// Of the three values, -1 alone stands for "no place" and becomes a text; 0 is printed as a
// number. For the clearing, a reply is first parked under each window's key, so that the null
// results afterwards come from clearCaches().
TEST(RankingOrderTest, PlaceTextAndLogoutClearing) {
    EXPECT_EQ(rankorder::placeText(-1), "未获得排名");
    EXPECT_EQ(rankorder::placeText(0), "0");
    EXPECT_EQ(rankorder::placeText(12), "12");
    Service::shareService()->pushResponseToStack("fightRankingResponse", new OrderQueryResponse());
    Service::shareService()->pushResponseToStack(FreeRankBG::kCacheKey, new CacheInfoQueryResponse());
    rankorder::clearCaches();
    EXPECT_EQ(Service::shareService()->findResponseInStack("fightRankingResponse"), nullptr);
    EXPECT_EQ(Service::shareService()->findResponseInStack(FreeRankBG::kCacheKey), nullptr);
}

// Opens the ranking window on the fixture's screen and answers it by hand. Replies and friend
// lists are kept in the shared Service, outside any window, so TearDown empties both caches;
// otherwise a window in a later test could find an earlier test's rows.
class RankingWindowTest : public windowtest::WindowFixture {
protected:
    void TearDown() override {
        rankorder::clearCaches();
        FriendManager::clearCaches();
        windowtest::WindowFixture::TearDown();
    }
    // Delivers a ranking reply as if it had just come from the server. Row i has id "r" + i, name
    // "player" + i and button number i + 1, with scores falling from 1000. The own place is
    // independent of the rows: reply(1, 3, 7) sends three rows and place 7.
    static void reply(int kind, int rows, int myRank) {
        auto* body = new OrderQueryResponse();
        body->rankKind = kind;
        body->myRank = myRank;
        for (int i = 0; i < rows; ++i) {
            auto* role = new OrderRoleInfo();
            role->buttonNo = i + 1;
            role->roleId = "r" + std::to_string(i);
            role->roleName = "player" + std::to_string(i);
            role->roleType = 1 + i % 4;
            role->score = 1000 - i;
            body->roles.push_back(role);
        }
        Service::shareService()->excute(new Head(0, OrderQueryResponse::kNumber, 1, 0), body);
    }
    // The window comes back without a list, since nothing has answered it yet; a test sends its
    // own reply and then runs frames for the rows to be built.
    Ranking* open() {
        Ranking* window = Ranking::create(screen()->getSceneID());
        screen()->addChild(window, 1001);
        settle();
        return window;
    }
};

// Two replies arrive with no frame between them, and only the later may count: one list, six rows
// and place 4 rather than five rows and place 3.
TEST_F(RankingWindowTest, ASecondReplyForTheShownTabReplacesItsListAndMedalsMarkTheTopThree) {
    Ranking* window = open();
    EXPECT_EQ(window->getKind(), 1);
    EXPECT_EQ(window->getCurrentList(), nullptr);  // waiting for the first reply
    reply(1, 5, 3);
    reply(1, 6, 4);  // before the first rebuild ran
    frames(30);
    ASSERT_EQ(childrenOf<RankingRows>(window).size(), 1u);
    RankingRows* list = window->getCurrentList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(window->getPlaceText(), "4");
    UILayer* rows = list->getRowsLayer();
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(rows->getComponentByName(std::to_string(i + 1)), nullptr) << i;
    KPComponent* third = rows->getComponentByName("3");
    KPComponent* fourth = rows->getComponentByName("4");
    ASSERT_TRUE(third && fourth);
    // Rows are named by place, so "3" is the last one with a medal and has its number hidden,
    // while "4" is the first to show its number.
    EXPECT_FALSE(third->getComponentByName("place_Label")->isVisible());
    EXPECT_TRUE(fourth->getComponentByName("place_Label")->isVisible());
    EXPECT_EQ(textOf(rows, "place_Label"), "");  // the hidden template keeps its empty text
    // Another reply of the same kind while the list is up: still one list, now of the new rows.
    reply(1, 2, -1);
    frames(30);
    EXPECT_EQ(childrenOf<RankingRows>(window).size(), 1u);
    EXPECT_EQ(window->getPlaceText(), "未获得排名");
    // Two rows came this time, so a row "3" could only be left over from the six shown before.
    EXPECT_EQ(window->getCurrentList()->getRowsLayer()->getComponentByName("3"), nullptr);
}

// A reply for another tab is kept but must not touch the one on screen. The own places 7 and 99
// differ so that it is plain which reply the shown text came from.
TEST_F(RankingWindowTest, OnlyAReplyOfTheShownKindSetsTheOwnPlace) {
    Ranking* window = open();
    reply(1, 3, 7);
    frames(10);
    EXPECT_EQ(window->getPlaceText(), "7");
    reply(2, 3, 99);  // late answer of a tab the player is not on
    frames(10);
    EXPECT_EQ(window->getPlaceText(), "7");
    // The achievement tab then shows its kept reply at once, with its own place.
    window->onAchievement(nullptr);
    EXPECT_EQ(window->getKind(), 2);
    // Checked before any frame has run: the place is set by the tab choice itself, while the list
    // is looked at only after some frames.
    EXPECT_EQ(window->getPlaceText(), "99");
    frames(10);
    EXPECT_NE(dynamic_cast<AchievementSrc*>(window->getCurrentList()), nullptr);
}

TEST_F(RankingWindowTest, FriendsTabShowsThePlayerAmongFriendsAndAWorldTabComesBack) {
    Ranking* window = open();
    reply(1, 3, 1);
    frames(10);
    window->onFriend(nullptr);
    EXPECT_EQ(window->getKind(), 4);
    // No friend list was parked, so the event leads to a list that holds the player alone, at
    // place 1.
    EventManager::shareEventManager()->fireEvent("FRIEND_LIST_EVENT");
    frames(10);
    auto* friends = dynamic_cast<FightFriendSrc*>(window->getCurrentList());
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(friends->getEntries().size(), 1u);  // the player alone
    EXPECT_EQ(window->getPlaceText(), "1");
    // Friends' rows are found by role id, whereas world rows are found by place. The own row must
    // not offer to add the player as a friend.
    EXPECT_FALSE(friends->getRowsLayer()
                     ->getComponentByName(friends->getEntries()[0].roleId)
                     ->getComponentByName("addButton")
                     ->isVisible());
    // The server's answer to the friends request may come after the list push: its place, counted
    // with the server's own tie rule, must not replace the one computed from the rows shown.
    reply(4, 2, 2);
    frames(10);
    EXPECT_EQ(window->getPlaceText(), "1");
    // No new reply is sent for the duel tab, so its list has to come from the one kept since the
    // start of the test. The friends list must be gone by then, hence the count of one.
    window->onFight(nullptr);
    frames(10);
    EXPECT_NE(dynamic_cast<FightSrc*>(window->getCurrentList()), nullptr);
    EXPECT_EQ(childrenOf<RankingRows>(window).size(), 1u);
}

// With 100 rows the first batch stops at 50. The end of a scroll adds the other 50 only when the
// list stands at its end, and a further one finds nothing to add. The frames between the steps
// give a batch, which is built over time, room to finish.
TEST_F(RankingWindowTest, AWorldListBuildsFiftyRowsABatchAndTheRestOnlyAtTheEnd) {
    Ranking* window = open();
    reply(1, 100, 1);
    frames(200);
    RankingRows* list = window->getCurrentList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isAppending());
    KPScrollView* scroll = list->getScrollView();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getItemCount(), 50u);
    list->onScrollEnd(nullptr);  // not at the end: nothing
    frames(100);
    EXPECT_EQ(scroll->getItemCount(), 50u);
    // An offset of the full scroll height puts the list at its end, which the previous call, made
    // without moving the list, was not.
    scroll->setOffset(engine::Vec2(0, scroll->getScrollSize().height));
    list->onScrollEnd(nullptr);
    frames(200);
    EXPECT_EQ(scroll->getItemCount(), 100u);
    scroll->setOffset(engine::Vec2(0, scroll->getScrollSize().height));
    // The appending flag must also stay down here; the check after the frames would catch a batch
    // begun with no rows left.
    list->onScrollEnd(nullptr);  // nothing left
    frames(10);
    EXPECT_EQ(scroll->getItemCount(), 100u);
    EXPECT_FALSE(list->isAppending());
}

TEST_F(RankingWindowTest, WorldRowsOfferAddingOnlyForOthersWhoAreNoFriendsYet) {
    // The own row is recognised by its name: "player2" is what reply() calls the row with id r2.
    // With r1 as a friend, the four rows cover a stranger, a friend, the player and another
    // stranger.
    parkOwnRole("player2");
    auto* list = new FriendListNotify();
    auto* known = new FriendInfo();
    known->roleId = "r1";
    known->roleName = "player1";
    list->friends.push_back(known);
    Service::shareService()->pushResponseToStack(FriendManager::kListKey, list);
    Ranking* window = open();
    reply(1, 4, 3);
    frames(20);
    UILayer* rows = window->getCurrentList()->getRowsLayer();
    EXPECT_NE(rows->getComponentByName("addbutton_r0"), nullptr);  // a stranger
    EXPECT_EQ(rows->getComponentByName("addbutton_r1"), nullptr);  // a friend: the mark instead
    // An offered button answers to "addbutton_" plus the role id. On a row without the offer the
    // component is still found as "addButton", but hidden. Places are one ahead of the ids, so r1
    // is in row "2".
    EXPECT_FALSE(rows->getComponentByName("2")->getComponentByName("addButton")->isVisible());
    EXPECT_EQ(rows->getComponentByName("addbutton_r2"), nullptr);  // the player
    EXPECT_FALSE(rows->getComponentByName("3")->getComponentByName("addButton")->isVisible());
    // Look-over panels keep the role id for the request and count only inside the list.
    KPComponent* look = rows->getComponentByName("button_4");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->userTexts, std::vector<std::string>{"r3"});
    EXPECT_EQ(look->getParentScroll(), window->getCurrentList()->getScrollView());
}

// The texts the lists show the player as toasts.
class TipTexts : public engine::Ref {
public:
    // A payload of another type, or null, is ignored, because the cast then gives null.
    void onTip(engine::Ref* payload) {
        if (auto* tip = dynamic_cast<KPEventObj*>(payload))
            texts.push_back(tip->value);
    }
    std::vector<std::string> texts;
};

// The cases call the button's callback directly and compare the tips it raised. At 100 friends the
// limit answers; at 99 the limit is passed, so the own name gets its own tip and another name gets
// none. The last case repeats the first with a drag under way and expects silence.
TEST_F(RankingWindowTest, AddingAFriendIsRefusedAtTheLimitForTheOwnNameAndDuringADrag) {
    parkOwnRole("me");
    Ranking* window = open();
    reply(1, 1, 1);
    frames(20);
    RankingRows* list = window->getCurrentList();
    KPComponent* add = list->getRowsLayer()->getComponentByName("addbutton_r0");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->userTexts, std::vector<std::string>{"player0"});
    TipTexts tips;
    EventManager::shareEventManager()->registerEvent("TIP_INFO_EVENT", &tips, ENGINE_CALLFUNC_O(TipTexts::onTip));
    struct Case {
        int friends;
        const char* name;
        bool dragging;
        std::vector<std::string> shown;
    } cases[] = {
        {100, "player0", false, {"好友数量超出上限"}},
        {99, "me", false, {"不能添加自己为好友"}},
        {99, "player0", false, {}},   // asked for: no tip
        {100, "player0", true, {}},   // a drag that started on the button does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.friends) + " " + c.name);
        // The list is replaced for each case, so the number of friends is exactly the one in the
        // table and nothing adds up from case to case.
        FriendManager::clearCaches();
        auto* friends = new FriendListNotify();
        for (int i = 0; i < c.friends; ++i) {
            auto* f = new FriendInfo();
            f->roleId = "friend" + std::to_string(i);
            friends->friends.push_back(f);
        }
        Service::shareService()->pushResponseToStack(FriendManager::kListKey, friends);
        // The callback takes the name to ask for from the button's texts, so changing them here
        // tries another name without rebuilding the list.
        add->userTexts = {c.name};
        tips.texts.clear();
        // The drag has to begin before the callback runs, since it is what makes the callback do
        // nothing.
        if (c.dragging)
            list->onScrollMoved(nullptr);
        list->onAddFriend(add);
        list->onScrollEnd(nullptr);
        EXPECT_EQ(tips.texts, c.shown);
    }
    // The event manager is shared and was given the address of a local object, so the registration
    // must end before that object does.
    EventManager::shareEventManager()->unregisterEvent(&tips);
}

// The requests a test's taps sent, by message number.
class SentRequests {
public:
    // The observer keeps a pointer to this object, so the object must stay where it was made.
    // Requests sent before it existed, such as those of a window opened earlier, are not counted.
    SentRequests() {
        Service::shareService()->setSendObserver([this](int number, const IMsgBody&) { numbers.push_back(number); });
    }
    // The Service outlives the test, and without this reset its next request would write into a
    // destroyed vector.
    ~SentRequests() { Service::shareService()->setSendObserver(nullptr); }
    std::size_t of(int number) const { return static_cast<std::size_t>(std::count(numbers.begin(), numbers.end(), number)); }

private:
    std::vector<int> numbers;
};

// The refusal carries a text and does not name the request it answers. The tests use it both for a
// friend request and for a start, and expect whichever is waiting to be released.
void serverRefuses() {
    auto* refusal = new ErrorNotify();
    refusal->text = "对方的好友已满";
    Service::shareService()->excute(new Head(0, ErrorNotify::kNumber, 1, 0), refusal);
}

// A repeated tap on an add button asks once; the server's refusal, or a wait with no answer, lets
// it ask again, and a list rebuilt meanwhile shows the button still waiting.
TEST_F(RankingWindowTest, AnAddButtonAsksOnceUntilARefusalOrItsWaitRunsOut) {
    // The own name differs from "player0", so that row offers its add button.
    parkOwnRole("me");
    Ranking* window = open();
    reply(1, 2, 1);
    frames(20);
    SentRequests sent;
    // Looked up afresh on each use, because a rebuilt list brings new components; a pointer kept
    // from before the second reply would belong to the old list.
    auto addButton = [&] { return window->getCurrentList()->getRowsLayer()->getComponentByName("addbutton_r0"); };
    ASSERT_NE(addButton(), nullptr);
    window->getCurrentList()->onAddFriend(addButton());
    window->getCurrentList()->onAddFriend(addButton());
    EXPECT_EQ(sent.of(AddFriendRequest::kNumber), 1u);
    EXPECT_FALSE(addButton()->isEnabled());

    reply(1, 2, 1);  // the list is rebuilt while the request is out
    frames(20);
    ASSERT_NE(addButton(), nullptr);
    EXPECT_FALSE(addButton()->isEnabled());
    // The callback is called directly, past the disabled button, so the count staying at 1 shows
    // that the handler itself holds back the request.
    window->getCurrentList()->onAddFriend(addButton());
    EXPECT_EQ(sent.of(AddFriendRequest::kNumber), 1u);

    serverRefuses();
    EXPECT_TRUE(addButton()->isEnabled());
    window->getCurrentList()->onAddFriend(addButton());
    EXPECT_EQ(sent.of(AddFriendRequest::kNumber), 2u);

    // No answer comes this time. The wait is turned into frames at 60 a second, with 30 more so
    // that it has surely run out.
    frames(static_cast<int>(RequestGate::kWaitSeconds * 60) + 30);
    EXPECT_TRUE(addButton()->isEnabled());
    window->getCurrentList()->onAddFriend(addButton());
    EXPECT_EQ(sent.of(AddFriendRequest::kNumber), 3u);
}

class FreeRankingTest : public RankingWindowTest {
protected:
    // Delivers a free-mode reply, kind 0 for the world tab and 1 for the friends tab. Scores rise
    // with the row, 0, 10, 20 and so on, so a list sorted highest first shows the rows in reverse.
    static void freeReply(int kind, int rows) {
        auto* body = new CacheInfoQueryResponse();
        body->kind = kind;
        for (int i = 0; i < rows; ++i) {
            auto* role = new NodeRoleInfo();
            role->roleId = "f" + std::to_string(i);
            role->roleName = "free" + std::to_string(i);
            role->roleType = 2;
            role->score = i * 10;
            body->roles.push_back(role);
        }
        Service::shareService()->excute(new Head(0, CacheInfoQueryResponse::kNumber, 1, 0), body);
    }
    FreeRankBG* openFree() {
        FreeRankBG* window = FreeRankBG::create(screen()->getSceneID());
        screen()->addChild(window, 1);
        settle();
        return window;
    }
};

// Of two replies for the shown tab the later one wins, hence 3 entries and not 4. A reply for the
// hidden tab builds no list, and the friends tab later shows the 4 rows of its own reply, not the
// 5 that came too early.
TEST_F(FreeRankingTest, RepliesReplaceTheSelectedTabsListAndOneForTheOtherTabIsDropped) {
    FreeRankBG* window = openFree();
    EXPECT_EQ(window->getSelectedTab(), 1);
    freeReply(0, 4);
    freeReply(0, 3);
    frames(20);
    EXPECT_EQ(childrenOf<RankingRows>(window).size(), 1u);
    ASSERT_NE(window->getWorldList(), nullptr);
    EXPECT_EQ(static_cast<FreeRankingListBase*>(window->getWorldList())->getEntries().size(), 3u);
    freeReply(1, 5);  // friends' reply while the world tab is up
    frames(20);
    EXPECT_EQ(window->getFriendList(), nullptr);
    EXPECT_EQ(childrenOf<RankingRows>(window).size(), 1u);

    window->onFriend(nullptr);
    // The tab choice removes the old list at once, before the new tab has an answer.
    EXPECT_EQ(window->getWorldList(), nullptr);
    freeReply(1, 4);
    frames(20);
    auto* friends = static_cast<FreeRankingListBase*>(window->getFriendList());
    ASSERT_NE(friends, nullptr);
    ASSERT_EQ(friends->getEntries().size(), 4u);
    EXPECT_EQ(friends->getEntries().front().score, 30);  // sorted, highest first
    EXPECT_EQ(childrenOf<RankingRows>(window).size(), 1u);
    // Another player's friends row carries the give-stamina button, named after the id.
    EXPECT_NE(friends->getRowsLayer()->getComponentByName("button_f3"), nullptr);
}

// The give-stamina button sends once until the gift is answered; the add button of the world
// list waits the same way, and each waits across the lists that tab choices rebuild.
TEST_F(FreeRankingTest, AGiftOrAnAddIsSentOnceUntilItIsAnswered) {
    parkOwnRole("me");
    FreeRankBG* window = openFree();
    freeReply(0, 2);
    frames(20);
    SentRequests sent;
    RankingRows* world = window->getWorldList();
    ASSERT_NE(world, nullptr);
    KPComponent* add = world->getRowsLayer()->getComponentByName("addbutton_f1");
    ASSERT_NE(add, nullptr);
    world->onAddFriend(add);
    world->onAddFriend(add);
    EXPECT_EQ(sent.of(AddFriendRequest::kNumber), 1u);

    // This choice removes the world list, so the add pointer must not be used from here on. The
    // wait itself belongs to the window, which is why the last check asks its gate by the button's
    // name.
    window->onFriend(nullptr);
    freeReply(1, 2);
    frames(20);
    auto* friends = static_cast<FreeRankingListBase*>(window->getFriendList());
    ASSERT_NE(friends, nullptr);
    KPComponent* gift = friends->getRowsLayer()->getComponentByName("button_f1");
    ASSERT_NE(gift, nullptr);
    friends->onSendtili(gift);
    friends->onSendtili(gift);
    EXPECT_EQ(sent.of(GiveFriendTiliRequest::kNumber), 1u);
    EXPECT_FALSE(gift->isEnabled());
    auto* answer = new GiveFriendTiliResponse();
    // The answer frees the button within this call, so no frames are needed before the next check.
    Service::shareService()->excute(new Head(0, GiveFriendTiliResponse::kNumber, 1, 0), answer);
    EXPECT_TRUE(gift->isEnabled());
    friends->onSendtili(gift);
    EXPECT_EQ(sent.of(GiveFriendTiliRequest::kNumber), 2u);
    // The gift's answer does not free the add request, which has none of its own.
    EXPECT_TRUE(window->getAddGate().holds("addbutton_f1"));
}

}  // namespace

namespace {

// Whether the start button leads to the question screen, with the stamina row (cost 5) or
// without one, for a full-play role of that stamina.
class FreeRankingStartTest : public FreeRankingTest {
protected:
    // Sets up the stamina row and the player's stamina, presses start once and reports whether the
    // question screen was created. With the cost of 5, a stamina of 5 is enough and 4 is not;
    // without the row there is no cost to compare, and even 0 starts.
    bool starts(bool withRow, int tili) {
        if (withRow) {
            auto* row = new TlTemplate();
            row->id = "1";
            row->freeModeCost = 5;
            DateTemplate::shareDateTemplate()->pushIExcelBean("TlTemplate", row);
        }
        // Makes sure that no stamina row is left from elsewhere, as the case without a row would
        // then prove nothing.
        EXPECT_EQ(DateTemplate::shareDateTemplate()->findTiliTemplate() != nullptr, withRow);
        parkOwnRole("me")->tili = tili;
        GameInfo::shareGameInfo()->playMode = PLAY_MODE_FULL;
        FreeRankBG* window = openFree();
        // Cleared just before the press, so that a screen created earlier cannot be taken for the
        // result.
        manager->lastCreatedSceneId = 0;
        window->onStart(nullptr);
        // The screen change is not immediate; 240 frames leave it time to happen.
        frames(240);
        return manager->lastCreatedSceneId == SCENE_ANSWER;
    }
};

TEST_F(FreeRankingStartTest, StaminaEqualToTheCostStarts) { EXPECT_TRUE(starts(true, 5)); }
TEST_F(FreeRankingStartTest, OneLessKeepsTheWindow) { EXPECT_FALSE(starts(true, 4)); }
TEST_F(FreeRankingStartTest, AMissingStaminaRowIsNotReadAndTheGameStarts) { EXPECT_TRUE(starts(false, 0)); }

// A repeated tap on start asks for one game and opens one stamina prompt; a refusal, or the
// prompt's closing, lets the button work again.
TEST_F(FreeRankingStartTest, ARepeatedTapStartsOneGameOrOpensOnePrompt) {
    auto* row = new TlTemplate();
    row->id = "1";
    row->freeModeCost = 5;
    DateTemplate::shareDateTemplate()->pushIExcelBean("TlTemplate", row);
    RoleInfo* role = parkOwnRole("me");
    // One below the cost of 5, so start opens the prompt instead of asking for a game.
    role->tili = 4;
    GameInfo::shareGameInfo()->playMode = PLAY_MODE_FULL;
    FreeRankBG* window = openFree();
    window->onStart(nullptr);
    window->onStart(nullptr);
    ASSERT_EQ(childrenOf<BuyTiliUI>(window).size(), 1u);
    // Removing the prompt stands for the player closing it. The next press must then open a new
    // one, which shows that the block ends with the prompt.
    childrenOf<BuyTiliUI>(window).front()->removeFromParentAndCleanup(true);
    window->onStart(nullptr);
    EXPECT_EQ(childrenOf<BuyTiliUI>(window).size(), 1u);
    childrenOf<BuyTiliUI>(window).front()->removeFromParentAndCleanup(true);

    // The open window reads the stamina at each press, so raising it here is enough to get past
    // the prompt.
    role->tili = 5;
    window->onStart(nullptr);
    window->onStart(nullptr);
    EXPECT_TRUE(window->isStarting());
    // No frame or answer has come since the presses, so the start is still waiting and no screen
    // change is queued. The refusal then arrives in that state and ends it.
    EXPECT_FALSE(MainScene::shareMainScene()->hasQueuedSwitch());
    serverRefuses();
    EXPECT_FALSE(window->isStarting());
}

}  // namespace
namespace {

// A reply the client could not read (a body that ended early) still takes the wait down.
TEST_F(FreeRankingTest, AnUnreadableReplyEndsTheWait) {
    Ranking* ranking = open();
    ASSERT_EQ(childrenOf<LoadLayer>(ranking).size(), 1u);
    // The head still carries the number of the ranking reply, so the null body reaches the window
    // that waits for it. The waiting layer must be gone when this call returns, with no list built
    // in its place.
    Service::shareService()->excute(new Head(0, OrderQueryResponse::kNumber, 1, 0), nullptr);
    EXPECT_TRUE(childrenOf<LoadLayer>(ranking).empty());
    EXPECT_EQ(ranking->getCurrentList(), nullptr);

    FreeRankBG* free = openFree();
    ASSERT_EQ(childrenOf<LoadLayer>(free).size(), 1u);
    Service::shareService()->excute(new Head(0, CacheInfoQueryResponse::kNumber, 1, 0), nullptr);
    EXPECT_TRUE(childrenOf<LoadLayer>(free).empty());
    EXPECT_EQ(free->getWorldList(), nullptr);
}

// A name too long for its row is cut before the add button's column and ends in the ellipsis; a
// short one is shown whole.
TEST_F(RankingWindowTest, ALongNameIsCutBeforeTheButtonColumn) {
    parkOwnRole("me");
    Ranking* window = open();
    // Wide Latin letters and Chinese characters differ in width and in bytes per character, so a
    // cut by a fixed number of either would not suit both.
    const std::string names[] = {"WWWWWWWWWWWWWWWWWWWWWWWW", "大壮大壮大壮大壮大壮大壮大壮大壮大壮", "豆豆"};
    auto* body = new OrderQueryResponse();
    body->rankKind = 1;
    for (int i = 0; i < 3; ++i) {
        auto* role = new OrderRoleInfo();
        role->buttonNo = i + 1;
        role->roleId = "r" + std::to_string(i);
        role->roleName = names[i];
        role->roleType = 1;
        body->roles.push_back(role);
    }
    Service::shareService()->excute(new Head(0, OrderQueryResponse::kNumber, 1, 0), body);
    frames(20);
    UILayer* rows = window->getCurrentList()->getRowsLayer();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        KPComponent* row = rows->getComponentByName(std::to_string(i + 1));
        ASSERT_NE(row, nullptr);
        auto* title = dynamic_cast<KPLabel*>(row->getComponentByName("title"));
        KPComponent* add = row->getComponentByName("addbutton_r" + std::to_string(i));
        ASSERT_NE(title, nullptr);
        ASSERT_NE(add, nullptr);
        // The short name fits, so it must come back unchanged, and the checks for a cut name do
        // not apply to it.
        if (i == 2) {
            EXPECT_EQ(title->getTxt(), names[i]);
            continue;
        }
        const std::string shown = title->getTxt();
        // Something of the name must be left before the ellipsis. This also keeps the size
        // subtractions below from going under zero.
        ASSERT_GT(shown.size(), std::string(textfit::kEllipsis).size());
        EXPECT_EQ(shown.substr(shown.size() - std::string(textfit::kEllipsis).size()), textfit::kEllipsis);
        // With the ellipsis taken off, the rest must be the beginning of the full name; rfind from
        // position 0 matches nowhere else.
        EXPECT_EQ(names[i].rfind(shown.substr(0, shown.size() - std::string(textfit::kEllipsis).size()), 0), 0u);
        // The right edge of the title and the left edge of the button are both turned into world
        // coordinates, because positions inside different parents cannot be compared directly.
        // Touching edges are allowed.
        const float right = title->getRendNode()->convertToWorldSpace(
                                engine::Vec2(title->getRendNode()->getContentSize().width, 0)).x;
        EXPECT_LE(right, add->getRendNode()->convertToWorldSpace(engine::Vec2(0, 0)).x);
    }
}

}  // namespace
