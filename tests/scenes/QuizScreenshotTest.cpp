// The quiz's screens drawn by the real host at two screen sizes, compared with the committed
// pictures in tests/scenes/reference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "RenderTestSupport.h"
#include "engine/render/Image.h"

namespace {

struct Shot {
    const char* name;
    const char* environment;  // QG_QUIZ_* settings of the quiz host
    const char* script;       // below tests/scenes/scripts, or ""
    int frames;
    int seed;
};

// A script's taps are in the design frame's points, which only the 960x640 screen shows as laid out.
bool scripted(const Shot& shot) {
    return *shot.script != '\0';
}

// Seeds picked so the first question has text options (3) and picture options (1).
const Shot kShots[] = {
    {"question_text", "QG_QUIZ_SCENE=28 QG_QUIZ_ITEMS=35:2,37:1", "", 40, 3},
    {"question_picture", "QG_QUIZ_SCENE=28", "", 40, 1},
    {"clock_warning", "QG_QUIZ_SCENE=28", "", 700, 5},
    {"result_stars", "QG_QUIZ_SCENE=29 QG_QUIZ_COUNTS=4:1:40", "", 150, 5},
    {"review", "QG_QUIZ_SCENE=hub", "guest_challenge.script", 1120, 13},
    {"chain_map", "QG_QUIZ_SCENE=39", "", 30, 5},
    {"teacher_comment", "QG_QUIZ_SCENE=31", "", 30, 5},
    {"school_map", "QG_QUIZ_SCENE=27", "", 30, 5},
};

class QuizScreenshot : public ::testing::TestWithParam<std::tuple<Shot, std::pair<int, int>>> {};

}  // namespace

TEST_P(QuizScreenshot, LooksAsCommitted) {
    const Shot& shot = std::get<0>(GetParam());
    const auto [width, height] = std::get<1>(GetParam());
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (scripted(shot) && width != 960)
        GTEST_SKIP() << "the script is written for the 960x640 screen";
    const std::string dir = rendertest::outputDir();
    const std::string png = dir + "/" + shot.name + ".png";
    std::string command = std::string(shot.environment) + " " + QG_QUIZ_HOST + " --assets " + QG_BINARY_DIR +
                          " --writable " + dir + "/writable --headless --size " + size + " --frames " +
                          std::to_string(shot.frames) + " --seed " + std::to_string(shot.seed) + " --screenshot " +
                          png;
    if (scripted(shot))
        command += " --script " + std::string(QG_SOURCE_DIR) + "/tests/scenes/scripts/" + shot.script;
    command += " > /dev/null 2>&1";
    std::system(("rm -rf '" + dir + "/writable'").c_str());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    engine::Image picture;
    ASSERT_TRUE(picture.initWithFile(png));
    ASSERT_EQ(picture.getWidth(), width);
    EXPECT_TRUE(rendertest::matchesReference(picture, std::string(shot.name) + "_" + size, 16, 0.004,
                                             "tests/scenes/reference"));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, QuizScreenshot,
    ::testing::Combine(::testing::ValuesIn(kShots),
                       ::testing::Values(std::make_pair(960, 640), std::make_pair(1280, 720))),
    [](const ::testing::TestParamInfo<QuizScreenshot::ParamType>& info) {
        const auto& size = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(size.first) + "x" +
               std::to_string(size.second);
    });
