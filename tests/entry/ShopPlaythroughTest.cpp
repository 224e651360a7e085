// The shop played by the real host, headless, against the stand-in server: a returning player buys
// red flowers with gold and stamina with diamonds, and a diamond payment confirmed by the server
// reaches the purse; a purchase the server refuses ends the shop's wait at once, so the next one
// goes; a guest is refused the diamond tab and every purchase. The server's record
// says what arrived and what it answered.
#include <gtest/gtest.h>

#include <chrono>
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

class ShopRoad : public ::testing::Test {
protected:
    void SetUp() override {
        work = fs::path(rendertest::outputDir()) / ("shop_playthrough_" + std::to_string(::getpid()));
        fs::remove_all(work);
        fs::create_directories(work / "standin");
        server = roadrun::startServer(work / "standin", true);
        ASSERT_TRUE(server->ok());
        base = roadrun::httpBase(*server);
    }
    void TearDown() override {
        server.reset();
        if (!HasFailure())  // a failed run keeps its logs and pictures to look at
            fs::remove_all(work);
    }

    int play(const std::string& road, const std::string& writable, const std::string& shots, int frames) {
        const std::string command = std::string(QG_QUIZGAME) + " --assets " QG_BINARY_DIR " --writable " +
                                    (work / writable).string() + " --headless --paced --frames " +
                                    std::to_string(frames) + " --script " + QG_SOURCE_DIR + "/tests/entry/roads/" +
                                    road + " --screenshot-every 20 " + (work / shots).string() + " --http-base " +
                                    base + " --seed 3 --log " + (work / (shots + ".log")).string() +
                                    " > /dev/null 2>&1";
        return std::system(command.c_str());
    }
    std::string log(const std::string& shots) const { return slurp(work / (shots + ".log")); }
    std::string record() const { return slurp(work / "standin" / "record.jsonl"); }
    fs::path shot(const std::string& shots, int frame) const {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", frame);
        return work / shots / name;
    }

    fs::path work;
    std::string base;
    std::unique_ptr<PeerProcess> server;
};

}  // namespace

TEST_F(ShopRoad, playthroughOfAGoldPurchaseAStaminaPurchaseAConfirmedPaymentAndAGuestRefused) {
    // A new account with its role (1000 gold, 50 diamonds), then short of stamina.
    ASSERT_EQ(play("new_account.road", "device", "new", 1000), 0);
    ASSERT_NE(log("new").find("main tower: built (play mode 2)"), std::string::npos);
    server->cue("stamina 10001 10");
    ASSERT_NE(server->waitFor("STAMINA"), "");

    // The shop and the stamina purchase; the payment is confirmed once the stamina is bought.
    // Then the server takes the gold away behind the client's back, so that its next purchase is
    // refused.
    int exit = -1;
    std::thread host([&] { exit = play("shop.road", "device", "shop", 1400); });
    const std::string bought = server->waitFor("RECV 1073", 60.0);
    std::string confirmed, emptied;
    if (!bought.empty()) {
        server->cue("pay 10001 d60");
        confirmed = server->waitFor("PAID");
        server->cue("purse 小勇士 0 100");
        emptied = server->waitFor("PURSE");
    }
    host.join();
    EXPECT_EQ(exit, 0);
    ASSERT_FALSE(bought.empty()) << "no stamina purchase arrived";
    EXPECT_NE(confirmed, "");
    EXPECT_NE(emptied, "");

    const std::string rec = record();
    // One purchase of two red flowers, bought at the table's price: 200 gold.
    EXPECT_EQ(count(rec, R"("name": "ShopBuyRequest", "fields": {"shopKind": 0, "templateId": "35", "count": 2})"), 1);
    EXPECT_NE(rec.find(R"("templateId": "35", "count": 7)"), std::string::npos);  // 5 held + 2 bought
    EXPECT_EQ(count(rec, R"("name": "BuyPhysicalRequest")"), 1);
    EXPECT_EQ(count(rec, R"("name": "PayInfoNotify")"), 1);
    // The last role sent: the gold after the purchase, the diamonds after the stamina (10) and the
    // package (60), the stamina full.
    const std::size_t last = rec.rfind(R"("name": "RoleInfoNotify")");
    ASSERT_NE(last, std::string::npos);
    const std::string role = rec.substr(last, rec.find('\n', last) - last);
    EXPECT_NE(role.find(R"("gold": 800)"), std::string::npos) << role;
    EXPECT_NE(role.find(R"("diamond": 100)"), std::string::npos) << role;
    EXPECT_NE(role.find(R"("tili": 100)"), std::string::npos) << role;
    const std::size_t paid = rec.find(R"("name": "PayInfoNotify")");
    ASSERT_NE(paid, std::string::npos);
    EXPECT_NE(rec.find(R"("name": "RoleInfoNotify")", paid), std::string::npos) << "the role follows the payment push";
    // The client saw the confirmation.
    EXPECT_NE(log("shop").find("tip: 交易成功"), std::string::npos);
    // Refused twice, the second time right after the first refusal, long before the wait's time-out.
    EXPECT_EQ(count(rec, R"("name": "ShopBuyRequest", "fields": {"shopKind": 0, "templateId": "35", "count": 1})"), 2);
    EXPECT_EQ(count(log("shop"), "tip: 金币不足"), 2);
    // The hub, the quantity prompt over the shop and the stamina prompt look different. The stamina
    // prompt is looked at well inside the time it shows: it opens a few frames after the tap at 820,
    // and how many depends on how soon the server's first answers came.
    const int frames[] = {540, 660, 860};
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            EXPECT_GT(difference(shot("shop", frames[a]), shot("shop", frames[b])), 0.05)
                << frames[a] << " vs " << frames[b];

    // A guest: the shop opens on the goods, the diamond tab and the purchase are refused.
    ASSERT_EQ(play("guest_shop.road", "guest_device", "guest", 480), 0);
    EXPECT_EQ(count(log("guest"), "tip: 体验用户,无法操作"), 2);
    EXPECT_EQ(count(record(), R"("name": "ShopBuyRequest")"), 3);  // the returning player's three
}
