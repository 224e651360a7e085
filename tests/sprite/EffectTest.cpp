// Numbered-frame effects: per-frame delays, pass counts, key-frame and end call-backs, removal from
// inside a call-back, refused inputs and the movement.
#include <cmath>

#include "SpriteFixture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "gameComponet/effect/Effect.h"
#include "gameComponet/effect/EffectLayer.h"

namespace {

// The sheet is loaded into the frame cache before each test, since effects look their pictures up
// by frame name. Widths 11 to 14 tell the four apart.
class Effects : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        sheet("bingbao/bingbao.plist",
              {{"bingdong_effect_1.png", 11, 8}, {"bingdong_effect_2.png", 12, 8}, {"bingdong_effect_3.png", 13, 8},
               {"bingdong_effect_4.png", 14, 8}});
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bingbao/bingbao.plist"));
    }
    // The frame shown, by its width (frame n is 10 + n wide); 0 for none.
    static int shown(Effect* e) {
        return e->getSprite() ? static_cast<int>(e->getSprite()->getContentSize().width) - 10 : 0;
    }
};

// Counts call-backs and what they were given; may act from inside one.
class Listener : public engine::Ref {
public:
    // The index is read before then runs, because then may remove the effect that was handed in.
    // Without an effect the recorded index is -1.
    void played(engine::Ref* effect) {
        ++plays;
        lastFrameAtPlay = effect ? static_cast<Effect*>(effect)->getFrameIndex() : -1;
        if (then)
            then();
    }
    void finished(engine::Ref*) { ++finishes; }
    int plays = 0;
    int finishes = 0;
    int lastFrameAtPlay = -1;
    std::function<void()> then;
};

TEST_F(Effects, TheIceBreaksThroughItsFourFramesOnce) {
    EffectLayer* ice = EffectLayer::create("bingdong_effect_", 1, 4, 1, 0.5f);
    ASSERT_NE(ice, nullptr);
    ASSERT_TRUE(ice->setDelays({0.1f, 0.25f, 0.6f, 1.0f}));
    Effect* e = ice->getEffect();
    EXPECT_FLOAT_EQ(e->getEffectTime(), 1.95f);
    EXPECT_EQ(shown(e), 1);
    Listener listener;
    ice->play(&listener, ENGINE_CALLFUNC_O(Listener::played), 1);

    // Visible time of each frame in 1/60 s steps.
    std::vector<int> frames{shown(e)};
    // frames and steps grow together: steps[i] counts the updates that ended with frames[i] on
    // screen, so the update that brings a new frame counts for the new one.
    std::vector<int> steps{0};
    for (int i = 0; i < 200 && e->isPlaying(); ++i) {
        ice->update(1.f / 60);
        if (shown(e) != frames.back()) {
            frames.push_back(shown(e));
            steps.push_back(0);
        }
        ++steps.back();
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(steps.size(), 4u);
    // Frame 1 stays for 0.2 s, twice its delay: the first timed change shows frame 1 again instead
    // of moving on. The tolerance of 0.04 s is a little over two steps.
    EXPECT_NEAR(steps[0] / 60.f, 0.2f, 0.04f);
    EXPECT_NEAR(steps[1] / 60.f, 0.25f, 0.04f);
    EXPECT_NEAR(steps[2] / 60.f, 0.6f, 0.04f);
    EXPECT_NEAR(steps[3] / 60.f, 1.0f, 0.04f);
    EXPECT_EQ(listener.plays, 1);
    EXPECT_FALSE(e->isPlaying());
    for (int i = 0; i < 100; ++i) ice->update(1.f / 60);
    EXPECT_EQ(listener.plays, 1);
    EXPECT_EQ(shown(e), 4);
}

TEST_F(Effects, PassCountsAndKeyFrames) {
    const std::vector<std::string> names{"bingdong_effect_1.png", "bingdong_effect_2.png", "bingdong_effect_3.png"};
    // In this table a count of 1 is the one that calls back, for play and for the once-finished
    // listener alike. A count of 3 ends silently, 0 ends silently after one pass, and -1 does not
    // end.
    const struct {
        const char* what;
        int count;
        int keyFrame;
        int passes;  // at the end (-1: still playing after 10 passes)
        int plays;
        int finishes;
    } cases[] = {
        {"for ever", -1, -1, -1, 0, 0},
        {"three passes", 3, -1, 3, 0, 0},
        {"zero stops after one", 0, -1, 1, 0, 0},
        {"once", 1, -1, 1, 1, 1},
        {"once with a key frame", 1, 2, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Effect* e = Effect::create({0.1f, 0.1f, 0.1f}, 0, names, {}, c.keyFrame);
        ASSERT_NE(e, nullptr);
        Listener listener;
        e->registerOncePlayFinishedCallBack(&listener, ENGINE_CALLFUNC_O(Listener::finished));
        e->play(&listener, ENGINE_CALLFUNC_O(Listener::played), c.count);
        for (int i = 0; i < 40 && e->isPlaying(); ++i) {
            e->update(0.1f);
            // The call-back given to play comes at the key frame and not a second time at the end,
            // which is why plays stays at 1 in that case while finishes still reaches 1.
            if (c.keyFrame >= 0 && listener.plays == 1 && i < 10) {
                EXPECT_EQ(listener.lastFrameAtPlay, c.keyFrame);  // just before that frame shows
            }
        }
        EXPECT_EQ(e->isPlaying(), c.passes == -1);
        if (c.passes >= 0) {
            EXPECT_EQ(e->getPassCount(), c.passes);
        }
        EXPECT_EQ(listener.plays, c.plays);
        EXPECT_EQ(listener.finishes, c.finishes);
        // The last picture stays after the end. The endless case agrees: 40 updates for 10 passes
        // are four a pass, so update 40 closes a pass with frame 3 still shown.
        EXPECT_EQ(shown(e), 3);
    }
}

TEST_F(Effects, AnEffectMayLeaveItsParentFromItsOwnCallBack) {
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "auto removal" : "removed by the call-back");
        engine::Node* parent = engine::Node::create();
        // The parent needs a reference of its own, because clearing the pool below drops the one
        // create left there.
        parent->retain();
        Effect* e = Effect::create({0.1f}, 0, {"bingdong_effect_1.png"}, {}, -1);
        parent->addChild(e);
        engine::AutoreleasePool::getInstance()->clear();  // the parent is its only owner now
        Listener listener;
        if (automatic)
            e->setAutoRemoveFromParent(true);
        else
            listener.then = [&] { e->removeFromParent(); };
        e->setName("ice");
        e->play(&listener, ENGINE_CALLFUNC_O(Listener::played), 1);
        // One update shows the single frame, the next ends the pass and calls back from inside
        // update. The effect loses its last owner there, so nothing afterwards may go through e;
        // the checks ask the listener and the parent.
        e->update(0.2f);
        e->update(0.2f);
        EXPECT_EQ(listener.plays, 1);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        parent->release();
    }
}

