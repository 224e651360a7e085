// Modal windows, the popup queue, the message and popup host layers and the busy overlays, on real
// screens of the scene switch with touches through the dispatcher.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FreshGame.h"
#include "UITestSupport.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/KPEventObj.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "app/SystemInfo.h"
#include "app/ZOrder.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefArray.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/layer/CommSceneLayer.h"
#include "gameComponet/ui/layer/ContinuousLoginLayer.h"
#include "gameComponet/ui/layer/FullPrompt.h"
#include "gameComponet/ui/layer/GetAchievementAndTitleLayer.h"
#include "gameComponet/ui/layer/ItemRewardTip.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/LoadUILayer.h"
#include "gameComponet/ui/layer/NetWorkLayer.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/layer/QueueLayerManager.h"
#include "gameComponet/ui/layer/SomeOneFightLayer.h"
#include "gameComponet/ui/layer/TipInfoLayer.h"
#include "gameComponet/ui/layer/TipLayer.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "net/Head.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "service/NetWorkFlowManager.h"
#include "service/Service.h"

namespace {

// Where the confirm buttons of the prompt and of the error box are drawn (alignment 6 on 960x640).
const engine::Vec2 kPromptConfirm(480, 222);
const engine::Vec2 kErrorConfirm(480, 218);

using uitest::Beneath;
using uitest::childrenOf;

// Each test starts from a fresh game with a real balance screen running on top of the director,
// built through the same scene switch the game uses. A touch counter lies under that screen's
// windows, so a test can tell a swallowed tap from one that got through. The tests drive
// everything by events, pushes and taps, then look at the tree, the queue and the listener counts
// after running some frames.
class PopupTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        resetGame();
        // The fixture emptied the frame cache: sheets registered by an earlier test load again.
        ResourceManager::shareResourceManager()->removeTmpPlistScene(0);
        // The toast banner is found where the game finds it.
        engine::FileUtils::getInstance()->addSearchPath(std::string(QG_BINARY_DIR) + "/hd/ui");
        director = engine::Director::getInstance();
        // The main scene runs for one frame first, so that the replace below has a running scene
        // to switch from.
        director->runWithScene(MainScene::scene());
        frames(1);
        manager = SceneManager::shareSceneManager();
        // The factory turns a scene id into a real GameScene, with its tip layer and popup host
        // layer. It has to be set before changeScene, which relies on it to make the screen.
        manager->setSceneFactory([](int id) { return GameScene::create(id); });
        manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_BALANCE);
        // Draining the pool drops the references left over from creating the screens, so from here
        // on an object lives by its parent or another owner and not by a pending autorelease.
        engine::AutoreleasePool::getInstance()->clear();
        beneath = Beneath::create();
        // Order -1 puts the counter behind the screen's children of order 0 and above, so its
        // touches field rises when nothing in front has swallowed the tap.
        screen()->addChild(beneath, -1);
    }
    // Undoes the set-up from the top down: stacked screens are popped first, then the one left is
    // removed, then the factory and game state are reset, and the base fixture comes last because
    // it set up what the screens stand on.
    void TearDown() override {
        while (manager->getSceneStackSize() > 0) manager->changeScene(SCENE_CHANGE_POP, 0);
        // The loop above empties the stack of pushed screens; the bottom one is current but not
        // popped, so it is removed separately.
        manager->removeCurrentScene();
        manager->setSceneFactory(nullptr);
        resetGame();
        UIFixture::TearDown();
    }
    // Asks the manager afresh each time, so after a push, pop or replace it gives the new screen.
    // A test that still needs the earlier one must keep its own pointer.
    GameScene* screen() const { return manager->getCurrentGameScene(); }
    // Sends a player text the way the game does, through the event bus. Type 0 ends up as a toast
    // in the tip layer's queue and type 1 as a modal prompt that opens at once.
    void tip(int type, const std::string& text) {
        KPEventObj* payload = KPEventObj::create();
        payload->type = type;
        payload->value = text;
        EventManager::shareEventManager()->fireEventWithObj("TIP_INFO_EVENT", payload);
    }
    // Long enough for the UI layers' touch registration (0.1 s) and a queue tick.
    void settle() { frames(10); }
    void tapAt(const engine::Vec2& p) { tap(p.x, p.y); }

    engine::Director* director = nullptr;
    SceneManager* manager = nullptr;
    // Belongs to the balance screen as its child, with no reference held here. Once a test
    // replaces that screen the pointer must not be read any more.
    Beneath* beneath = nullptr;
};

