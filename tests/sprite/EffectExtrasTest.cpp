// Effect descriptions, the shatter sprite and the free functions.
#include <cmath>

#include "SpriteFixture.h"
#include "engine/render/Sprite.h"
#include "gameComponet/effect/Effect.h"
#include "gameComponet/effect/EffectInfo.h"
#include "gameComponet/effect/EffectManager.h"
#include "gameComponet/effect/PhysicsBody.h"
#include "gameComponet/effect/ShatterSprite.h"
#include "gameComponet/effect/StringTable.h"
#include "gameComponet/effect/TileMapIndex.h"

namespace {

// The effect manager is one shared object, so descriptions added by one test would be found by the
// next; TearDown purges it before the base fixture takes its own things down.
class EffectDescriptions : public SpriteTest {
protected:
    void TearDown() override {
        EffectManager::shareEffectManager()->purgeForTests();
        SpriteTest::TearDown();
    }
};

TEST_F(EffectDescriptions, DescriptionsAndExportsByFolder) {
    writeText("effect/spark.json", R"({"name":"spark","delay":0.2,"loop":3,"rgbType":"rgba8888","callBackIndex":1,
        "frameNames":["spark_1.png","spark_2.png","spark_3.png"],"frameRect":[{"x":1,"y":2,"width":3,"height":4}]})");
    // The export form holds no flat frame list: names come from the bone's display list through
    // dI, and times from the distances between fi values. At sc 1 a distance of 6 gives 0.1 s,
    // which is 6 frames at 60 a second.
    writeText("skill/fire.json", R"({"armature_data":[{"name":"fire","bone_data":[{"name":"Layer1",
        "display_data":[{"name":"fx/fire_1.png"},{"name":"fire_2.png"}]}]}],
        "animation_data":[{"name":"fire","mov_data":[{"name":"burn","sc":1,"mov_bone_data":[{"name":"Layer1",
        "frame_data":[{"fi":0,"dI":0},{"fi":6,"dI":1,"evt":"key"},{"fi":12,"dI":0}]}]}]}]})");
    writeText("skill/twice.json", R"({"animation_data":[{"name":"a"},{"name":"b"}]})");
    writeText("other/fire.json", R"({"name":"plain","frameNames":["x.png"]})");
    EffectManager* effects = EffectManager::shareEffectManager();

    EffectInfo* spark = effects->addEffectInfo("effect/spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->delays, std::vector<float>(3, 0.2f));
    EXPECT_EQ(spark->loop, 3);
    EXPECT_EQ(spark->callBackIndex, 1);
    EXPECT_EQ(spark->frameRects, std::vector<engine::Rect>{engine::Rect(1, 2, 3, 4)});
    EXPECT_EQ(effects->addEffectInfo("effect/spark"), spark);
    EXPECT_EQ(effects->getEffectPlistName("effect/spark"), "effect/spark_rgba8888.plist");

    EffectInfo* fire = effects->addEffectInfo("skill/fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->name, "fire");
    // dI runs 0, 1, 0, so the first picture returns at the end; the folder in fx/fire_1.png is cut
    // off.
    EXPECT_EQ(fire->frameNames, (std::vector<std::string>{"fire_1.png", "fire_2.png", "fire_1.png"}));
    ASSERT_EQ(fire->delays.size(), 3u);
    EXPECT_FLOAT_EQ(fire->delays[0], 0.1f);
    // The last key frame has no successor to measure to, so its time is 0.
    EXPECT_FLOAT_EQ(fire->delays[2], 0.f);
    EXPECT_EQ(fire->callBackIndex, 1);
    // The export names no rgbType and gets rgba4444, whereas spark carried its own rgba8888.
    EXPECT_EQ(effects->getEffectPlistName("skill/fire"), "skill/fire_rgba4444.plist");
    EXPECT_EQ(effects->addEffectInfo("skill/twice"), nullptr);
    // Same file name as the skill above but another folder: the stored fire must not be returned,
    // so the folder has to count in the lookup.
    EXPECT_EQ(effects->addEffectInfo("other/fire")->name, "plain");

    // A description without frames builds no effect; one whose frames are in its sheet does.
    EXPECT_EQ(effects->createEffectByName(7, "effect/none"), nullptr);
    // The sheet has to exist under the name getEffectPlistName gives, path plus rgbType, before
    // the effect is built from it.
    sheet("effect/spark_rgba8888.plist", {{"spark_1.png", 4, 4}, {"spark_2.png", 4, 4}, {"spark_3.png", 4, 4}});
    Effect* e = effects->createEffectByName(7, "effect/spark");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->getName(), "spark");
    EXPECT_EQ(e->getCallBackIndex(), 1);
    EXPECT_NE(e->getSprite(), nullptr);
    // Building the effect also files its sheet under 7, the first argument of createEffectByName.
    EXPECT_EQ(ResourceManager::shareResourceManager()->getTmpPlistFile(7),
              std::vector<std::string>{"effect/spark_rgba8888.plist"});
}

