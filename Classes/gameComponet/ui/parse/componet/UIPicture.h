#pragma once

#include <string>

namespace engine {
class Sprite;
class Scale9Sprite;
}  // namespace engine

// The pictures the components show: sprites and nine-slice sprites from sheet frames or image files,
// and the grey look. A name that cannot be found gives null (and a log line naming it).
class UIPicture {
public:
    static engine::Sprite* spriteFromFrame(const std::string& frameName);
    static engine::Sprite* spriteFromFile(const std::string& file);
    // A frame of that name when the frame cache holds one, otherwise the image file.
    static engine::Sprite* spriteFromFrameOrFile(const std::string& name);
    static engine::Scale9Sprite* nineSliceFromFrame(const std::string& frameName);
    static engine::Scale9Sprite* nineSliceFromFile(const std::string& file);
    // Draws the sprite through the grey (luminance) program, or the normal one again.
    static void setGrey(engine::Sprite* sprite, bool grey);
    static bool isGrey(const engine::Sprite* sprite);
};
