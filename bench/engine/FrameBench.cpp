// One frame of the director (scheduler, actions, visit, pool drain) on the null drawing back end:
// trees of 2,000 and 10,000 nodes that all run actions, against the same frame with an empty scene.
// per_node (seconds a node) should stay flat from the small tree to the large one. The flat walk is the
// floor on this machine: the same nodes in one array, each moved and its transform worked out, with no
// tree, no actions and no drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

struct Frame {
    Frame(bool populated, int nodes = 0) {
        Director* director = Director::getInstance();
        director->reset();
        auto* view = new GLView();
        view->setFrameSize(960, 640);
        view->setDesignResolutionSize(960, 640, ResolutionPolicy::NO_BORDER);
        director->setOpenGLView(view);
        view->release();
        renderer = Renderer::createNull();
        director->setRenderer(renderer.get());
        Scene* scene = Scene::create();
        if (populated) {
            // Groups of 49 nodes under a layer: a tree a few levels deep, like a screen of widgets.
            Node* layer = Node::create();
            scene->addChild(layer);
            int made = 1;
            for (int group = 0; made < nodes; ++group) {
                Node* parent = Node::create();
                parent->setPosition(group * 20.f, group * 10.f);
                parent->runAction(RepeatForever::create(RotateBy::create(2.f, 360)));
                layer->addChild(parent, group % 3);
                ++made;
                for (int i = 0; i < 48 && made < nodes; ++i, ++made) {
                    Node* child = (i % 8 == 0) ? LayerColor::create(Color4B(200, 100, 50, 255), 10, 10)
                                               : Node::create();
                    child->setContentSize(Size(10, 10));
                    child->setAnchorPoint(Vec2(0.5f, 0.5f));
                    child->runAction(RepeatForever::create(Sequence::create(
                        {MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0))})));
                    if (i % 4 == 0)
                        child->runAction(RepeatForever::create(ScaleTo::create(1.f, 1.5f)));
                    parent->addChild(child, i % 5);
                }
            }
        }
        director->runWithScene(scene);
        director->mainLoop(1.f / 60);
    }
    ~Frame() {
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(nullptr);
    }
    std::unique_ptr<Renderer> renderer;
};

// Seconds a node: the figure that should stay flat as the tree grows.
void countPerNode(benchmark::State& state, int nodes) {
    state.counters["per_node"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * nodes,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EmptyFrame(benchmark::State& state) {
    Frame frame(false);
    for (auto _ : state) Director::getInstance()->mainLoop(1.f / 60);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameOfNodesWithActions(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Frame frame(true, nodes);
    for (auto _ : state) Director::getInstance()->mainLoop(1.f / 60);
    state.counters["drawCalls"] = frame.renderer->drawCallsLastFrame();
    countPerNode(state, nodes);
}
BENCHMARK(BM_FrameOfNodesWithActions)->Arg(200)->Arg(2000)->Arg(10000);

void BM_FlatWalkOfNodes(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Director::getInstance()->reset();
    std::vector<Node*> flat;
    flat.reserve(static_cast<std::size_t>(nodes));
    for (int i = 0; i < nodes; ++i) {
        Node* node = (i % 8 == 0) ? LayerColor::create(Color4B(200, 100, 50, 255), 10, 10) : Node::create();
        node->retain();
        node->setContentSize(Size(10, 10));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        flat.push_back(node);
    }
    const AffineTransform parent = AffineTransform::makeRotation(0.3f);
    float step = 0.5f;
    for (auto _ : state) {
        float sum = 0.f;
        for (Node* node : flat) {
            node->setPosition(node->getPositionX() + step, node->getPositionY());
            sum += node->nodeToParentTransform().concat(parent).tx;
        }
        step = -step;
        benchmark::DoNotOptimize(sum);
    }
    for (Node* node : flat) node->release();
    Director::getInstance()->reset();
    countPerNode(state, nodes);
}
BENCHMARK(BM_FlatWalkOfNodes)->Arg(2000)->Arg(10000);

}  // namespace
namespace {

// The frame's two halves apart, to see which one a change moved: the actions step alone, and the
// visit alone (nothing moves, so every transform is kept from the frame before).
void BM_ActionsStepOfNodes(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Frame frame(true, nodes);
    ActionManager* actions = Director::getInstance()->getActionManager();
    for (auto _ : state) actions->update(1.f / 60);
    countPerNode(state, nodes);
}
BENCHMARK(BM_ActionsStepOfNodes)->Arg(200)->Arg(2000)->Arg(10000);

void BM_VisitOfStillNodes(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Frame frame(true, nodes);
    Scene* scene = Director::getInstance()->getRunningScene();
    for (auto _ : state) {
        frame.renderer->beginFrame(960, 640);
        scene->visit(frame.renderer.get(), AffineTransform::IDENTITY);
        frame.renderer->endFrame();
    }
    countPerNode(state, nodes);
}
BENCHMARK(BM_VisitOfStillNodes)->Arg(200)->Arg(2000)->Arg(10000);

}  // namespace
