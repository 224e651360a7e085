#pragma once

#include <string>

#include "engine/render/PixelFormat.h"

namespace engine {
class Texture2D;
}

// How the game turns image files and sprite sheets into textures: the pixel format comes from
// the file name ("boy_run_rgba4444.png" is RGBA 4-4-4-4), a missing image is replaced by the
// item-icon placeholder, and every texture remembers the name it was asked for.
class TextureLoadRules {
public:
    static const char* const kPlaceholderImage;

    // The format word between the last "_" and the last "." after it; RGBA8888 for any other.
    static engine::PixelFormat pixelFormatForName(const std::string& requestedName);

    // The texture of `path` (through the search paths), made in the format its name asks for and
    // cached under its full path; the placeholder's texture when no such file exists. Null when
    // neither can be loaded. The texture records `path` as its requested name.
    static engine::Texture2D* addImageWithPixFomate(const std::string& path);

    // Loads a property-list sheet once: its texture through addImageWithPixFomate, then its
    // frames, each recording the texture file name. False (nothing added) when the sheet or its
    // texture cannot be read.
    static bool addSpriteFramesWithFileWithPixFormate(const std::string& sheet);

    // The texture file a sheet names: metadata "textureFileName" beside the sheet, else the sheet's
    // name with ".png" for its extension.
    static std::string textureFileOfSheet(const std::string& sheet);
};