using Shatter = SpriteTest;

TEST_F(Shatter, PiecesFlyOutAndRetraceTheirPath) {
    png("pics/box.png", 64, 32);
    engine::Sprite* source = engine::Sprite::create("pics/box.png");
    ShatterSprite* s = ShatterSprite::create(source, 3, 0.2f, 1);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getTriangleCount(), 128);
    // The unbroken triangles tile the picture: cell (0, 0) starts at the corner.
    EXPECT_EQ(s->savedTriangle(0)[0], engine::Vec2(0, 0));
    // Two triangles to a cell put the second one of cell (7, 7) at 2 * 63 + 1 = 127, the last
    // index; its first corner is the one opposite the origin.
    EXPECT_EQ(s->savedTriangle(2 * (8 * 7 + 7) + 1)[0], engine::Vec2(64, 32));
    s->boom();
    for (int i = 0; i < 30; ++i) s->update(1.f / 60);
    EXPECT_EQ(s->getStepCount(), 30);
    EXPECT_GT(std::fabs(s->currentTriangle(5)[0].x - s->savedTriangle(5)[0].x) +
                  std::fabs(s->currentTriangle(5)[0].y - s->savedTriangle(5)[0].y),
              0.f);
    // Going back counts the 30 steps down again, so as many updates as went out bring the count to
    // 0.
    s->boomBack();
    for (int i = 0; i < 30; ++i) s->update(1.f / 60);
    EXPECT_EQ(s->getStepCount(), 0);
    // Retraced positions carry float rounding, hence the tolerance; the exact comparison has to
    // wait for the update after step 0.
    for (int t = 0; t < 128; ++t)
        for (int v = 0; v < 3; ++v) {
            ASSERT_NEAR(s->currentTriangle(t)[v].x, s->savedTriangle(t)[v].x, 0.01f);
            ASSERT_NEAR(s->currentTriangle(t)[v].y, s->savedTriangle(t)[v].y, 0.01f);
        }
    s->update(1.f / 60);  // restores exactly and stops
    EXPECT_EQ(s->currentTriangle(5), s->savedTriangle(5));

    // A picture without width cannot be broken; other kinds only take the texture.
    source->setTextureRect(engine::Rect(0, 0, 0, 32));
    EXPECT_EQ(ShatterSprite::create(source, 3, 0.2f, 1), nullptr);
    // The last argument picks the kind: 1 cuts triangles, 5 leaves the count at 0 and yet returns
    // a sprite.
    EXPECT_EQ(ShatterSprite::create(engine::Sprite::create("pics/box.png"), 3, 0.2f, 5)->getTriangleCount(), 0);
}

TEST(FreeFunctions, MapIndicesAndRefusedTileSizes) {
    const TileMapLayout map{nullptr, engine::Size(10, 10), engine::Size(32, 32)};
    // Columns are x / 32 rounded down, rows are counted from the top: 9 minus y / 32 rounded down.
    // For (40, 40) that is column 1 and row 9 - 1 = 8; y = 32 already belongs to the next tile, so
    // (31.9, 32) gives (0, 8).
    const std::pair<engine::Vec2, engine::Vec2> cases[] = {
        {{40, 40}, {1, 8}}, {{0, 0}, {0, 9}}, {{319, 319}, {9, 0}}, {{31.9f, 32}, {0, 8}}};
    for (const auto& c : cases) {
        std::optional<engine::Vec2> index = convertToMapIndex(map, c.first);
        ASSERT_TRUE(index.has_value());
        EXPECT_EQ(*index, c.second) << c.first.x << "," << c.first.y;
    }
    EXPECT_FALSE(convertToMapIndex({nullptr, engine::Size(10, 10), engine::Size(0, 32)}, {40, 40}).has_value());
    EXPECT_FALSE(convertToMapIndex({nullptr, engine::Size(10, 10), engine::Size(32, 0)}, {40, 40}).has_value());
    EXPECT_EQ(convertToString(-42), "-42");
}