// Popups still waiting in the queue have not been added to the scene, so the result holds those on
// show and its size tells how many are open together.
std::vector<GetAchievementAndTitleLayer*> shownAwards(GameScene* scene) {
    return childrenOf<GetAchievementAndTitleLayer>(scene);
}

// Three popups are pushed in one go, and each round lets the queue tick, expects exactly one
// window, and closes it by a tap. The next one must wait for the following round.
TEST_F(PopupTest, QueuedPopupsShowOneAtATimeInPushOrderAtTheNextTick) {
    QueueLayerManager* queue = QueueLayerManager::shareQueueLayerManager();
    for (const char* text : {"first", "second", "third"})
        queue->pushQueue(GetAchievementAndTitleLayer::create(SCENE_BALANCE, 0, text));
    EXPECT_TRUE(shownAwards(screen()).empty()) << "pushing shows nothing by itself";

    std::vector<std::string> order;
    // settle() runs ten frames, about 0.17 s at 60 frames a second, which covers both the delayed
    // touch registration and the tick that shows the next popup. Without it the tap below would
    // find no window listening.
    for (int round = 0; round < 3; ++round) {
        settle();
        std::vector<GetAchievementAndTitleLayer*> shown = shownAwards(screen());
        ASSERT_EQ(shown.size(), 1u) << "round " << round;
        EXPECT_EQ(shown[0]->getZOrder(), QueueLayerManager::kPopupZOrder);
        order.push_back(shown[0]->getText());
        // Its own confirm button closes it: the window's inner layer is asked before its swallowing
        // delegate.
        tapAt(kPromptConfirm);
        EXPECT_TRUE(shownAwards(screen()).empty());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(beneath->touches, 0) << "no tap reached the screen beneath a popup";
    // One more tick with nothing left to show: the queue must report itself free again after the
    // last close, or later pushes would wait behind a popup that is gone.
    settle();
    EXPECT_TRUE(queue->isNext());
}

TEST_F(PopupTest, ThePopupHostOpensEachKindAtItsNamedZOrder) {
    // Texts for the player go to the screen's toast layer: a toast, or the modal prompt.
    PopupHost::showTip("一");
    PopupHost::showTip("确定吗", GameEvents::TipInfo::kModal);
    // Two texts were sent but the toast queue holds one: the modal text bypasses it and becomes a
    // FullPrompt child of the same layer.
    EXPECT_EQ(screen()->getTipLayer()->getToastQueue()->count(), 1u);
    EXPECT_EQ(childrenOf<FullPrompt>(screen()->getTipLayer()).size(), 1u);

    // A queued popup shows on the screen at the next tick.
    PopupHost::queue(GetAchievementAndTitleLayer::create(SCENE_BALANCE, 0, "queued"));
    settle();
    ASSERT_EQ(shownAwards(screen()).size(), 1u);
    EXPECT_EQ(shownAwards(screen())[0]->getZOrder(), PopupHost::kOnScene);

    // Windows on the screen and on their opener.
    engine::Node* onScene = PopupHost::openOnScene(engine::Node::create());
    ASSERT_NE(onScene, nullptr);
    EXPECT_EQ(onScene->getParent(), screen());
    EXPECT_EQ(onScene->getZOrder(), zorder::kPopupHost);
    engine::Node* opener = engine::Node::create();
    screen()->addChild(opener);
    engine::Node* onOpener = PopupHost::open(opener, engine::Node::create(), PopupHost::kOnOpener);
    ASSERT_NE(onOpener, nullptr);
    EXPECT_EQ(onOpener->getParent(), opener);
    EXPECT_EQ(onOpener->getZOrder(), 1);
    // A window that could not be made, or nowhere to put it, opens nothing.
    EXPECT_EQ(PopupHost::open(opener, nullptr, PopupHost::kOnOpener), nullptr);
    EXPECT_EQ(PopupHost::open(nullptr, engine::Node::create(), PopupHost::kOnOpener), nullptr);
    // The one child is the window opened above. The two failed calls attached nothing to the
    // opener, not even partly.
    EXPECT_EQ(opener->getChildrenCount(), 1u);
}

// A popup closed while it waits leaves the queue for good and frees nothing: the one on screen
// still holds the queue until its own close.
TEST_F(PopupTest, APopupClosedBeforeItsTurnNeverShowsAndLeavesTheShownOneInPlace) {
    // The queue gets "first", "skipped" and "last". The middle one is closed while "first" is on
    // show, so the expected sequence on screen is "first", then "last".
    QueueLayerManager* queue = QueueLayerManager::shareQueueLayerManager();
    GetAchievementAndTitleLayer* waiting = GetAchievementAndTitleLayer::create(SCENE_BALANCE, 0, "skipped");
    queue->pushQueue(GetAchievementAndTitleLayer::create(SCENE_BALANCE, 0, "first"));
    queue->pushQueue(waiting);
    queue->pushQueue(GetAchievementAndTitleLayer::create(SCENE_BALANCE, 0, "last"));
    settle();
    ASSERT_EQ(shownAwards(screen()).size(), 1u);
    waiting->retain();  // looked at after the queue lets go of it
    waiting->close();
    // The shown popup is not counted as waiting: with "first" on screen and "skipped" withdrawn,
    // "last" is the one remaining.
    EXPECT_EQ(queue->waitingCount(), 1u);
    settle();
    std::vector<GetAchievementAndTitleLayer*> shown = shownAwards(screen());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getText(), "first");
    // Closing a waiting popup must not be taken for the close of the shown one. If it were, the
    // queue would be free here and "last" would open on top of "first".
    EXPECT_FALSE(queue->isNext());

    tapAt(kPromptConfirm);
    settle();
    shown = shownAwards(screen());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getText(), "last");
    tapAt(kPromptConfirm);
    settle();
    EXPECT_TRUE(shownAwards(screen()).empty());
    // The popup was never attached to a screen. Reading it here depends on the retain above, which
    // the release at the end of the test balances.
    EXPECT_EQ(waiting->getParent(), nullptr);
    EXPECT_TRUE(queue->isNext());
    waiting->release();
}

