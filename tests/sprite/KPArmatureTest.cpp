// The composite animation: frame stepping, parts of unequal length, sheet loading into the screen's
// resources, rectangle lookups and play-once call-backs.
#include "SpriteFixture.h"
#include "engine/actions/MoveBy.h"
#include "engine/render/Texture2D.h"
#include "gameComponet/sprite/KPSprite.h"
#include "gameComponet/sprite/parse/MyArmature/KPArmature.h"

namespace {

// Writes a character whose actions have parts of the given frame counts, and the sheet of each action.
class Armature : public SpriteTest {
protected:
    struct Part {
        std::string group;
        int frames;
        int z;
        int zStep = 0;  // added to z at each later frame
    };
    // Writes the character's JSON and, for each action with frames, a sheet beside it. It has to
    // run before figure(), which is handed the path written here. delay is shared by all the
    // actions of the character.
    void character(const std::string& name, const std::vector<std::pair<std::string, std::vector<Part>>>& actions,
                   float delay = 0.1f) {
        std::string json = "{\"name\":\"" + name + "\",\"actions\":[";
        for (std::size_t a = 0; a < actions.size(); ++a) {
            const std::string& action = actions[a].first;
            std::vector<Frame> frames;
            json += std::string(a ? "," : "") + "{\"actionName\":\"" + action + "\",\"rgbType\":\"rgba8888\",\"delay\":" +
                    std::to_string(delay) + ",\"components\":[";
            for (std::size_t p = 0; p < actions[a].second.size(); ++p) {
                const Part& part = actions[a].second[p];
                std::string names, zs;
                for (int f = 1; f <= part.frames; ++f) {
                    // Part legs of kid's standin gets kid_standin_legs_1.png and so on; sheet and
                    // JSON use the same string, so the names match.
                    const std::string frame = name + "_" + action + "_" + part.group + "_" + std::to_string(f) + ".png";
                    // Width 10 + f lets a test read the frame number off a sprite's content size.
                    frames.push_back({frame, 10 + f, 20});
                    names += std::string(f > 1 ? "," : "") + "\"" + frame + "\"";
                    zs += std::string(f > 1 ? "," : "") + "\"" + std::to_string(part.z + (f - 1) * part.zStep) + "\"";
                }
                json += std::string(p ? "," : "") + "{\"componentName\":\"" + part.group +
                        "\",\"allKindComponents\":{\"k\":{\"componentName\":\"" + part.group +
                        "\",\"frameNames\":[" + names + "],\"frameZorder\":[" + zs + "]}}}";
            }
            json += "],\"rectData\":{";
            // Five rectangles are written whatever the frame counts; x is ten times the frame
            // number, so a result tells which frame was looked up. Keys start at 1, frame indices
            // at 0.
            for (int f = 1; f <= 5; ++f)
                json += std::string(f > 1 ? "," : "") + "\"" + std::to_string(f) +
                        "\":[{\"name\":\"walk\",\"r\":{\"x\":" + std::to_string(f * 10) +
                        ",\"y\":20,\"width\":40,\"height\":10}}]";
            json += "}}";
            if (!frames.empty())
                sheet("character/" + name + "/" + name + "_" + action + "_rgba8888.plist", frames);
        }
        json += "]}";
        writeText("character/" + name + "/" + name + ".json", json);
    }
    // The extra reference, noted in made, keeps the figure alive until TearDown. group is the
    // screen number under which the figure's sheets are registered.
    KPArmature* figure(const std::string& name, int group = 5) {
        KPArmature* a = KPArmature::create(name, "character/" + name + "/" + name + ".json", group, false);
        a->retain();
        made.push_back(a);
        return a;
    }
    // Figures go before the base fixture's own clean-up, the reverse of the order they were built
    // in.
    void TearDown() override {
        for (KPArmature* a : made) a->release();
        SpriteTest::TearDown();
    }
    std::vector<KPArmature*> made;
};

TEST_F(Armature, FramesChangeWhenTheDelayIsReachedAndTheSurplusIsLost) {
    character("kid", {{"standin", {{"legs", 3, 1}, {"body", 3, 2}}}});
    KPArmature* a = figure("kid");
    a->play("standin");
    ASSERT_EQ(a->getDisplayedSprites().size(), 2u);
    EXPECT_EQ(a->getMaxCount(), 3);
    a->update(0.06f);
    EXPECT_EQ(a->getFrameIndex(), 0);
    a->update(0.06f);  // 0.12 s: one frame on, 0.02 s dropped
    EXPECT_EQ(a->getFrameIndex(), 1);
    // 0.09 s is short of the delay. Had the dropped 0.02 s been kept, 0.11 s would have moved the
    // figure to index 2 here.
    a->update(0.09f);
    EXPECT_EQ(a->getFrameIndex(), 1);
    a->update(0.02f);
    EXPECT_EQ(a->getFrameIndex(), 2);
    a->update(0.1f);
    EXPECT_EQ(a->getFrameIndex(), 0);  // looping
    // Parts stack by their z orders and carry their group names.
    KPSprite* legs = a->getKPSpriteByName("legs");
    KPSprite* body = a->getKPSpriteByName("body");
    ASSERT_TRUE(legs && body);
    EXPECT_LT(legs->getZOrder(), body->getZOrder());
    EXPECT_EQ(a->getKPSpriteByName("hat"), nullptr);

    // Playing the action shown restarts it without building anything anew.
    a->update(0.1f);
    // Capturing starts after the first play, so a lastAction: line found below could only come
    // from the replay.
    captureLog();
    a->play("standin");
    EXPECT_EQ(a->getFrameIndex(), 0);
    EXPECT_EQ(a->getKPSpriteByName("legs"), legs);
    EXPECT_EQ(logged().find("lastAction:"), std::string::npos);
}

TEST_F(Armature, AFrameChangeKeepsTheStackAndThePartSprites) {
    character("kid", {{"standin", {{"a", 2, 0}, {"b", 2, 0}, {"c", 2, -1}}}});
    KPArmature* a = figure("kid");
    a->play("standin");
    // Gives each child in drawing order as part name plus width, so c12 is part c on its second
    // frame. The cast must be a dynamic one, as a plain node joins the children later.
    auto order = [&] {
        std::vector<std::string> out;
        for (engine::Node* child : a->getChildren()) {
            auto* part = dynamic_cast<KPSprite*>(child);
            out.push_back(part ? part->getComponentName() + std::to_string(static_cast<int>(child->getContentSize().width))
                               : std::string("other"));
        }
        return out;
    };
    // c lies lowest with z -1; a and b share 0 and keep the order they were added in.
    EXPECT_EQ(order(), (std::vector<std::string>{"c11", "a11", "b11"}));
    KPSprite* first = a->getKPSpriteByName("a");
    // The figure is given a function that makes the action, not a finished one, so a new MoveBy
    // can be made for a part.
    a->startAction([] { return engine::MoveBy::create(5.f, engine::Vec2(10, 0)); });
    a->update(0.1f);
    EXPECT_EQ(order(), (std::vector<std::string>{"c12", "a12", "b12"}));
    // The part's sprite switches frame: an action started on the figure outlives the frame change.
    EXPECT_EQ(a->getKPSpriteByName("a"), first);
    EXPECT_EQ(first->numberOfRunningActions(), 1u);
    // Another child of the same z-order: the parts are stacked again after it, as always.
    engine::Node* other = engine::Node::create();
    a->addChild(other, 0);
    a->update(0.1f);
    // Among equal z the later arrival comes later; restacking makes a and b later than other,
    // while c at -1 stays first.
    EXPECT_EQ(order(), (std::vector<std::string>{"c11", "other", "a11", "b11"}));
    EXPECT_EQ(a->getDisplayedSprites().size(), 3u);
}

TEST_F(Armature, TheLastPartStoredSetsTheCycle) {
    // Part "a" has 4 and "b" 6 frames, then the other way round; frame f of a part is 10 + f wide.
    character("kid", {{"long_last", {{"a", 4, 0}, {"b", 6, 0}}}, {"short_last", {{"a", 6, 0}, {"b", 4, 0}}}});
    KPArmature* a = figure("kid");
    // The part stored last decides the cycle. With 6, part a runs out after frame 4 and holds it,
    // 14, 14, 14, before both start again. With 4, the frames 5 and 6 of a are not reached.
    const struct {
        const char* action;
        int cycle;
        std::vector<float> widthsOfA;
    } cases[] = {{"long_last", 6, {11, 12, 13, 14, 14, 14, 11}}, {"short_last", 4, {11, 12, 13, 14, 11, 12, 13}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        a->play(c.action);
        std::vector<float> widths;
        for (int step = 0; step < 7; ++step) {
            widths.push_back(a->getKPSpriteByName("a")->getContentSize().width);
            a->update(0.1f);
        }
        EXPECT_EQ(widths, c.widthsOfA);
        EXPECT_EQ(a->getMaxCount(), c.cycle);
    }
}

TEST_F(Armature, ASwitchInTheMiddleOfAFrameShortensTheFirstFrameOfTheNext) {
    character("kid", {{"standin", {{"body", 2, 0}}}, {"laugh", {{"body", 2, 0}}}});
    KPArmature* a = figure("kid");
    a->play("standin");
    a->update(0.07f);
    a->play("laugh");
    // 0.07 s gathered in standin plus 0.04 s make 0.11 s, past the delay: starting a new action
    // does not clear the gathered time.
    a->update(0.04f);
    EXPECT_EQ(a->getFrameIndex(), 1);
}

TEST_F(Armature, RectanglesOfTheFrameOnScreen) {
    character("kid", {{"standin", {{"body", 5, 0}}}});
    KPArmature* a = figure("kid");
    EXPECT_EQ(a->getRectByName("walk"), engine::Rect::ZERO);  // never played
    a->play("standin");
    EXPECT_EQ(a->getRectByName("walk"), engine::Rect(10, 20, 40, 10));
    a->update(0.1f);
    a->update(0.1f);
    EXPECT_EQ(a->getRectByName("walk"), engine::Rect(30, 20, 40, 10));
    // An index past the fifth frame is held at the last one, x = 50.
    EXPECT_EQ(a->getRectByNameAndAction("standin", "walk", 7), engine::Rect(50, 20, 40, 10));
    // An empty action name finds the rectangles of the action being played, yet the index is the
    // one passed in: 0 gives x = 10 although the figure is at index 2.
    EXPECT_EQ(a->getRectByNameAndAction("", "walk", 0), engine::Rect(10, 20, 40, 10));
    EXPECT_EQ(a->getRectByNameAndAction("standin", "head", 0), engine::Rect::ZERO);
    EXPECT_EQ(a->getRectByNameAndAction("fly", "walk", 0), engine::Rect::ZERO);
}

TEST_F(Armature, SheetsLoadWhenTheFrameCacheLacksThemAndAlwaysJoinTheScreen) {
    character("kid", {{"standin", {{"body", 2, 0}}}});
    // A texture of the sheet's name is cached, but its frames are not.
    ASSERT_NE(engine::TextureCache::getInstance()->addImage("character/kid/kid_standin_rgba8888.png"), nullptr);
    KPArmature* a = figure("kid", 27);
    a->play("standin");
    EXPECT_EQ(a->getDisplayedSprites().size(), 1u);
    EXPECT_EQ(ResourceManager::shareResourceManager()->getTmpPlistFile(27),
              std::vector<std::string>{"character/kid/kid_standin_rgba8888.plist"});
    // A second screen showing the same figure with the sheet loaded still registers it.
    ResourceManager::shareResourceManager()->removeTmpPlistScene(27);
    KPArmature* b = figure("kid", 39);
    // Nothing needs loading for b any more, but its screen has to get the sheet on its own list
    // all the same.
    b->play("standin");
    EXPECT_EQ(b->getDisplayedSprites().size(), 1u);
    EXPECT_EQ(ResourceManager::shareResourceManager()->getTmpPlistFile(39),
              std::vector<std::string>{"character/kid/kid_standin_rgba8888.plist"});
}

TEST_F(Armature, UnknownCharactersAndActionsShowNothingNew) {
    KPArmature* ghost = figure("ghost");
    captureLog();
    ghost->play("standin");
    EXPECT_TRUE(ghost->getDisplayedSprites().empty());
    EXPECT_NE(logged().find("dataSprite is null!!!!!"), std::string::npos);

    character("kid", {{"standin", {{"body", 2, 0}}}, {"empty", {}}});
    KPArmature* a = figure("kid");
    a->play("standin");
    // Kept as a pointer to compare identity: a play that finds nothing must not even rebuild the
    // same picture in a new sprite.
    KPSprite* shown = a->getDisplayedSprites().front();
    a->play("empty");  // no parts: the standing sprites stay
    EXPECT_EQ(a->getDisplayedSprites().front(), shown);
    a->play("fly");
    EXPECT_EQ(a->getDisplayedSprites().front(), shown);
    a->update(1.f);
    EXPECT_EQ(a->getDisplayedSprites().front(), shown);
}

// Counts call-backs; may act on the figure from inside one.
class Listener : public engine::Ref {
public:
    void ended(engine::Ref*) {
        ++calls;
        if (then)
            then();
    }
    int calls = 0;
    std::function<void()> then;
};

TEST_F(Armature, PlayOnceEndsOnItsLastFrameAndCallsBack) {
    character("kid", {{"wave", {{"body", 3, 0}}}, {"standin", {{"body", 2, 0}}}});
    KPArmature* a = figure("kid");
    Listener listener;
    a->playOnce("wave", &listener, ENGINE_CALLFUNC_O(Listener::ended), 0);
    // Two updates reach index 2; the third completes the last frame and calls back from inside
    // update.
    for (int i = 0; i < 3; ++i) a->update(0.1f);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(a->isFinished());
    EXPECT_EQ(a->getLastAction(), "");
    EXPECT_EQ(a->findRegisterActionEvent("wave"), nullptr);
    a->update(0.1f);
    EXPECT_EQ(listener.calls, 1);
    // A call-back may start the next play at once.
    listener.then = [&] { a->play("standin"); };
    a->playOnce("wave", &listener, ENGINE_CALLFUNC_O(Listener::ended), 0);
    for (int i = 0; i < 3; ++i) a->update(0.1f);
    EXPECT_EQ(listener.calls, 2);
    // The name is emptied when a play-once ends, and that has to come before the call-back; done
    // after it, it would wipe out standin.
    EXPECT_EQ(a->getLastAction(), "standin");
    a->update(0.1f);
    EXPECT_EQ(a->getFrameIndex(), 1);
}

TEST_F(Armature, TwoFiguresOfOneCharacterShareItsDescriptionAndSheets) {
    character("kid", {{"standin", {{"body", 2, 0}}}});
    KPArmature* a = figure("kid");
    KPArmature* b = figure("kid");
    // The description is shared by pointer, so a change made through one figure would show in the
    // other.
    EXPECT_EQ(a->getDataSprite(), b->getDataSprite());
    a->play("standin");
    b->play("standin");
    EXPECT_EQ(a->getDisplayedSprites().front()->getTexture(), b->getDisplayedSprites().front()->getTexture());
    EXPECT_NE(a->getDisplayedSprites().front(), b->getDisplayedSprites().front());
    a->setGray(true);
    EXPECT_TRUE(a->getDisplayedSprites().front()->isGray());
    // The frame change puts a new picture into the part and must not lose the gray.
    a->update(0.1f);
    EXPECT_TRUE(a->getDisplayedSprites().front()->isGray());
    a->setOpacity(100);
    EXPECT_EQ(a->getDisplayedSprites().front()->getOpacity(), 100);
}

TEST_F(Armature, TheLookAndTheOrderFollowTheFramesAndTheActions) {
    // Part "b" goes from below "a" to above it at its second frame.
    character("kid", {{"standin", {{"a", 2, 0}, {"b", 2, -1, 2}}}, {"laugh", {{"a", 2, 0}}}});
    KPArmature* a = figure("kid");
    a->play("standin");
    auto order = [&] {
        std::string out;
        for (engine::Node* child : a->getChildren()) out += static_cast<KPSprite*>(child)->getComponentName();
        return out;
    };
    EXPECT_EQ(order(), "ba");
    a->setGray(true);
    a->setOpacity(90);
    a->update(0.1f);
    // b has z -1 on its first frame and -1 + 2 = 1 on its second, while a stays at 0, so each
    // frame change turns the order round.
    EXPECT_EQ(order(), "ab");
    a->update(0.1f);
    EXPECT_EQ(order(), "ba");
    a->play("laugh");  // new parts take the figure's look
    ASSERT_EQ(a->getChildrenCount(), 1u);
    KPSprite* part = a->getDisplayedSprites().front();
    EXPECT_TRUE(part->isGray());
    EXPECT_EQ(part->getOpacity(), 90);
    a->setGray(false);
    a->update(0.1f);
    EXPECT_FALSE(part->isGray());
    // Width 12 is frame 2: the change took place, and gray switched off stayed off through it.
    EXPECT_EQ(part->getContentSize().width, 12);
}

}  // namespace
