#include "gameComponet/sprite/parse/MyArmature/GameSprite.h"

#include "gameComponet/sprite/KPSprite.h"
#include "gameComponet/sprite/parse/MyArmature/KPArmature.h"

bool GameSprite::initSprite(int resourceGroup, const std::string& characterName) {
    if (!Layer::init())
        return false;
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
