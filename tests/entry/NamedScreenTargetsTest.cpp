// A real screen seen through the lookup behind the host's scripted "tap NAME" and "wait NAME":
// the screen by its class and id once its switch has ended, and a field found where the keyboard's
// lift has put it.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "app/GameScene.h"
#include "app/MainScene.h"
#include "app/NamedTargets.h"
#include "app/SceneManager.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UILayerManager.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"

namespace {
class NamedScreenTargets : public scenetest::ScreenFixture {};
}  // namespace

TEST_F(NamedScreenTargets, TheScreenIsNamedByItsClassOrIdAndAFieldIsFoundWhereTheKeyboardLiftedIt) {
    ASSERT_NE(show(SCENE_REGIST), nullptr);
    if (MainScene::shareMainScene()->isSwitching()) {
        EXPECT_EQ(findNamedTarget("RegistScene").kind, NamedTarget::kNone);
        EXPECT_EQ(findNamedTarget("pwField").kind, NamedTarget::kNone) << "no tap into a switch";
    }
    ASSERT_TRUE(runUntil([] { return !MainScene::shareMainScene()->isSwitching(); }));
    frames(10);  // the layer takes touches 0.1 s after it enters

    EXPECT_EQ(screenClassName(current()), "RegistScene");
    EXPECT_EQ(findNamedTarget("RegistScene").kind, NamedTarget::kScreen);
    EXPECT_EQ(findNamedTarget("23").kind, NamedTarget::kScreen);
    const NamedTarget other = findNamedTarget("LoginScene");
    EXPECT_EQ(other.kind, NamedTarget::kNone);
    EXPECT_NE(other.why.find("the screen is RegistScene"), std::string::npos) << other.why;

    const NamedTarget before = findNamedTarget("pwField");
    ASSERT_EQ(before.kind, NamedTarget::kComponent) << before.why;
    UILayer* form = UILayerManager::shareUILayerManager()->findUILayerByName("register");
    ASSERT_NE(form, nullptr);
    auto* account = dynamic_cast<KPTextField*>(form->getComponentByName("idField"));
    ASSERT_NE(account, nullptr);
    ASSERT_TRUE(account->attachWithIME());
    frames(30);
    const NamedTarget lifted = findNamedTarget("pwField");
    ASSERT_EQ(lifted.kind, NamedTarget::kComponent) << lifted.why;
    EXPECT_NEAR(lifted.centre.x, before.centre.x, 0.01);
    EXPECT_NEAR(lifted.centre.y - before.centre.y, 200, 0.01) << "the registration layout lifts by 200";
}
