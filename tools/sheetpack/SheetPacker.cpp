/*
 * Packs images into one RGBA sheet and describes the result as a property list. packSheet first
 * validates and trims the inputs, then places the trimmed rectangles on horizontal shelves, and
 * only then allocates the sheet and copies pixels. The frames it returns carry the position,
 * offset and source size that sheetPlist turns into text. sheetPlist needs the size and file name
 * of the finished sheet, so it is called after packing.
 */
#include "SheetPacker.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>

namespace sheetpack {

namespace {
// Rectangle of the source image that is kept, in source pixels with the origin at the top left.
struct Trimmed {
    int x = 0, y = 0, w = 0, h = 0;
};

// Scans the alpha byte of every pixel and keeps the smallest rectangle that holds all pixels with
// non-zero alpha. With trimming off the rectangle is the whole image.
Trimmed trimOf(const engine::Image& img, bool trim) {
    Trimmed t{0, 0, img.getWidth(), img.getHeight()};
    if (!trim)
        return t;
    // The bounds start inverted, so the first visible pixel sets all four, and maxX stays -1 if
    // there is none.
    int minX = img.getWidth(), minY = img.getHeight(), maxX = -1, maxY = -1;
    const std::vector<uint8_t>& d = img.getData();
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
            if (d[(static_cast<std::size_t>(y) * img.getWidth() + x) * 4 + 3] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0)
        return Trimmed{0, 0, 1, 1};  // fully transparent: keep one pixel
    // The maxima are inclusive, hence the + 1: visible columns 3 to 7 give a width of 5.
    return Trimmed{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Works byte by byte, so multi-byte UTF-8 characters pass through unchanged. Quotes are not
// escaped, which suits element text, the only place sheetPlist uses it; attribute values would
// need more.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Default stream formatting writes up to six significant digits and no trailing zeros, so 12 gives
// "12" and -3.5 gives "-3.5".
std::string num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

// Every failure returns before the first frame is added and before sheet is assigned, so on false
// the frames are empty and the caller's sheet is untouched. With no inputs it succeeds and gives
// an empty frame list with a minimal transparent sheet.
bool packSheet(const std::vector<PackInput>& inputs, const PackOptions& options, engine::Image& sheet,
               std::vector<PackedFrame>& frames, std::string& error) {
    frames.clear();
    std::set<std::string> names;
    std::vector<Trimmed> trims;
    for (const PackInput& in : inputs) {
        if (in.image.isEmpty()) {
            error = "empty image " + in.name;
            return false;
        }
        if (!names.insert(in.name).second) {
            error = "frame name used twice: " + in.name;
            return false;
        }
        trims.push_back(trimOf(in.image, options.trim));
    }
    // Sorts indices rather than images, so trims, placed and inputs keep sharing one index. The
    // stable sort leaves images of equal height in input order, which makes the layout repeatable.
    std::vector<std::size_t> order(inputs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return trims[a].h > trims[b].h; });

    const int pad = std::max(0, options.padding);
    int maxW = std::max(1, options.maxWidth);
    std::vector<std::pair<int, int>> placed(inputs.size());
    int x = pad, y = pad, shelfH = 0, usedW = 0;
    for (std::size_t i : order) {
        const Trimmed& t = trims[i];
        // An image wider than the limit raises the limit instead of failing, and the raised value
        // holds for the images after it. With padding 2, a 3000 pixel image makes it 3004. This
        // also guarantees that an image fits at the start of a shelf.
        if (t.w + 2 * pad > maxW)
            maxW = t.w + 2 * pad;
        // Opens a new shelf below the tallest image of the current one. With maxW 100, padding 2
        // and three images 40 wide, x runs 2, 44, 86; the third would end at 128, so it starts the
        // next shelf at x 2.
        if (x + t.w + pad > maxW) {
            x = pad;
            y += shelfH + pad;
            shelfH = 0;
        }
        placed[i] = {x, y};
        x += t.w + pad;
        usedW = std::max(usedW, x);
        shelfH = std::max(shelfH, t.h);
    }
    // usedW already includes the padding right of the last image, while the height still needs its
    // bottom padding added.
    int sheetW = std::max(1, usedW), sheetH = std::max(1, y + shelfH + pad);
    if (sheetW > 4096 || sheetH > 4096) {
        error = "the sheet would be larger than 4096x4096";
        return false;
    }
    // Zero-filled, so padding and unused shelf space are fully transparent.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(sheetW) * sheetH * 4, 0);
    // Runs in input order, not placement order, so the frames match the order of inputs.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const engine::Image& img = inputs[i].image;
        const Trimmed& t = trims[i];
        for (int row = 0; row < t.h; ++row) {
            const uint8_t* src =
                &img.getData()[(static_cast<std::size_t>(t.y + row) * img.getWidth() + t.x) * 4];
            uint8_t* dst =
                &pixels[(static_cast<std::size_t>(placed[i].second + row) * sheetW + placed[i].first) * 4];
            std::memcpy(dst, src, static_cast<std::size_t>(t.w) * 4);
        }
        PackedFrame f;
        f.name = inputs[i].name;
        f.frame = engine::Rect(static_cast<float>(placed[i].first), static_cast<float>(placed[i].second),
                               static_cast<float>(t.w), static_cast<float>(t.h));
        f.sourceSize = engine::Size(static_cast<float>(img.getWidth()), static_cast<float>(img.getHeight()));
        // Image rows grow downwards; offsets are y up.
        f.offset = engine::Vec2(t.x + t.w * 0.5f - img.getWidth() * 0.5f,
                                img.getHeight() * 0.5f - (t.y + t.h * 0.5f));
        frames.push_back(f);
    }
    sheet = engine::Image(sheetW, sheetH, std::move(pixels));
    return true;
}

// Writes frames in the order given, with coordinates as strings such as "{{2,2},{40,30}}". The
// rotated flag is a constant because packSheet never turns an image; a packer that did would have
// to pass it through PackedFrame.
std::string sheetPlist(const std::vector<PackedFrame>& frames, const std::string& textureFileName,
                       const engine::Size& sheetSize) {
    std::ostringstream s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const PackedFrame& f : frames) {
        s << "    <key>" << xmlEscape(f.name) << "</key>\n    <dict>\n"
          << "      <key>frame</key><string>{{" << num(f.frame.origin.x) << "," << num(f.frame.origin.y)
          << "},{" << num(f.frame.size.width) << "," << num(f.frame.size.height) << "}}</string>\n"
          << "      <key>offset</key><string>{" << num(f.offset.x) << "," << num(f.offset.y) << "}</string>\n"
          << "      <key>rotated</key><false/>\n"
          << "      <key>sourceSize</key><string>{" << num(f.sourceSize.width) << ","
          << num(f.sourceSize.height) << "}</string>\n    </dict>\n";
    }
    s << "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>format</key><integer>2</integer>\n"
      << "    <key>textureFileName</key><string>" << xmlEscape(textureFileName) << "</string>\n"
      << "    <key>size</key><string>{" << num(sheetSize.width) << "," << num(sheetSize.height)
      << "}</string>\n"
      << "  </dict>\n</dict>\n</plist>\n";
    return s.str();
}

}  // namespace sheetpack
