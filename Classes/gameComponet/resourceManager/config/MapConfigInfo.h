#pragma once

#include "gameComponet/resourceManager/config/ConfigInfo.h"

// A map: its images and backgrounds (names joined by ":") and its description file.
class MapConfigInfo : public ConfigInfo {
public:
    MapConfigInfo(const std::vector<std::string>& values, const std::vector<std::string>& titles);

    std::string name;
    std::string mapId;
    std::string map;
    std::string mapBg;
    std::string mapJsonFile;
};
