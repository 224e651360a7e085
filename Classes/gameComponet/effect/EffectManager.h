#pragma once

#include <map>
#include <string>

class Effect;
class EffectInfo;

// Effect descriptions by name, each read once per run: "skill/NAME" from an editor's armature
// export, any other name from NAME + ".json" in the game's effect format. GL thread only.
class EffectManager {
public:
    static EffectManager* shareEffectManager();

    // The description (cached); null for an export that breaks the one-animation, one-movement rule.
    EffectInfo* addEffectInfo(const std::string& name);
    EffectInfo* addExportEffectInfo(const std::string& name);
    // name + "_" + the description's pixel-format word + ".plist".
    std::string getEffectPlistName(const std::string& name);
    // The effect of a description, its sheet registered with the scene; null when it has no frames.
    Effect* createEffectByName(int sceneId, const std::string& name);

    // Forgets every description (tests).
    void purgeForTests();

private:
    friend class GameContext;
    EffectManager() = default;
    void initEffectManager() {}
    EffectInfo* cache(const std::string& name, EffectInfo* info);

    std::map<std::string, EffectInfo*> infos;
};
