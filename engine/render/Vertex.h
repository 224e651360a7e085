#pragma once

#include <cstdint>

namespace engine {

// One vertex as the shaders receive it: position (3 floats), colour (4 normalised bytes, premultiplied by
// the alpha) and texture coordinate (2 floats); 24 bytes, attributes 0, 1 and 2.
struct V3F_C4B_T2F {
    float x = 0.f, y = 0.f, z = 0.f;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0.f, v = 0.f;
};
static_assert(sizeof(V3F_C4B_T2F) == 24, "vertex layout is shared with the shaders");

// Corners of a quad: top-left, bottom-left, top-right, bottom-right (triangle-strip order).
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl, bl, tr, br;
};

}  // namespace engine