// The queue normally moves on when the shown popup closes. Here that popup is destroyed along with
// its screen, so the queue has to notice the loss in another way and show "next" on the new
// screen.
TEST_F(PopupTest, AShownPopupDestroyedWithItsScreenDoesNotBlockTheQueue) {
    QueueLayerManager* queue = QueueLayerManager::shareQueueLayerManager();
    queue->pushQueue(GetAchievementAndTitleLayer::create(SCENE_BALANCE, 0, "lost"));
    queue->pushQueue(GetAchievementAndTitleLayer::create(SCENE_BALANCE, 0, "next"));
    settle();
    ASSERT_EQ(shownAwards(screen()).size(), 1u);

    // The screen is replaced under the popup, which never closes.
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_COMMENT);
    frames(1);  // the old screen and its popup go at the end of the frame
    settle();
    std::vector<GetAchievementAndTitleLayer*> shown = shownAwards(screen());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getText(), "next");
    // A popup leaves the waiting list when it is shown, so with "next" on screen nothing waits.
    EXPECT_EQ(queue->waitingCount(), 0u);
}

TEST_F(PopupTest, AwardPushQueuesOnePopupPerAchievementOrTitle) {
    auto* notify = new PresentInfoNotify();
    // Kinds 0 and 1 each make a popup and 7 is unknown, so three presents give two waiting popups.
    // Placing 7 in the middle also proves that an unknown kind does not stop the ones after it.
    for (int kind : {0, 7, 1}) {
        auto* present = new PresentInfo();
        present->presentKind = kind;
        present->name = "award" + std::to_string(kind);
        notify->presents.push_back(present);
    }
    // The message goes in through the service's dispatch, as a server push would, so the handler
    // registered for this message number is tested too and not just the queue.
    Service::shareService()->excute(new Head(0, PresentInfoNotify::kNumber, 1, 0), notify);
    EXPECT_EQ(QueueLayerManager::shareQueueLayerManager()->waitingCount(), 2u) << "an unknown kind is skipped";
    settle();
    ASSERT_EQ(shownAwards(screen()).size(), 1u);
    EXPECT_EQ(shownAwards(screen())[0]->getKind(), 0);
}

