/*
 * Answers resource questions by passing them to the scene, role, effect and map tables, with an
 * empty or null result when a needed table is absent. Most calls forward to a single table. Two of
 * them join tables: a scene's role names lead to the sheets of those roles, and a scene's map id
 * leads to the map's JSON file.
 */
#include "gameComponet/resourceManager/config/ConfigManager.h"

#include "app/GameContext.h"

#include "gameComponet/resourceManager/config/EffectConfig.h"
#include "gameComponet/resourceManager/config/MapConfig.h"
#include "gameComponet/resourceManager/config/MapConfigInfo.h"
#include "gameComponet/resourceManager/config/RoleConfig.h"
#include "gameComponet/resourceManager/config/RoleConfigInfo.h"
#include "gameComponet/resourceManager/config/SceneConfig.h"
#include "gameComponet/resourceManager/config/SceneConfigInfo.h"

// All tables start null, which is why each lookup below tests its table before using it.
ConfigManager::ConfigManager()
    : roleConfig(nullptr), sceneConfig(nullptr), effectConfig(nullptr), mapConfig(nullptr) {}

ConfigManager* ConfigManager::shareConfigManager() {
    // The instance is fetched from the current GameContext on each call and not cached here, so
    // callers follow a change of context.
    return GameContext::current().configManager();
}

std::vector<std::string> ConfigManager::getScenePlistNameBySceneID(int sceneId) const {
    return sceneConfig ? sceneConfig->getScenePlistNameBySceneID(sceneId) : std::vector<std::string>();
}

std::vector<std::string> ConfigManager::getSceneMapImageNameBySceneID(int sceneId) const {
    return sceneConfig ? sceneConfig->getSceneMapImageNameBySceneID(sceneId) : std::vector<std::string>();
}

std::vector<std::string> ConfigManager::getSceneBgImageNameBySceneID(int sceneId) const {
    return sceneConfig ? sceneConfig->getSceneBgImageNameBySceneID(sceneId) : std::vector<std::string>();
}

std::vector<std::string> ConfigManager::getSceneDataNameBySceneID(int sceneId) const {
    return sceneConfig ? sceneConfig->getSceneDataNameBySceneID(sceneId) : std::vector<std::string>();
}

std::vector<std::string> ConfigManager::getSceneDataZipNameBySceneID(int sceneId) const {
    return sceneConfig ? sceneConfig->getSceneDataZipBySceneID(sceneId) : std::vector<std::string>();
}

std::map<std::string, std::string> ConfigManager::getSceneArmaturePlistBySceneID(int sceneId) const {
    std::map<std::string, std::string> sheets;
    // The scene table supplies the role names and the role table their sheets, so the join needs
    // both.
    if (!sceneConfig || !roleConfig)
        return sheets;
    for (const std::string& roleName : sceneConfig->getSceneArmatureNameBySceneID(sceneId)) {
        RoleConfigInfo* role = roleConfig->getRoleConfigInfoByName(roleName);
        // A role name without a record is skipped, and the remaining roles still contribute their
        // sheets.
        if (!role)
            continue;
        // Assignment overwrites, so a sheet listed by two roles keeps the character file of the
        // later one. The map also orders the result by sheet name, not by role.
        for (const std::string& sheet : role->getRolePlistFile()) sheets[sheet] = role->jsonFile;
    }
    return sheets;
}

std::string ConfigManager::getSceneJsonFileNameBySceneID(int sceneId) const {
    if (!sceneConfig || !mapConfig)
        return std::string();
    SceneConfigInfo* scene = sceneConfig->getSceneConfigInfoBySceneID(sceneId);
    // An empty mapId counts as having no map, and the map table is not asked.
    if (!scene || scene->mapId.empty())
        return std::string();
    // Despite the method's name, the key passed here is the scene's mapId, not the scene id.
    MapConfigInfo* map = mapConfig->getMapConfigInfoBySceneID(scene->mapId);
    return map ? map->mapJsonFile : std::string();
}

std::vector<SceneConfigInfo*> ConfigManager::getAllSceneConfig() const {
    return sceneConfig ? sceneConfig->getAllSceneConfigInfo() : std::vector<SceneConfigInfo*>();
}

RoleConfigInfo* ConfigManager::getRoleConfigInfoByRoleName(const std::string& name) const {
    return roleConfig ? roleConfig->getRoleConfigInfoByName(name) : nullptr;
}

EffectConfigInfo* ConfigManager::getEffectConfigInfoByName(const std::string& name) const {
    return effectConfig ? effectConfig->getEffectConfigInfoByEffectName(name) : nullptr;
}
