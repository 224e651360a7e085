// Role figures: role types to characters, mirroring, placing by the walk rectangle, the body width.
#include "SpriteFixture.h"
#include "app/PublicMethod.h"
#include "gameComponet/sprite/KPSprite.h"
#include "gameComponet/sprite/parse/MyArmature/KPArmature.h"
#include "gameComponet/sprite/parse/MyArmature/RoleSprite.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataSprite.h"

namespace {

class RoleFigure : public SpriteTest {
protected:
    // A standing character with a 30x60 body and a 20x20 head; its walk rectangle is (100, 20, 40, 10).
    void character(const std::string& name) {
        sheet("character/" + name + "/" + name + "_standin_rgba4444.plist",
              {{name + "_body.png", 30, 60}, {name + "_head.png", 20, 20}});
        writeText("character/" + name + "/" + name + ".json",
                  R"({"name":")" + name + R"(","actions":[{"actionName":"standin","rgbType":"rgba4444","delay":0.2,
            "components":[{"componentName":"body","allKindComponents":{"k":{"componentName":"b","frameNames":[")" +
                      name + R"(_body.png"],"frameZorder":["1"]}}},
              {"componentName":"head","allKindComponents":{"k":{"componentName":"h","frameNames":[")" +
                      name + R"(_head.png"],"frameZorder":["2"]}}}],
            "rectData":{"1":[{"name":"walk","r":{"x":100,"y":20,"width":40,"height":10}}]}}]})");
    }
};

TEST_F(RoleFigure, RoleTypesShowTheirCharacters) {
    const std::pair<int, const char*> table[] = {{1, "role2"}, {2, "role3"}, {3, "role1"}, {4, "role4"},
                                                 {5, "teach1"}, {6, "teach2"}, {0, ""},      {7, ""}};
    for (const auto& row : table) EXPECT_EQ(RoleSprite::characterNameForRoleType(row.first), row.second) << row.first;

    character("role2");
    RoleSprite* boy = PublicMethod::createRoleActionByType(5, 1);
    ASSERT_NE(boy, nullptr);
    ASSERT_NE(boy->getKPArmature()->getDataSprite(), nullptr);
    EXPECT_EQ(boy->getKPArmature()->getDataSprite()->name, "role2");
    EXPECT_EQ(boy->getKPArmature()->getLastAction(), "standin");
    EXPECT_EQ(boy->getTextureRect().size, engine::Size(30, 60));

    // No character: a figure all the same, showing nothing, placed by an empty rectangle.
    RoleSprite* nobody = RoleSprite::create(5, 9);
    ASSERT_NE(nobody, nullptr);
    EXPECT_EQ(nobody->getTextureRect(), engine::Rect::ZERO);
    nobody->setPoint(engine::Vec2(7, 8));
    EXPECT_EQ(nobody->getPosition(), engine::Vec2(7, 8));
}

TEST_F(RoleFigure, MirroringSurvivesScalingAndPlacingUsesTheYScale) {
    character("role1");
    RoleSprite* kid = RoleSprite::create(5, 3);
    kid->setFlpx(false);
    EXPECT_EQ(kid->getScaleX(), 1.f);
    kid->setFlpx(true);
    kid->setFlpx(true);  // mirrored once, not flipped back
    EXPECT_EQ(kid->getScaleX(), -1.f);
    EXPECT_TRUE(kid->isFlpx());
    kid->setScale(2);
    EXPECT_EQ(kid->getScaleX(), -2.f);
    EXPECT_EQ(kid->getScaleY(), 2.f);

    kid->setScale(0.5f);
    kid->setPoint(engine::Vec2(400, 300));
    EXPECT_EQ(kid->getPosition(), engine::Vec2(400 - 60, 300 - 12.5f));
    // Scaled and mirrored about its own origin: the figure's origin is where its position says, and
    // a point right of it lands left of it (a screen-sized layer turned about the screen's centre).
    EXPECT_EQ(kid->convertToWorldSpace(engine::Vec2::ZERO), kid->getPosition());
    EXPECT_FLOAT_EQ(kid->convertToWorldSpace(engine::Vec2(10, 0)).x, 400 - 60 - 5);
    kid->setFlpx(false);
    EXPECT_EQ(kid->getScaleX(), 0.5f);
    kid->setScale(2);
    EXPECT_EQ(kid->getScaleX(), 2.f);

    kid->cry();  // the character has no crying: it keeps standing
    EXPECT_EQ(kid->getKPArmature()->getDisplayedSprites().size(), 2u);
}

}  // namespace
