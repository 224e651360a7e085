/*
 * Fills a map record from one table row, asking valueFor for the value that stands under each
 * column title.
 */
#include "gameComponet/resourceManager/config/MapConfigInfo.h"

MapConfigInfo::MapConfigInfo(const std::vector<std::string>& values, const std::vector<std::string>& titles)
    : name(valueFor(values, titles, "name")),
      mapId(valueFor(values, titles, "map_id")),
      map(valueFor(values, titles, "map")),
      mapBg(valueFor(values, titles, "map_bg")),
      mapJsonFile(valueFor(values, titles, "map_jsonFile")) {}
