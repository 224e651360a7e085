// Character descriptions: the format, its defaults, the kinds shown, and the cache of the run.
#include "SpriteFixture.h"
#include "gameComponet/sprite/parse/MyArmature/KPArmature.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataAction.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataComponent.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataComponents.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataRect.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataSprite.h"

namespace {

using CharacterData = SpriteTest;

const char* kHero = R"({"name":"hero","actions":[
 {"actionName":"standin","rgbType":"rgba4444","delay":0.15,"index_flg":2,
  "components":[
   {"componentName":"body","allKindComponents":{
     "b":{"componentName":"body_b","frameNames":["b1.png","b2.png"],"frameZorder":["2","2"]},
     "a":{"componentName":"body_a","frameNames":["a1.png","a2.png"],"frameZorder":["1","3x"]}}},
   {"componentName":"head","allKindComponents":{}}],
  "rectData":{"1":[{"name":"walk","r":{"x":-20,"y":-100,"width":40,"height":10}},{"name":"walk","r":{"x":0}}],
              "2":[{"name":"walk","r":{"x":-22,"y":-100,"width":44,"height":10}}],
              "first":[{"name":"walk","r":{"x":1,"y":1,"width":1,"height":1}}]}},
 {"actionName":"standin","delay":9},
 {"actionName":"cry","components":"none","rectData":[1,2]}]})";

TEST_F(CharacterData, TheFormatReadsWithDefaultsAndKindNameOrder) {
    DataSprite* hero = DataSprite::create(kHero, DataSprite::kGameFormat);
    EXPECT_EQ(hero->name, "hero");
    ASSERT_EQ(hero->getActions().size(), 3u);
    DataAction* stand = hero->findActionByActionName("standin");
    ASSERT_EQ(stand, hero->getActions()[0]);  // two of a name: the first
    EXPECT_EQ(stand->rgbType, "rgba4444");
    EXPECT_FLOAT_EQ(stand->delay, 0.15f);
    EXPECT_EQ(stand->keyFrameIndex, 2);
    ASSERT_EQ(stand->getComponents().size(), 2u);
    // Kinds are kept by name: "a" comes first although the file names "b" first.
    DataComponents* body = stand->getComponents()[0];
    EXPECT_EQ(body->front()->componentName, "body_a");
    EXPECT_EQ(body->findComponentByKindName("b")->frameNames, (std::vector<std::string>{"b1.png", "b2.png"}));
    EXPECT_EQ(stand->getComponents()[1]->front(), nullptr);
    // Rectangles by frame number; a key that is no frame number is kept and never found.
    EXPECT_EQ(stand->findRect(1, "walk"), engine::Rect(-20, -100, 40, 10));
    EXPECT_EQ(stand->findRect(2, "walk"), engine::Rect(-22, -100, 44, 10));
    EXPECT_EQ(stand->findRect(3, "walk"), engine::Rect::ZERO);
    EXPECT_EQ(stand->findRects("first").size(), 1u);
    EXPECT_EQ(stand->findRect(1, "head"), engine::Rect::ZERO);
    // Mistyped members read as nothing.
    DataAction* cry = hero->findActionByActionName("cry");
    EXPECT_TRUE(cry->getComponents().empty());
    EXPECT_FALSE(cry->hasRects());
    EXPECT_EQ(cry->rgbType, "");
    EXPECT_EQ(DataSprite::create(kHero, 2)->getActions().size(), 0u);
    EXPECT_EQ(DataSprite::create("[]", DataSprite::kGameFormat)->name, "");
}

TEST_F(CharacterData, TheKindsShownFollowTheKindMap) {
    DataSprite* hero = DataSprite::create(kHero, DataSprite::kGameFormat);
    DataAction* stand = hero->findActionByActionName("standin");
    const struct {
        std::map<std::string, std::string> map;
        std::vector<std::string> shown;
    } cases[] = {
        {{}, {"body_a"}},
        {{{"body", "b"}}, {"body_b"}},
        {{{"body", ""}}, {"body_a"}},
        {{{"head", "x"}}, {"body_a"}},  // a part the map does not name shows its first kind
        {{{"body", "zz"}}, {}},         // a kind the part does not have shows nothing
    };
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        for (DataComponent* k : stand->findComponentByKindName(c.map)) {
            shown.push_back(k->componentName);
            EXPECT_EQ(k->groupName, "body");
        }
        EXPECT_EQ(shown, c.shown);
    }
    stand->actionName = "runhorse";
    EXPECT_TRUE(stand->findComponentByKindName({{"head", "x"}}).empty());
}

TEST_F(CharacterData, EachFileIsParsedOnceAndTheFirstDescriptionStays) {
    KPArmatureDataManager* cache = KPArmatureDataManager::shareKPArmatureDataManager();
    EXPECT_EQ(KPArmatureDataManager::baseName("character/hero/hero.json"), "hero");
    EXPECT_EQ(KPArmatureDataManager::baseName("a.b/hero"), "hero");
    EXPECT_EQ(KPArmatureDataManager::baseName("x.y.json"), "x.y");

    // An unreadable file stores nothing; the next try reads it.
    cache->addJson("character/hero/hero.json");
    EXPECT_EQ(cache->findDataSpriteByName("hero"), nullptr);
    writeText("character/hero/hero.json", "[\"not an object\"]");
    cache->addJson("character/hero/hero.json");
    EXPECT_EQ(cache->findDataSpriteByName("hero"), nullptr);
    writeText("character/hero/hero.json", kHero);
    cache->addJson("character/hero/hero.json");
    DataSprite* first = cache->findDataSpriteByName("hero");
    ASSERT_NE(first, nullptr);
    // Once cached, the file is not read again.
    writeText("character/hero/hero.json", R"({"name":"hero","actions":[]})");
    cache->addJson("character/hero/hero.json");
    EXPECT_EQ(cache->findDataSpriteByName("hero"), first);

    // A file under another name is parsed at every call, but what figures borrow is never replaced.
    writeText("character/alias/alias.json", R"({"name":"hero","actions":[]})");
    KPArmature* figure = KPArmature::create("hero", "character/hero/hero.json", 5, false);
    figure->retain();
    cache->addJson("character/alias/alias.json");
    cache->addJson("character/alias/alias.json");
    EXPECT_EQ(cache->findDataSpriteByName("hero"), first);
    EXPECT_EQ(figure->getDataSprite(), first);
    EXPECT_EQ(first->getActions().size(), 3u);
    // Even when the cache lets go, the figure keeps its description alive.
    cache->purgeForTests();
    EXPECT_EQ(figure->getDataSprite()->name, "hero");
    EXPECT_EQ(figure->getIndexFlg("standin"), 2);
    figure->release();
}

}  // namespace
