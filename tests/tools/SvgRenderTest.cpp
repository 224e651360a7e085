/*
 * Runs the SVG renderer as an outside command on a tiny drawing and checks single pixels of the
 * PNG it writes. The fixture gives each test a temporary folder, render() writes the drawing
 * there, runs one variant and loads the result, and pixel() reads it. The exit status has to be
 * checked before any pixel, since a failed run leaves the image unloaded.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Image.h"

namespace {

namespace fs = std::filesystem;

// A 20x20 drawing: the top half coral, the bottom half transparent.
const char* kDrawing =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 20' width='20' height='20'>"
    "<rect x='0' y='0' width='20' height='10' fill='#FF7043'/></svg>";

struct Rendered {
    engine::Image image;
    int rc = -1;
};

Rendered render(const fs::path& dir, const std::string& variant, const std::string& source = "") {
    fs::path svg = dir / "in.svg";
    // The temporary stream closes at the end of this statement, so the drawing is complete on disk
    // before the command reads it.
    std::ofstream(svg) << (source.empty() ? kDrawing : source);
    fs::path png = dir / ("out_" + variant + ".png");
    std::string cmd = std::string(QG_PYTHON) + " " + QG_SVGRENDER + " --variant " + variant +
                      " -w 20 -h 20 " + svg.string() + " " + png.string() + " 2>/dev/null";
    Rendered r;
    r.rc = std::system(cmd.c_str());
    if (r.rc == 0) {
        EXPECT_TRUE(r.image.initWithFile(png.string()));
    }
    return r;
}

const uint8_t* pixel(const engine::Image& img, int x, int y) {
    // Four bytes a pixel, row after row: in a 20 wide picture (10, 5) starts at byte (5 * 20 + 10)
    // * 4 = 440.
    return img.getData().data() + (static_cast<size_t>(y) * img.getWidth() + x) * 4;
}

class SvgRender : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("svgrender_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(SvgRender, VariantsGiveTheNormalPressedAndDisabledLooks) {
    Rendered normal = render(dir, "normal"), pressed = render(dir, "pressed"), grey = render(dir, "grey");
    ASSERT_EQ(normal.rc, 0);
    ASSERT_EQ(pressed.rc, 0);
    ASSERT_EQ(grey.rc, 0);
    ASSERT_EQ(normal.image.getWidth(), 20);

    const uint8_t* n = pixel(normal.image, 10, 5);
    EXPECT_EQ(n[0], 0xFF);
    EXPECT_EQ(n[1], 0x70);
    EXPECT_EQ(n[3], 255);
    EXPECT_EQ(pixel(normal.image, 10, 11)[3], 0);

    // Pressed: darker, and the edge moved 2 px down.
    const uint8_t* p = pixel(pressed.image, 10, 5);
    EXPECT_LT(p[0], n[0]);
    EXPECT_LT(p[1], n[1]);
    EXPECT_EQ(pixel(pressed.image, 10, 0)[3], 0);
    // Coral rows 0 to 9 become rows 2 to 11, so 11 is the last opaque row and 12 the first clear
    // one.
    EXPECT_EQ(pixel(pressed.image, 10, 11)[3], 255);
    EXPECT_EQ(pixel(pressed.image, 10, 12)[3], 0);

    // Grey: equal channels, alpha kept.
    const uint8_t* g = pixel(grey.image, 10, 5);
    EXPECT_EQ(g[0], g[1]);
    EXPECT_EQ(g[1], g[2]);
    EXPECT_EQ(g[3], 255);
    EXPECT_EQ(pixel(grey.image, 10, 15)[3], 0);
}

TEST_F(SvgRender, TurnVariantsTurnTheDrawingClockwiseAboutItsCentre) {
    // turn90 puts the coral top half on the right; turn180 at the bottom.
    Rendered right = render(dir, "turn90"), down = render(dir, "turn180");
    ASSERT_EQ(right.rc, 0);
    ASSERT_EQ(down.rc, 0);
    EXPECT_EQ(pixel(right.image, 15, 10)[3], 255);
    EXPECT_EQ(pixel(right.image, 4, 10)[3], 0);
    EXPECT_EQ(pixel(down.image, 10, 15)[3], 255);
    EXPECT_EQ(pixel(down.image, 10, 4)[3], 0);
    // Out of range or not a variant at all: refused.
    for (const char* bad : {"turn360", "turn-5", "turn", "spin90"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(render(dir, bad).rc, 0);
    }
}

TEST_F(SvgRender, ABrokenDrawingFailsAndLeavesNoPicture) {
    Rendered r = render(dir, "normal", "<svg><rect");
    EXPECT_NE(r.rc, 0);
    // TearDown empties the folder after each test, so a picture found now could not be left over
    // from an earlier one.
    EXPECT_FALSE(fs::exists(dir / "out_normal.png"));
    EXPECT_FALSE(fs::exists(dir / "out_normal.png.tmp"));
}

}  // namespace
