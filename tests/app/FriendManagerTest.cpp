// The friend record on the wire and the friend list the manager keeps from the server's pushes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FreshGame.h"
#include "WireFields.h"
#include "app/ByteBuffer.h"
#include "net/messages/FriendChatMessages.h"
#include "service/FriendManager.h"
#include "service/Service.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Builds the expected bytes by hand, independently of the message classes, so reading and writing
// are both checked against the same layout.
struct Wire : WireFields<Wire> {
    // One record's thirteen fields; `base` makes every integer distinct.
    Wire& record(const std::string& id, const std::string& name, const std::string& text, int base) {
        // The order is id, name, one integer, text, then nine more integers. With base 10 the
        // integer before the text is 10 and the last one is 19, so two swapped fields would show
        // up as wrong numbers.
        str(id).str(name).i32(base).str(text);
        for (int k = 1; k <= 9; ++k) i32(base + k);
        return *this;
    }
};

// write takes the address of the pointer, so the bytes are read and the buffer deleted through
// whatever the pointer holds afterwards.
Bytes written(IMsgBody& body) {
    ByteBuffer* buffer = new ByteBuffer(true);
    body.write(&buffer);
    Bytes out;
    while (buffer->remaining() > 0) out.push_back(buffer->readByte());
    delete buffer;
    return out;
}

// The buffer is gone when this returns, so anything a test checks later must be held by the body
// itself.
template <class Body>
void readInto(Body& body, const Bytes& bytes) {
    ByteBuffer buffer(bytes.data(), static_cast<int>(bytes.size()), true);
    body.read(&buffer);
}

TEST(FriendRecord, ReadsThirteenFieldsSkipsAnyMarkerAndWritesBackWithMarkerOne) {
    Wire in;
    // The byte before each record is passed over whatever its value, here 7 and 0. Writing puts a
    // 1 there, so the output differs from the input in those two bytes alone.
    in.u16(2).u8(7).record("1001", "小红", "x", 10).u8(0).record("1002", "Tom", "", -5);
    FriendListNotify list;
    readInto(list, in.bytes);
    ASSERT_EQ(list.friends.size(), 2u);
    const FriendInfo& a = *list.friends[0];
    EXPECT_EQ(a.roleId, "1001");
    EXPECT_EQ(a.roleName, "小红");
    EXPECT_EQ(a.online, 10);
    EXPECT_EQ(a.text, "x");
    EXPECT_EQ(a.roleType, 11);
    EXPECT_EQ(a.param, 12);
    EXPECT_EQ(a.answerCount, 13);
    EXPECT_EQ(a.answerScore, 14);
    EXPECT_EQ(a.fightScore, 15);
    EXPECT_EQ(a.achievementScore, 16);
    EXPECT_EQ(a.changeKind, 17);
    EXPECT_EQ(a.param2, 18);
    EXPECT_EQ(a.param3, 19);
    // Base -5 plus 9 gives 4, which shows that the second record was read from the right offset.
    EXPECT_EQ(list.friends[1]->param3, 4);

    Wire out;
    out.u16(2).u8(1).record("1001", "小红", "x", 10).u8(1).record("1002", "Tom", "", -5);
    EXPECT_EQ(written(list), out.bytes);
}

