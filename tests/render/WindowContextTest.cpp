// The back end on a context made by someone else, as the host's window makes it (SDL's off-screen video
// driver stands in for a display).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

using namespace engine;

TEST(WindowContext, DrawsIntoTheHostsCurrentContext) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 32, 24, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no GLES 2 context from SDL: " << SDL_GetError();
    }
    {
        auto r = Renderer::createGles2ForCurrentContext(32, 24);
        ASSERT_TRUE(r);
        r->setClearColor(Color4F(0, 1, 0, 1));
        r->beginFrame(32, 24);
        r->drawSolidQuad(AffineTransform::makeTranslation(16, 0), Size(16, 24), Color4B(255, 0, 255, 255));
        r->endFrame();
        Image img = r->readPixels();
        ASSERT_EQ(img.getWidth(), 32);
        EXPECT_EQ(img.pixelAt(4, 10), 0x00FF00FFu);
        EXPECT_EQ(img.pixelAt(28, 10), 0xFF00FFFFu);
        EXPECT_EQ(r->drawCallsLastFrame(), 1u);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