TEST(FreeFunctions, TableTextsAreCheckedFormats) {
    using K = FormatArgument::Kind;
    const FormatArgument n{K::Integer, 7, 0, {}};
    const FormatArgument r{K::Real, 0, 2.5, {}};
    const FormatArgument t{K::Text, 0, 0, "小明"};
    const struct {
        const char* format;
        std::vector<FormatArgument> args;
        const char* out;
    } cases[] = {
        {"%d颗星", {n}, "7颗星"},
        {"%s得了%d分 100%%", {t, n}, "小明得了7分 100%"},
        {"%05.1f|%-4s|%x", {r, t, n}, "002.5|小明|7"},
        {"%ld", {n}, "7"},
        {"%s", {n}, ""},          // a text conversion for a number
        {"%d %d", {n}, ""},       // more conversions than arguments
        {"%n", {n}, ""},          // writes memory: never
        {"%*d", {n, n}, ""},      // width from the arguments
        {"%999d", {n}, ""},       // a width that long is no table text
        {"%p", {n}, ""},
        {"%", {n}, ""},
        {"plain", {}, "plain"},
    };
    // A refused format gives an empty string, not a partly filled text. 63 is the limit in bytes.
    for (const auto& c : cases) EXPECT_EQ(formatChecked(c.format, c.args, 63), c.out) << c.format;
    // The cut keeps whole characters: 64 bytes of three-byte characters keep 21 (63 bytes).
    std::string wide;
    for (int i = 0; i < 30; ++i) wide += "星";
    EXPECT_EQ(formatChecked(wide, {}, 63).size(), 63u);
    // The leading letter shifts the cut: 1 + 20 * 3 = 61, and one more character would end at 64,
    // over the limit.
    EXPECT_EQ(formatChecked("a" + wide, {}, 63).size(), 61u);
    EXPECT_EQ(formatChecked("%s", {FormatArgument{K::Text, 0, 0, std::string(500, 'x')}}, 63).size(), 63u);
}

TEST_F(EffectDescriptions, StringTableLookups) {
    writeText("values/strings.xml",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>stars</key><string>%d颗星</string>"
              "<key>bad</key><string>%s%n</string><key>num</key><integer>3</integer></dict></plist>");
    EXPECT_EQ(getString("stars"), "%d颗星");
    EXPECT_EQ(getString("num"), "");
    EXPECT_EQ(getString("absent"), "");
    EXPECT_EQ(getStringWithFormat("stars", 3), "3颗星");
    // Two arguments match the two conversions, so it is %n itself that is refused.
    EXPECT_EQ(getStringWithFormat("bad", "x", 1), "");
}

TEST_F(EffectDescriptions, PhysicsBoxesOfSprites) {
    png("pics/box.png", 64, 32);
    b2World world(b2Vec2(0, -10));
    engine::Sprite* sprite = engine::Sprite::create("pics/box.png");
    sprite->setPosition(engine::Vec2(320, 160));
    // Pixels become metres at 32 to one: the centre (320, 160) lands on (10, 5), and the 64 x 32
    // picture makes a box of 2 m x 1 m.
    b2Body* body = addSquareSpriteIntoPhysical(&world, sprite, 2.f, b2_dynamicBody, 0x0002, 0x0004);
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 10.f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 5.f);
    // The body carries the sprite's address as a plain number, so code holding the body can get
    // back to its sprite.
    EXPECT_EQ(body->GetUserData().pointer, reinterpret_cast<uintptr_t>(sprite));
    const b2Fixture* fixture = body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0002);
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0x0004);
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.f);
    EXPECT_FLOAT_EQ(body->GetMass(), 2.f * 2.f * 1.f);  // 2 m x 1 m at density 2
    sprite->setContentSize(engine::Size(0, 10));
    EXPECT_EQ(addSquareSpriteIntoPhysical(&world, sprite, 2.f, b2_staticBody, 1, 1), nullptr);
}

}  // namespace
