/*
 * Picks a character by role type, has the base class set it up, then scales, mirrors and places
 * the figure. Mirroring is kept purely as a negative x scale, with no flag beside it.
 */
#include "gameComponet/sprite/parse/MyArmature/RoleSprite.h"

#include <cmath>

#include "gameComponet/sprite/parse/MyArmature/KPArmature.h"

std::string RoleSprite::characterNameForRoleType(int roleType) {
    switch (roleType) {
        case 1:
            return "role2";
        case 2:
            return "role3";
        case 3:
            return "role1";
        case 4:
            return "role4";
        case 5:
            return "teach1";
        case 6:
            return "teach2";
        default:
            return std::string();
    }
}

RoleSprite* RoleSprite::create(int resourceGroup, int roleType) {
    auto* sprite = new RoleSprite();
    // A figure whose character cannot be shown is still handed out; it shows nothing.
    sprite->initRoleSprite(resourceGroup, roleType);
    sprite->autorelease();
    return sprite;
}

bool RoleSprite::initRoleSprite(int resourceGroup, int roleType) {
    // The standing action starts only once the base class has accepted the character.
    if (!initSprite(resourceGroup, characterNameForRoleType(roleType)))
        return false;
    standin();
    return true;
}

// Scaling a mirrored figure to 2 sets x to -2 and y to 2, so the sign survives.
void RoleSprite::setScale(float scale) {
    if (isFlpx()) {
        setScaleX(-scale);
        setScaleY(scale);
    } else {
        GameSprite::setScale(scale);
    }
}

void RoleSprite::setFlpx(bool mirrored) {
    if (mirrored) {
        // Without this test a second call with true would turn the figure back.
        if (getScaleX() > 0)
            setScaleX(-getScaleX());
    } else {
        setScaleX(std::fabs(getScaleX()));
    }
}

// With the rectangle's centre at (4, 10), scale 0.5 and point (100, 50), the figure goes to (98,
// 45).
void RoleSprite::setPoint(const engine::Vec2& point) {
    KPArmature* armature = getKPArmature();
    const engine::Rect r = armature ? armature->getRectByName("walk") : engine::Rect::ZERO;
    const float s = getScaleY();
    const float cx = r.origin.x + r.size.width / 2;
    const float cy = r.origin.y + r.size.height / 2;
    setPosition(engine::Vec2(point.x - cx * s, point.y - cy * s));
}
