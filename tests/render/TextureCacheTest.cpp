/*
 * Tests for how textures are loaded, cached, handed to GL and restored. The fixture writes small
 * PNGs, and tests then load them through the shared texture cache, either directly or through a
 * loader thread whose results arrive when the GL thread queue is drained. Without a renderer the
 * decoded pixels stay in the texture; once a headless one exists, a direct load waits for its
 * first draw to decode. Later tests draw sprites and read pixels back, so they see what GL really
 * holds, including after a simulated context loss.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RenderTestSupport.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scheduler/GLThreadQueue.h"

using namespace engine;

namespace {

// The ASSERT ends only this helper when saving fails. The calling test carries on and then fails
// at its own load.
void writePng(const std::string& name, int w, int h, Color4B c) {
    ASSERT_TRUE(rendertest::solidImage(w, h, c).savePNG(rendertest::outputDir() + "/" + name));
}

// Target for asynchronous loads that logs one entry in both lists per callback, so equal indexes
// belong to the same request. The texture pointers are not retained here; they stay usable because
// the cache keeps the textures.
struct Waiter : Ref {
    std::vector<std::pair<std::string, Texture2D*>> seen;
    std::vector<bool> onGLThread;
    // A failed load arrives as a null object. It is logged under "<null>" so that it still holds
    // its place in the order.
    void loaded(Ref* object) {
        auto* t = static_cast<Texture2D*>(object);
        seen.emplace_back(t ? t->getRequestedName() : "<null>", t);
        onGLThread.push_back(GLThreadQueue::shared()->isGLThread());
    }
};

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        rendertest::resetCaches();
        // Makes the test's own thread the GL thread. The tests drain the queue from this thread,
        // and isGLThread is answered by comparison with it.
        GLThreadQueue::shared()->markGLThread();
        // The other two names end in a format suffix that asynchronous loads act on. This one has
        // none, so it gets the default format.
        writePng("tc_red.png", 4, 4, Color4B(255, 0, 0, 255));
        writePng("tc_green_rgb565.png", 4, 2, Color4B(0, 255, 0, 255));
        writePng("tc_blue_a8.png", 2, 2, Color4B(0, 0, 255, 128));
    }
    void TearDown() override { TextureCache::getInstance()->removeAllTextures(); }
};

}  // namespace

TEST_F(TextureCacheTest, SynchronousLoadCachesByFullPath) {
    TextureCache* tc = TextureCache::getInstance();
    Texture2D* t = tc->addImage("tc_red.png");
    ASSERT_NE(t, nullptr);
    std::string full = FileUtils::getInstance()->fullPathForFilename("tc_red.png");
    // The short name and the full path lead to the same entry, so loading by either one gives back
    // the same texture.
    EXPECT_EQ(tc->textureForKey(full), t);
    EXPECT_EQ(tc->textureForKey("tc_red.png"), t);
    EXPECT_EQ(tc->addImage(full), t);
    EXPECT_EQ(t->getRequestedName(), "");  // plain loads record none
    EXPECT_EQ(t->getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(tc->addImage("tc_missing.png"), nullptr);
    // Removed by the short name and looked up by the full path, to show that no second entry is
    // left behind.
    tc->removeTextureForKey("tc_red.png");
    EXPECT_EQ(tc->textureForKey(full), nullptr);
}

TEST_F(TextureCacheTest, DefaultPixelFormatIsUsedAndCanBeReset) {
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    Texture2D* t = TextureCache::getInstance()->addImage("tc_red.png");
    // The default is global, so it is put back straight after the load and ahead of the ASSERT,
    // which could leave the test early and pass RGBA4444 on to later tests.
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelFormat(), PixelFormat::RGBA4444);
    // 4 x 4 pixels at two bytes each make 32 bytes. They are still in memory because no renderer
    // exists here to take them.
    EXPECT_EQ(t->getPixelData().size(), 4u * 4u * 2u);
    EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), PixelFormat::RGBA8888);
}

// The format comes from the suffix after the underscore in the file name, not from the directory,
// and its case matters. An unknown suffix such as "00001" gives RGBA8888. The extension counts
// too: "rgb8888" means RGBA8888 for .pvr.ccz but RGB888 for .jpg.
TEST(TextureCacheRule, PixelFormatFromName) {
    struct Case {
        const char* name;
        PixelFormat format;
    } cases[] = {
        {"character/hero_rgba4444.png", PixelFormat::RGBA4444},
        {"a_rgb565.png", PixelFormat::RGB565},
        {"a_rgb8888.pvr.ccz", PixelFormat::RGBA8888},
        {"bg_rgb8888.jpg", PixelFormat::RGB888},
        {"mask_a8.png", PixelFormat::A8},
        {"x_i8.png", PixelFormat::I8},
        {"x_ai88.png", PixelFormat::AI88},
        {"x_rgb5a1.png", PixelFormat::RGB5A1},
        {"items/pic_00001.png", PixelFormat::RGBA8888},
        {"plain.png", PixelFormat::RGBA8888},
        {"noext_rgb565", PixelFormat::RGB565},
        {"dir_a8/file.png", PixelFormat::RGBA8888},
        {"x_RGB565.png", PixelFormat::RGBA8888},
    };
    for (const Case& c : cases) EXPECT_EQ(TextureCache::pixelFormatFromName(c.name), c.format) << c.name;
}

TEST_F(TextureCacheTest, AsyncLoadsCompleteOnTheGLThreadInRequestOrder) {
    TextureCache* tc = TextureCache::getInstance();
    // Loaded beforehand so that the third request finds its texture already cached. Even then the
    // callback has to wait its turn behind the two requests before it.
    Texture2D* cached = tc->addImage("tc_red.png");
    auto* w = new Waiter();
    tc->addImageAsync("tc_green_rgb565.png", w, ENGINE_CALLFUNC_O(Waiter::loaded));
    tc->addImageAsync("tc_missing.png", w, ENGINE_CALLFUNC_O(Waiter::loaded));
    tc->addImageAsync("tc_red.png", w, ENGINE_CALLFUNC_O(Waiter::loaded));
    tc->addImageAsync("tc_blue_a8.png", w, ENGINE_CALLFUNC_O(Waiter::loaded));
    EXPECT_TRUE(w->seen.empty());  // never called inside the request
    // Pending requests hold references to their target, so it cannot be destroyed before its
    // callbacks have run.
    EXPECT_GT(w->getReferenceCount(), 1u);
    // Completions run only inside drain, on this thread, and the sleep gives the loader time to
    // work. The limit of 500 rounds, about a second of sleeping, turns a stuck load into a failed
    // check instead of a hang.
    for (int i = 0; i < 500 && tc->pendingAsyncCount() > 0; ++i) {
        GLThreadQueue::shared()->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Fatal because the checks below index four entries.
    ASSERT_EQ(w->seen.size(), 4u);
    EXPECT_EQ(w->seen[0].first, "tc_green_rgb565.png");
    EXPECT_EQ(w->seen[1].first, "<null>");
    EXPECT_EQ(w->seen[2].second, cached);
    EXPECT_EQ(w->seen[3].first, "tc_blue_a8.png");
    for (bool gl : w->onGLThread) EXPECT_TRUE(gl);
    // The format rule reads the requested name; the default format is left as it was.
    EXPECT_EQ(w->seen[0].second->getPixelFormat(), PixelFormat::RGB565);
    EXPECT_EQ(w->seen[3].second->getPixelFormat(), PixelFormat::A8);
    EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(tc->textureForKey("tc_blue_a8.png"), w->seen[3].second);
    // Once the callbacks are done, the requests have let go of the target and only the reference
    // from new is left, which the release below gives up.
    EXPECT_EQ(w->getReferenceCount(), 1u);
    w->release();
}

TEST_F(TextureCacheTest, FilesLoadedUnderGLLeaveTheirPixelsToItAndComeBackWhole) {
    auto r = rendertest::makeHeadless(16, 16);
    ASSERT_TRUE(r);
    TextureCache* tc = TextureCache::getInstance();
    // The sprite is centred on (8,8), so the 4x4 red picture spans 6 to 10 both ways and the 4x2
    // green one spans 7 to 9 in height. The sampled pixel lies inside either. Colours read back as
    // RGBA from the highest byte down, so red is 0xFF0000FF.
    auto draw = [&](Texture2D* t) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setPosition(Vec2(8, 8));
        r->beginFrame(16, 16);
        s->visit(r.get(), AffineTransform::IDENTITY);
        r->endFrame();
        return r->readPixels().pixelAt(8, 8);
    };
    // A synchronous load keeps only the file's bytes until its first draw; an asynchronous one,
    // decoded on the loader thread, hands its pixels to GL at once. Neither keeps a decoded copy.
    Texture2D* red = tc->addImage("tc_red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->getPixelData().empty());
    EXPECT_TRUE(red->awaitsDecode());
    EXPECT_EQ(red->getContentSize(), Size(4, 4)) << "the size is known from the header";
    auto* w = new Waiter();
    tc->addImageAsync("tc_green_rgb565.png", w, ENGINE_CALLFUNC_O(Waiter::loaded));
    for (int i = 0; i < 500 && tc->pendingAsyncCount() > 0; ++i) {
        GLThreadQueue::shared()->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(w->seen.size(), 1u);
    // Copied out before the release, which drops the last reference to the waiter and its list
    // with it. The texture itself lives on in the cache.
    Texture2D* green = w->seen[0].second;
    w->release();
    ASSERT_NE(green, nullptr);
    EXPECT_TRUE(green->getPixelData().empty());
    // The first draw decodes the stored file bytes and passes the pixels to GL, after which the
    // texture neither waits nor holds a copy.
    EXPECT_EQ(draw(red), 0xFF0000FFu);
    EXPECT_FALSE(red->awaitsDecode());
    EXPECT_TRUE(red->getPixelData().empty());
    EXPECT_EQ(draw(green), 0x00FF00FFu);
    // Released with its screen and loaded again when the screen comes back: a new texture, whole.
    tc->removeTextureForKey("tc_red.png");
    ASSERT_EQ(tc->textureForKey("tc_red.png"), nullptr);
    Texture2D* again = tc->addImage("tc_red.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(draw(again), 0xFF0000FFu);
}

TEST(Texture2DFromImage, TakingTheDecodeOverGivesTheCopysPixels) {
    // Straight alpha in, premultiplied out, whatever the format; the taken image is left empty.
    const Image source = rendertest::solidImage(3, 2, Color4B(200, 100, 50, 128));
    for (PixelFormat format : {PixelFormat::RGBA8888, PixelFormat::RGBA4444, PixelFormat::RGB565,
                               PixelFormat::A8, PixelFormat::AI88, PixelFormat::RGB888}) {
        Texture2D copied, taken;
        // An lvalue selects the load that copies the image, while std::move below selects the one
        // that takes its buffer over. Their pixels must match byte for byte.
        ASSERT_TRUE(copied.initWithImage(source, format)) << pixelFormatName(format);
        // A fresh copy is needed in each round because the call empties it. Reading moved
        // afterwards is deliberate, as being left empty is part of what is tested.
        Image moved = source;
        ASSERT_TRUE(taken.initWithImage(std::move(moved), format)) << pixelFormatName(format);
        EXPECT_TRUE(moved.isEmpty());
        EXPECT_EQ(taken.getPixelFormat(), format);
        EXPECT_EQ(taken.getPixelsWide(), 3);
        EXPECT_EQ(taken.getPixelsHigh(), 2);
        EXPECT_EQ(taken.getPixelData(), copied.getPixelData()) << pixelFormatName(format);
    }
    Texture2D premultiplied;
    Image moved = source;
    ASSERT_TRUE(premultiplied.initWithImage(std::move(moved), PixelFormat::RGBA8888));
    ASSERT_EQ(premultiplied.getPixelData().size(), 3u * 2u * 4u);
    EXPECT_EQ(premultiplied.getPixelData()[0], 100);  // 200 x 128 / 255, rounded
    // Alpha is not scaled by itself, so only the colour channels change.
    EXPECT_EQ(premultiplied.getPixelData()[3], 128);
    Texture2D none;
    Image empty;
    // An image without pixels is refused on the taking path as well.
    EXPECT_FALSE(none.initWithImage(std::move(empty), PixelFormat::RGBA8888));
}

TEST_F(TextureCacheTest, ContextLossThenReloadLeavesTexturesDrawable) {
    auto r = rendertest::makeHeadless(16, 16);
    ASSERT_TRUE(r);
    TextureCache* tc = TextureCache::getInstance();
    Texture2D* red = tc->addImage("tc_red.png");
    Texture2D* green = tc->addImage("tc_green_rgb565.png");
    ASSERT_TRUE(red && green);
    Sprite* a = Sprite::createWithTexture(red);
    Sprite* b = Sprite::createWithTexture(green);
    a->setPosition(Vec2(4, 8));
    b->setPosition(Vec2(12, 8));
    // The same two sprites are drawn before and after the loss, which shows that they need not be
    // rebuilt once their textures are reloaded.
    auto frame = [&] {
        r->beginFrame(16, 16);
        a->visit(r.get(), AffineTransform::IDENTITY);
        b->visit(r.get(), AffineTransform::IDENTITY);
        r->endFrame();
        return r->readPixels();
    };
    // This frame also moves both pictures into GL. Without it they would still be waiting for a
    // first draw, and the loss would have nothing to destroy.
    Image before = frame();
    EXPECT_EQ(before.pixelAt(4, 8), 0xFF0000FFu);
    // GL holds the file's pixels now; a picture made in memory keeps its own.
    EXPECT_TRUE(red->getPixelData().empty());
    Texture2D* made = Texture2D::createWithImage(rendertest::solidImage(2, 2, Color4B(0, 0, 255, 255)));
    ASSERT_NE(made, nullptr);
    // Asking for the handle uploads the picture, yet its 2 x 2 x 4 = 16 bytes stay in memory,
    // since there is no file to read them from again.
    EXPECT_NE(made->handleFor(r->backend()), 0u);
    EXPECT_EQ(made->getPixelData().size(), 2u * 2u * 4u);
    ASSERT_TRUE(r->simulateContextLoss());
    // Comes after the loss and before the next frame: the textures need their pixels back in
    // memory so that drawing can upload them to the new context, which then frees them again.
    tc->reloadAllTextures();
    EXPECT_FALSE(red->getPixelData().empty()) << "read again from its file";
    Image after = frame();
    EXPECT_TRUE(red->getPixelData().empty());
    EXPECT_EQ(after.pixelAt(4, 8), 0xFF0000FFu);
    EXPECT_EQ(after.pixelAt(12, 7), 0x00FF00FFu);
    // Compares the whole frame, so a shifted or partly restored texture is caught even where the
    // sampled pixels agree.
    EXPECT_EQ(after.getData(), before.getData());
}

TEST_F(TextureCacheTest, APictureDecodedAtItsFirstDrawDrawsAsOneDecodedAtLoad) {
    auto r = rendertest::makeHeadless(16, 16);
    ASSERT_TRUE(r);
    TextureCache* tc = TextureCache::getInstance();
    // Partly transparent, so a difference in premultiplying or blending would show in the result.
    // At 16x16 it also covers the whole frame.
    writePng("tc_glass.png", 16, 16, Color4B(30, 140, 220, 100));
    const std::string full = FileUtils::getInstance()->fullPathForFilename("tc_glass.png");
    ASSERT_FALSE(full.empty());
    // The same file decoded at once, as a load without GL does it.
    Image decoded;
    ASSERT_TRUE(decoded.initWithFile(full));
    // Built straight from the decoded image and not through the cache, so the file's later load
    // cannot simply return this texture.
    Texture2D* eager = Texture2D::createWithImage(decoded);
    ASSERT_NE(eager, nullptr);
    Texture2D* late = tc->addImage("tc_glass.png");
    ASSERT_NE(late, nullptr);
    ASSERT_TRUE(late->awaitsDecode());
    auto draw = [&](Texture2D* t) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setAnchorPoint(Vec2::ZERO);
        r->setClearColor(Color4F(0.9f, 0.2f, 0.1f, 1));
        r->beginFrame(16, 16);
        s->visit(r.get(), AffineTransform::IDENTITY);
        r->endFrame();
        return r->readPixels();
    };
    const Image a = draw(eager), b = draw(late);
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(a.getData(), b.getData());
    // The clear colour as bytes: 0.9 x 255 gives E6, 0.2 gives 33 and 0.1 gives 1A. Two frames
    // with nothing drawn would also be equal, and this check rules that out.
    EXPECT_NE(a.pixelAt(8, 8), 0xE6331AFFu) << "the picture shows over the clear";
}

TEST_F(TextureCacheTest, APngWhosePixelsDoNotDecodeDrawsNothingAndAPendingOneSurvivesAContextLoss) {
    auto r = rendertest::makeHeadless(16, 16);
    ASSERT_TRUE(r);
    TextureCache* tc = TextureCache::getInstance();
    // A sound header over pixel data cut short and scrambled: the header check passes, the decode
    // at the first draw fails.
    writePng("tc_cut.png", 16, 16, Color4B(0, 255, 0, 255));
    const std::string dir = rendertest::outputDir() + "/";
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Image::readFile(dir + "tc_cut.png", bytes));
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t idat = text.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // Starts after the four letters of the chunk type and spares the last 12 bytes, which are the
    // closing IEND chunk. The sum wraps at 256, so 0 becomes 7 and 255 becomes 232. No byte can
    // map to itself, because 30 * b + 7 is odd and so never a multiple of 256.
    for (std::size_t i = idat + 4; i + 12 < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(bytes[i] * 31 + 7);
    ASSERT_TRUE(FileUtils::getInstance()->writeFile(dir + "tc_cut.png", bytes.data(), bytes.size()));
    // Loading succeeds because under GL only the header is read at this point, and it still gives
    // the 16x16 size.
    Texture2D* cut = tc->addImage("tc_cut.png");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getContentSize(), Size(16, 16));
    Texture2D* red = tc->addImage("tc_red.png");
    ASSERT_NE(red, nullptr);
    // Neither drawn yet when the context goes: the reload leaves both to their first draw.
    ASSERT_TRUE(r->simulateContextLoss());
    tc->reloadAllTextures();
    EXPECT_TRUE(red->awaitsDecode());
    Sprite* broken = Sprite::createWithTexture(cut);
    broken->setAnchorPoint(Vec2::ZERO);
    Sprite* fine = Sprite::createWithTexture(red);
    fine->setPosition(Vec2(12, 12));
    r->setClearColor(Color4F(0, 0, 1, 1));
    r->beginFrame(16, 16);
    // The broken picture is drawn first and would cover the whole frame, so the red one appearing
    // after it shows that a failed decode does not stop the rest of the frame.
    broken->visit(r.get(), AffineTransform::IDENTITY);
    fine->visit(r.get(), AffineTransform::IDENTITY);
    r->endFrame();
    const Image frame = r->readPixels();
    EXPECT_EQ(frame.pixelAt(4, 12), 0x0000FFFFu) << "the broken picture leaves the clear as it was";
    // Sprite positions count from the bottom and pixel rows from the top, so the red picture
    // centred at y = 12 is found at row 16 - 12 = 4.
    EXPECT_EQ(frame.pixelAt(12, 4), 0xFF0000FFu);
    // The failed attempt ends the wait, so the texture no longer counts as undecoded.
    EXPECT_FALSE(cut->awaitsDecode());
}
