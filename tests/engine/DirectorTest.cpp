/*
 * Checks how a surface and a design size become visible figures, in what order scene changes,
 * timers, queued tasks and drawing happen within a frame, and which vertices reach the backend.
 * Each test starts from resetEngine, which installs a 960x640 view and no renderer, and ends with
 * a director reset. The frame tests call mainLoop by hand with a chosen time step, so one call
 * stands for one frame. Probe nodes write their events into the fixture's journal, and the order
 * of its entries is what gets compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "EngineTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/backend/NullBackend.h"
#include "engine/scene/Application.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/GLThreadQueue.h"

using namespace engine;
using enginetest::ProbeNode;

namespace {

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { enginetest::resetEngine(); }
    void TearDown() override { Director::getInstance()->reset(); }
    // Nodes hold a plain pointer to this vector. TearDown runs before the fixture's members are
    // destroyed, so events written during the reset still have somewhere to go.
    std::vector<std::string> journal;
};

// The start-up rule the game applies: factor = the larger ratio of the two screen-to-960x640 ratios over
// the smaller, design = (960, 640) * factor, no-border policy.
Size gameDesignSize(const Size& frame) {
    float rw = frame.width / 960.f, rh = frame.height / 640.f;
    // For 1280x720 the ratios are 1.3333 and 1.125, the factor is 1.1852 and the design is about
    // 1137.78 x 758.52. Both sides of the frame must be above zero, since either ratio can be the
    // divisor.
    float factor = rw > rh ? rw / rh : rh / rw;
    return Size(960.f * factor, 640.f * factor);
}

}  // namespace

TEST_F(DirectorTest, DesignResolutionFiguresForTheUsualSurfaces) {
    struct Case {
        Size frame;
        Size design;
        // No-border scales by the larger of the two frame-to-design ratios and cuts the other
        // axis. For 2048x1536 over 1080x720 that is 2.1333, so 960x720 stays visible and the 120
        // points lost in width are split into an origin x of 60.
        Size visible;  // what no-border leaves on screen
        Vec2 origin;
    } cases[] = {
        {{960, 640}, {960, 640}, {960, 640}, {0, 0}},
        {{1280, 720}, {1137.778f, 758.519f}, {1137.778f, 640}, {0, 59.259f}},
        {{800, 480}, {1066.667f, 711.111f}, {1066.667f, 640}, {0, 35.556f}},
        {{2048, 1536}, {1080, 720}, {960, 720}, {60, 0}},
    };
    Director* director = Director::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height)));
        auto* view = new GLView();
        view->setFrameSize(c.frame.width, c.frame.height);
        Size design = gameDesignSize(view->getFrameSize());
        view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::NO_BORDER);
        director->setOpenGLView(view);
        // The director keeps the view alive from here on, and the scale checks below still read
        // through this pointer.
        view->release();
        // The table holds figures rounded to three decimals, so the comparison needs a tolerance.
        EXPECT_NEAR(director->getWinSize().width, c.design.width, 0.005f);
        EXPECT_NEAR(director->getWinSize().height, c.design.height, 0.005f);
        EXPECT_NEAR(director->getVisibleSize().width, c.visible.width, 0.005f);
        EXPECT_NEAR(director->getVisibleSize().height, c.visible.height, 0.005f);
        EXPECT_NEAR(director->getVisibleOrigin().x, c.origin.x, 0.005f);
        EXPECT_NEAR(director->getVisibleOrigin().y, c.origin.y, 0.005f);
        // The visible part is centred and fills the surface exactly.
        EXPECT_NEAR(director->getVisibleSize().width * view->getScaleX(), c.frame.width, 0.01f);
        EXPECT_NEAR(director->getVisibleSize().height * view->getScaleY(), c.frame.height, 0.01f);
    }
    // 960x640 is exact, not just close.
    auto* view = new GLView();
    // Both ratios are exactly 1 here, so the factor is 1 and nothing is rounded; plain equality is
    // meant.
    view->setFrameSize(960, 640);
    Size design = gameDesignSize(view->getFrameSize());
    view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::NO_BORDER);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(960, 640));
    EXPECT_EQ(view->getScaleX(), 1.f);
    view->release();
}

TEST_F(DirectorTest, OtherPoliciesAndTheViewportOnTheSurface) {
    GLView view;
    view.setFrameSize(1000, 500);
    view.setDesignResolutionSize(500, 500, ResolutionPolicy::SHOW_ALL);
    // The smaller ratio, 500/500 = 1, is used for both axes, which leaves 500 of the 1000 width
    // empty, 250 on each side.
    EXPECT_EQ(view.getViewPortRect(), Rect(250, 0, 500, 500));
    EXPECT_EQ(view.getVisibleSize(), Size(500, 500));
    view.setDesignResolutionSize(500, 500, ResolutionPolicy::EXACT_FIT);
    // Each axis is stretched on its own: 1000/500 across and 500/500 up.
    EXPECT_EQ(view.getScaleX(), 2.f);
    EXPECT_EQ(view.getScaleY(), 1.f);
    view.setDesignResolutionSize(500, 500, ResolutionPolicy::NO_BORDER);
    // The larger ratio, 2, makes the viewport 1000x1000; the 500 that do not fit in height are
    // shared between top and bottom, hence y = -250.
    EXPECT_EQ(view.getViewPortRect(), Rect(0, -250, 1000, 1000));
    // Screen top-left is the design point at the visible top-left.
    Vec2 p = view.convertToDesign(Vec2(0, 0));
    // Screen y grows downwards and design y upwards, so screen 0 maps to the top of the visible
    // part. The visible height is 500/2 = 250 and its origin is at 125, which gives (0, 375).
    EXPECT_EQ(p, Vec2(view.getVisibleOrigin().x, view.getVisibleOrigin().y + view.getVisibleSize().height));
    // A zero width would leave no usable scale, so the call changes nothing and the earlier size
    // stays.
    view.setDesignResolutionSize(0, 500, ResolutionPolicy::NO_BORDER);  // refused
    EXPECT_EQ(view.getDesignResolutionSize(), Size(500, 500));
}

TEST_F(DirectorTest, ReplaceSceneHappensAtTheNextFrameAfterTimers) {
    Director* director = Director::getInstance();
    auto* first = Scene::create();
    first->addChild(ProbeNode::create(&journal, "a"));
    director->runWithScene(first);
    // The first scene is in place at once, without a frame. The replacement below only takes
    // effect inside the next mainLoop.
    EXPECT_EQ(director->getRunningScene(), first);

    auto* second = Scene::create();
    second->addChild(ProbeNode::create(&journal, "b"));
    director->replaceScene(second);
    EXPECT_EQ(director->getRunningScene(), first);
    // Drops what starting the first scene wrote, so that the journal holds the switch alone.
    journal.clear();
    director->mainLoop(0.1f);
    EXPECT_EQ(director->getRunningScene(), second);
    // The old scene leaves before the new one enters, and the new one is already drawn in the same
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:exit", "b:enter", "b:draw"}));
    EXPECT_EQ(director->getSceneCount(), 1u);

    // Push keeps the one below; pop goes back to it.
    auto* third = Scene::create();
    director->pushScene(third);
    director->mainLoop(0.1f);
    EXPECT_EQ(director->getRunningScene(), third);
    EXPECT_EQ(director->getSceneCount(), 2u);
    director->popScene();
    director->mainLoop(0.1f);
    EXPECT_EQ(director->getRunningScene(), second);
}

TEST_F(DirectorTest, MainLoopRunsTimersThenQueuedTasksThenDrawsAndStopsWhenAnimationStops) {
    Director* director = Director::getInstance();
    auto* scene = Scene::create();
    auto* node = ProbeNode::create(&journal, "n");
    scene->addChild(node);
    director->runWithScene(scene);
    node->scheduleUpdate();
    // Posted before the frame starts, the task waits for mainLoop, which runs it between the
    // timers and the drawing.
    GLThreadQueue::shared()->post([&] { journal.push_back("task"); });
    journal.clear();
    director->mainLoop(0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"n:update", "task", "n:draw"}));
    // The thread that ran mainLoop now counts as the GL thread.
    EXPECT_TRUE(GLThreadQueue::shared()->isGLThread());
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.25f);

    director->stopAnimation();
    journal.clear();
    director->mainLoop(0.1f);
    // A stopped director skips the whole frame, drawing included. A paused one, checked next,
    // holds back the timers but still draws.
    EXPECT_TRUE(journal.empty());
    director->startAnimation();
    director->pause();
    director->mainLoop(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"n:draw"}));
    director->resume();
}

namespace {

// Keeps the vertices of every draw, in world coordinates.
class CapturingBackend : public NullBackend {
public:
    void drawTriangles(const DrawState& state, const V3F_C4B_T2F* vertices, std::size_t count,
                       const uint16_t* indices, std::size_t indexCount) override {
        // The base class still handles the draw; this override only adds a copy of the vertices.
        NullBackend::drawTriangles(state, vertices, count, indices, indexCount);
        // The parameter hides the member of the same name, so the member has to be reached through
        // this.
        this->vertices->insert(this->vertices->end(), vertices, vertices + count);
    }
    // Not owned and not checked for null, so it must be set before the first draw.
    std::vector<V3F_C4B_T2F>* vertices = nullptr;
};

}  // namespace

TEST_F(DirectorTest, ColourLayersDrawThroughTheRendererInDesignPoints) {
    Director* director = Director::getInstance();
    std::vector<V3F_C4B_T2F> drawn;
    auto backend = std::make_unique<CapturingBackend>();
    // Has to happen before the move below, after which the renderer owns the backend.
    backend->vertices = &drawn;
    Renderer renderer(std::move(backend), 960, 640);
    director->setRenderer(&renderer);
    auto* scene = Scene::create();
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 100, 50);
    red->setPosition(10, 20);
    scene->addChild(red);
    // Made without a size, the layer takes the full design size of 960x640.
    LayerColor* hidden = LayerColor::create(Color4B(0, 255, 0, 255));
    hidden->setVisible(false);
    scene->addChild(hidden);
    director->runWithScene(scene);
    director->mainLoop(1.f / 60);
    // One layer is a quad of four vertices; the hidden one adds none until it is shown, when the
    // total becomes 8.
    ASSERT_EQ(drawn.size(), 4u);
    // The bounds start far outside the screen on the wrong sides, so the first vertex replaces
    // them all. The result runs from (10, 20) to (110, 70).
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : drawn) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        EXPECT_EQ(v.r, 255);
        EXPECT_EQ(v.g, 0);
    }
    EXPECT_EQ(Rect(minX, minY, maxX - minX, maxY - minY), Rect(10, 20, 100, 50));

    drawn.clear();
    hidden->setVisible(true);
    director->mainLoop(1.f / 60);
    EXPECT_EQ(drawn.size(), 8u);
    EXPECT_EQ(hidden->getContentSize(), Size(960, 640));
    // The renderer is a local that is gone before TearDown runs, so the director must let go of it
    // here.
    director->setRenderer(nullptr);
}

TEST_F(DirectorTest, ApplicationRunsItsLaunchHookOnce) {
    struct App : Application {
        bool applicationDidFinishLaunching() override {
            ++launches;
            return true;
        }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
        int launches = 0;
    };
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        // The instance pointer follows this object's lifetime: set while it exists, null again
        // after the block.
        App app;
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_EQ(app.run(), 0);
        // A second run returns 1 and does not call the launch hook again.
        EXPECT_EQ(app.run(), 1);
        EXPECT_EQ(app.launches, 1);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}
