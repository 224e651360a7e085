/*
 * Compares rendered pictures with stored reference PNGs and prepares the folders, caches and plain
 * pictures that render tests need. matchesReference() counts the pixels beyond a tolerance and, on
 * a mismatch, leaves its evidence in the folder that outputDir() creates for the running test.
 * resetCaches() puts that same folder on the search path, so a file a test writes there can be
 * loaded by its bare name. The functions hold no state of their own but change the engine's shared
 * caches and search paths.
 */
#include "RenderTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace fs = std::filesystem;

namespace rendertest {

std::string outputDir() {
    // ctest runs every test in its own process, in parallel: each test writes its fixtures and
    // failure images into a folder of its own so no test reads another's half-written file.
    std::string dir = std::string(QG_BINARY_DIR) + "/tests/render/output";
    // Null when no test is running; the common output folder is used then.
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        dir += std::string("/") + info->test_suite_name() + "." + info->name();
    }
    std::error_code ec;
    // This overload reports through ec instead of throwing, and a folder that already exists is no
    // error.
    fs::create_directories(dir, ec);
    return dir;
}

std::string packDir() {
    return std::string(QG_BINARY_DIR) + "/hd";
}

std::string referencePath(const std::string& name, const std::string& folder) {
    return std::string(QG_SOURCE_DIR) + "/" + folder + "/" + name + ".png";
}

::testing::AssertionResult matchesReference(const engine::Image& actual, const std::string& name,
                                            int tolerance, double maxBadFraction, const std::string& folder) {
    // Comes before the update branch, so an empty picture can never replace a reference.
    if (actual.isEmpty())
        return ::testing::AssertionFailure() << name << ": nothing was read back";
    const char* update = std::getenv("QG_UPDATE_REFERENCES");
    // Only the exact value "1" switches to writing; an unset variable gives null and is tested
    // first.
    if (update && std::string(update) == "1") {
        actual.savePNG(referencePath(name, folder));
        return ::testing::AssertionSuccess();
    }
    engine::Image expected;
    std::string actualPath = outputDir() + "/" + name + ".actual.png";
    if (!expected.initWithFile(referencePath(name, folder))) {
        actual.savePNG(actualPath);
        return ::testing::AssertionFailure() << name << ": no reference image (" << expected.getError()
                                             << "); the actual image is " << actualPath;
    }
    // Must precede the pixel loop, which indexes both buffers by the size of the actual one.
    if (expected.getWidth() != actual.getWidth() || expected.getHeight() != actual.getHeight()) {
        actual.savePNG(actualPath);
        return ::testing::AssertionFailure()
               << name << ": size " << actual.getWidth() << "x" << actual.getHeight() << " instead of "
               << expected.getWidth() << "x" << expected.getHeight();
    }
    const auto& a = actual.getData();
    const auto& e = expected.getData();
    std::vector<uint8_t> diff(a.size());
    std::size_t bad = 0;
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int d = 0;
        // A pixel is judged by its worst channel, alpha included, so it counts as bad once however
        // many channels are off.
        for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(a[i + k]) - int(e[i + k])));
        worst = std::max(worst, d);
        bool over = d > tolerance;
        bad += over ? 1 : 0;
        // Red where a pixel is over the tolerance, grey for small differences.
        uint8_t g = static_cast<uint8_t>(std::min(255, d * 4));
        diff[i] = over ? 255 : g;
        diff[i + 1] = over ? 0 : g;
        diff[i + 2] = over ? 0 : g;
        diff[i + 3] = 255;
    }
    std::size_t pixels = a.size() / 4;
    // With the default fraction a 64x64 picture allows 0.004 x 4096 = 16.4, so 16 bad pixels pass
    // and 17 fail.
    if (static_cast<double>(bad) > maxBadFraction * static_cast<double>(pixels)) {
        actual.savePNG(actualPath);
        std::string diffPath = outputDir() + "/" + name + ".diff.png";
        engine::Image(actual.getWidth(), actual.getHeight(), std::move(diff)).savePNG(diffPath);
        return ::testing::AssertionFailure()
               << name << ": " << bad << " of " << pixels << " pixels differ by more than " << tolerance
               << " (worst " << worst << "); see " << actualPath << " and " << diffPath;
    }
    return ::testing::AssertionSuccess();
}

void resetCaches() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    // The output folder depends on the current test, so this has to be called from within the test
    // that uses it.
    engine::FileUtils::getInstance()->setSearchPaths({packDir(), outputDir()});
}

std::unique_ptr<engine::Renderer> makeHeadless(int w, int h) {
    return engine::Renderer::createGles2Headless(w, h);
}

// Stores the colour's bytes as given, without multiplying them by alpha.
engine::Image solidImage(int w, int h, const engine::Color4B& c) {
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return engine::Image(w, h, std::move(px));
}

}  // namespace rendertest