// What a tap far from any button reaches, with each kind of window open.
TEST_F(PopupTest, ModalWindowsSwallowEveryTouchAndTheLightOverlayLetsThemThrough) {
    // Two separate outcomes of one tap: whether it reached the screen beneath, and whether the
    // window survived it. The covered busy overlay shows why both are needed, since it closes on
    // the touch and still swallows it.
    struct Case {
        const char* what;
        std::function<engine::Node*()> open;
        bool reachesBeneath;
        bool windowStays;
    };
    const std::vector<Case> cases = {
        {"plain window", [] { return GameUILayer::create(); }, false, true},
        {"message prompt", [] { return FullPrompt::create(SCENE_BALANCE, "你好"); }, false, true},
        {"network-error box", [] { return NetWorkLayer::create(SCENE_BALANCE); }, false, true},
        {"busy overlay", [] { return LoadLayer::create(SCENE_BALANCE); }, false, false},
        {"busy overlay, no cover", [] { return LoadLayer::createWithBg(SCENE_BALANCE, false); }, true, true},
        {"light busy overlay", [] { return LoadUILayer::create(SCENE_BALANCE); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one counter, so it starts from zero for each of them.
        beneath->touches = 0;
        engine::Node* window = c.open();
        // A window may remove itself during the tap, which would drop the last reference. Holding
        // one keeps getParent() below readable.
        window->retain();
        screen()->addChild(window, 100);
        settle();
        tap(30, 600);
        EXPECT_EQ(beneath->touches, c.reachesBeneath ? 1 : 0);
        EXPECT_EQ(window->getParent() != nullptr, c.windowStays);
        window->removeFromParentAndCleanup(true);
        window->release();
        // Gone from the tree, it holds no delegate: taps reach the screen again.
        tap(30, 600);
        // The second tap adds one in every row: 0 + 1 = 1 for a window that swallowed the first
        // tap, 1 + 1 = 2 for one that let it through.
        EXPECT_EQ(beneath->touches, c.reachesBeneath ? 2 : 1);
    }
    // The network-error row raised the shared wait state and its box was taken away without a
    // confirm, so the state is put back before other tests run.
    NetWorkFlowManager::shareNetWorkFlowManager()->setNetWorkStateOk();
}

// Every busy overlay listens for the same event, so a single close has to clear them all. The
// listener counts then show that destroyed overlays leave no registration behind which a later
// event could call.
TEST_F(PopupTest, OneLoadCloseRemovesEveryBusyOverlayAndLaterOnesFindNothing) {
    EventManager* bus = EventManager::shareEventManager();
    bus->fireEvent("load_close");  // nothing open: nothing happens
    LoadLayer* first = LoadLayer::create(SCENE_BALANCE);
    LoadLayer* second = LoadLayer::create(SCENE_BALANCE);
    LoadUILayer* light = LoadUILayer::create(SCENE_BALANCE);
    for (engine::Node* overlay : std::vector<engine::Node*>{first, second, light}) screen()->addChild(overlay, 100);
    frames(2);
    // One registration for each of the three overlays, which also shows that nothing else on this
    // screen listens for the event.
    EXPECT_EQ(bus->listenerCount("load_close"), 3u);
    ASSERT_NE(first->getSpinner(), nullptr);
    EXPECT_FLOAT_EQ(first->getSpinner()->getScale(), LoadLayer::kSpinnerScale);
    EXPECT_NE(first->getChildByTag(LoadLayer::kCoverTag), nullptr);
    EXPECT_EQ(light->getChildrenCount(), 1u) << "the light overlay has no cover";

    bus->fireEvent("load_close");
    EXPECT_TRUE(childrenOf<LoadLayer>(screen()).empty());
    EXPECT_TRUE(childrenOf<LoadUILayer>(screen()).empty());
    // The overlays leave the tree at once, but their registrations go with their destruction, so
    // the count is checked a frame later.
    frames(1);
    EXPECT_EQ(bus->listenerCount("load_close"), 0u) << "destroyed overlays withdrew their registrations";

    // One closed by a touch withdraws too; the tap did not reach the screen beneath.
    screen()->addChild(LoadLayer::create(SCENE_BALANCE), 100);
    settle();
    tap(480, 320);
    EXPECT_TRUE(childrenOf<LoadLayer>(screen()).empty());
    EXPECT_EQ(beneath->touches, 0);
    frames(1);
    EXPECT_EQ(bus->listenerCount("load_close"), 0u);
    bus->fireEvent("load_close");
}

TEST_F(PopupTest, ToastsSlideOneAfterAnotherInFiringOrderAndAPromptOpensAtOnceAboveThem) {
    TipLayer* tips = screen()->getTipLayer();
    for (const char* text : {"一", "二", "三"}) tip(0, text);
    // The toast on show stays in the queue until it has finished, so all three count and index 0
    // is the one sliding.
    ASSERT_EQ(tips->getToastQueue()->count(), 3u);
    const float top = director->getVisibleOrigin().y + director->getVisibleSize().height;
    const engine::Size banner = tips->getBannerSize();
    ASSERT_GT(banner.width, 0.f) << "the banner picture is in the pack";

    // Collects the label texts of the toasts on show. Toasts waiting their turn are invisible
    // children of the same layer, and the prompt opened halfway lives there too, so both have to
    // be left out.
    auto visibleToasts = [&] {
        std::vector<std::string> texts;
        for (engine::Node* toast : tips->getChildren())
            if (toast->isVisible() && !dynamic_cast<FullPrompt*>(toast))
                for (KPLabel* label : childrenOf<KPLabel>(toast)) texts.push_back(label->getTxt());
        return texts;
    };
    std::vector<std::string> seen;
    // The first toast becomes visible on the next frame. This one frame also lines up the loop, so
    // that each round starts on the first frame of its toast.
    frames(1);
    for (int toast = 0; toast < 3; ++toast) {
        SCOPED_TRACE(toast);
        ASSERT_EQ(visibleToasts().size(), 1u);
        seen.push_back(visibleToasts()[0]);
        frames(90);  // 1.5 s: in place, still
        auto* shown = static_cast<engine::Node*>(tips->getToastQueue()->objectAtIndex(0));
        // At rest the middle of the banner is half its height below the top edge of the visible
        // area, so the banner touches that edge. A banner 60 high under a top edge at 640 would
        // stand at 610.
        EXPECT_NEAR(shown->getPositionY(), top - banner.height / 2, 0.5f);
        if (toast == 0) {
            // A prompt opens at once, above the toast, which goes on sliding.
            tip(1, "确定吗");
            ASSERT_EQ(childrenOf<FullPrompt>(tips).size(), 1u);
            EXPECT_EQ(childrenOf<FullPrompt>(tips)[0]->getZOrder(), TipLayer::kPromptZOrder);
        }
        // With the 90 frames above this makes 240 for each toast, or 4 s at 60 frames a second.
        // Changing either number shifts the later rounds, and the check for a single visible toast
        // would then look at the wrong moment.
        frames(150);  // 4 s in all, and the next one's first frame
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"一", "二", "三"}));
    frames(2);
    EXPECT_TRUE(visibleToasts().empty());
    // The prompt is still open here, yet the queue is empty: a prompt neither holds up the toasts
    // nor counts as one.
    EXPECT_EQ(tips->getToastQueue()->count(), 0u);

    // The prompt's confirm removes it and nothing else.
    settle();
    tapAt(kPromptConfirm);
    EXPECT_TRUE(childrenOf<FullPrompt>(tips).empty());
    EXPECT_EQ(beneath->touches, 0);
}

