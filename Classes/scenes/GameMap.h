#pragma once

#include "engine/scene/Layer.h"

class KPScene;
class SceneNode;

// The map of a map screen: the hub's ("mainTower.json", scene 1) or the school's
// ("bigtollgate.json", scene 27), with its background node, which sets the map's size.
class GameMap : public engine::Layer {
public:
    static GameMap* create(int sceneId);
    bool initWithScene(int sceneId);

    KPScene* getKPScene() const { return map; }
    // The background's first frame; 0 x 0 without one.
    engine::Size getMapSize() const;

private:
    GameMap() = default;
    KPScene* map = nullptr;            // the only child, when made
    SceneNode* background = nullptr;  // inside the map
};
