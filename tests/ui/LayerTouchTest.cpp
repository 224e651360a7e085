// Touch dispatch of UI layers: handlers by name, priorities against a modal window, cancelled touches,
// handlers that close their window, and the Java side's touch end.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/touch/TouchDispatcher.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UILayerManager.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"

namespace {

using uitest::Recorder;
using uitest::UIFixture;

// A modal window's own delegate: claims and swallows every touch.
class Blocker : public engine::Layer {
public:
    static Blocker* create() {
        auto* b = new Blocker();
        b->init();
        b->autorelease();
        return b;
    }
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++claimed;
        return true;
    }
    int claimed = 0;
};

class LayerTouchTest : public UIFixture {
protected:
    UILayer* layer(const std::string& name, int priority, bool swallow) {
        UILayer* l = UILayer::create(name);
        scene->addChild(l);
        l->addTocuhListener(priority, swallow);
        return l;
    }
    void bindRelease(UILayer* l, const std::string& name) {
        l->registerReleasedEvent(name, recorder, ENGINE_CALLFUNC_O(Recorder::onComponent));
    }
};

}  // namespace

TEST_F(LayerTouchTest, TheFirstBoundComponentUnderTheFingerTakesTheTouchAndEveryBoundOneHearsOfIt) {
    UILayer* ui = layer("main", -1, false);
    KPButton* back = addButton(ui, "back", 200, 200);
    KPButton* front = addButton(ui, "front", 220, 200);  // overlaps back
    KPButton* far = addButton(ui, "far", 700, 200);
    bindRelease(ui, "front");
    bindRelease(ui, "back");
    bindRelease(ui, "far");
    frames(7);  // the layer listens 0.1 s after asking

    down(210, 200);
    EXPECT_EQ(front->getPressState(), 1);
    EXPECT_EQ(back->getPressState(), 0);
    up(210, 200);
    EXPECT_EQ(recorder->names, std::vector<std::string>{"front"});
    EXPECT_EQ(front->getPressState(), 0);

    // Pressed on a button, lifted elsewhere: pressed look while down, no handler, normal look after.
    down(700, 200);
    EXPECT_EQ(far->getPressedImage()->getParent(), far);
    up(500, 500);
    EXPECT_EQ(recorder->names.size(), 1u);
    EXPECT_EQ(far->getNormalImage()->getParent(), far);

    // ... unless the screen made its press uncancellable.
    far->setCanCancelPressed(false);
    down(700, 200);
    up(500, 500);
    EXPECT_EQ(recorder->names.back(), "far");

    // Begun off every bound component: the touch is not claimed, its end calls nothing.
    down(500, 500);
    up(700, 200);
    EXPECT_EQ(recorder->names.size(), 2u);

    // Hidden components are neither pressed nor released; press handlers fire on hidden ones.
    far->setVisible(false);
    ui->registerPressedEvent("far", recorder, ENGINE_CALLFUNC_O(Recorder::onObject));
    tap(700, 200);
    EXPECT_EQ(recorder->names.size(), 2u);
    EXPECT_EQ(recorder->objects.size(), 1u);
}

TEST_F(LayerTouchTest, AModalWindowSwallowsTouchesBeneathItWhileItsOwnButtonsSeeThemFirst) {
    UILayer* screen = layer("screen", -1, false);
    addButton(screen, "start", 480, 320);
    bindRelease(screen, "start");
    frames(7);

    // The window: its blocker at -4 swallows; its UI layer at -5 does not, so its buttons come first.
    Blocker* blocker = Blocker::create();
    scene->addChild(blocker);
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(blocker, -4, true);
    UILayer* window = layer("window", -5, false);
    addButton(window, "ok", 480, 100);
    bindRelease(window, "ok");

    // The window's layer listens only 0.1 s after asking: a tap before goes beneath, to the blocker.
    frames(4);
    tap(480, 100);
    EXPECT_TRUE(recorder->names.empty());
    EXPECT_EQ(blocker->claimed, 1);
    frames(3);

    tap(480, 100);
    tap(480, 320);  // the screen's button lies under the window
    EXPECT_EQ(recorder->names, std::vector<std::string>{"ok"});
    EXPECT_EQ(blocker->claimed, 3);

    // The window closes: the screen's button works again.
    window->removeFromParent();
    blocker->removeFromParent();
    tap(480, 320);
    EXPECT_EQ(recorder->names.back(), "start");
}

TEST_F(LayerTouchTest, AHandlerThatClosesItsWindowAndBindsNamesDoesNotBreakTheWalk) {
    UILayer* window = layer("closing", -3, true);
    KPButton* close = addButton(window, "close", 100, 100);
    KPButton* other = addButton(window, "other", 600, 100);
    struct Closer : engine::Ref {
        UILayer* window = nullptr;
        int calls = 0;
        void onClose(engine::Ref*) {
            ++calls;
            window->registerReleasedEvent("late1", this, ENGINE_CALLFUNC_O(Closer::onClose));
            window->registerReleasedEvent("late2", this, ENGINE_CALLFUNC_O(Closer::onClose));
            window->removeReleasedRegister("other");
            window->removeFromParent();  // the last reference but the dispatch's
        }
    };
    auto* closer = new Closer();
    closer->window = window;
    window->registerReleasedEvent("close", closer, ENGINE_CALLFUNC_O(Closer::onClose));
    window->registerReleasedEvent("other", closer, ENGINE_CALLFUNC_O(Closer::onClose));
    close->retain();
    other->retain();
    frames(7);
    down(600, 100);
    down(100, 100);  // a second finger down without the first's end closes the first
    up(100, 100);
    EXPECT_EQ(closer->calls, 1);
    EXPECT_EQ(close->getPressState(), 0);
    EXPECT_EQ(other->getPressState(), 0);
    frames(1);
    EXPECT_EQ(UILayerManager::shareUILayerManager()->findUILayerByName("closing"), nullptr);
    close->release();
    other->release();
    closer->release();
}