TEST_F(PopupTest, ToastBannerFitsTheTextAndAMissingBannerDividesByNothing) {
    TipLayer* tips = screen()->getTipLayer();
    // Fires a toast and returns the horizontal scale of its banner, or -1 when the toast has no
    // banner image, a value that fails every check below.
    auto bannerScale = [&](const std::string& text) {
        tip(0, text);
        // New toasts go to the end of the queue and are fully built when queued, so the newest can
        // be measured straight away without waiting for its turn.
        auto* toast = static_cast<engine::Node*>(tips->getToastQueue()->lastObject());
        std::vector<KPImageView*> banner = childrenOf<KPImageView>(toast);
        return banner.empty() ? -1.f : banner[0]->getScaleX();
    };
    const float wide = bannerScale("这是一条很长很长很长很长很长很长的消息");
    const float narrow = bannerScale("好");
    // The long text stretches the banner beyond its picture width, while a single character
    // shrinks it to between a tenth and three tenths of it.
    EXPECT_GT(wide, 1.f);
    EXPECT_GE(narrow, 0.1f);
    EXPECT_LT(narrow, 0.3f);

    // Without the picture the banner has no width: it is left unscaled, not divided by zero.
    engine::FileUtils::getInstance()->setSearchPaths({outputDir()});
    const float missing = bannerScale("没有横幅");
    EXPECT_TRUE(std::isfinite(missing));
    EXPECT_FLOAT_EQ(missing, 1.f);
    frames(1);
    tip(0, "");  // an empty text too
    // The rule on its own: with a banner width of 0 the result is 1, where a plain 50 / 0 would
    // give infinity.
    EXPECT_EQ(TipLayer::bannerScaleFor(50.f, 0.f), 1.f);
}

