#pragma once

#include <string>

#include "gameComponet/sprite/parse/MyArmature/GameSprite.h"

// The figure of a role type: the four player roles (1-4) and the two teachers (5, 6). It starts
// standing, keeps a mirrored figure mirrored when scaled, and is placed by its "walk" rectangle.
class RoleSprite : public GameSprite {
public:
    // Never null; a type outside 1 to 6 gives a figure that shows nothing.
    static RoleSprite* create(int resourceGroup, int roleType);
    bool initRoleSprite(int resourceGroup, int roleType);

    // The character that shows a role type ("" outside 1 to 6). Not the identity: 1 is "role2".
    static std::string characterNameForRoleType(int roleType);

    void setScale(float scale) override;
    bool isFlpx() const { return getScaleX() < 0; }
    void setFlpx(bool mirrored);
    // Puts the centre of the "walk" rectangle of the frame on screen, scaled, on the point.
    void setPoint(const engine::Vec2& point);

private:
    RoleSprite() = default;
};
