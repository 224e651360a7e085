// The ranking played by the real host, headless, against the stand-in server: the hub's ranking
// building opens the window, whose tabs ask the server for each ranking once; the server's record
// says what arrived and the log shows the replies and the lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "PeerProcess.h"
#include "RenderTestSupport.h"
#include "RoadRun.h"

namespace fs = std::filesystem;

namespace {

using roadrun::count;
using roadrun::slurp;

TEST(RankingRoad, playthroughOpensTheRankingFromTheHubAndSwitchesItsTabs) {
    const fs::path work = fs::path(rendertest::outputDir()) / "ranking_playthrough";
    fs::remove_all(work);
    fs::create_directories(work / "standin");
    const auto server = roadrun::startServer(work / "standin", false);
    ASSERT_TRUE(server->ok());
    const std::string base = roadrun::httpBase(*server);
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
