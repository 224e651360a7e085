// One frame of 200 animated figures (the pack's six characters, five parts each, their frames
// changing this frame) against one frame of 1,000 plain sprites, five under each of 200 nodes where
// the figures stand, whose frames change too: the figures' parts moved alike, without the figure.
// The per-frame update and the scene walk on the null back end; reports figures over sprites.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/SystemInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "gameComponet/sprite/parse/MyArmature/KPArmature.h"
#include "gameComponet/sprite/parse/MyArmature/RoleSprite.h"

using namespace engine;

namespace {

constexpr int kCount = 200;
constexpr int kPartsEach = 5;
constexpr float kStep = 0.26f;  // past every action's delay: each step changes every figure's frame

struct Scenes {
    Node* figures = nullptr;
    Node* sprites = nullptr;
    std::vector<KPArmature*> armatures;
    std::vector<Sprite*> plain;
    std::vector<SpriteFrame*> frames;
};

Scenes build() {
    GLThreadQueue::shared()->markGLThread();
    GLView* view = GLView::getInstance();
    view->setFrameSize(960, 640);
    Director::getInstance()->setOpenGLView(view);
    for (const std::string& p : SystemInfo::searchPathsForRoot(std::string(QG_BINARY_DIR) + "/hd"))
        FileUtils::getInstance()->addSearchPath(p);
    Scenes s;
    s.figures = Node::create();
    s.figures->retain();
    s.sprites = Node::create();
    s.sprites->retain();
    for (int i = 0; i < kCount; ++i) {
        RoleSprite* figure = RoleSprite::create(8, 1 + i % 6);
        figure->setPosition(Vec2(40 + (i % 20) * 45, 60 + (i / 20) * 55));
        s.figures->addChild(figure);
        s.armatures.push_back(figure->getKPArmature());
    }
    // The plain sprites show the frames of the first figure's body, one after the other.
    for (int f = 1; f <= 4; ++f)
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(
                "role2_standin_body_" + std::to_string(f) + ".png"))
            s.frames.push_back(frame);
    for (int i = 0; i < kCount && !s.frames.empty(); ++i) {
        Node* stand = Node::create();
        stand->setPosition(Vec2(40 + (i % 20) * 45, 60 + (i / 20) * 55));
        s.sprites->addChild(stand);
        for (int part = 0; part < kPartsEach; ++part) {
            Sprite* sprite = Sprite::createWithSpriteFrame(s.frames[0]);
            stand->addChild(sprite, part);
            s.plain.push_back(sprite);
        }
    }
    AutoreleasePool::getInstance()->clear();
    return s;
}

double stepFigures(Scenes& s, Renderer* r) {
    auto t0 = std::chrono::steady_clock::now();
    for (KPArmature* a : s.armatures) a->update(kStep);
    r->beginFrame(960, 640);
    s.figures->visit(r, AffineTransform::IDENTITY);
    r->endFrame();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

double stepSprites(Scenes& s, Renderer* r, int frame) {
    auto t0 = std::chrono::steady_clock::now();
    for (Sprite* sprite : s.plain) sprite->setSpriteFrame(s.frames[frame % s.frames.size()]);
    r->beginFrame(960, 640);
    s.sprites->visit(r, AffineTransform::IDENTITY);
    r->endFrame();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void BM_OneFrame200FiguresOver1000Sprites(benchmark::State& state) {
    static Scenes scenes = build();
    auto r = Renderer::createNull();
    if (scenes.plain.empty() || scenes.armatures.empty()) {
        state.SkipWithError("the pack's character sheets are missing (build the pack first)");
        return;
    }
    for (KPArmature* a : scenes.armatures) a->play("standin");
    double figures = 0, sprites = 0;
    int frame = 0;
    for (auto _ : state) {
        figures += stepFigures(scenes, r.get());
        sprites += stepSprites(scenes, r.get(), ++frame);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["figures_us"] = figures / n;
    state.counters["sprites_us"] = sprites / n;
    state.counters["figures_over_sprites"] = sprites > 0 ? figures / sprites : 0;
}

}  // namespace

BENCHMARK(BM_OneFrame200FiguresOver1000Sprites)->Unit(benchmark::kMicrosecond);
