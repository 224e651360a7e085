#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Image.h"

namespace artgen {

// One row of a placeholder-art list ("file	width	height	color	caption").
struct ArtItem {
    std::string file;  // output path below the pack root
    int width = 0;
    int height = 0;
    engine::Color4B color;
    std::string caption;  // UTF-8, may be empty
    int line = 0;         // line number in its list, for messages
};

// Parses a list. Comment lines ("#...") and blank lines are skipped. False with a message naming the line on
// a bad header, a bad size (1..4096), a bad colour ("#RRGGBB" or "#RRGGBBAA") or an unsafe output path
// (absolute, or with a ".." component).
bool parseArtList(const std::string& text, std::vector<ArtItem>& items, std::string& error);

// A flat rounded panel in the item's colour with a darker border and the caption centred, shrunk to fit.
engine::Image drawArt(const ArtItem& item, const std::string& fontFile);

// True when path is relative and has no "." or ".." component.
bool isSafeRelativePath(const std::string& path);

}  // namespace artgen
