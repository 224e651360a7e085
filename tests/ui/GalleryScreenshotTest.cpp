// The gallery screen drawn by the real host at two screen sizes after a scripted drag, taps, typing and
// a held button, compared with the committed pictures in tests/ui/reference.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "HostShot.h"
#include "RenderTestSupport.h"
#include "app/DeviceInfo.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/VisibleRect.h"

namespace {

// Where alignment 6 puts the gallery on a screen of this size, as the gallery computes it.
engine::Vec2 galleryOffset(int width, int height) {
    engine::GLView* view = engine::GLView::getInstance();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    engine::Director::getInstance()->setOpenGLView(view);
    DeviceInfo::shareDeviceInfo()->initDevice();
    VisibleRect::resetForTests();
    return UIParser::alignmentOffset(6);
}

// The script in the gallery's own points, moved onto the screen.
std::string shiftedScript(const engine::Vec2& offset) {
    std::ifstream in(std::string(QG_SOURCE_DIR) + "/tests/ui/gallery/gallery.script");
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string frame, verb;
        float x = 0, y = 0;
        words >> frame >> verb;
        if ((verb == "down" || verb == "move" || verb == "up" || verb == "tap") && (words >> x >> y)) {
            out << frame << " " << verb << " " << x + offset.x << " " << y + offset.y << "\n";
        } else {
            out << line << "\n";
        }
    }
    return out.str();
}

class GalleryScreenshot : public ::testing::TestWithParam<std::pair<int, int>> {};

}  // namespace

TEST_P(GalleryScreenshot, EveryKindIsDrawnAfterTheScriptedInput) {
    const int width = GetParam().first, height = GetParam().second;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string dir = rendertest::outputDir();
    const std::string script = dir + "/gallery.script";
    std::ofstream(script) << shiftedScript(galleryOffset(width, height));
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
