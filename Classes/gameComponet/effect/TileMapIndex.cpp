/*
 * Finds the tile under a point, with rows counted from the top: in 10 rows of 32-point tiles, y =
 * 70 gives 10 - 2 - 1 = 7.
 */
#include "gameComponet/effect/TileMapIndex.h"

#include <cmath>

#include "engine/scene/Node.h"

std::optional<engine::Vec2> convertToMapIndex(const TileMapLayout& map, const engine::Vec2& point) {
    if (!(map.tileSize.width > 0.f) || !(map.tileSize.height > 0.f))
        return std::nullopt;
    const engine::Vec2 p = map.node ? map.node->convertToNodeSpace(point) : point;
    const float x = std::trunc(p.x / map.tileSize.width);
    const float y = map.mapSize.height - std::trunc(p.y / map.tileSize.height) - 1;
    return engine::Vec2(x, y);
}
