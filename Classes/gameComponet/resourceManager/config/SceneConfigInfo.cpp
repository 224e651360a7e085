/*
 * Fills a scene record from one table row by column title; the id stays text, as the scene lookup
 * expects.
 */
#include "gameComponet/resourceManager/config/SceneConfigInfo.h"

SceneConfigInfo::SceneConfigInfo(const std::vector<std::string>& values,
                                 const std::vector<std::string>& titles)
    : name(valueFor(values, titles, "name")),
      sceneId(valueFor(values, titles, "scene_id")),
      plist(valueFor(values, titles, "plist")),
      mapId(valueFor(values, titles, "map_id")) {}
