#include "gameComponet/effect/EffectManager.h"

#include "app/GameContext.h"

#include "app/FileManager.h"
#include "engine/base/Log.h"
#include "gameComponet/effect/Effect.h"
#include "gameComponet/effect/EffectInfo.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/ExportSpriteData.h"

EffectManager* EffectManager::shareEffectManager() {
    return GameContext::current().effectManager();
}

EffectInfo* EffectManager::cache(const std::string& name, EffectInfo* info) {
    if (info == nullptr)
        return nullptr;
    info->retain();
    infos[name] = info;
    return info;
}

EffectInfo* EffectManager::addEffectInfo(const std::string& name) {
    auto it = infos.find(name);
    if (it != infos.end())
        return it->second;
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos && name.substr(0, slash) == "skill")
        return addExportEffectInfo(name);
    return cache(name, EffectInfo::create(FileManager::readJsonFile(name + ".json")));
}

EffectInfo* EffectManager::addExportEffectInfo(const std::string& name) {
    auto it = infos.find(name);
    if (it != infos.end())
        return it->second;
    std::unique_ptr<ExportSpriteData> exported =
        ExportSpriteData::create(FileManager::readJsonFile(name + ".json"));
    if (exported->animations.size() != 1 || exported->armatures.empty() ||
        exported->animations.front().movements.size() != 1) {
        engine::log("effect export %s: one animation with one movement is needed", name.c_str());
        return nullptr;
    }
    const ExportAnimationData& animation = exported->animations.front();
    const ExportMovData& movement = animation.movements.front();
    const ExportBoneData* bone = exported->armatures.front().findExportBoneDataByName("Layer1");
    const ExportMovBoneData* track = movement.findMovBoneDataByName("Layer1");
    ExportTrackFrames frames;
    std::string why = "it has no Layer1 bone and track";
    if (bone == nullptr || track == nullptr ||
        !readExportTrackFrames(*track, movement.sc, bone->displays, frames, why)) {
        engine::log("effect export %s is refused: %s", name.c_str(), why.c_str());
        return nullptr;
    }
    EffectInfo* info = EffectInfo::create();
    info->name = animation.name;
    info->frameNames = frames.names;
    info->delays = frames.delays;
    info->callBackIndex = frames.keyIndex;
    info->rgbType = "rgba4444";
    info->loop = 0;
    return cache(name, info);
}

std::string EffectManager::getEffectPlistName(const std::string& name) {
    EffectInfo* info = addEffectInfo(name);
    return name + "_" + (info ? info->rgbType : std::string()) + ".plist";
}

Effect* EffectManager::createEffectByName(int sceneId, const std::string& name) {
    EffectInfo* info = addEffectInfo(name);
    if (info == nullptr || info->frameNames.empty())
        return nullptr;
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, getEffectPlistName(name), true);
    Effect* effect =
        Effect::create(info->delays, info->loop, info->frameNames, info->frameRects, info->callBackIndex);
    if (effect)
        effect->setName(info->name);
    return effect;
}

void EffectManager::purgeForTests() {
    for (auto& entry : infos) entry.second->release();
    infos.clear();
}
