// The road played by the real host, headless, against the stand-in server: a new account from
// the download screen to the hub, the same account again straight into the hub, and guest play
// with its toast on a closed building. The server's record says what arrived; the screenshots of
// each run must differ from screen to screen. A button moved in its description file is still
// found by the road, which taps by name.
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "PeerProcess.h"
#include "RenderTestSupport.h"
#include "RoadRun.h"

namespace fs = std::filesystem;

namespace {

using roadrun::count;
using roadrun::difference;
using roadrun::slurp;

class EntryRoad : public ::testing::Test {
protected:
    void SetUp() override {
        work = fs::path(rendertest::outputDir()) / "playthrough";
        fs::remove_all(work);
        fs::create_directories(work / "standin");
        server = roadrun::startServer(work / "standin", true);
        ASSERT_TRUE(server->ok());
        base = roadrun::httpBase(*server);
    }

    // One run of the game on the pack in `assets` (the built one by default); its log text.
    std::string play(const std::string& road, const std::string& writable, const std::string& shots, int frames,
                     const std::string& assets = QG_BINARY_DIR) {
        const fs::path log = work / (shots + ".log");
        const std::string command = std::string(QG_QUIZGAME) + " --assets " + assets + " --writable " +
                                    (work / writable).string() + " --headless --paced --frames " +
                                    std::to_string(frames) + " --script " + QG_SOURCE_DIR + "/tests/entry/roads/" +
                                    road + " --screenshot-every 30 " + (work / shots).string() + " --http-base " +
                                    base + " --seed 3 --log " + log.string() + " > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return slurp(log);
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

TEST_F(EntryRoad, playthroughOfANewAccountTheSameAccountAgainAndGuestPlay) {
    // 1. Download screen, start menu, registration, login, role creation, hub.
    const std::string first = play("new_account.road", "device", "new", 1000);
    EXPECT_NE(first.find("main tower: built (play mode 2)"), std::string::npos);
    std::string rec = record();
    EXPECT_EQ(count(rec, R"("method": "user.version")"), 1);
    EXPECT_EQ(count(rec, R"("method": "user.regist")"), 1);
    EXPECT_NE(rec.find(R"("fields": {"account": "road_kid1")"), std::string::npos);
    EXPECT_NE(rec.find(R"("name": "LoginRequest", "fields": {"deviceId": )"), std::string::npos);
    EXPECT_NE(rec.find(R"("account": "road_kid1", "password": "<redacted>", "serverId": "1", "platform": "android"}, "passwordOk": true)"),
              std::string::npos);
    EXPECT_NE(rec.find(R"("roleName": "小勇士", "roleType": 1)"), std::string::npos);
    // The password never reaches the game's log or its save.
    EXPECT_EQ(first.find("pass1"), std::string::npos);
    const std::string save = slurp(work / "device" / "user_data.json");
    EXPECT_FALSE(save.empty());
    EXPECT_EQ(save.find("pass1"), std::string::npos);
    // Start menu, registration, role creation and hub look different.
    const int frames[] = {30, 390, 780, 960};
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_GT(difference(shot("new", frames[a]), shot("new", frames[b])), 0.05)
                << frames[a] << " vs " << frames[b];

    // 2. The same device and account: the server knows the role, the login goes into the hub.
    const std::string second = play("returning.road", "device", "returning", 480);
    EXPECT_NE(second.find("main tower: built (play mode 2)"), std::string::npos);
    rec = record();
    EXPECT_EQ(count(rec, R"("name": "LoginRequest")"), 2);
    EXPECT_EQ(count(rec, R"("name": "CreateRoleRequest")"), 1);
    EXPECT_GT(difference(shot("returning", 30), shot("returning", 450)), 0.05);

    // 3. Guest play on a fresh device: the hub with no login, and the toast on a closed building.
    const std::string guest = play("guest.road", "guest_device", "guest", 360);
    EXPECT_NE(guest.find("main tower: built (play mode 1)"), std::string::npos);
    EXPECT_NE(guest.find("on build clicked:b4"), std::string::npos);
    EXPECT_NE(guest.find("tip: 体验用户,无法操作"), std::string::npos);
    EXPECT_EQ(count(record(), R"("name": "LoginRequest")"), 2);
    EXPECT_GT(difference(shot("guest", 30), shot("guest", 330)), 0.05);
}

// A new player takes the seven-day reward once (the take button waits for the reply) and wears the
// first title; the server's record holds one take, the change, and the role push with the title.
TEST_F(EntryRoad, playthroughOfTheSevenDayRewardAndWearingATitle) {
    const std::string log = play("rewards.road", "gift_device", "gift", 1500);
    EXPECT_NE(log.find("main tower: built (play mode 2)"), std::string::npos);
    EXPECT_NE(log.find("tip: 领取成功"), std::string::npos);
    const std::string rec = record();
    EXPECT_EQ(count(rec, R"("dir": "recv", "conn": )") > 0, true);
    EXPECT_EQ(count(rec, R"("name": "GetContinuousLoginRequest")"), 1);
    EXPECT_NE(rec.find(R"("name": "GetContinuousLoginResponse", "fields": {"result": 0})"), std::string::npos);
    EXPECT_EQ(count(rec, R"("name": "GetTitlesRequest")"), 1);
    EXPECT_NE(rec.find(R"("name": "UpdateTitlesRequest", "fields": {"titleId": "1"})"), std::string::npos);
    EXPECT_NE(rec.find(R"("chengHao": "1")"), std::string::npos);
    EXPECT_NE(rec.find(R"("name": "UpdateTitlesResponse", "fields": {"text": ""})"), std::string::npos);
    // The reward panel, the hub after it and the titles window look different.
    EXPECT_GT(difference(shot("gift", 990), shot("gift", 1320)), 0.05);
}

// A description file's component moved to (x, y); false when the file holds no such component.
bool moveComponent(const fs::path& file, const std::string& name, int x, int y) {
    rapidjson::Document doc;
    doc.Parse(slurp(file).c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("widgetTree"))
        return false;
    bool moved = false;
    std::function<void(rapidjson::Value&)> walk = [&](rapidjson::Value& node) {
        if (!node.IsObject())
            return;
        if (node.HasMember("options") && node["options"].IsObject()) {
            rapidjson::Value& options = node["options"];
            if (options.HasMember("name") && options["name"].IsString() && name == options["name"].GetString() &&
                options.HasMember("x") && options.HasMember("y")) {
                options["x"].SetInt(x);
                options["y"].SetInt(y);
                moved = true;
            }
        }
        if (node.HasMember("children") && node["children"].IsArray())
            for (rapidjson::Value& child : node["children"].GetArray()) walk(child);
    };
    walk(doc["widgetTree"]);
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    doc.Accept(writer);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text.GetString();
    return moved;
}

TEST_F(EntryRoad, aButtonMovedInItsDescriptionFileIsStillTappedByTheRoad) {
    // A copy of the pack whose registration layout has its confirm button far from where it was
    // (480, 140): the old point, lifted with the keyboard, would land on the bare panel.
    const fs::path pack = work / "moved_pack";
    fs::create_directories(pack);
    fs::copy(fs::path(QG_BINARY_DIR) / "hd", pack / "hd", fs::copy_options::recursive);
    ASSERT_TRUE(moveComponent(pack / "hd" / "960_640" / "login" / "register.json", "confirmButton", 260, 90));

    const std::string log = play("new_account.road", "device", "moved", 1000, pack.string());
    // Tapped at the new place, 200 up with the keyboard's lift, and the road went on to the hub.
    EXPECT_NE(log.find("quizgame: tap confirmButton at 260 290"), std::string::npos);
    EXPECT_EQ(count(record(), R"("method": "user.regist")"), 1);
    EXPECT_NE(log.find("main tower: built (play mode 2)"), std::string::npos);
}

TEST_F(EntryRoad, playthroughOfTheBagAndTheMailbox) {
    // A new role, then a bought item and a purse for an expansion, put there by the server.
    play("new_account.road", "device", "bag_new", 1000);
    server->cue("give 小勇士 70 2");
    server->cue("purse 小勇士 5000 50");
    // The first mail, before the mailbox is ever opened (so it is the only one), carries gold.
    server->cue("mail 小勇士 gold:300");
    const std::string log = play("bag_mail.road", "device", "bag", 1300);
    EXPECT_NE(log.find("open window BaoGuoLayer"), std::string::npos);
    EXPECT_NE(log.find("open window MailLayer"), std::string::npos);
    const std::string rec = record();
    // One unit of the bought item sold from its slot; the bag opened by three slots, once.
    EXPECT_NE(rec.find(R"("fields": {"operateType": 1, "templateId": "70", "count": 1, "slot": 6})"),
              std::string::npos);
    EXPECT_EQ(count(rec, R"("name": "ExpandBaoGuoRequest", "fields": {"addSlots": 3})"), 1);
    EXPECT_NE(rec.find(R"("name": "ExpandBaoGuoResponse", "fields": {"result": 0)"), std::string::npos);
    EXPECT_NE(rec.find(R"("slotCount": 21)"), std::string::npos);
    // The mail read and its attachment taken, once.
    EXPECT_NE(rec.find(R"("name": "ReadMailRequest", "fields": {"mailId": "m1"})"), std::string::npos);
    EXPECT_EQ(count(rec, R"("name": "PullMailRequest", "fields": {"mailId": "m1"})"), 1);
    const std::size_t answered = rec.find(R"("name": "PullMailResponse", "fields": {"result": 0, "mailId": "m1"})");
    ASSERT_NE(answered, std::string::npos);
    // The gold went into the purse: the role came before the answer.
    const std::size_t asked = rec.find(R"("name": "PullMailRequest", "fields": {"mailId": "m1"})");
    EXPECT_NE(rec.substr(asked, answered - asked).find(R"("name": "RoleInfoNotify")"), std::string::npos);
    // Hub, bag, detail, expansion prompt, mailbox and mail look different from one another.
    const int frames[] = {390, 510, 570, 800, 1020, 1080};
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            EXPECT_GT(difference(shot("bag", frames[a]), shot("bag", frames[b])), 0.01)
                << frames[a] << " vs " << frames[b];
}
