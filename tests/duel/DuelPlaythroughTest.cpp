// Two players in full play against one stand-in server (tests/peers/standin_server.py), each a
// duel_full_host: one challenges the other from the arena lobby's ranking, the other accepts the
// prompt, both answer all ten questions, and each result screen shows what the server's result
// said; both end back in the lobby.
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
