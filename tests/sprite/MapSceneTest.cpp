// Map scenes: the file format and its defaults, node kinds, positions on wide screens, frame
// animation, the grey look and hit rectangles.
#include "SpriteFixture.h"
#include "engine/actions/DelayTime.h"
#include "engine/render/ShaderCache.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/KPScene.h"
#include "gameComponet/sprite/KPSprite.h"
#include "gameComponet/sprite/SceneNode.h"
#include "gameComponet/sprite/SceneNodeData.h"

namespace {

// Fixture for the map tests. It adds to the empty resource root one sheet of three 40x20 frames
// and one 200x100 frame, plus loose images, and map() then turns a JSON text into a KPScene. The
// expected sizes and rectangles below follow from these frame sizes. house.png lies under two
// folders, so the prefix given to map() decides which one a node loads.
class MapScene : public SpriteTest {
protected:
    void SetUp() override {
        // The base must run first: it sets root, which sheet() and png() write under, and points
        // the file search at it.
        SpriteTest::SetUp();
        sheet("map/things.plist", {{"a.png", 40, 20}, {"b.png", 40, 20}, {"c.png", 40, 20}, {"big.png", 200, 100}});
        png("pics/house.png", 60, 50);
        png("tollgate/forest/tree.png", 30, 30);
        png("tollgate/forest/house.png", 60, 50);
    }
    // Writes the text over any earlier m.json and loads it as scene 7. That number is one of those
    // resetCaches() removes, so the resources recorded for it do not reach the next test. May
    // return null, which callers check where the text is in doubt.
    KPScene* map(const std::string& json, const std::string& prefix = "") {
        writeText("m.json", json);
        return KPScene::create("m.json", 7, prefix);
    }
};

// Three sheet frames of equal size, half a second each, shared by the stepping test and the grey
// test.
const char* kThreeFrames = R"({"nodes":[{"name":"n","x":300,"y":200,"z":2,"delay":0.5,"frameFileName":"map/things.plist",
  "frameNames":["a.png","b.png","c.png"]}]})";

TEST_F(MapScene, UnreadableFilesGiveNoMapAndUnparsableTextsAnEmptyOne) {
    EXPECT_EQ(KPScene::create("missing.json", 7), nullptr);
    EXPECT_EQ(KPScene::create("missing.json", 7, "tollgate"), nullptr);
    writeText("empty.json", "");
    EXPECT_EQ(KPScene::create("empty.json", 7), nullptr);
    // The length is given because a string built from the bare literal would end at the leading
    // zero byte and only repeat the empty file case above.
    writeText("zero.json", std::string("\0{}", 3));
    EXPECT_EQ(KPScene::create("zero.json", 7), nullptr);

    // Outside input of every shape reads as defaults: never an assertion, never a crash.
    for (const char* text : {"not json", "[1,2]", "{\"nodes\":5}", "{\"nodes\":[7,null,\"x\"]}",
                             "{\"nodes\":[{\"name\":5,\"x\":\"abc\",\"frameNames\":\"a.png\",\"rects\":{}}]}",
                             "{\"invalidRect\":[{\"x\":\"1\"}],\"touchRect\":7}"}) {
        SCOPED_TRACE(text);
        KPScene* m = map(text);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->getSceneSize().width, 0);
        // front() is reached only when the list is not empty, since calling it on an empty vector
        // is undefined. Texts without usable entries may thus give no nodes, or a first node that
        // shows nothing.
        EXPECT_TRUE(m->getAllSceneNodes().empty() || m->getAllSceneNodes().front()->getShownSprite() == nullptr);
    }
    // Brackets nested 100000 deep: a parser that recursed once per level without a limit could run
    // out of stack here. The result must be a map without records, as for other unusable texts.
    KPScene* nested = map(std::string(100000, '[') + std::string(100000, ']'));
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(nested->getNodeRecords().empty());
}

