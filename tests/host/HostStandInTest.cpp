// The real game in the host against the stand-in server (tests/peers/standin_server.py): its own
// HTTP service, watchdog, game socket and Service log in, driven by host_standin_login as the
// login screens will drive them. The server's record says what arrived.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../net/PeerProcess.h"

namespace fs = std::filesystem;

namespace {

// Runs a command line through the shell (all parts are test-made); its exit code and output.
int runCapturing(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The driver's "standin-login: ..." lines, in order.
std::vector<std::string> driverLines(const std::string& output) {
    std::vector<std::string> lines;
    const std::string prefix = "standin-login: ";
    std::size_t at = 0;
    while ((at = output.find(prefix, at)) != std::string::npos) {
        at += prefix.size();
        std::size_t end = output.find('\n', at);
        lines.push_back(output.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    return lines;
}

// Fields of the requests the server received with that number, every run of the data folder.
std::vector<std::shared_ptr<rapidjson::Document>> received(const fs::path& data, int number) {
    std::vector<std::shared_ptr<rapidjson::Document>> found;
    std::ifstream in(data / "record.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        auto doc = std::make_shared<rapidjson::Document>();
        doc->Parse(line.c_str());
        if (doc->HasParseError() || !doc->IsObject() || !doc->HasMember("number") || !doc->HasMember("dir"))
            continue;
        if ((*doc)["number"].IsInt() && (*doc)["number"].GetInt() == number && (*doc)["dir"].IsString() &&
            std::string((*doc)["dir"].GetString()) == "recv")
            found.push_back(doc);
    }
    return found;
}

std::string field(const rapidjson::Document& entry, const char* key) {
    if (!entry.HasMember("fields") || !entry["fields"].IsObject())
        return "?";
    const auto& f = entry["fields"];
    return f.HasMember(key) && f[key].IsString() ? f[key].GetString() : "?";
}

class HostStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        work = fs::path(QG_BINARY_DIR) / "tests-host-work" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(work);
        fs::create_directories(work);
    }
    // A stand-in server on work/<folder>, with the ports it took.
    struct Server {
        std::unique_ptr<PeerProcess> process;
        int httpPort = 0, gamePort = 0;
    };
    static void start(const fs::path& data, Server& s) {
        s.process = std::make_unique<PeerProcess>(
            "standin_server.py",
            std::vector<std::string>{"--data", data.string(), "--cues", "--lifetime", "120"}, "PORTS ");
        ASSERT_TRUE(s.process->ok());
        ASSERT_EQ(
            std::sscanf(s.process->readyLine().c_str(), "PORTS http=%d game=%d", &s.httpPort, &s.gamePort),
            2);
    }
    // One run of the game host; env is put before the command, extra after the switches.
    std::vector<std::string> play(int httpPort, const std::string& env, const std::string& extra = "") {
        std::string output;
        // The leak check's tracer faults on these runs' exit under AddressSanitizer (it cannot
        // stop the threads it finds); the in-process suites check the same code for leaks.
        const std::string command = env + " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " QG_HOST_STANDIN_LOGIN " --headless --frames 20000 --writable " +
                                    (work / "writable").string() + " --assets " QG_BINARY_DIR +
                                    " --http-base http://127.0.0.1:" + std::to_string(httpPort) + " " + extra;
        EXPECT_EQ(runCapturing(command, output), 0) << output;
        return driverLines(output);
    }

    fs::path work;
};

}  // namespace

TEST_F(HostStandInTest, RegistersLogsInCreatesARoleAndLogsStraightInAfterARestart) {
    Server server;
    ASSERT_NO_FATAL_FAILURE(start(work / "server", server));
    // A "&" and a "=" in the password: the form is percent-encoded, so the login that follows
    // matches the password registered.
    const std::string account = "QG_LOGIN_ACCOUNT=player_07 QG_LOGIN_PASSWORD='pa&s=7'";
    EXPECT_EQ(play(server.httpPort, account + " QG_LOGIN_REGIST=1 QG_LOGIN_ROLE='小华'"),
              (std::vector<std::string>{"regist 0", "connected 127.0.0.1:" + std::to_string(server.gamePort),
                                        "login 0", "create role 0", "done", "exit 0"}));

    const auto logins = received(work / "server", 1001);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(field(*logins[0], "account"), "player_07");
    EXPECT_EQ(field(*logins[0], "deviceId"), "host-standin");
    EXPECT_EQ(field(*logins[0], "serverId"), "1");
    EXPECT_EQ(field(*logins[0], "password"), "<redacted>");
    ASSERT_TRUE(logins[0]->HasMember("passwordOk"));
    EXPECT_TRUE((*logins[0])["passwordOk"].GetBool());
    const auto roles = received(work / "server", 1005);
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(field(*roles[0], "roleName"), "小华");

    // A new process on the same folder knows the account and its role. The account server here
    // is another, empty stand-in whose list names its own socket; --game-server sends the game
    // to the first one's socket instead, where the login goes straight in.
    server.process.reset();
    ASSERT_NO_FATAL_FAILURE(start(work / "server", server));
    Server other;
    ASSERT_NO_FATAL_FAILURE(start(work / "other", other));
    const std::string game = "--game-server 127.0.0.1:" + std::to_string(server.gamePort);
    const std::string connected = "connected 127.0.0.1:" + std::to_string(server.gamePort);
    EXPECT_EQ(play(other.httpPort, account, game),
              (std::vector<std::string>{connected, "login 1", "done", "exit 0"}));
    EXPECT_EQ(play(other.httpPort, "QG_LOGIN_ACCOUNT=player_07 QG_LOGIN_PASSWORD=wrong77", game),
              (std::vector<std::string>{connected, "login -1", "done", "exit 0"}));
    EXPECT_TRUE(received(work / "other", 1001).empty());
    EXPECT_EQ(received(work / "server", 1001).size(), 3u);
}
