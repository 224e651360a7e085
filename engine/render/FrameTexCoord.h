#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// Texture coordinate (v = 0 at the image's top row) of the point (px, py) of a frame's picture, in picture
// pixels with y down. rect is the frame in texture pixels with the picture's own (unrotated) size; a rotated
// frame is stored turned 90 degrees clockwise, so the picture's x runs down the texture and its y leftwards.
inline Vec2 frameTexCoord(const Rect& rect, bool rotated, float textureW, float textureH, float px,
                          float py) {
    if (rotated)
        return Vec2((rect.origin.x + rect.size.height - py) / textureW, (rect.origin.y + px) / textureH);
    return Vec2((rect.origin.x + px) / textureW, (rect.origin.y + py) / textureH);
}

}  // namespace engine
