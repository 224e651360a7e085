// A challenge game in full play against the stand-in server (tests/peers/standin_server.py),
// driven by quiz_full_host: the server's record holds the item uses and the finish request, and
// the result screen shows the counts of the server's reply.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PeerProcess.h"

namespace fs = std::filesystem;

namespace {

int runCapturing(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> driverLines(const std::string& output) {
    std::vector<std::string> lines;
    const std::string prefix = "quiz-full: ";
    std::size_t at = 0;
    while ((at = output.find(prefix, at)) != std::string::npos) {
        at += prefix.size();
        const std::size_t end = output.find('\n', at);
        lines.push_back(output.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    return lines;
}

// The record's entries of one number and direction ("recv" or "sent"), in order.
std::vector<std::shared_ptr<rapidjson::Document>> recorded(const fs::path& data, int number, const char* dir) {
    std::vector<std::shared_ptr<rapidjson::Document>> found;
    std::ifstream in(data / "record.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        auto doc = std::make_shared<rapidjson::Document>();
        doc->Parse(line.c_str());
        if (doc->HasParseError() || !doc->IsObject() || !doc->HasMember("number") || !doc->HasMember("dir") ||
            !doc->HasMember("fields"))
            continue;
        if ((*doc)["number"].IsInt() && (*doc)["number"].GetInt() == number && (*doc)["dir"].IsString() &&
            std::string((*doc)["dir"].GetString()) == dir)
            found.push_back(doc);
    }
    return found;
}

int intField(const rapidjson::Value& fields, const char* key) {
    return fields.HasMember(key) && fields[key].IsInt() ? fields[key].GetInt() : -999;
}

}  // namespace

TEST(FullPlay, TheServerRecordsTheAnswersInSettleOrderAndTheResultShowsItsReply) {
    const fs::path work = fs::path(QG_BINARY_DIR) / "tests-quiz-work" / "fullplay";
    fs::remove_all(work);
    fs::create_directories(work);
    PeerProcess server("standin_server.py",
                       {"--data", (work / "server").string(), "--cues", "--lifetime", "180"}, "PORTS ");
    ASSERT_TRUE(server.ok());
    int httpPort = 0, gamePort = 0;
    ASSERT_EQ(std::sscanf(server.readyLine().c_str(), "PORTS http=%d game=%d", &httpPort, &gamePort), 2);

    std::string output;
    const std::string command = std::string("QG_LOGIN_ACCOUNT=quiz_07 QG_LOGIN_PASSWORD=pw7777 QG_LOGIN_ROLE='小明' ") +
                                QG_QUIZ_FULL_HOST + " --headless --frames 40000 --seed 4 --writable " +
                                (work / "writable").string() + " --assets " + QG_BINARY_DIR +
                                " --http-base http://127.0.0.1:" + std::to_string(httpPort);
    ASSERT_EQ(runCapturing(command, output), 0) << output.substr(0, 3000);
    const std::vector<std::string> lines = driverLines(output);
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
