// The messages and overlays drawn by the real host over a screen, at two screen sizes, compared with
// the committed pictures in tests/ui/reference: a toast in place, the message prompt over the dimmed
// screen, the network-error box with its text, the busy spinner over its cover.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "HostShot.h"

namespace {

using Param = std::tuple<std::string, std::pair<int, int>>;

class PopupScreenshot : public ::testing::TestWithParam<Param> {};

}  // namespace

TEST_P(PopupScreenshot, IsDrawnOverTheScreen) {
    const std::string kind = std::get<0>(GetParam());
    const int width = std::get<1>(GetParam()).first, height = std::get<1>(GetParam()).second;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // The message opens at 0.3 s; at frame 100 a toast has slid in and stays.
    const rendertest::HostShot shot =
        rendertest::runHostShot(std::string(QG_UI_POPUPS) + " --show " + kind, kind, width, height, 100);
    EXPECT_TRUE(rendertest::shotMatches(shot, width, "popup_" + kind + "_" + size, "tests/ui/reference"));
    EXPECT_EQ(shot.log().find("nothing to show"), std::string::npos);
    EXPECT_EQ(shot.log().find("no spinner frame"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(KindsAndSizes, PopupScreenshot,
                         ::testing::Combine(::testing::Values("toast", "prompt", "neterror", "busy"),
                                            ::testing::Values(std::make_pair(960, 640),
                                                              std::make_pair(1280, 720))),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             return std::get<0>(info.param) + "_" + std::to_string(std::get<1>(info.param).first) +
                                    "x" + std::to_string(std::get<1>(info.param).second);
                         });