TEST_F(MapScene, EveryMemberOfANodeEntryHasItsDefault) {
    KPScene* m = map(R"({"rect_size":9,"nodes":[{}, {"name":"full","data":"12","x":5,"y":6,"z":3,"isNotFrame":1,
        "type":2,"delay":0.25,"frameNames":["house.png"],"rects":[{"x":-4,"y":-5,"width":8,"height":10,"name":"size"}],
        "flg":4}]})",
                     "pics");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getRectSize(), 9);
    // Stops the test before the two index accesses below would read past the end.
    ASSERT_EQ(m->getNodeRecords().size(), 2u);
    const SceneNodeData* empty = m->getNodeRecords()[0];
    EXPECT_EQ(empty->name, "");
    EXPECT_EQ(empty->data, "");
    EXPECT_EQ(empty->x, 0);
    EXPECT_EQ(empty->z, 0);
    EXPECT_EQ(empty->isNotFrame, 0);
    EXPECT_EQ(empty->type, 0);
    EXPECT_EQ(empty->delay, 0.f);
    EXPECT_TRUE(empty->frameNames.empty());
    EXPECT_TRUE(empty->getRects().empty());
    EXPECT_EQ(empty->frameFileName, "");
    EXPECT_EQ(empty->flg, 0);
    const SceneNodeData* full = m->getNodeRecords()[1];
    EXPECT_EQ(full->name, "full");
    EXPECT_EQ(full->data, "12");
    EXPECT_EQ(full->z, 3);
    EXPECT_EQ(full->type, 2);
    EXPECT_FLOAT_EQ(full->delay, 0.25f);
    EXPECT_EQ(full->flg, 4);
    EXPECT_EQ(full->size.width, 60);  // filled in from the frame shown
    ASSERT_EQ(full->getRects().size(), 1u);

    // The empty entry is a sheet node without a sheet: added, showing nothing, at its file position.
    SceneNode* none = m->findNodeByName("");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getShownSprite(), nullptr);
    EXPECT_FALSE(none->isAnimating());
    EXPECT_EQ(none->getWorldRect().size.width, 0);
    // With no named rectangle and no frame to fall back on, the answer is an empty rectangle.
    EXPECT_EQ(none->getRectByName("size").size.width, 0);
    none->setGray(true);  // only recorded
    EXPECT_TRUE(none->isGray());
}

TEST_F(MapScene, NodeKindsAndLookups) {
    KPScene* m = map(R"({"nodes":[
        {"name":"obj","data":"1","type":1,"x":10,"y":10,"frameFileName":"map/things.plist","frameNames":["a.png"]},
        {"name":"obj","data":"2","type":1,"x":20,"y":10,"frameFileName":"map/things.plist","frameNames":["a.png"]},
        {"name":"b1","data":"1","x":100,"y":100,"z":5,"frameFileName":"map/things.plist","frameNames":["a.png"]},
        {"name":"b1","data":"1","x":200,"y":100,"z":1,"isNotFrame":1,"frameNames":["house.png"]},
        {"name":"tree","data":"","x":50,"y":60,"isNotFrame":1,"frameNames":["tree.png","gone.png"]},
        {"name":"lost","x":1,"y":1,"frameFileName":"map/things.plist","frameNames":["nope.png"]}]})",
                     "tollgate/forest");
    ASSERT_NE(m, nullptr);
    // The object node is held by name and never drawn or found among the drawn ones.
    // A second object of the same name takes the first one's place (the first is let go).
    ASSERT_EQ(m->getObjectNodes().count("obj"), 1u);
    // Both entries are called "obj", so the data text tells which one is held: "2" belongs to the
    // later entry.
    EXPECT_EQ(m->getObjectNodes().at("obj")->getData(), "2");
    for (SceneNode* n : m->getAllSceneNodes()) EXPECT_NE(n->getName(), "obj");
    // Child order: z first, then order of addition; the first of two names wins.
    std::vector<SceneNode*> buildings = m->getSceneNodesByData("1");
    ASSERT_EQ(buildings.size(), 2u);
    // The file lists x 100 first, but with z 5. The entry at x 200 has z 1 and so comes first,
    // whatever the file order.
    EXPECT_EQ(buildings[0]->getPoint().x, 200);
    EXPECT_EQ(buildings[1]->getPoint().x, 100);
    EXPECT_EQ(m->findNodeByName("b1"), buildings[0]);
    // Image files take the prefix; a frame that cannot be found is dropped, not held empty.
    SceneNode* tree = m->findNodeByName("tree");
    ASSERT_NE(tree, nullptr);
    // The entry names two images, but gone.png is not on disk, so one frame is left.
    EXPECT_EQ(tree->getFrameCount(), 1);
    // The paths stand in file order with the prefix in front. gone.png is listed although it could
    // not be loaded, so this list holds what was asked for, not what was found.
    EXPECT_EQ(ResourceManager::shareResourceManager()->getSceneLoadedImage(7),
              (std::vector<std::string>{"tollgate/forest/house.png", "tollgate/forest/tree.png", "tollgate/forest/gone.png"}));
    // A sheet node whose frame name is not in the sheet still becomes a node and can be found. It
    // only has no sprite.
    EXPECT_EQ(m->findNodeByName("lost")->getShownSprite(), nullptr);
    // Sheets go to the map's resource group.
    EXPECT_EQ(ResourceManager::shareResourceManager()->getTmpPlistFile(7),
              std::vector<std::string>{"map/things.plist"});
    // Image-file nodes keep their frames.
    tree->changeFrameNames({"b.png"});
    // b.png is a frame of the loaded sheet, so the change is turned down because of the node's
    // kind and not because the name is unknown.
    EXPECT_EQ(tree->getFrameNames().front(), "tree.png");
}

TEST_F(MapScene, AWideScreenShiftsNodesAndRectanglesToWholeNumbers) {
    // 1280x720: the visible band starts 59.26 points up the design frame.
    useScreen(1280, 720);
    // Read after the screen change, because the offset depends on the screen: at the 960x640 of
    // SetUp() nodes stand at their file positions.
    const float oy = VisibleRect::subLeftBottom().y;
    ASSERT_NEAR(oy, 59.26f, 0.01f);
    KPScene* m = map(R"({"nodes":[{"name":"n","x":100,"y":50,"delay":0,"frameFileName":"map/things.plist",
        "frameNames":["a.png","b.png"],"rects":[{"x":-5,"y":-6,"width":10,"height":12,"name":"size"}]}],
        "invalidRect":[{"x":1,"y":2,"width":3,"height":4}],"touchRect":[{"x":10,"y":20,"width":30,"height":40}]})");
    ASSERT_NE(m, nullptr);
    SceneNode* n = m->findNodeByName("n");
    // 50 + 59.26 = 109.26, held as 109. x is not shifted on this screen.
    EXPECT_EQ(n->getPoint(), engine::Vec2(100, 109));
    // Every frame, the first included, stands at the whole-number point.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        // The same point is expected at each look, so a frame placed at the unrounded 109.26 would
        // fail here.
        EXPECT_EQ(n->getShownSprite()->getPosition(), engine::Vec2(100, 109));
        n->update(0.f);
    }
    // Named rectangles are offsets from the node: not shifted. Screen rectangles are.
    EXPECT_EQ(n->getRectByName("size"), engine::Rect(-5, -6, 10, 12));
    ASSERT_EQ(m->getInvalidRect().size(), 1u);
    // Unlike node points, these keep their fraction: 2 + 59.26 = 61.26. That is why the comparison
    // uses oy and a tolerance.
    EXPECT_NEAR(m->getInvalidRect()[0].origin.y, 2 + oy, 0.001);
    EXPECT_NEAR(m->getTouchRects()[0].origin.y, 20 + oy, 0.001);
    EXPECT_EQ(m->getTouchRects()[0].size, engine::Size(30, 40));
    // Moving a node truncates toward zero.
    n->setPosition(-10.7f, 33.9f);
    EXPECT_EQ(n->getPoint(), engine::Vec2(-10, 33));
    EXPECT_EQ(n->getShownSprite()->getPosition(), engine::Vec2(-10, 33));
}

TEST_F(MapScene, SceneSizeSpansTheOrigin) {
    KPScene* m = map(R"({"nodes":[{"name":"big","x":300,"y":200,"frameFileName":"map/things.plist","frameNames":["big.png"]}]})");
    ASSERT_NE(m, nullptr);
    // The 200x100 frame is centred on (300, 200), so it covers x 200 to 400 and y 150 to 250. The
    // size is measured from the origin to the far edges, hence 400x250 and not 200x100.
    EXPECT_EQ(m->getSceneSize(), engine::Size(400, 250));
}

TEST_F(MapScene, SheetNodesStepThroughTheirFrames) {
    KPScene* m = map(kThreeFrames);
    SceneNode* n = m->findNodeByName("n");
    ASSERT_TRUE(n->isAnimating());
    std::vector<int> shown;
    for (int i = 0; i < 20; ++i) {  // two seconds
        n->update(0.1f);
        // Keeps changes only, so the list does not depend on how many updates each frame lasts.
        // The empty check comes first because back() needs an element.
        if (shown.empty() || shown.back() != n->getFrameIndex())
            shown.push_back(n->getFrameIndex());
    }
    // With a delay of 0.5 and updates of 0.1 a step falls due about every fifth update. Twenty
    // updates make four steps: 1, 2, round to 0, then 1.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1}));
    // Only the frame being shown is a child. The others are held by the node outside the tree and
    // can still be reached by index.
    EXPECT_EQ(n->getChildrenCount(), 1u);
    EXPECT_EQ(n->getShownSprite(), n->getSpriteAtIndex(1));
    // Three frames have the indexes 0 to 2. An index outside them gives null and does not wrap
    // round as the animation does.
    EXPECT_EQ(n->getSpriteAtIndex(3), nullptr);
    EXPECT_EQ(n->getSpriteAtIndex(-1), nullptr);
}