// While the box is up the flow manager stays in the showing state. Both ways out must end it: the
// confirm button, and the destruction of the box together with its screen.
TEST_F(PopupTest, NetworkErrorBoxHoldsTheWaitStateUntilItsConfirm) {
    NetWorkFlowManager* flow = NetWorkFlowManager::shareNetWorkFlowManager();
    EventManager::shareEventManager()->fireEvent("network_error");
    std::vector<NetWorkLayer*> boxes = childrenOf<NetWorkLayer>(screen()->getTipLayer());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->getZOrder(), TipLayer::kNetworkBoxZOrder);
    EXPECT_EQ(flow->getState(), NetWorkLayer::kShowingState);
    auto* label = dynamic_cast<KPLabelColor*>(boxes[0]->getUILayer()->getComponentByName("promptLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTxt(), NetWorkLayer::kMessage);
    // The box narrows its rich label to 200. A rich label described without a width takes 1024,
    // which would let the message run on past the box.
    EXPECT_EQ(label->getWidth(), 200);

    settle();
    tapAt(kErrorConfirm);
    EXPECT_TRUE(childrenOf<NetWorkLayer>(screen()->getTipLayer()).empty());
    EXPECT_EQ(flow->getState(), 0);

    // A box that goes with its screen, never confirmed, does not leave the game waiting for ever.
    EventManager::shareEventManager()->fireEvent("network_error");
    EXPECT_EQ(flow->getState(), NetWorkLayer::kShowingState);
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_COMMENT);
    frames(1);
    // The count shows that the box was really destroyed with the old screen and not merely
    // detached, and its end alone has brought the state back to 0.
    EXPECT_EQ(NetWorkLayer::liveCount(), 0);
    EXPECT_EQ(flow->getState(), 0);
}

