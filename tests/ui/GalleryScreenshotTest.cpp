// The gallery screen drawn by the real host at two screen sizes after a scripted drag, taps, typing and
// a held button, compared with the committed pictures in tests/ui/reference.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "HostShot.h"
#include "RenderTestSupport.h"

namespace {

class GalleryScreenshot : public ::testing::TestWithParam<std::pair<int, int>> {};

}  // namespace

TEST_P(GalleryScreenshot, EveryKindIsDrawnAfterTheScriptedInput) {
    const int width = GetParam().first, height = GetParam().second;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string dir = rendertest::outputDir();
    const std::string script = dir + "/gallery.script";
    std::ofstream(script) << rendertest::placedScript(
        rendertest::readText(std::string(QG_SOURCE_DIR) + "/tests/ui/gallery/gallery.script"), width, height);
    const rendertest::HostShot shot =
        rendertest::runHostShot(QG_UI_GALLERY, "gallery", width, height, 91, "--script " + script);
    EXPECT_TRUE(rendertest::shotMatches(shot, width, "gallery_" + size, "tests/ui/reference"));

    // The taps reached the two text fields through the layer's dispatch.
    const std::string logged = shot.log();
    EXPECT_NE(logged.find("gallery: released password"), std::string::npos);
    EXPECT_NE(logged.find("gallery: released account"), std::string::npos);
    EXPECT_EQ(logged.find("UI picture: no sprite frame"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GalleryScreenshot,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(1280, 720)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });
