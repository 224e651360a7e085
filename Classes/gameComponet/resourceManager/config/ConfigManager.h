#pragma once

#include <map>
#include <string>
#include <vector>

class EffectConfig;
class EffectConfigInfo;
class MapConfig;
class RoleConfig;
class RoleConfigInfo;
class SceneConfig;
class SceneConfigInfo;

// Per-scene resource configuration. No configuration ships with the game, so the tables stay
// null and every lookup gives its empty answer; the scene switch then preloads only what it
// pushes itself.
class ConfigManager {
public:
    static ConfigManager* shareConfigManager();

    std::vector<std::string> getScenePlistNameBySceneID(int sceneId) const;
    std::vector<std::string> getSceneMapImageNameBySceneID(int sceneId) const;
    std::vector<std::string> getSceneBgImageNameBySceneID(int sceneId) const;
    std::vector<std::string> getSceneDataNameBySceneID(int sceneId) const;
    std::vector<std::string> getSceneDataZipNameBySceneID(int sceneId) const;
    // Each sheet of each role listed for the scene, mapped to that role's character file.
    std::map<std::string, std::string> getSceneArmaturePlistBySceneID(int sceneId) const;
    std::string getSceneJsonFileNameBySceneID(int sceneId) const;
    std::vector<SceneConfigInfo*> getAllSceneConfig() const;
    RoleConfigInfo* getRoleConfigInfoByRoleName(const std::string& name) const;
    EffectConfigInfo* getEffectConfigInfoByName(const std::string& name) const;

private:
    friend class GameContext;
    ConfigManager();

    RoleConfig* roleConfig;
    SceneConfig* sceneConfig;
    EffectConfig* effectConfig;
    MapConfig* mapConfig;
};