// Two screens are alive at once here. An item tip opens on the top screen alone, while a reward
// opens on both, so the pop has to remove one set of registrations and leave the lower screen
// hearing every event again.
TEST_F(PopupTest, ThePopupHostOfTheScreenOnTopOpensTheWindowsAlsoAfterAPop) {
    EventManager* bus = EventManager::shareEventManager();
    GameScene* under = screen();
    manager->changeScene(SCENE_CHANGE_PUSH, SCENE_COMMENT);
    GameScene* top = screen();
    engine::AutoreleasePool::getInstance()->clear();

    // The item id travels as text in the payload's value field.
    auto itemTip = [&](const std::string& id) {
        KPEventObj* payload = KPEventObj::create();
        payload->value = id;
        bus->fireEventWithObj("ITEM_TIP_EVENT", payload);
    };
    itemTip("35");
    EXPECT_EQ(childrenOf<TipInfoLayer>(top->getPopupHostLayer()).size(), 1u);
    EXPECT_TRUE(childrenOf<TipInfoLayer>(under->getPopupHostLayer()).empty());

    // Every live host hears a reward; the callback runs when the popup's confirm is pressed.
    uitest::Recorder* callback = recorder;
    KPEventObj* reward = KPEventObj::create();
    reward->texts = {"36"};
    reward->ints = {2};
    // Both reward popups receive this same target and selector, so the recorder would show a
    // second entry if the one on the popped screen called back as well.
    reward->callbackTarget = callback;
    reward->callbackSelector = ENGINE_CALLFUNC_O(uitest::Recorder::onObject);
    bus->fireEventWithObj("ITEM_REWARD_EVENT", reward);
    EXPECT_EQ(childrenOf<ItemRewardTip>(top->getPopupHostLayer()).size(), 1u);
    EXPECT_EQ(childrenOf<ItemRewardTip>(under->getPopupHostLayer()).size(), 1u);

    manager->changeScene(SCENE_CHANGE_POP, 0);
    frames(1);  // the popped screen goes, withdrawing its registrations
    // The pop must bring back the very screen that was pushed over, with its reward popup still
    // open, and not a new one made by the factory.
    ASSERT_EQ(screen(), under);
    // The screen that came back listens again: the item tip and the challenge are not dropped.
    itemTip("37");
    EXPECT_EQ(childrenOf<TipInfoLayer>(under->getPopupHostLayer()).size(), 1u);
    KPEventObj* fight = KPEventObj::create();
    fight->texts = {"1001", "小明"};
    // The prompt takes its value from the second number, 9, just as it takes the challenger's name
    // from the second text.
    fight->ints = {2, 9};
    bus->fireEventWithObj("SOME_ONE_FIGHT_EVENT", fight);
    std::vector<SomeOneFightLayer*> prompts = childrenOf<SomeOneFightLayer>(under->getPopupHostLayer());
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0]->getChallengerName(), "小明");
    EXPECT_EQ(prompts[0]->getValue(), 9);
    for (const char* name : {"SOME_ONE_FIGHT_EVENT", "ITEM_TIP_EVENT", "FREE_RANKING_LIST_EvVENT"})
        EXPECT_EQ(bus->listenerCount(name), 1u) << name;
    // There were two reward listeners while both screens lived. One is left, so the popped screen
    // withdrew its own.
    EXPECT_EQ(bus->listenerCount("ITEM_REWARD_EVENT"), 1u);

    // Close the item tip with its cancel, the windows on top (challenge) with their confirm; the
    // reward's calls back.
    settle();
    // The handler is called directly, without a touch. Closing a tip changes the layer's children,
    // but the loop walks a separate vector of pointers and is not disturbed.
    for (TipInfoLayer* tip : childrenOf<TipInfoLayer>(under->getPopupHostLayer())) tip->onCancelButtonClicked(nullptr);
    // Both confirm buttons are drawn at the same point. The first tap closes the challenge on top,
    // and the second reaches the reward popup that lay under it.
    for (int i = 0; i < 2; ++i) tapAt(kPromptConfirm);
    EXPECT_TRUE(childrenOf<ItemRewardTip>(under->getPopupHostLayer()).empty());
    // Exactly one call, with a null object. The popup that went with the popped screen was never
    // confirmed and did not call.
    EXPECT_EQ(callback->objects, (std::vector<engine::Ref*>{nullptr}));
}