TEST_F(LayerTouchTest, ACancelledTouchReleasesPressedButtonsWithoutCallingHandlers) {
    UILayer* ui = layer("cancel", -1, false);
    KPButton* b = addButton(ui, "hold", 300, 300);
    bindRelease(ui, "hold");
    KPScrollView* list = KPScrollView::create(400, 200);
    list->setPosition(engine::Vec2(500, 100));
    ui->addChild(list);
    ui->addScrollView(list);
    frames(7);
    down(300, 300);
    EXPECT_EQ(b->getPressState(), 1);
    engine::Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
    EXPECT_EQ(b->getPressState(), 0);
    EXPECT_EQ(b->getNormalImage()->getParent(), b);
    up(300, 300);  // the finger's late release reaches nobody
    EXPECT_TRUE(recorder->names.empty());

    down(600, 200);
    EXPECT_TRUE(list->isTouching());
    engine::Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
    EXPECT_FALSE(list->isTouching());
}

TEST_F(LayerTouchTest, RowsInAScrollViewCountOnlyInsideItsArea) {
    UILayer* ui = layer("rows", -1, false);
    KPScrollView* list = KPScrollView::create(300, 100);
    list->setPosition(engine::Vec2(100, 100));
    list->setClipAble(true);
    ui->addChild(list);
    ui->addScrollView(list);
    KPButton* row = addButton(list, "row", 150, 110);  // reaches above the list, where the clip hides it
    row->setParentScroll(list);
    bindRelease(ui, "row");
    ui->registerPressedEvent("row", recorder, ENGINE_CALLFUNC_O(Recorder::onObject));
    frames(7);
    down(250, 230);  // on the row's picture, above the list
    EXPECT_TRUE(recorder->objects.empty());
    up(250, 230);
    EXPECT_TRUE(recorder->names.empty());
    EXPECT_EQ(row->getPressState(), 0);  // still told of the release
    tap(250, 190);
    EXPECT_EQ(recorder->names, std::vector<std::string>{"row"});
    EXPECT_EQ(recorder->objects.size(), 1u);
}

TEST_F(LayerTouchTest, ALayerThatLeavesAndComesBackListensAgainButIsNotFoundByName) {
    UILayer* ui = layer("again", -1, true);
    addButton(ui, "b", 300, 300);
    bindRelease(ui, "b");
    frames(7);
    ui->retain();
    ui->removeFromParent();
    EXPECT_FALSE(ui->isTouchRegistered());
    scene->addChild(ui);
    EXPECT_TRUE(ui->isTouchRegistered());
    EXPECT_EQ(UILayerManager::shareUILayerManager()->findUILayerByName("again"), nullptr);
    tap(300, 300);
    EXPECT_EQ(recorder->names, std::vector<std::string>{"b"});
    ui->release();

    // The tutorial's way in: a bound name fired as if tapped.
    UILayer* found = layer("tutorial", -1, false);
    addButton(found, "go", 10, 10);
    bindRelease(found, "go");
    UILayerManager::shareUILayerManager()->findUILayerByName("tutorial")->fireReleasedByName("go");
    EXPECT_EQ(recorder->names.back(), "go");
}

namespace {
// Disables the button it is told of inside its own release handler, as an answer button will.
class Disabler : public engine::Ref {
public:
    void onRelease(engine::Ref* object) {
        ++calls;
        if (auto* b = dynamic_cast<KPButton*>(object))
            b->setEnable(false);
    }
    int calls = 0;
};
}  // namespace

TEST_F(LayerTouchTest, AButtonDisabledInItsOwnReleaseHandlerShowsOnlyItsDisabledPicture) {
    for (const char* frame : {"n.png", "p.png", "d.png"})
        addFrame(frame, 100, 50);
    UILayer* ui = layer("disable", -1, false);
    KPButton* b = KPButton::create("n.png", "p.png", "d.png");
    b->setName("answer");
    b->setPosition(engine::Vec2(300, 300));
    ui->addChild(b);
    Disabler disabler;
    ui->registerReleasedEvent("answer", &disabler, ENGINE_CALLFUNC_O(Disabler::onRelease));
    frames(7);
    down(300, 300);
    up(300, 300);
    ASSERT_EQ(disabler.calls, 1);
    EXPECT_FALSE(b->isEnabled());
    EXPECT_NE(b->getNormalImage()->getParent(), b);
    EXPECT_NE(b->getPressedImage()->getParent(), b);
    EXPECT_EQ(b->getDisabledImage()->getParent(), b);
    EXPECT_EQ(b->getPressState(), 0);
    // Enabled again, it rests on its normal picture alone.
    b->setEnable(true);
    EXPECT_EQ(b->getNormalImage()->getParent(), b);
    EXPECT_NE(b->getPressedImage()->getParent(), b);
    EXPECT_NE(b->getDisabledImage()->getParent(), b);
}
