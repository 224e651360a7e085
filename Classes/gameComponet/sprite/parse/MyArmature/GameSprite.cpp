#include "gameComponet/sprite/parse/MyArmature/GameSprite.h"

#include "gameComponet/sprite/KPSprite.h"
#include "gameComponet/sprite/parse/MyArmature/KPArmature.h"

bool GameSprite::initSprite(int resourceGroup, const std::string& characterName) {
    if (!Layer::init())
        return false;
    // A figure scales and mirrors about its own origin, as setPoint reckons: a layer keeps the
    // screen's size and turns about the screen's centre, which put a mirrored figure a screen away.
    setContentSize(engine::Size::ZERO);
    armature = KPArmature::create(characterName, "character/" + characterName + "/" + characterName + ".json",
                                  resourceGroup, false);
    if (armature)
        addChild(armature);
    return true;
}

void GameSprite::standin() {
    if (armature)
        armature->play("standin");
}

void GameSprite::cry() {
    if (armature)
        armature->play("cry");
}

void GameSprite::laugh() {
    if (armature)
        armature->play("laugh");
}

engine::Rect GameSprite::getTextureRect() const {
    KPSprite* body = armature ? armature->getKPSpriteByName("body") : nullptr;
    return body ? body->getTextureRect() : engine::Rect::ZERO;
}
