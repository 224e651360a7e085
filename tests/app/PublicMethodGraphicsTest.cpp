/*
 * Checks the picture helpers of PublicMethod against data the tests put in place themselves:
 * frames added to the shared SpriteFrameCache, and RoleTemplate rows pushed into the shared
 * DateTemplate store. Because both stores outlive a test, the first test uses names with a prefix
 * of its own, and the second calls resetGame before and after its work. Frames are compared by
 * pointer, so an animation must hold the cached objects themselves, not equal copies.
 */
#include <gtest/gtest.h>

#include "FreshGame.h"
#include "app/PublicMethod.h"
#include "data/DateTemplate.h"
#include "data/RoleTemplate.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

TEST(PublicMethodGraphics, AnimationsKeepTheCachedFramesInOrder) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* frames[3];
    // The range form has to build these names from the prefix, the number and ".png". With 3 left
    // out, the range 1 to 4 asks for four names and finds three.
    const char* names[3] = {"qgfx1.png", "qgfx2.png", "qgfx4.png"};
    for (int i = 0; i < 3; ++i) {
        frames[i] = engine::SpriteFrame::create("qgfx.png", engine::Rect(i * 10.f, 0, 10, 10));
        cache->addSpriteFrame(frames[i], names[i]);
    }

    engine::Animate* animate = PublicMethod::createCCAnimation("qgfx", 1, 4, 0.1f, 1);
    ASSERT_NE(animate, nullptr);
    const auto& got = animate->getAnimation()->getFrames();
    ASSERT_EQ(got.size(), 3u);  // frame 3 is not cached: skipped
    EXPECT_EQ(got[0], frames[0]);
    EXPECT_EQ(got[1], frames[1]);
    EXPECT_EQ(got[2], frames[2]);
    EXPECT_FLOAT_EQ(animate->getAnimation()->getDelayPerUnit(), 0.1f);

    // A loop count of -1 is read back as unsigned, hence 2^32 - 1 = 4294967295.
    engine::Animate* looping = PublicMethod::createCCAnimation("qgfx", 1, 2, 0.05f, -1);
    ASSERT_NE(looping, nullptr);
    EXPECT_EQ(looping->getAnimation()->getLoops(), 4294967295u);

    // A start beyond the end still gives an animation object, just one without frames.
    engine::Animate* none = PublicMethod::createCCAnimation("qgfx", 4, 1, 0.1f, 1);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->getAnimation()->getFrames().empty());

    // The list form keeps the caller's order, so qgfx4.png comes first, and drops the name that is
    // not cached.
    engine::Animate* listed =
        PublicMethod::createCCAnimation({"qgfx4.png", "missing.png", "qgfx1.png"}, 0.2f, 2);
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(listed->getAnimation()->getFrames().size(), 2u);
    EXPECT_EQ(listed->getAnimation()->getFrames()[0], frames[2]);

    // A prefix too long for a frame name gives no frames rather than a cut name.
    engine::Animate* longName = PublicMethod::createCCAnimation(std::string(250, 'x'), 1, 2, 0.1f, 1);
    ASSERT_NE(longName, nullptr);
    EXPECT_TRUE(longName->getAnimation()->getFrames().empty());
    // Drained only here, after the last use of the animations, which the test never releases
    // itself.
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(PublicMethodGraphics, RolePicturesComeFromTheRoleTableForTypesOneToFour) {
    resetGame();  // no role rows but the two below
    DateTemplate* store = DateTemplate::shareDateTemplate();
    for (const char* id : {"1", "5"}) {
        RoleTemplate* row = new RoleTemplate();
        row->id = id;
        // Each column gets a text of its own, so a getter that reads the wrong column fails.
        row->head = std::string("head") + id + ".png";
        row->friendHeadLarge = std::string("big") + id + ".png";
        row->friendHeadSmall = std::string("small") + id + ".png";
        row->head2 = std::string("head2_") + id + ".png";
        store->pushIExcelBean("RoleTemplate", row);
    }
    EXPECT_EQ(PublicMethod::getRoleHeadByType(1), "head1.png");
    EXPECT_EQ(PublicMethod::getMapRoleHead(1), "head1.png");
    EXPECT_EQ(PublicMethod::getRoleFriendHeadBIGByType(1), "big1.png");
    EXPECT_EQ(PublicMethod::getRoleFriendHeadSMALLByType(1), "small1.png");
    EXPECT_EQ(PublicMethod::getRoleHead2ByType(1), "head2_1.png");
    // Type 5 has a row, but only the players' types answer; type 2 has no row.
    for (int type : {5, 2, 0, -1}) {
        EXPECT_EQ(PublicMethod::getRoleHeadByType(type), "") << type;
        EXPECT_EQ(PublicMethod::getRoleFriendHeadBIGByType(type), "") << type;
        EXPECT_EQ(PublicMethod::getRoleFriendHeadSMALLByType(type), "") << type;
    }
    resetGame();
}