TEST_F(MapScene, AFrameThatDoesNotChangeStaysWhereItIs) {
    KPScene* m = map(R"({"nodes":[{"name":"one","x":10,"y":10,"delay":0,"frameFileName":"map/things.plist","frameNames":["a.png"]},
        {"name":"none","x":10,"y":10,"delay":0,"frameFileName":"map/sheetless.plist","frameNames":["a2.png"]}]})");
    SceneNode* one = m->findNodeByName("one");
    SceneNode* none = m->findNodeByName("none");
    EXPECT_FALSE(one->isAnimating());
    EXPECT_FALSE(none->isAnimating());
    // Taking the sprite off and on again would stop what runs on it.
    one->getShownSprite()->runAction(engine::DelayTime::create(10));
    for (int i = 0; i < 5; ++i) {
        one->update(0.1f);
        // This node's sheet was never written, so its frame count is zero, and its delay is zero
        // as well.
        none->update(0.1f);  // no frames: nothing to divide by
    }
    EXPECT_EQ(one->getShownSprite()->numberOfRunningActions(), 1u);
    EXPECT_EQ(none->getShownSprite(), nullptr);
}

TEST_F(MapScene, GreyAndScaleFollowEveryFrameShown) {
    KPScene* m = map(kThreeFrames);
    SceneNode* n = m->findNodeByName("n");
    engine::ShaderProgram* grey =
        engine::ShaderCache::getInstance()->programForKey(engine::ShaderCache::POSITION_TEXTURE_GRAY);
    // Grey and scale are set while frame 0 is shown. The checks after the next update look at
    // another sprite, so the node has to carry both settings over to it.
    n->setGray(true);
    n->setNodeScale(1.1f);
    EXPECT_EQ(n->getShownSprite()->getShaderProgram(), grey);
    // One full delay in a single update moves exactly one frame on, from 0 to 1.
    n->update(0.5f);
    EXPECT_EQ(n->getShownSprite(), n->getSpriteAtIndex(1));
    EXPECT_EQ(n->getShownSprite()->getShaderProgram(), grey);
    EXPECT_FLOAT_EQ(n->getShownSprite()->getScale(), 1.1f);
    n->changeFrameNames({"c.png", "a.png"});
    // The new list starts from its first frame, although index 1 was showing. The single child
    // below proves that the old sprite was taken off.
    EXPECT_EQ(n->getFrameIndex(), 0);
    EXPECT_EQ(n->getShownSprite()->getShaderProgram(), grey);
    EXPECT_EQ(n->getChildrenCount(), 1u);
    n->setGray(false);
    // Switching grey off reaches the sprite on show at once, with no update in between.
    EXPECT_FALSE(n->getShownSprite()->isGray());
}

TEST_F(MapScene, HitRectanglesInNodeAndWorldSpace) {
    KPScene* m = map(R"({"nodes":[{"name":"b","x":100,"y":80,"frameFileName":"map/things.plist","frameNames":["a.png"],
        "rects":[{"x":-30,"y":-10,"width":60,"height":40,"name":"size"},{"x":0,"y":0,"width":1,"height":1,"name":"size"}]}]})");
    SceneNode* b = m->findNodeByName("b");
    // Two rectangles carry the name "size" and the first one in the file is returned.
    EXPECT_EQ(b->getRectByName("size"), engine::Rect(-30, -10, 60, 40));
    // A name that is not found falls back to the shown frame around the node: 40x20 centred on the
    // origin starts at (-20, -10).
    EXPECT_EQ(b->getRectByName("other"), engine::Rect(-20, -10, 40, 20));
    // The same frame in map space: 100 - 20 = 80 and 80 - 10 = 70.
    EXPECT_EQ(b->getRect(), engine::Rect(80, 70, 40, 20));
    m->setPosition(engine::Vec2(-50, 5));
    EXPECT_EQ(b->getWorldPoint(), engine::Vec2(50, 85));
    // The map's own position now counts: the node is at 100 - 50 = 50 and 80 + 5 = 85, so the
    // corner is at (30, 75).
    EXPECT_EQ(b->getWorldRect(), engine::Rect(30, 75, 40, 20));
    b->setNodeScale(2);
    EXPECT_EQ(b->getWorldRect().size, engine::Size(40, 20));  // the unscaled size
}

TEST_F(MapScene, DataTextsSplitAtColons) {
    KPScene* m = map(R"({"nodes":[{"name":"x","data":"1::3:","frameFileName":"map/things.plist","frameNames":["a.png"]}]})");
    // Empty pieces are kept, both between two adjacent colons and after the last one, so four
    // pieces come back and "3" stays at index 2.
    EXPECT_EQ(m->findNodeByName("x")->getDataArray(), (std::vector<std::string>{"1", "", "3", ""}));
}

}  // namespace
