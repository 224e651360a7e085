// Guest play end to end on the real host, headless and without a server: the mode chooser, the
// tollgate map, a scripted challenge game, the result, the review and back; the save then holds the
// tollgate's result and a second start shows it on the map. A free game ends after three misses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/UserDataManager.h"
#include "engine/platform/FileUtils.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string freshDir(const std::string& name) {
    const std::string dir = ::testing::TempDir() + "quiz_" + std::to_string(getpid()) + "_" + name;
    std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "/shots'").c_str());
    return dir;
}

// Runs the quiz host; returns its log.
std::string play(const std::string& dir, const std::string& scene, const std::string& script, int frames,
                 int seed) {
    const std::string log = dir + "/run" + scene + ".log";
    std::string command = "QG_QUIZ_SCENE=" + scene + " " + QG_QUIZ_HOST + " --assets " + QG_BINARY_DIR +
                          " --writable " + dir + "/writable --headless --frames " + std::to_string(frames) +
                          " --seed " + std::to_string(seed) + " --log " + log;
    if (!script.empty())
        command += " --script " + std::string(QG_SOURCE_DIR) + "/tests/scenes/scripts/" + script +
                   " --screenshot-every 50 " + dir + "/shots";
    command += " > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readAll(log);
}

std::vector<std::smatch> allMatches(const std::string& text, const std::regex& pattern) {
    std::vector<std::smatch> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        out.push_back(*it);
    return out;
}

std::string savedValue(const std::string& dir, const std::string& key) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string saved = files->getWritablePath();
    UserDataManager::destroyInstance();
    files->setWritablePath(dir + "/writable/");
    const std::string value = UserDataManager::shareUserDataManager()->getString(key);
    UserDataManager::destroyInstance();
    files->setWritablePath(saved);
    return value;
}

// Big tollgate 1 of the pack's table: five questions of 10 points, stars at 60, 80 and 100 %.
int starsOfTollgateOne(int score) {
    const float percent = static_cast<float>(score) / 50.f * 100.f;
    return percent >= 100.f ? 3 : percent >= 80.f ? 2 : percent >= 60.f ? 1 : 0;
}

}  // namespace

TEST(GuestPlaythrough, AChallengeGameIsSavedAndShownOnTheMap) {
    const std::string dir = freshDir("challenge");
    const std::string log = play(dir, "hub", "guest_challenge.script", 1450, 13);

    const std::vector<std::smatch> settled =
        allMatches(log, std::regex("AnswerScene: (questions_\\d+) answered (\\d), (right|wrong)"));
    ASSERT_EQ(settled.size(), 5u) << log.substr(0, 4000);
    int right = 0;
    std::set<std::string> asked;
    for (const std::smatch& m : settled) {
        right += m[3] == "right" ? 1 : 0;
        asked.insert(m[1]);
    }
    EXPECT_EQ(asked.size(), 5u) << "no question twice in one game";
    ASSERT_GT(right, 0);
    ASSERT_LT(right, 5) << "the script should answer some wrong";
    const int score = right * 10;
    const int stars = starsOfTollgateOne(score);
    EXPECT_NE(log.find("AnswerScene: game over after 5 questions: " + std::to_string(right) + " right, " +
                       std::to_string(5 - right) + " wrong, score " + std::to_string(score)),
              std::string::npos);
    EXPECT_NE(log.find("BalanceScene: " + std::to_string(right) + " right, " + std::to_string(5 - right) +
                       " wrong, score " + std::to_string(score) + ", gold 0, " + std::to_string(stars) + " stars"),
              std::string::npos);
    // Back on the map after the review: the map was built twice, the second time with the result.
    const std::string shown = "TollgateScene: tollgate 1 open, " + std::to_string(stars) + " stars";
    EXPECT_NE(log.find(shown), std::string::npos);
    EXPECT_EQ(savedValue(dir, "guanka"), "1:1:" + std::to_string(score) + ":" + std::to_string(stars));

    // Chooser, map, question, result, review, map: each screen looks different.
    std::set<std::string> pictures;
    for (int frame : {100, 200, 350, 850, 1100, 1400}) {
        char name[32];
        std::snprintf(name, sizeof name, "/shots/frame_%06d.png", frame);
        const std::string png = readAll(dir + name);
        ASSERT_FALSE(png.empty()) << name;
        pictures.insert(png);
    }
    EXPECT_EQ(pictures.size(), 6u);

    // A second start of the game shows the saved result on the map.
    const std::string again = play(dir, "39", "", 30, 13);
    EXPECT_NE(again.find(shown), std::string::npos);
    EXPECT_EQ(again.find("tollgate 2 open") != std::string::npos, stars > 0) << "a star opens the next one";
}

TEST(GuestPlaythrough, AFreeGameEndsAfterThreeStandingMisses) {
    const std::string dir = freshDir("free");
    const std::string log = play(dir, "hub", "guest_free.script", 4300, 5);
    EXPECT_EQ(allMatches(log, std::regex("AnswerScene: questions_\\d+ timed out")).size(), 3u);
    EXPECT_NE(log.find("AnswerScene: game over after 3 questions: 0 right, 3 wrong, score 0, 3 misses standing"),
              std::string::npos);
    EXPECT_NE(log.find("BalanceScene: 0 right, 3 wrong"), std::string::npos);
    EXPECT_EQ(savedValue(dir, "guanka"), "") << "a free game records no tollgate";
}
