/*
 * Stores map records under their name and finds one by its map id, walking the records until one
 * matches, with null when none does.
 */
#include "gameComponet/resourceManager/config/MapConfig.h"

#include "gameComponet/resourceManager/config/MapConfigInfo.h"

void MapConfig::addMapConfigInfo(MapConfigInfo* record) {
    if (record)
        put(record->name, record);
}

MapConfigInfo* MapConfig::getMapConfigInfoBySceneID(const std::string& mapId) const {
    for (const auto& entry : records) {
        MapConfigInfo* record = static_cast<MapConfigInfo*>(entry.second);
        if (record->mapId == mapId)
            return record;
    }
    return nullptr;
}