// The count is a signed short: 0x8001 is -32767, so no record is read even though a whole one
// follows. In the cut case the count promises two records, but the second ends after its id.
TEST(FriendRecord, EmptyNegativeAndCutListsGiveWhatWasWhole) {
    const struct {
        const char* what;
        Bytes bytes;
        std::size_t records;
    } cases[] = {
        {"count 0", Wire().u16(0).bytes, 0},
        {"count negative as signed", Wire().u16(0x8001).u8(1).record("1", "a", "", 0).bytes, 0},
        {"nothing at all", Bytes{}, 0},
        {"second record cut short", [] {
             Wire w;
             w.u16(2).u8(1).record("1", "a", "", 0).u8(1).str("2");
             return w.bytes;
         }(), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SearchFriendResponse body;
        readInto(body, c.bytes);
        // A cut record is kept with what it read (empty texts and zeros after the cut).
        EXPECT_LE(body.friends.size(), c.records);
        if (!body.friends.empty())
            EXPECT_EQ(body.friends[0]->roleId, "1");
    }
}

// Puts a friend list into the service's reply stack under the manager's key and then works through
// the manager's static functions, which find the list there.
class FriendManagerTest : public FreshGameTest {
protected:
    // The scores are non-zero so that tests can tell a score that was kept from one that was
    // reset.
    static FriendInfo* player(const std::string& id, const std::string& name, int online = 1, int kind = 0) {
        auto* r = new FriendInfo();
        r->roleId = id;
        r->roleName = name;
        r->online = online;
        r->roleType = 2;
        r->text = "t" + id;
        r->answerScore = 70;
        r->fightScore = 80;
        r->changeKind = kind;
        return r;
    }
    // A full list push as the scene base parks it.
    static void parkList(std::vector<FriendInfo*> records) {
        auto* list = new FriendListNotify();
        for (FriendInfo* r : records) list->friends.push_back(r);
        // Takes the previous list out first, so a test can park several times and have just the
        // latest one under the key. The records pass to the new list, and the test must not delete
        // them.
        Service::shareService()->removeResponseFromStack(FriendManager::kListKey);
        Service::shareService()->pushResponseToStack(FriendManager::kListKey, list);
    }
    // Joins the entries as id:name in list order, so one comparison covers membership, order and
    // renames.
    static std::string ids() {
        std::string out;
        for (FriendInfo* f : FriendManager::getAllFriend()) out += (out.empty() ? "" : ",") + f->roleId + ":" + f->roleName;
        return out;
    }
};

// Before any list has arrived, the queries must give an empty result, null or false rather than
// rely on a cached list.
TEST_F(FriendManagerTest, QueriesWithoutACachedListAnswerEmpty) {
    EXPECT_TRUE(FriendManager::getAllFriend().empty());
    EXPECT_EQ(FriendManager::findFriendById("1"), nullptr);
    EXPECT_FALSE(FriendManager::isMyFriend("a"));
    EXPECT_FALSE(FriendManager::isOnLine("1"));
}

TEST_F(FriendManagerTest, ChangesApplyByKindInOrder) {
    // Each case starts again from 1:a,2:b. Kind 1 adds, 2 deletes and 3 updates, but add and
    // update both fall back on the id: an add for a known id updates the record in place, and an
    // update for an unknown id appends one. In the repeated add, 2 becomes b2 and then b3 while
    // the list stays two long.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, int>> changes;  // "id:name", change kind
        const char* expected;
    } cases[] = {
        {"add appends", {{"3:c", 1}}, "1:a,2:b,3:c"},
        {"a repeated add updates instead of duplicating", {{"2:b2", 1}, {"2:b3", 1}}, "1:a,2:b3"},
        {"update renames in place", {{"1:z", 3}}, "1:z,2:b"},
        {"update of an unknown id adds", {{"9:n", 3}}, "1:a,2:b,9:n"},
        {"delete removes", {{"1:a", 2}}, "2:b"},
        {"delete of an unknown id changes nothing", {{"7:q", 2}}, "1:a,2:b"},
        {"kinds 0 and 4 change nothing", {{"5:e", 0}, {"6:f", 4}, {"1:x", 0}}, "1:a,2:b"},
        {"delete then add in one push", {{"2:b", 2}, {"2:b", 1}}, "1:a,2:b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        parkList({player("1", "a"), player("2", "b")});
        for (const auto& [idName, kind] : c.changes) {
            const std::string s = idName;
            const std::size_t colon = s.find(':');
            FriendInfo* change = player(s.substr(0, colon), s.substr(colon + 1), 1, kind);
            // The change is deleted right after the call, so the list has to hold its own copy of
            // an added friend.
            FriendManager::applyChange(*change);
            delete change;
        }
        EXPECT_EQ(ids(), c.expected);
    }
}

TEST_F(FriendManagerTest, ChangesCopyOnlyTheShownFieldsAndKeepScores) {
    // Starts offline with 12 answers and, from player(), an answer score of 70. The change sets
    // online to 1 and carries a score of 999, which must not get through.
    FriendInfo* old = player("1", "a", 0);
    old->answerCount = 12;
    parkList({old});
    FriendInfo change;
    change.roleId = "1";
    change.roleName = "a2";
    change.online = 1;
    change.text = "new";
    change.roleType = 4;
    change.answerScore = 999;
    change.changeKind = 3;
    FriendManager::applyChange(change);
    FriendInfo* kept = FriendManager::findFriendById("1");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->roleName, "a2");
    EXPECT_EQ(kept->text, "new");
    EXPECT_EQ(kept->roleType, 4);
    EXPECT_TRUE(FriendManager::isOnLine("1"));
    EXPECT_TRUE(FriendManager::isMyFriend("a2"));
    EXPECT_EQ(kept->answerScore, 70);
    EXPECT_EQ(kept->answerCount, 12);

    // A new friend shows scores of 0 until the next full list.
    change.roleId = "2";
    change.changeKind = 1;
    FriendManager::applyChange(change);
    ASSERT_NE(FriendManager::findFriendById("2"), nullptr);
    EXPECT_EQ(FriendManager::findFriendById("2")->answerScore, 0);
    EXPECT_EQ(FriendManager::findFriendById("2")->changeKind, 0);
}

