/*
 * Turns a tab-separated art list into items and paints each one as a rounded panel with a darker
 * border and an optional caption. parseArtList checks every row and stops at the first bad one
 * with a message naming its line, so drawArt can count on sizes from 1 to 4096. The two share only
 * the ArtItem, and drawArt returns the finished image without writing a file.
 */
#include "ArtGenerator.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/render/FontRasterizer.h"

namespace artgen {

namespace {
// Keeps empty cells, so the caller can count columns: "a", two tabs and "b" give three cells, a
// trailing tab adds an empty last one, and an empty line gives one empty cell.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    return out;
}

// Takes plain digits only, with no sign or spaces. The limit of six characters keeps the value at
// 999999 or below, so the sum cannot overflow, and out is left alone on failure.
bool parseInt(const std::string& s, int& out) {
    if (s.empty() || s.size() > 6)
        return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool parseColor(const std::string& s, engine::Color4B& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        return false;
    uint8_t v[4] = {0, 0, 0, 255};
    // Runs three times for #RRGGBB, leaving alpha at its preset 255, and four times for #RRGGBBAA.
    // "#FF8000" gives 255, 128, 0, 255.
    for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return false;
        v[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = engine::Color4B(v[0], v[1], v[2], v[3]);
    return true;
}
}  // namespace

// Walks the path part by part and wants a real name in each: "a/b.png" passes, while "a//b", "a/"
// and "../a" fail.
bool isSafeRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find('\\') != std::string::npos)
        return false;
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

// Rows are appended as they are read and items is not cleared first, so after a failure it still
// holds the rows before the bad one. Use it only when the result is true.
bool parseArtList(const std::string& text, std::vector<ArtItem>& items, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool header = false;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The byte order mark goes before the comment test; otherwise a first line starting with #
        // would be taken for the header.
        if (number == 1 && line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells = splitTabs(line);
        if (!header) {
            if (cells.size() < 4 || cells[0] != "file" || cells[1] != "width" || cells[2] != "height" ||
                cells[3] != "color" || (cells.size() > 4 && cells[4] != "caption")) {
                error =
                    "line " + std::to_string(number) + ": header must be file, width, height, color, caption";
                return false;
            }
            header = true;
            continue;
        }
        ArtItem item;
        item.line = number;
        std::string where = "line " + std::to_string(number) + ": ";
        if (cells.size() < 4 || cells.size() > 5) {
            error = where + "expected 4 or 5 tab-separated cells";
            return false;
        }
        item.file = cells[0];
        if (!isSafeRelativePath(item.file)) {
            error = where + "unsafe output path \"" + item.file + "\"";
            return false;
        }
        if (!parseInt(cells[1], item.width) || !parseInt(cells[2], item.height) || item.width < 1 ||
            item.height < 1 || item.width > 4096 || item.height > 4096) {
            error = where + "size must be 1..4096";
            return false;
        }
        if (!parseColor(cells[3], item.color)) {
            error = where + "colour must be #RRGGBB or #RRGGBBAA";
            return false;
        }
        if (cells.size() == 5)
            item.caption = cells[4];
        items.push_back(item);
    }
    if (!header) {
        error = "no header line";
        return false;
    }
    return true;
}

engine::Image drawArt(const ArtItem& item, const std::string& fontFile) {
    const int w = item.width, h = item.height;
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
    const float radius = std::min(w, h) * 0.15f;
    // One twenty-fourth of the shorter side, but at least 1: a 96 pixel side gives 4, a 20 pixel
    // side gives 1.
    const int border = std::max(1, std::min(w, h) / 24);
    const engine::Color4B c = item.color;
    const engine::Color4B edge(static_cast<uint8_t>(c.r * 3 / 5), static_cast<uint8_t>(c.g * 3 / 5),
                               static_cast<uint8_t>(c.b * 3 / 5), c.a);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distance outside the rounded rect (negative inside), sampled at the pixel centre.
            float px = x + 0.5f, py = y + 0.5f;
            float qx = std::max(std::fabs(px - w * 0.5f) - (w * 0.5f - radius), 0.f);
            float qy = std::max(std::fabs(py - h * 0.5f) - (h * 0.5f - radius), 0.f);
            float outside = std::sqrt(qx * qx + qy * qy) - radius;
            // Softens the edge over one pixel: a centre half a pixel inside is fully covered, one
            // on the outline by half, and one half a pixel outside not at all.
            float cover = std::clamp(0.5f - outside, 0.f, 1.f);
            if (cover <= 0.f)
                continue;
            float inner = std::min({px, py, w - px, h - py});
            // The first test draws the border along the straight sides; the second bends it round
            // the corners.
            const engine::Color4B& col = (inner <= border || outside > -border) ? edge : c;
            uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = col.r;
            p[1] = col.g;
            p[2] = col.b;
            p[3] = static_cast<uint8_t>(std::lround(col.a * cover));
        }
    }
    if (!item.caption.empty() && !fontFile.empty()) {
        engine::FontRasterizer* fr = engine::FontRasterizer::getInstance();
        // Starts at 40% of the height, held between 8 and 48: a height of 100 gives 40, and 200
        // gives 48. The loop then shrinks it until the caption fits or the size is down to 8, when
        // it is drawn even if too wide.
        float size = std::min(48.f, std::max(8.f, h * 0.4f));
        while (size > 8.f && (fr->measureTextWidth(item.caption, fontFile, size) > w - 2.f * border - 4.f ||
                              fr->lineHeight(fontFile, size) > h - 2.f * border))
            size -= 1.f;
        engine::TextStyle style;
        style.fontFile = fontFile;
        style.fontSize = size;
        style.dimensions = engine::Size(static_cast<float>(w), static_cast<float>(h));
        style.hAlignment = engine::TextHAlignment::CENTER;
        style.vAlignment = engine::TextVAlignment::CENTER;
        // Dark text on light panels, white on dark ones.
        int lum = (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
        // The weights add up to 1000, so lum stays within 0..255. Pure red gives 76 and white
        // text, yellow gives 225 and dark text.
        style.fill = lum > 150 ? engine::Color4B(30, 30, 30, 255) : engine::Color4B::WHITE;
        engine::Image text;
        // The size check matters because the loop uses one index for both pixel buffers. If
        // rendering fails, the panel is returned without its caption.
        if (fr->renderText(item.caption, style, text) && text.getWidth() == w && text.getHeight() == h) {
            const std::vector<uint8_t>& t = text.getData();
            for (std::size_t i = 0; i < rgba.size(); i += 4) {
                float ta = t[i + 3] / 255.f;
                if (ta <= 0.f)
                    continue;
                float da = rgba[i + 3] / 255.f;
                // Lays the text over the panel with colours not multiplied by alpha, hence the
                // division by oa. It cannot be zero, as pixels without text were skipped. Where
                // the panel is transparent, the text keeps its own colour.
                float oa = ta + da * (1.f - ta);
                for (int k = 0; k < 3; ++k) {
                    float v = (t[i + k] * ta + rgba[i + k] * da * (1.f - ta)) / oa;
                    rgba[i + k] = static_cast<uint8_t>(std::lround(std::min(255.f, v)));
                }
                rgba[i + 3] = static_cast<uint8_t>(std::lround(oa * 255.f));
            }
        }
    }
    return engine::Image(w, h, std::move(rgba));
}

}  // namespace artgen
