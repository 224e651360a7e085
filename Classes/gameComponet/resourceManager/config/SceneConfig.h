/*
 * Declares the scene table, which reads a second table, the maps, to answer for a scene's images.
 */
#pragma once

#include "gameComponet/resourceManager/config/Config.h"

class MapConfig;
class SceneConfigInfo;

// Scene records; the map lists come from the map table the scene's map id names.
class SceneConfig : public Config {
public:
    // Without a map table the scene lookups still work, but the map image and background lists
    // come back empty.
    explicit SceneConfig(const MapConfig* maps = nullptr);

    void addSceneConfigInfo(SceneConfigInfo* record);
    SceneConfigInfo* getSceneConfigInfoBySceneID(int sceneId) const;
    std::vector<std::string> getScenePlistNameBySceneID(int sceneId) const;
    std::vector<std::string> getSceneMapImageNameBySceneID(int sceneId) const;
    std::vector<std::string> getSceneBgImageNameBySceneID(int sceneId) const;
    std::vector<std::string> getSceneDataNameBySceneID(int sceneId) const;
    std::vector<std::string> getSceneDataZipBySceneID(int sceneId) const;
    std::vector<std::string> getSceneArmatureNameBySceneID(int sceneId) const;
    std::vector<SceneConfigInfo*> getAllSceneConfigInfo() const;

private:
    // Held as a plain pointer, so the map table must outlive the queries made here.
    const MapConfig* maps;
};
