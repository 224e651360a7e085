/*
 * Answers questions about a scene by its number. The scene record is found first; its own plist
 * field gives the sheets, while the map images and backgrounds need a second step through the map
 * table, using the scene's map id. A scene, map or map table that is missing ends in an empty
 * list, not an error.
 */
#include "gameComponet/resourceManager/config/SceneConfig.h"

#include "gameComponet/resourceManager/config/MapConfig.h"
#include "gameComponet/resourceManager/config/MapConfigInfo.h"
#include "gameComponet/resourceManager/config/SceneConfigInfo.h"

SceneConfig::SceneConfig(const MapConfig* maps) : maps(maps) {}

void SceneConfig::addSceneConfigInfo(SceneConfigInfo* record) {
    if (record)
        put(record->name, record);
}

SceneConfigInfo* SceneConfig::getSceneConfigInfoBySceneID(int sceneId) const {
    // Records keep the id as text, so the number is turned into text once and compared exactly: 7
    // matches "7" but not "07".
    const std::string id = intToString(sceneId);
    for (const auto& entry : records) {
        SceneConfigInfo* record = static_cast<SceneConfigInfo*>(entry.second);
        if (record->sceneId == id)
            return record;
    }
    return nullptr;
}

std::vector<std::string> SceneConfig::getScenePlistNameBySceneID(int sceneId) const {
    SceneConfigInfo* scene = getSceneConfigInfoBySceneID(sceneId);
    return scene ? split(scene->plist, ':') : std::vector<std::string>();
}

std::vector<std::string> SceneConfig::getSceneMapImageNameBySceneID(int sceneId) const {
    SceneConfigInfo* scene = getSceneConfigInfoBySceneID(sceneId);
    // Both links are checked before the map table is asked, so a null here covers an unknown
    // scene, no map table and an unknown map.
    MapConfigInfo* map = scene && maps ? maps->getMapConfigInfoBySceneID(scene->mapId) : nullptr;
    return map ? split(map->map, ':') : std::vector<std::string>();
}

std::vector<std::string> SceneConfig::getSceneBgImageNameBySceneID(int sceneId) const {
    SceneConfigInfo* scene = getSceneConfigInfoBySceneID(sceneId);
    MapConfigInfo* map = scene && maps ? maps->getMapConfigInfoBySceneID(scene->mapId) : nullptr;
    return map ? split(map->mapBg, ':') : std::vector<std::string>();
}

std::vector<std::string> SceneConfig::getSceneDataNameBySceneID(int) const {
    return {};
}

std::vector<std::string> SceneConfig::getSceneDataZipBySceneID(int) const {
    return {};
}

std::vector<std::string> SceneConfig::getSceneArmatureNameBySceneID(int) const {
    return {};
}

// The vector is new but the pointers are the table's own records, in the table's order.
std::vector<SceneConfigInfo*> SceneConfig::getAllSceneConfigInfo() const {
    std::vector<SceneConfigInfo*> all;
    for (const auto& entry : records) all.push_back(static_cast<SceneConfigInfo*>(entry.second));
    return all;
}
