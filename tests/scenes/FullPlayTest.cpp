// A challenge game in full play against the stand-in server (tests/peers/standin_server.py),
// driven by quiz_full_host: the server's record holds the item uses and the finish request, and
// the result screen shows the counts of the server's reply.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "StandInRun.h"

namespace fs = std::filesystem;

namespace {

int intField(const rapidjson::Value& fields, const char* key) {
    return fields.HasMember(key) && fields[key].IsInt() ? fields[key].GetInt() : -999;
}

}  // namespace

TEST(FullPlay, TheServerRecordsTheAnswersInSettleOrderAndTheResultShowsItsReply) {
    const fs::path work = fs::path(QG_BINARY_DIR) / "tests-quiz-work" / "fullplay";
    fs::remove_all(work);
    fs::create_directories(work);
    StandIn server;
    ASSERT_NO_FATAL_FAILURE(startStandIn(work / "server", 180, server));

    DriverRun run;
    run.program = QG_QUIZ_FULL_HOST;
    run.prefix = "quiz-full: ";
    run.env = "QG_LOGIN_ACCOUNT=quiz_07 QG_LOGIN_PASSWORD=pw7777 QG_LOGIN_ROLE='小明'";
    run.frames = 40000;
    run.httpPort = server.httpPort;
    run.writable = work / "writable";
    run.extra = "--seed 4";
    const DriverResult result = runDriver(run);
    const std::string& output = result.output;
    ASSERT_EQ(result.exitCode, 0) << output.substr(0, 3000);
    const std::vector<std::string>& lines = result.lines;
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.back(), "done") << output.substr(0, 3000);

    // Four presses of the hourglass: three uses go out, the fourth is refused with the tip.
    const auto uses = recorded(work / "server", 1016, "recv");
    std::vector<std::string> used;
    for (const auto& u : uses) used.push_back((*u)["fields"]["templateId"].GetString());
    EXPECT_EQ(used, (std::vector<std::string>{"37", "37", "37", "35"}));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "tip 每局只能使用3次"), 1);

    // The finish request carries the answers as the game settled them, -1 for the time-out.
    std::vector<std::string> answered;
    for (const std::string& line : lines)
        if (line.rfind("answered ", 0) == 0)
            answered.push_back(line.substr(9));
    ASSERT_EQ(answered.size(), 5u);
    const auto finish = recorded(work / "server", 1018, "recv");
    ASSERT_EQ(finish.size(), 1u);
    const rapidjson::Value& fields = (*finish[0])["fields"];
    EXPECT_EQ(intField(fields, "bigTollgate"), 1);
    EXPECT_EQ(intField(fields, "smallTollgate"), 1);
    ASSERT_TRUE(fields.HasMember("answers") && fields["answers"].IsArray());
    std::vector<std::string> sent;
    int timedOut = 0;
    for (const auto& a : fields["answers"].GetArray()) {
        sent.push_back(std::string(a["questionId"].GetString()) + " " + std::to_string(a["answerNo"].GetInt()));
        timedOut += a["answerNo"].GetInt() == -1 ? 1 : 0;
    }
    EXPECT_EQ(sent, answered);
    EXPECT_EQ(timedOut, 1);

    const auto reply = recorded(work / "server", 1019, "sent");
    ASSERT_EQ(reply.size(), 1u);
    const rapidjson::Value& r = (*reply[0])["fields"];
    const std::string shown = "shown right " + std::to_string(intField(r, "rightCount")) + " wrong " +
                              std::to_string(intField(r, "wrongCount")) + " score " +
                              std::to_string(intField(r, "score")) + " stars " + std::to_string(intField(r, "stars"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), shown), lines.end()) << shown;
}
