// The ranking played by the real host, headless, against the stand-in server: the hub's ranking
// building opens the window, whose tabs ask the server for each ranking once; the server's record
// says what arrived and the log shows the replies and the lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "PeerProcess.h"
#include "RenderTestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

TEST(RankingRoad, playthroughOpensTheRankingFromTheHubAndSwitchesItsTabs) {
    const fs::path work = fs::path(rendertest::outputDir()) / "ranking_playthrough";
    fs::remove_all(work);
    fs::create_directories(work / "standin");
    PeerProcess server("standin_server.py",
                       {"--data", (work / "standin").string(), "--http-port", "0", "--game-port", "0", "--idle",
                        "300", "--heartbeat", "300"},
                       "PORTS ");
    ASSERT_TRUE(server.ok());
    const std::string& ports = server.readyLine();
    const std::string base = "http://127.0.0.1:" + std::to_string(std::atoi(ports.c_str() + ports.find("http=") + 5));
    const fs::path log = work / "ranking.log";
    const std::string command = std::string(QG_QUIZGAME) + " --assets " + QG_BINARY_DIR + " --writable " +
                                (work / "device").string() + " --headless --paced --frames 2600 --script " +
                                QG_SOURCE_DIR + "/tests/entry/roads/ranking.road --screenshot-every 60 " +
                                (work / "shots").string() + " --http-base " + base + " --seed 3 --log " +
                                log.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string played = slurp(log);
    const std::string record = slurp(work / "standin" / "record.jsonl");

    EXPECT_NE(played.find("on build clicked:b4"), std::string::npos);
    // One request per ranking: the duel on opening, the achievement tab, the friends' ranking; the
    // duel tab again shows the kept reply.
    EXPECT_EQ(count(record, R"("name": "BodyOrderQueryRequest")"), 3);
    EXPECT_NE(record.find(R"("rankKind": 1, "param": 0, "param2": 2, "param3": 0, "param4": 0, "rowCount": 100)"),
              std::string::npos);
    EXPECT_NE(record.find(R"("rankKind": 2, "param": 0, "param2": 1, "param3": 0, "param4": 0, "rowCount": 100)"),
              std::string::npos);
    EXPECT_NE(record.find(R"("rankKind": 4, "param": 1, "param2": 0, "param3": 0, "param4": 0, "rowCount": 100)"),
              std::string::npos);
    EXPECT_EQ(count(played, "排行榜应答"), 3);
    EXPECT_NE(played.find("Ranking::~Ranking leave"), std::string::npos);
    EXPECT_EQ(played.find("quizgame: no "), std::string::npos);
}

}  // namespace
