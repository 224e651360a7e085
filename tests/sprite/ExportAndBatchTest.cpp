// The editor-export converter and the per-screen sprite batches.
#include "SpriteFixture.h"
#include "app/GameScene.h"
#include "engine/render/SpriteBatchNode.h"
#include "gameComponet/sprite/BatchNodeManager.h"
#include "gameComponet/sprite/KPSprite.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataAction.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataComponent.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataComponents.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataSprite.h"

namespace {

using ExportConverter = SpriteTest;

// An export of one animation "flyer" with the movements given (JSON objects of "mov_data").
std::string exportJson(const std::string& movements) {
    return R"({"armature_data":[{"name":"flyer","bone_data":[
        {"name":"body","x":0,"y":0,"display_data":[{"name":"parts/fly_1.png"},{"name":"fly_2.png"},{"name":"a/b/fly_3.png"}]},
        {"name":"walk","x":5,"y":-40}]}],
      "animation_data":[{"name":"flyer","mov_data":[)" +
           movements + "]}]}";
}

TEST_F(ExportConverter, BodyTrackBecomesAnActionWithPerFrameDelays) {
    writeText("export/flyer.json",
              exportJson(R"({"name":"fly","sc":1,"mov_bone_data":[
          {"name":"body","frame_data":[{"fi":0,"dI":0},{"fi":6,"dI":1,"evt":"key"},{"fi":12,"dI":2},
                                       {"fi":18,"dI":0},{"fi":24,"dI":1},{"fi":30,"dI":2,"evt":"key"}]},
          {"name":"walk","frame_data":[{"x":1,"y":2},{"x":3,"y":4}]}]},
        {"name":"stalled","sc":0,"mov_bone_data":[{"name":"body","frame_data":[{"fi":0},{"fi":6}]}]},
        {"name":"strange","sc":1,"mov_bone_data":[{"name":"body","frame_data":[{"fi":0,"dI":7}]}]},
        {"name":"nobody","sc":1,"mov_bone_data":[]})"));
    KPArmatureDataManager* cache = KPArmatureDataManager::shareKPArmatureDataManager();
    cache->addExportJson("export/flyer.json");
    DataSprite* flyer = cache->findDataSpriteByName("flyer");
    ASSERT_NE(flyer, nullptr);
    // A speed scale of 0 (no frame rate), a display outside the bone's list and a missing body track
    // are left out.
    ASSERT_EQ(flyer->getActions().size(), 1u);
    DataAction* fly = flyer->getActions().front();
    EXPECT_EQ(fly->actionName, "fly");
    EXPECT_EQ(fly->rgbType, "rgba4444");
    EXPECT_EQ(fly->keyFrameIndex, 5);
    EXPECT_FLOAT_EQ(fly->delay, 0.1f);
    ASSERT_EQ(fly->getComponents().size(), 1u);
    EXPECT_EQ(fly->getComponents()[0]->componentName, "body");
    DataComponent* kind = fly->getComponents()[0]->findComponentByKindName("flyer");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->frameNames,
              (std::vector<std::string>{"fly_1.png", "fly_2.png", "fly_3.png", "fly_1.png", "fly_2.png", "fly_3.png"}));
    ASSERT_EQ(kind->frameDelays.size(), 6u);
    EXPECT_FLOAT_EQ(kind->frameDelays[0], 0.1f);
    EXPECT_FLOAT_EQ(kind->frameDelays[1], 0.1f);
    EXPECT_FLOAT_EQ(kind->frameDelays[5], 0.f);
    EXPECT_EQ(kind->frameZorders, std::vector<std::string>(6, "0"));
    // Rectangles: 20 x 20 around the track's key frame, moved by the bone's rest point; key frame 0
    // past the end of the track; the bone's point alone without a track.
    EXPECT_EQ(fly->findRect(1, "walk"), engine::Rect(1 - 10 + 5, 2 - 10 - 40, 20, 20));
    EXPECT_EQ(fly->findRect(2, "walk"), engine::Rect(3 - 10 + 5, 4 - 10 - 40, 20, 20));
    EXPECT_EQ(fly->findRect(6, "walk"), engine::Rect(1 - 10 + 5, 2 - 10 - 40, 20, 20));
    EXPECT_EQ(fly->findRects("1").size(), 5u);
    EXPECT_EQ(fly->findRect(1, "head"), engine::Rect::ZERO);

    // A missing export gives nothing to store.
    cache->addExportJson("export/none.json");
    EXPECT_EQ(cache->findDataSpriteByName("none"), nullptr);
}

using Batches = SpriteTest;

// A screen object for the registry (no scene id work needed).
GameScene* screen() {
    GameScene* s = GameScene::create(77);
    s->retain();
    return s;
}

TEST_F(Batches, OneBatchPerScreenAndTextureGoingWithItsScreen) {
    sheet("ui/one.plist", {{"a.png", 4, 4}, {"b.png", 4, 4}});
    sheet("ui/two.plist", {{"c.png", 4, 4}});
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("ui/one.plist"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("ui/two.plist"));
    BatchNodeManager* batches = BatchNodeManager::shareBatchNodeManager();

    GameScene* s = screen();
    engine::SpriteBatchNode* one = batches->addSprite(s, KPSprite::createWithSpriteFrameName("a.png"));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(batches->addSprite(s, KPSprite::createWithSpriteFrameName("b.png")), one);
    engine::SpriteBatchNode* two = batches->addSprite(s, KPSprite::createWithSpriteFrameName("c.png"));
    EXPECT_NE(two, one);
    EXPECT_EQ(one->getChildrenCount(), 2u);
    EXPECT_EQ(one->getParent(), s);
    png("pics/p.png", 4, 4);
    EXPECT_EQ(batches->addSprite(s, KPSprite::create("pics/p.png")), nullptr);  // no sheet texture

    // Forgetting leaves the batches in the screen; a new sprite gets a new batch.
    batches->removeBatchNodes(s);
    EXPECT_EQ(batches->findBatchNode(s, "ui/one.png"), nullptr);
    engine::SpriteBatchNode* again = batches->addSprite(s, KPSprite::createWithSpriteFrameName("a.png"));
    EXPECT_NE(again, one);
    EXPECT_EQ(one->getParent(), s);

    // When the screen goes, so do its entries.
    const GameScene* gone = s;
    s->release();
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(batches->findBatchNode(gone, "ui/one.png"), nullptr);
    EXPECT_EQ(batches->findBatchNode(gone, "ui/two.png"), nullptr);
}

}  // namespace