TEST_F(Effects, EffectsWithoutFramesOrTimesAreRefused) {
    EXPECT_EQ(Effect::create({}, 0, {}, {}, -1), nullptr);
    EXPECT_EQ(Effect::create({0.1f}, 0, {"bingdong_effect_1.png", "bingdong_effect_2.png"}, {}, -1), nullptr);
    EXPECT_EQ(EffectLayer::create("bingdong_effect_", 4, 1, 1, 0.5f), nullptr);
    EffectLayer* ice = EffectLayer::create("bingdong_effect_", 1, 4, 1, 0.5f);
    // A refused list must leave the old delays alone: 4 * 0.5 s = 2.0 s.
    EXPECT_FALSE(ice->setDelays({0.1f, 0.2f}));
    EXPECT_FLOAT_EQ(ice->getEffect()->getEffectTime(), 2.0f);
    // A missing frame shows nothing and the animation goes on.
    Effect* gap = Effect::create({0.1f, 0.1f}, 0, {"nope.png", "bingdong_effect_2.png"}, {}, -1);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(shown(gap), 0);
    gap->play(nullptr, nullptr, -1);
    gap->update(0.1f);
    gap->update(0.1f);
    EXPECT_EQ(shown(gap), 2);
    // Without setDelays the first update re-shows the first frame at once.
    Effect* e = Effect::create({0.3f, 0.3f}, 0, {"bingdong_effect_1.png", "bingdong_effect_2.png"}, {}, -1);
    e->play(nullptr, nullptr, -1);
    e->update(0.01f);
    // The index is one ahead of the picture: it names the frame to show next.
    EXPECT_EQ(e->getFrameIndex(), 1);
    EXPECT_EQ(shown(e), 1);
}

TEST_F(Effects, MovementTurnsTowardsItsPointsAndNeverMakesNaN) {
    Effect* e = Effect::create({0.1f}, 0, {"bingdong_effect_1.png"}, {}, -1);
    e->setSpeed(100);
    Listener listener;
    e->runTo(engine::Vec2(0, 0), &listener, ENGINE_CALLFUNC_O(Listener::played));
    e->setWorldPoint(engine::Vec2(500, 500));  // its rectangle is far from the point, its position on it
    // The effect's position equals the target, so the direction has length 0, and dividing by that
    // length would give NaN.
    e->update(0.016f);
    EXPECT_FALSE(std::isnan(e->getWorldPoint().x));
    EXPECT_FALSE(std::isnan(e->getMoveRotation()));
    EXPECT_EQ(e->getState(), 1);

    e->clearMovePoint();
    e->setPosition(engine::Vec2(0, 0));
    e->setWorldPoint(engine::Vec2(0, 0));
    e->runTo(engine::Vec2(200, 100), &listener, ENGINE_CALLFUNC_O(Listener::played));
    for (int i = 0; i < 5; ++i) e->update(0.05f);  // steps are capped at 0.02 s
    // One step is 100 * 0.02 = 2 units, of which 2 / sqrt(5) go along x, about 1.79. Five updates
    // leave the world point one step out, while the turn adds up: 5 * 3 = 15 degrees.
    EXPECT_NEAR(e->getWorldPoint().x, 100 * 0.02f * 2 / std::sqrt(5.f), 0.01f);
    EXPECT_NEAR(e->getMoveRotation(), -15.f, 0.001f);  // 3 degrees a step towards -26.57
    EXPECT_FALSE(e->isFlipX());
    // Reaching the point (its rectangle around the world point) calls back and stops.
    e->setWorldPoint(engine::Vec2(200, 100));
    e->update(0.01f);
    // One call in total, so the first run, dropped by clearMovePoint, did not call back.
    EXPECT_EQ(listener.plays, 1);
    EXPECT_EQ(e->getState(), 0);
    EXPECT_FALSE(e->hasMoreMovePoint());
}

}  // namespace
