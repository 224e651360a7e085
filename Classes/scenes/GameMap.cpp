/*
 * Loads the scene file that belongs to one of two screen ids and takes the map's size from its
 * background node. An id without a file, or a scene that fails to load, still gives a valid layer,
 * only without a map.
 */
#include "scenes/GameMap.h"

#include "engine/render/Sprite.h"
#include "gameComponet/sprite/KPScene.h"
#include "gameComponet/sprite/KPSprite.h"
#include "gameComponet/sprite/SceneNode.h"

GameMap* GameMap::create(int sceneId) {
    auto* layer = new GameMap();
    return engine::autoreleasedIfInitialised(layer, layer->initWithScene(sceneId));
}

bool GameMap::initWithScene(int sceneId) {
    if (!engine::Layer::init())
        return false;
    const char* file = sceneId == 1 ? "mainTower.json" : sceneId == 27 ? "bigtollgate.json" : nullptr;
    if (!file)
        return true;
    map = KPScene::create(file, sceneId);
    if (!map)
        return true;
    addChild(map);
    // "bg1" wins; "bg" is looked up only when the map has no "bg1".
    background = map->findNodeByName("bg1");
    if (!background)
        background = map->findNodeByName("bg");
    return true;
}

engine::Size GameMap::getMapSize() const {
    KPSprite* first = background ? background->getSpriteAtIndex(0) : nullptr;
    return first ? first->getContentSize() : engine::Size();
}
