#pragma once

#include "gameComponet/resourceManager/config/ConfigInfo.h"

// A scene: its id as decimal text, its sheets (joined by ":") and its map.
class SceneConfigInfo : public ConfigInfo {
public:
    SceneConfigInfo(const std::vector<std::string>& values, const std::vector<std::string>& titles);

    std::string name;
    std::string sceneId;
    std::string plist;
    std::string mapId;
};
