// The start-up benchmark's floor: the host's renderer drawing frames that hold nothing but a clear,
// as the fade before the start menu does, with no game behind it. What 51 such frames cost beyond
// one is the GL driver's own price for those frames, which no change in the game can lower.
//
// usage: clear_frames FRAMES [WxH]
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 0;
    int width = 960, height = 640;
    if (frames <= 0 || (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) || width <= 0 ||
        height <= 0) {
        std::fprintf(stderr, "usage: %s FRAMES [WxH]\n", argv[0]);
        return 2;
    }
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createGles2Headless(width, height);
    if (!renderer) {
        std::fprintf(stderr, "%s: no headless GL\n", argv[0]);
        return 1;
    }
    for (int i = 0; i < frames; ++i) {
        // A new grey each frame, as the fade's opacity steps.
        const float grey = static_cast<float>(i % 51) * 4.f / 255.f;
        renderer->setClearColor(engine::Color4F(grey, grey, grey, 1.f));
        renderer->beginFrame(width, height);
        renderer->endFrame();
    }
    // The last frame is waited for, as the host's next frame would.
    renderer->beginFrame(width, height);
    return 0;
}
