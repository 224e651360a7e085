// Clipping panels and scroll views push and pop the renderer's scissor stack: clips nest, and what
// follows a clipped panel draws unclipped.
#include <gtest/gtest.h>

#include <memory>

#include "UITestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"

namespace {

using uitest::UIFixture;

// Notes the clip in force when it is drawn.
class ClipProbe : public engine::Node {
public:
    static ClipProbe* create() {
        auto* probe = new ClipProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    void draw(engine::Renderer* renderer, const engine::AffineTransform&) override {
        depth = renderer->scissorDepth();
        clip = renderer->currentScissorPx();
        ++draws;
    }
    std::size_t depth = 99;
    engine::Rect clip;
    int draws = 0;
};

class ClipTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        renderer = engine::Renderer::createNull();
        engine::Director::getInstance()->setRenderer(renderer.get());
    }
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        UIFixture::TearDown();
    }
    static KPPanel* clipping(float x, float y, float w, float h) {
        KPPanel* panel = KPPanel::create();
        panel->setContentSize(engine::Size(w, h));
        panel->setPosition(engine::Vec2(x, y));
        panel->setClipAble(true);
        return panel;
    }
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace

TEST_F(ClipTest, NestedClipsIntersectAndLaterSiblingsDrawUnclipped) {
    UILayer* layer = UILayer::create("clips");
    layer->setPosition(engine::Vec2(88, 0));  // an aligned window: the clips move with it
    scene->addChild(layer);
    KPPanel* outer = clipping(100, 100, 300, 200);
    KPPanel* inner = clipping(50, 50, 400, 100);
    ClipProbe* deep = ClipProbe::create();
    ClipProbe* inOuter = ClipProbe::create();
    ClipProbe* after = ClipProbe::create();
    inner->addChild(deep);
    outer->addChild(inner);
    outer->addChild(inOuter);
    layer->addChild(outer);
    layer->addChild(after);

    KPScrollView* list = KPScrollView::create(200, 100);
    list->setPosition(engine::Vec2(600, 400));
    list->setClipAble(true);
    list->setScale(2);  // the scissor keeps the unscaled size from the world origin
    ClipProbe* row = ClipProbe::create();
    list->addChild(row);
    layer->addChild(list);
    ClipProbe* last = ClipProbe::create();
    layer->addChild(last);

    frames(1);
    ASSERT_EQ(deep->draws, 1);
    EXPECT_EQ(deep->depth, 2u);
    EXPECT_EQ(deep->clip, engine::Rect(238, 150, 250, 100));  // (238..538 x 150..250) within outer
    EXPECT_EQ(inOuter->depth, 1u);
    EXPECT_EQ(inOuter->clip, engine::Rect(188, 100, 300, 200));
    EXPECT_EQ(after->depth, 0u);
    EXPECT_EQ(row->depth, 1u);
    EXPECT_EQ(row->clip, engine::Rect(688, 400, 200, 100));
    EXPECT_EQ(last->depth, 0u);

    // A fixed clip rectangle replaces the panel's own area.
    outer->setClipRect(engine::Rect(0, 0, 120, 130));
    frames(1);
    EXPECT_EQ(inOuter->clip, engine::Rect(0, 0, 120, 130));
    // Switched off, the panel clips nothing but its children still may.
    outer->setClipAble(false);
    frames(1);
    EXPECT_EQ(inOuter->depth, 0u);
    EXPECT_EQ(deep->depth, 1u);
}
