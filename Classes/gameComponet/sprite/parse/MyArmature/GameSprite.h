#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

class KPArmature;

// A layer holding one animated character with the three expressions the screens use.
class GameSprite : public engine::Layer {
public:
    // Makes the character's figure from "character/NAME/NAME.json"; its sheets go to the resource group.
    bool initSprite(int resourceGroup, const std::string& characterName);

    void standin();
    void cry();
    void laugh();

    // The texture rectangle of the displayed "body" part (its width is the figure's width); the
    // empty rectangle when no body is displayed.
    engine::Rect getTextureRect() const;
    KPArmature* getKPArmature() const { return armature; }

protected:
    GameSprite() = default;

private:
    // The layer's child; kept through the child relation.
    KPArmature* armature = nullptr;
};