TEST_F(FriendManagerTest, DeleteRemovesEveryRecordOfTheIdAndAddWithoutListStartsOne) {
    // Id 1 occurs twice under different names, and both records must go. The change passed in has
    // no name, so the id alone decides the match.
    parkList({player("1", "a"), player("2", "b"), player("1", "a-again")});
    FriendInfo gone;
    gone.roleId = "1";
    FriendManager::delFriend(gone);
    EXPECT_EQ(ids(), "2:b");

    // With no list under the key, adding a friend has to create one and park it there, so that
    // later queries find it.
    Service::shareService()->removeResponseFromStack(FriendManager::kListKey);
    FriendInfo first;
    first.roleId = "8";
    first.roleName = "h";
    FriendManager::addFriend(first);
    EXPECT_EQ(ids(), "8:h");
}

TEST_F(FriendManagerTest, CopiesOutliveTheListTheyCameFrom) {
    parkList({player("1", "a")});
    // These are copies by value. Pointers from getAllFriend would be left dangling by the second
    // parkList, so code that keeps friends across a new list push needs this form.
    const std::vector<FriendInfo> copies = FriendManager::copyAllFriend();
    parkList({player("2", "b")});  // frees the first list's records
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].roleName, "a");
    EXPECT_EQ(copies[0].fightScore, 80);
}

TEST_F(FriendManagerTest, ClearCachesDropsEveryFriendReply) {
    // The same reply type is stored under every key except the list's own, so what decides whether
    // an entry is dropped is its key, not its type. The unrelated key at the end must survive.
    Service* service = Service::shareService();
    parkList({player("1", "a")});
    for (const char* key : {"GetApplyFriendListResponse", "SearchFriendResponse", "RecommendFriendResponse"})
        service->pushResponseToStack(key, new SearchFriendResponse());
    service->pushResponseToStack("ROLE_INFO_KEPT", new SearchFriendResponse());
    FriendManager::clearCaches();
    for (const char* key : {FriendManager::kListKey, "GetApplyFriendListResponse", "SearchFriendResponse",
                            "RecommendFriendResponse"})
        EXPECT_EQ(service->findResponseInStack(key), nullptr) << key;
    EXPECT_NE(service->findResponseInStack("ROLE_INFO_KEPT"), nullptr);
}

}  // namespace
