#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"

using namespace engine;

TEST(Renderer, NullBackendBatchesBySharedState) {
    auto r = Renderer::createNull();
    ASSERT_TRUE(r);
    r->beginFrame(64, 64);
    r->drawSolidQuad(AffineTransform::IDENTITY, Size(10, 10), Color4B(255, 0, 0, 255));
    r->drawSolidQuad(AffineTransform::makeTranslation(20, 0), Size(10, 10), Color4B(0, 255, 0, 255));
    r->drawSolidQuad(AffineTransform::IDENTITY, Size(10, 10), Color4B::WHITE);
    r->endFrame();
    EXPECT_EQ(r->drawCallsLastFrame(), 1u);
    EXPECT_TRUE(r->readPixels().isEmpty());
}

TEST(Renderer, Gles2HeadlessDrawsAndReadsBackUpright) {
    auto r = Renderer::createGles2Headless(32, 16);
    ASSERT_TRUE(r) << "no surfaceless EGL";
    r->setClearColor(Color4F(0, 0, 1, 1));
    r->beginFrame(32, 16);
    // A red bar over the top half (world y up).
    r->drawSolidQuad(AffineTransform::makeTranslation(0, 8), Size(32, 8), Color4B(255, 0, 0, 255));
    r->endFrame();
    Image img = r->readPixels();
    ASSERT_EQ(img.getWidth(), 32);
    ASSERT_EQ(img.getHeight(), 16);
    EXPECT_EQ(img.pixelAt(3, 2), 0xFF0000FFu);   // top row of the image: red
    EXPECT_EQ(img.pixelAt(3, 13), 0x0000FFFFu);  // bottom: the clear colour
    EXPECT_EQ(r->drawCallsLastFrame(), 1u);
}
