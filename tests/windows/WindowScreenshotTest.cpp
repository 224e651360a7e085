// The hub's windows drawn by the real host over a screen, at two screen sizes, compared with the
// committed pictures in tests/windows/reference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "RenderTestSupport.h"
#include "engine/render/Image.h"

namespace {

using Param = std::tuple<std::string, std::pair<int, int>>;

class WindowScreenshot : public ::testing::TestWithParam<Param> {};

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST_P(WindowScreenshot, IsDrawnOverTheScreen) {
    const std::string kind = std::get<0>(GetParam());
    const int width = std::get<1>(GetParam()).first, height = std::get<1>(GetParam()).second;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string dir = rendertest::outputDir();
    const std::string png = dir + "/" + kind + ".png", log = dir + "/" + kind + ".log";
    // The window opens at 0.3 s; by frame 100 every slide has ended.
    const std::string command = std::string(QG_HUB_WINDOWS) + " --show " + kind + " --assets " + QG_BINARY_DIR +
                                " --writable " + dir + "/writable --headless --size " + size +
                                " --frames 100 --screenshot " + png + " --log " + log + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(readAll(log).find("nothing to show"), std::string::npos);

    engine::Image shot;
    ASSERT_TRUE(shot.initWithFile(png));
    ASSERT_EQ(shot.getWidth(), width);
    EXPECT_TRUE(rendertest::matchesReference(shot, kind + "_" + size, 16, 0.004, "tests/windows/reference"));
}

INSTANTIATE_TEST_SUITE_P(KindsAndSizes, WindowScreenshot,
                         ::testing::Combine(::testing::Values("rolestatus", "settings", "settings_guest", "teach_speak", "teach_arrow",
                                                              "teach_arrowspeak", "help", "help_detail"),
                                            ::testing::Values(std::make_pair(960, 640),
                                                              std::make_pair(1280, 720))),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             return std::get<0>(info.param) + "_" + std::to_string(std::get<1>(info.param).first) +
                                    "x" + std::to_string(std::get<1>(info.param).second);
                         });