TEST_F(PopupTest, TheLoginRewardPanelOpensOnTheHubMapOnlyWhileTodaysRewardIsUntaken) {
    struct Case {
        int playMode;
        int sceneId;
        bool hasRole;
        int state;
        bool opens;
    };
    // The first row meets every condition and opens the panel. Each other row changes one thing:
    // reward already taken, guest mode, another scene, or no role data.
    const Case cases[] = {
        {PLAY_MODE_FULL, SCENE_MAIN_TOWER, true, 0, true},  {PLAY_MODE_FULL, SCENE_MAIN_TOWER, true, 1, false},
        {PLAY_MODE_GUEST, SCENE_MAIN_TOWER, true, 0, false}, {PLAY_MODE_FULL, SCENE_BALANCE, true, 0, false},
        {PLAY_MODE_FULL, SCENE_MAIN_TOWER, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.playMode) + " " + std::to_string(c.sceneId) + " " + std::to_string(c.state));
        Service* service = Service::shareService();
        // The service is shared by all rows, so the reply pushed by an earlier row is removed
        // first. Otherwise the last row, which stands for missing role data, would still find one.
        service->removeResponseFromStack("ROLE_INFO");
        if (c.hasRole) {
            auto* notify = new RoleInfoNotify();
            notify->roleInfo.reset(new RoleInfo());
            notify->roleInfo->continuousLoginState = c.state;
            service->pushResponseToStack("ROLE_INFO", notify);
        }
        GameInfo::shareGameInfo()->playMode = c.playMode;
        // The panel is decided while the layer is being created, so the role reply and the play
        // mode must be in place before this call. No frames are needed afterwards.
        CommSceneLayer* host = CommSceneLayer::create(c.sceneId);
        EXPECT_EQ(childrenOf<ContinuousLoginLayer>(host).size(), c.opens ? 1u : 0u);
    }
}

TEST_F(PopupTest, ThePackHoldsTheSpinnerFramesAndTheBannerWhereTheGameLooks) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The search paths are built by the game's own function from the packed folder, so a picture
    // in a folder the game does not search fails here even though it is in the pack.
    files->setSearchPaths(SystemInfo::searchPathsForRoot(std::string(QG_BINARY_DIR) + "/hd"));
    EXPECT_TRUE(files->isFileExist(TipLayer::kBannerImage));
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(LoadLayer::kSheet));
    for (int n = 1; n <= LoadLayer::kSpinnerFrames; ++n)
        EXPECT_NE(cache->spriteFrameByName("load_" + std::to_string(n) + ".png"), nullptr) << n;
    // Frames are numbered from 1 and the sheet has no number 25, so a kSpinnerFrames raised above
    // 24 without new pictures would fail in the loop above.
    EXPECT_EQ(cache->spriteFrameByName("load_25.png"), nullptr);
}

}  // namespace
