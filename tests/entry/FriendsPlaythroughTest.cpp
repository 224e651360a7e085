// Two players against one stand-in server, each a real host headless with its own writable folder
// and account: A finds B by id on the add-friend tab and asks for friendship, B agrees on the
// requests tab and then sees A in the friend list, A sees B there and gives B stamina; then both at
// once in the chat room exchange lines (B's with markup typed as text) and A looks at B's role from
// the sender popup. The server's record says what arrived and what it answered; each run's
// screenshots differ from screen to screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "PeerProcess.h"
#include "RenderTestSupport.h"
#include "RoadRun.h"

namespace fs = std::filesystem;

namespace {

using roadrun::count;
using roadrun::difference;
using roadrun::slurp;

class FriendsRoad : public ::testing::Test {
protected:
    void SetUp() override {
        work = fs::path(rendertest::outputDir()) / "friends_playthrough";
        fs::remove_all(work);
        fs::create_directories(work / "standin");
        server = roadrun::startServer(work / "standin", false);
        ASSERT_TRUE(server->ok());
        base = roadrun::httpBase(*server);
    }

    // One run of the host for a player (its own writable folder); the run's log text.
    std::string play(const std::string& road, const std::string& player, const std::string& shots, int frames) {
        const fs::path log = work / (shots + ".log");
        const std::string command = std::string(QG_QUIZGAME) + " --assets " + QG_BINARY_DIR + " --writable " +
                                    (work / player).string() + " --headless --paced --frames " +
                                    std::to_string(frames) + " --script " + QG_SOURCE_DIR + "/tests/entry/roads/" +
                                    road + " --screenshot-every 30 " + (work / shots).string() + " --http-base " +
                                    base + " --seed 3 --log " + log.string() + " > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return slurp(log);
    }
    // The last screenshot of a run.
    fs::path lastShot(const std::string& shots) const {
        fs::path last;
        for (const auto& entry : fs::directory_iterator(work / shots))
            if (last.empty() || entry.path().filename() > last.filename())
                last = entry.path();
        return last;
    }
    fs::path shot(const std::string& shots, int frame) const {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", frame);
        return work / shots / name;
    }
    std::string record() const { return slurp(work / "standin" / "record.jsonl"); }

    fs::path work;
    std::string base;
    std::unique_ptr<PeerProcess> server;
};

}  // namespace

TEST_F(FriendsRoad, playthroughOfTwoPlayersBecomingFriendsGivingStaminaAndChatting) {
    // B first, so that B's role is the stand-in's first (10001) and A's the second (10002).
    const std::string b1 = play("friends_b_new.road", "player_b", "b_new", 1100);
    ASSERT_NE(b1.find("main tower: built (play mode 2)"), std::string::npos);

    // A: search by B's id, then the request by B's name.
    const std::string a1 = play("friends_a_new.road", "player_a", "a_new", 1400);
    EXPECT_NE(a1.find("open window friendBG"), std::string::npos);
    EXPECT_NE(a1.find("quizgame: tap send_10001"), std::string::npos);
    std::string rec = record();
    EXPECT_NE(rec.find(R"("name": "RecommendFriendRequest", "fields": {"param": 10})"), std::string::npos);
    EXPECT_NE(rec.find(R"("name": "SearchFriendRequest", "fields": {"text": "10001"})"), std::string::npos);
    EXPECT_NE(rec.find(R"("name": "AddFriendRequest", "fields": {"roleName": "小乙"})"), std::string::npos);
    // The hub and the friends window look different.
    EXPECT_GT(difference(shot("a_new", 1020), lastShot("a_new")), 0.05);

    // B: the request is listed; the agreement, then A in B's friend list.
    const std::string b2 = play("friends_b_accept.road", "player_b", "b_accept", 820);
    EXPECT_NE(b2.find("quizgame: tap accept_10002"), std::string::npos);
    rec = record();
    EXPECT_EQ(count(rec, R"("name": "GetApplyFriendListRequest")"), 1);
    EXPECT_NE(rec.find(R"("name": "GetApplyFriendListResponse", "fields": {"friends": [{"roleId": "10002", "roleName": "小甲")"),
              std::string::npos);
    EXPECT_NE(rec.find(R"("name": "AgreeFriendRequest", "fields": {"roleId": "10002"})"), std::string::npos);
    EXPECT_NE(rec.find(R"("name": "FriendChangedNotify", "fields": {"friends": [{"roleId": "10002")"), std::string::npos);
    EXPECT_GT(difference(shot("b_accept", 600), lastShot("b_accept")), 0.02);

    // A: B in A's friend list, and the stamina gift.
    const std::string a2 = play("friends_a_gift.road", "player_a", "a_gift", 660);
    EXPECT_NE(a2.find("quizgame: tap send_10001"), std::string::npos);
    rec = record();
    EXPECT_NE(rec.find(R"("name": "GiveFriendTiliRequest", "fields": {"roleId": "10001", "param": 2})"),
              std::string::npos);
    EXPECT_EQ(count(rec, R"("name": "GiveFriendTiliRequest")"), 1);
    EXPECT_EQ(count(rec, R"("name": "GiveFriendTiliResponse")"), 1);
    // A's friend list at this login holds B.
    EXPECT_NE(rec.find(R"("name": "FriendListNotify", "fields": {"friends": [{"roleId": "10001", "roleName": "小乙")"),
              std::string::npos);

    // Both at once in the chat room: B's line with typed markup, A's answer, and A looking at
    // B's role from the sender popup.
    std::string bChat, aChat;
    std::thread b([&] { bChat = play("friends_b_chat.road", "player_b", "b_chat", 1500); });
    std::thread a([&] { aChat = play("friends_a_chat.road", "player_a", "a_chat", 1500); });
    b.join();
    a.join();
    rec = record();
    // The player's braces travel as typed, and come back to A as a line of B's.
    EXPECT_NE(rec.find(R"("name": "MessageRequest", "fields": {"channel": 0, "content": "看{wp:1,35,3,x}这个", "target": ""})"),
              std::string::npos);
    EXPECT_NE(rec.find(R"("name": "MessageNotify", "fields": {"channel": 0, "content": "看{wp:1,35,3,x}这个", "senderId": "10001", "senderName": "小乙")"),
              std::string::npos);
    EXPECT_NE(rec.find(R"("name": "MessageRequest", "fields": {"channel": 0, "content": "你好小乙", "target": ""})"),
              std::string::npos);
    EXPECT_NE(bChat.find("quizgame: tap sendButton"), std::string::npos);
    EXPECT_NE(aChat.find("quizgame: tap chatTanChuang/checkButton"), std::string::npos);
    EXPECT_NE(rec.find(R"("name": "RoleInfoQueryRequest", "fields": {"roleId": "10001"})"), std::string::npos);
    EXPECT_NE(aChat.find("好友信息"), std::string::npos);
    EXPECT_GT(difference(shot("a_chat", 450), lastShot("a_chat")), 0.05);
}
