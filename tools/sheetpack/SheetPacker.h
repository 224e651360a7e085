#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace sheetpack {

struct PackInput {
    std::string name;  // frame name in the sheet (the image's file name)
    engine::Image image;
};

struct PackedFrame {
    std::string name;
    engine::Rect frame;       // in the sheet, pixels, origin top-left
    engine::Vec2 offset;      // trimmed rect centre minus original centre, y up
    engine::Size sourceSize;  // original size
};

struct PackOptions {
    int maxWidth = 2048;
    int padding = 2;
    bool trim = true;  // cut fully transparent borders
};

// Shelf packing, tallest first. False with a message when an image is empty, names repeat, or the sheet would
// exceed 4096 pixels in either direction.
bool packSheet(const std::vector<PackInput>& inputs, const PackOptions& options, engine::Image& sheet,
               std::vector<PackedFrame>& frames, std::string& error);

// The sheet's property list in the format the engine's sprite-frame cache reads.
std::string sheetPlist(const std::vector<PackedFrame>& frames, const std::string& textureFileName,
                       const engine::Size& sheetSize);

}  // namespace sheetpack
