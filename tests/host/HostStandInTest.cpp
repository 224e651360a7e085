// The real game in the host against the stand-in server (tests/peers/standin_server.py): its own
// HTTP service, watchdog, game socket and Service log in, driven by host_standin_login as the
// login screens will drive them. The server's record says what arrived.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>
#include <vector>

#include "StandInRun.h"

namespace fs = std::filesystem;

namespace {

std::string field(const rapidjson::Document& entry, const char* key) {
    if (!entry.HasMember("fields") || !entry["fields"].IsObject())
        return "?";
    const auto& f = entry["fields"];
    return f.HasMember(key) && f[key].IsString() ? f[key].GetString() : "?";
}

class HostStandInTest : public ::testing::Test {
protected:
    static constexpr int kLifetime = 120;  // seconds

    void SetUp() override {
        work = fs::path(QG_BINARY_DIR) / "tests-host-work" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(work);
        fs::create_directories(work);
    }
    // One run of the game host; env is put before the command, extra after the switches.
    std::vector<std::string> play(int httpPort, const std::string& env, const std::string& extra = "") {
        DriverRun run;
        run.program = QG_HOST_STANDIN_LOGIN;
        run.prefix = "standin-login: ";
        // The leak check's tracer faults on these runs' exit under AddressSanitizer (it cannot
        // stop the threads it finds); the in-process suites check the same code for leaks.
        run.env = env + " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"";
        run.frames = 20000;
        run.httpPort = httpPort;
        run.writable = work / "writable";
        run.extra = extra;
        const DriverResult result = runDriver(run);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return result.lines;
    }

    fs::path work;
};

}  // namespace

TEST_F(HostStandInTest, RegistersLogsInCreatesARoleAndLogsStraightInAfterARestart) {
    StandIn server;
    ASSERT_NO_FATAL_FAILURE(startStandIn(work / "server", kLifetime, server));
    // A "&" and a "=" in the password: the form is percent-encoded, so the login that follows
    // matches the password registered.
    const std::string account = "QG_LOGIN_ACCOUNT=player_07 QG_LOGIN_PASSWORD='pa&s=7'";
    EXPECT_EQ(play(server.httpPort, account + " QG_LOGIN_REGIST=1 QG_LOGIN_ROLE='小华'"),
              (std::vector<std::string>{"regist 0", "connected 127.0.0.1:" + std::to_string(server.gamePort),
                                        "login 0", "create role 0", "done", "exit 0"}));

    const auto logins = recorded(work / "server", 1001, "recv");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(field(*logins[0], "account"), "player_07");
    EXPECT_EQ(field(*logins[0], "deviceId"), "host-standin");
    EXPECT_EQ(field(*logins[0], "serverId"), "1");
    EXPECT_EQ(field(*logins[0], "password"), "<redacted>");
    ASSERT_TRUE(logins[0]->HasMember("passwordOk"));
    EXPECT_TRUE((*logins[0])["passwordOk"].GetBool());
    const auto roles = recorded(work / "server", 1005, "recv");
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(field(*roles[0], "roleName"), "小华");

    // A new process on the same folder knows the account and its role. The account server here
    // is another, empty stand-in whose list names its own socket; --game-server sends the game
    // to the first one's socket instead, where the login goes straight in.
    server.process.reset();
    ASSERT_NO_FATAL_FAILURE(startStandIn(work / "server", kLifetime, server));
    StandIn other;
    ASSERT_NO_FATAL_FAILURE(startStandIn(work / "other", kLifetime, other));
    const std::string game = "--game-server 127.0.0.1:" + std::to_string(server.gamePort);
    const std::string connected = "connected 127.0.0.1:" + std::to_string(server.gamePort);
    EXPECT_EQ(play(other.httpPort, account, game),
              (std::vector<std::string>{connected, "login 1", "done", "exit 0"}));
    EXPECT_EQ(play(other.httpPort, "QG_LOGIN_ACCOUNT=player_07 QG_LOGIN_PASSWORD=wrong77", game),
              (std::vector<std::string>{connected, "login -1", "done", "exit 0"}));
    EXPECT_TRUE(recorded(work / "other", 1001, "recv").empty());
    EXPECT_EQ(recorded(work / "server", 1001, "recv").size(), 3u);
}
