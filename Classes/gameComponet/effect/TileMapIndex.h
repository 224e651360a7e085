#pragma once

#include <optional>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// The shape of a tile map drawn by a node: its size in tiles and the size of one tile in points.
// The engine draws no tile maps; this is what the index arithmetic needs of one.
struct TileMapLayout {
    const engine::Node* node = nullptr;
    engine::Size mapSize;
    engine::Size tileSize;
};

// The tile under a world point: x = floor(x / tile width), y = rows - floor(y / tile height) - 1,
// the point taken in the map node's space (as is, without a node). None for a tile size of 0.
std::optional<engine::Vec2> convertToMapIndex(const TileMapLayout& map, const engine::Vec2& point);
