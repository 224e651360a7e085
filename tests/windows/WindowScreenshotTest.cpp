// The hub's windows drawn by the real host over a screen, at two screen sizes, compared with the
// committed pictures in tests/windows/reference.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "HostShot.h"

namespace {

using Param = std::tuple<std::string, std::pair<int, int>>;

class WindowScreenshot : public ::testing::TestWithParam<Param> {};

}  // namespace

TEST_P(WindowScreenshot, IsDrawnOverTheScreen) {
    const std::string kind = std::get<0>(GetParam());
    const int width = std::get<1>(GetParam()).first, height = std::get<1>(GetParam()).second;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // The window opens at 0.3 s; by frame 100 every slide has ended.
    const rendertest::HostShot shot =
        rendertest::runHostShot(std::string(QG_HUB_WINDOWS) + " --show " + kind, kind, width, height, 100);
    EXPECT_TRUE(rendertest::shotMatches(shot, width, kind + "_" + size, "tests/windows/reference"));
    EXPECT_EQ(shot.log().find("nothing to show"), std::string::npos);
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
