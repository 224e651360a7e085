// The quiz's screens drawn by the real host at two screen sizes (and those whose layout follows the
// visible rect also at a 4:3 tablet's and a long phone's), compared with the committed pictures in
// tests/scenes/reference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostShot.h"

namespace {

struct Shot {
    const char* name;
    const char* environment;  // QG_QUIZ_* settings of the quiz host
    const char* script;       // below tests/scenes/scripts, or ""
    int frames;
    int seed;
    bool everyShape = false;  // also drawn at the screens that gain height or still more width
};

// A script's taps are in the design frame's points, which only the 960x640 screen shows as laid out.
bool scripted(const Shot& shot) {
    return *shot.script != '\0';
}

// Seeds picked so the first question has text options (3) and picture options (1).
const Shot kShots[] = {
    {"question_text", "QG_QUIZ_SCENE=28 QG_QUIZ_ITEMS=35:2,37:1", "", 40, 3, true},
    {"question_picture", "QG_QUIZ_SCENE=28", "", 40, 1, true},
    {"clock_warning", "QG_QUIZ_SCENE=28", "", 700, 5},
    {"result_stars", "QG_QUIZ_SCENE=29 QG_QUIZ_COUNTS=4:1:40", "", 150, 5, true},
    // Free mode: past the bear's banner and the sparkle's fade (3.4 s at 60 frames a second).
    {"result_free", "QG_QUIZ_MODE=2 QG_QUIZ_SCENE=29 QG_QUIZ_COUNTS=4:1:40", "", 240, 5},
    {"review", "QG_QUIZ_SCENE=hub", "guest_challenge.script", 1120, 13},
    {"chain_map", "QG_QUIZ_SCENE=39", "", 30, 5, true},
    {"teacher_comment", "QG_QUIZ_SCENE=31", "", 30, 5},
    {"school_map", "QG_QUIZ_SCENE=27", "", 30, 5, true},
};

using Param = std::tuple<Shot, std::pair<int, int>>;

std::vector<Param> shotsAndSizes() {
    std::vector<Param> out;
    for (const Shot& shot : kShots) {
        for (const auto& size : {std::make_pair(960, 640), std::make_pair(1280, 720)}) out.emplace_back(shot, size);
        if (shot.everyShape)
            for (const auto& size : {std::make_pair(1024, 768), std::make_pair(2340, 1080)}) out.emplace_back(shot, size);
    }
    return out;
}

class QuizScreenshot : public ::testing::TestWithParam<Param> {};

}  // namespace

TEST_P(QuizScreenshot, LooksAsCommitted) {
    const Shot& shot = std::get<0>(GetParam());
    const auto [width, height] = std::get<1>(GetParam());
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (scripted(shot) && width != 960)
        GTEST_SKIP() << "the script is written for the 960x640 screen";
    std::string extra = "--seed " + std::to_string(shot.seed);
    if (scripted(shot))
        extra += " --script " + std::string(QG_SOURCE_DIR) + "/tests/scenes/scripts/" + shot.script;
    const rendertest::HostShot run = rendertest::runHostShot(std::string(shot.environment) + " " + QG_QUIZ_HOST,
                                                             shot.name, width, height, shot.frames, extra);
    EXPECT_TRUE(rendertest::shotMatches(run, width, std::string(shot.name) + "_" + size, "tests/scenes/reference"));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, QuizScreenshot,
    ::testing::ValuesIn(shotsAndSizes()),
    [](const ::testing::TestParamInfo<QuizScreenshot::ParamType>& info) {
        const auto& size = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(size.first) + "x" +
               std::to_string(size.second);
    });
