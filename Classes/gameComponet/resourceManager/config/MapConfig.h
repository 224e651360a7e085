#pragma once

#include "gameComponet/resourceManager/config/Config.h"

class MapConfigInfo;

class MapConfig : public Config {
public:
    void addMapConfigInfo(MapConfigInfo* record);
    // First record, in key order, whose map id equals mapId.
    MapConfigInfo* getMapConfigInfoBySceneID(const std::string& mapId) const;
};
