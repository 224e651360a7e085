// Full play of online duels against the stand-in server (tests/peers/standin_server.py), each
// player a duel_full_host: two players, one challenging the other from the arena lobby's ranking and
// the other accepting the prompt; and one player against the server's bot in a random match, with
// both throws and the ice broken by a tap. All ten questions are answered, each result screen shows
// what the server's result said, and every player ends back in the lobby.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "StandInRun.h"

namespace fs = std::filesystem;

namespace {

DriverRun player(const fs::path& work, int httpPort, const std::string& env, const char* name) {
    DriverRun run;
    run.program = QG_DUEL_FULL_HOST;
    run.prefix = "duel-full: ";
    run.env = env;
    run.frames = 40000;
    run.httpPort = httpPort;
    run.writable = work / name;
    return run;
}

int answeredLines(const std::vector<std::string>& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const std::string& l) { return l.rfind("answered ", 0) == 0; }));
}

std::string resultLine(const std::vector<std::string>& lines) {
    for (const std::string& l : lines)
        if (l.rfind("result ", 0) == 0)
            return l;
    return "";
}

}  // namespace

TEST(DuelPlaythrough, playthroughOfAChallengeAcceptedAndPlayedToBothResults) {
    const fs::path work = fs::path(QG_BINARY_DIR) / "tests-duel-work" / ("challenge_" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    StandIn server;
    ASSERT_NO_FATAL_FAILURE(startStandIn(work / "server", 240, server));

    DriverRun accepter = player(work, server.httpPort,
                                "QG_DUEL_PART=accepter QG_LOGIN_ACCOUNT=duel_b QG_LOGIN_PASSWORD=pwbbbb "
                                "QG_LOGIN_ROLE='小红'",
                                "accepter");
    accepter.extra = "--seed 5";
    DriverRun challenger = player(work, server.httpPort,
                                  "QG_DUEL_PART=challenger QG_DUEL_RIVAL='小红' QG_LOGIN_ACCOUNT=duel_a "
                                  "QG_LOGIN_PASSWORD=pwaaaa QG_LOGIN_ROLE='小明'",
                                  "challenger");
    challenger.extra = "--seed 4";
    DriverResult accepted;
    std::thread second([&] { accepted = runDriver(accepter); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const DriverResult challenged = runDriver(challenger);
    second.join();

    for (const DriverResult* r : std::vector<const DriverResult*>{&challenged, &accepted}) {
        ASSERT_EQ(r->exitCode, 0) << r->output.substr(0, 3000);
        ASSERT_FALSE(r->lines.empty());
        EXPECT_EQ(r->lines.back(), "done") << r->output.substr(0, 3000);
        EXPECT_EQ(answeredLines(r->lines), 10);
        EXPECT_NE(std::find(r->lines.begin(), r->lines.end(), "back in the lobby"), r->lines.end());
    }
    EXPECT_NE(std::find(challenged.lines.begin(), challenged.lines.end(), "challenged 小红"), challenged.lines.end());
    EXPECT_NE(std::find(accepted.lines.begin(), accepted.lines.end(), "challenged by 小明"), accepted.lines.end());

    // The server heard one challenge and one acceptance, and ten answers from each player.
    EXPECT_EQ(recorded(work / "server", 10101, "recv").size(), 1u);
    const auto answers = recorded(work / "server", 10104, "recv");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ((*answers[0])["fields"]["reply"].GetInt(), 0);
    int answered = 0;
    for (const auto& pushed : recorded(work / "server", 10106, "recv"))
        answered += (*pushed)["fields"].HasMember("answer") && (*pushed)["fields"]["answer"].IsObject() ? 1 : 0;
    EXPECT_EQ(answered, 20);

    // Each result screen shows what the server's result said to that player.
    const auto results = recorded(work / "server", 10108, "sent");
    ASSERT_EQ(results.size(), 2u);
    std::vector<std::string> expected;
    for (const auto& r : results) {
        const rapidjson::Value& f = (*r)["fields"];
        const int result = f["result"].GetInt();
        expected.push_back("result " + std::to_string(result) + " score " + std::to_string(f["score"].GetInt()) +
                           " gold " + (result == -1 ? "-" : "+") + std::to_string(f["gold"].GetInt()));
    }
    std::vector<std::string> shown = {resultLine(challenged.lines), resultLine(accepted.lines)};
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected);
}

// A random match against the stand-in's bot, at the real pace (the server's 20 s throw wait is
// real time): the snowball is thrown on the first question and the cuttlefish once the shared wait
// is over, both granted; the rival's ice breaks with a tap on it; the result shows the server's.
TEST(DuelPlaythrough, playthroughOfARandomMatchAgainstTheBotWithThrowsAndTheIceBroken) {
    const fs::path work = fs::path(QG_BINARY_DIR) / "tests-duel-work" / ("bot_" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    StandIn server;
    ASSERT_NO_FATAL_FAILURE(startStandIn(work / "server", 240, server));
    server.process->cue("bot 1.0 2");

    DriverRun run = player(work, server.httpPort,
                           "QG_DUEL_PART=random QG_LOGIN_ACCOUNT=duel_c QG_LOGIN_PASSWORD=pwcccc QG_LOGIN_ROLE='阿强'",
                           "random");
    run.frames = 12000;
    run.extra = "--paced --seed 6";
    const DriverResult result = runDriver(run);
    ASSERT_EQ(result.exitCode, 0) << result.output.substr(0, 3000);
    const std::vector<std::string>& lines = result.lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "done") << result.output.substr(0, 3000);
    EXPECT_EQ(answeredLines(lines), 10);
    for (const char* line : {"random match asked", "snowball thrown", "cuttlefish thrown", "ice tapped"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;

    EXPECT_EQ(recorded(work / "server", 10101, "recv").size(), 1u);
    std::vector<std::string> thrown;
    for (const auto& use : recorded(work / "server", 1016, "recv"))
        thrown.push_back((*use)["fields"]["templateId"].GetString());
    EXPECT_EQ(thrown, (std::vector<std::string>{"67", "68"}));
    const auto granted = recorded(work / "server", 1017, "sent");
    ASSERT_EQ(granted.size(), 2u);
    for (const auto& g : granted) EXPECT_EQ((*g)["fields"]["result"].GetInt(), 0);
    // The tap on the ice ended it: the snowball's effect is cancelled once.
    const auto cancels = recorded(work / "server", 10110, "recv");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_STREQ((*cancels[0])["fields"]["itemId"].GetString(), "67");

    const auto results = recorded(work / "server", 10108, "sent");
    ASSERT_EQ(results.size(), 1u);
    const rapidjson::Value& f = (*results[0])["fields"];
    const int outcome = f["result"].GetInt();
    EXPECT_EQ(resultLine(lines), "result " + std::to_string(outcome) + " score " + std::to_string(f["score"].GetInt()) +
                                     " gold " + (outcome == -1 ? "-" : "+") + std::to_string(f["gold"].GetInt()));
}
