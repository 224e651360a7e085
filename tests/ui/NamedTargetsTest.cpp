// The lookup behind the host's scripted "tap NAME" and "wait NAME": which component a name finds,
// where on the screen it stands, and why nothing is found.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "app/NamedTargets.h"
#include "engine/scene/Scene.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"

namespace {

class NamedTargetsTest : public uitest::UIFixture {
protected:
    UILayer* layer(const std::string& name) {
        UILayer* l = UILayer::create(name);
        scene->addChild(l);
        l->addTocuhListener(-1, false);
        return l;
    }
};

}  // namespace

TEST_F(NamedTargetsTest, ANameFindsTheOneVisibleComponentWhereItStandsOnTheScreen) {
    UILayer* menu = layer("menu");
    addButton(menu, "start", 200, 300);
    addButton(menu, "ok", 400, 300);
    addButton(menu, "hidden", 500, 300)->setVisible(false);
    KPPanel* folded = KPPanel::create();
    folded->setName("folded");
    folded->setVisible(false);
    menu->addChild(folded);
    addButton(folded, "inner", 600, 300);
    // A window moved off the design origin, its own "ok" inside a panel of its own.
    UILayer* popup = layer("popup");
    popup->setPosition(engine::Vec2(100, -100));
    KPPanel* box = KPPanel::create();
    box->setName("box");
    box->setPosition(engine::Vec2(20, 10));
    popup->addChild(box);
    addButton(box, "ok", 600, 500);
    addButton(box, "close", 300, 500);
    // Listed but never shown.
    UILayer* stray = UILayer::create("stray");
    stray->retain();
    addButton(stray, "lost", 100, 100);

    EXPECT_EQ(findNamedTarget("start").why, "'start' shows, but its layer menu takes no touches yet");
    frames(10);  // the layers register for touches 0.1 s after they enter

    struct Case {
        const char* name;
        NamedTarget::Kind kind;
        float x, y;
        const char* why;  // a part of the reason, for kNone
    };
    const Case cases[] = {
        {"start", NamedTarget::kComponent, 200, 300, ""},
        {"close", NamedTarget::kComponent, 420, 410, ""},
        {"popup/ok", NamedTarget::kComponent, 720, 410, ""},
        {"menu/ok", NamedTarget::kComponent, 400, 300, ""},
        {"ok", NamedTarget::kNone, 0, 0, "'ok' shows in the layers menu, popup: say which, LAYER/ok"},
        {"menu/close", NamedTarget::kNone, 0, 0, "no visible component 'close' in layer menu"},
        {"hidden", NamedTarget::kNone, 0, 0, "(hidden in menu)"},
        {"inner", NamedTarget::kNone, 0, 0, "(hidden in menu)"},
        {"lost", NamedTarget::kNone, 0, 0, "(hidden in stray)"},
        {"nothing", NamedTarget::kNone, 0, 0, "no visible component 'nothing'; the screen is none yet"},
        {"menu/", NamedTarget::kNone, 0, 0, "no name after the layer"},
    };
    for (const Case& c : cases) {
        const NamedTarget found = findNamedTarget(c.name);
        EXPECT_EQ(found.kind, c.kind) << c.name << ": " << found.why;
        if (c.kind == NamedTarget::kComponent) {
            EXPECT_NEAR(found.centre.x, c.x, 0.01) << c.name;
            EXPECT_NEAR(found.centre.y, c.y, 0.01) << c.name;
        } else {
            EXPECT_NE(found.why.find(c.why), std::string::npos) << c.name << ": " << found.why;
        }
    }

    // Found where it is when asked, not where it was.
    menu->getComponentByName("start")->setPosition(engine::Vec2(250, 120));
    EXPECT_NEAR(findNamedTarget("start").centre.x, 250, 0.01);
    EXPECT_NEAR(findNamedTarget("start").centre.y, 120, 0.01);
    // A tap there reaches the component through the layer's own dispatch.
    menu->registerReleasedEvent("start", recorder, ENGINE_CALLFUNC_O(uitest::Recorder::onComponent));
    const engine::Vec2 at = findNamedTarget("start").centre;
    tap(at.x, at.y);
    EXPECT_EQ(recorder->names, std::vector<std::string>{"start"});
    stray->release();
}
