// A 960x640 frame of 2,000 sprites from three sheets: the gles2 back end against the null back end (the
// same scene walk and batching with no GPU work), reporting draw calls per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

constexpr int kW = 960, kH = 640, kSprites = 2000, kSheets = 3;

// A 256x256 sheet of 16 coloured 64x64 frames.
Texture2D* makeSheet(int seed) {
    std::vector<uint8_t> px(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            uint8_t* p = &px[(y * 256 + x) * 4];
            int cell = (y / 64) * 4 + x / 64;
            p[0] = static_cast<uint8_t>(40 + cell * 13 + seed * 60);
            p[1] = static_cast<uint8_t>(200 - cell * 9);
            p[2] = static_cast<uint8_t>(seed * 90);
            p[3] = (x % 64 < 2 || y % 64 < 2) ? 0 : 255;
        }
    auto* t = new Texture2D();
    t->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, 256, 256);
    return t;
}

struct Scene {
    Node* root = nullptr;
    std::vector<Texture2D*> sheets;
    explicit Scene(bool interleaved) {
        root = Node::create();
        root->retain();
        std::mt19937 rng(42);
        std::vector<SpriteBatchNode*> batches;
        for (int s = 0; s < kSheets; ++s) {
            sheets.push_back(makeSheet(s));
            batches.push_back(SpriteBatchNode::createWithTexture(sheets.back(), kSprites));
            root->addChild(batches.back());
        }
        for (int i = 0; i < kSprites; ++i) {
            int s = i % kSheets, cell = static_cast<int>(rng() % 16);
            SpriteFrame* f =
                SpriteFrame::createWithTexture(sheets[s], Rect((cell % 4) * 64.f, (cell / 4) * 64.f, 64, 64));
            Sprite* sp = Sprite::createWithSpriteFrame(f);
            sp->setPosition(Vec2(static_cast<float>(rng() % kW), static_cast<float>(rng() % kH)));
            sp->setRotation(static_cast<float>(rng() % 360));
            sp->setScale(0.5f + static_cast<float>(rng() % 100) / 100.f);
            // Interleaved: sheets alternate in drawing order, the worst case for batching.
            if (interleaved)
                root->addChild(sp);
            else
                batches[s]->addChild(sp);
        }
    }
    ~Scene() {
        root->release();
        for (Texture2D* t : sheets) t->release();
    }
};

void drawFrame(Renderer* r, Node* root) {
    r->beginFrame(kW, kH);
    root->visit(r, AffineTransform::IDENTITY);
    r->endFrame();
}

void drawFrames(benchmark::State& state, Renderer* r, bool interleaved, Renderer* nullBaseline) {
    if (!r) {
        state.SkipWithError("no headless GLES 2 context");
        return;
    }
    Scene scene(interleaved);
    auto loopStart = std::chrono::steady_clock::now();
    for (auto _ : state) drawFrame(r, scene.root);
    const double frameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loopStart).count() /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["draw_calls_per_frame"] = r->drawCallsLastFrame();
    state.counters["sprites"] = kSprites;
    if (nullBaseline) {
        // The same scene on the null back end, timed here so the ratio sits on the gles2 line.
        constexpr int kFrames = 200;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) drawFrame(nullBaseline, scene.root);
        double nullMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
            kFrames;
        state.counters["null_ms_per_frame"] = nullMs;
        state.counters["gles2_over_null"] = nullMs > 0 ? frameMs / nullMs : 0;
        // The scene's textures are freed through the renderer in charge; hand it back to gles2.
        drawFrame(r, scene.root);
    }
}

void BM_Frame2000Sprites_Null(benchmark::State& state) {
    auto r = Renderer::createNull();
    drawFrames(state, r.get(), state.range(0) != 0, nullptr);
}

void BM_Frame2000Sprites_Gles2(benchmark::State& state) {
    static std::unique_ptr<Renderer> r = Renderer::createGles2Headless(kW, kH);
    static std::unique_ptr<Renderer> baseline = Renderer::createNull();
    drawFrames(state, r.get(), state.range(0) != 0, baseline.get());
}

}  // namespace

// Argument 0: one batch node per sheet; 1: the sheets interleaved.
// Wall time: llvmpipe rasterises on its own threads, which the CPU time of this one leaves out.
BENCHMARK(BM_Frame2000Sprites_Null)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame2000Sprites_Gles2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
