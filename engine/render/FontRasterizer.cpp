#include "engine/render/FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

namespace engine {

struct FontRasterizer::Face {
    FT_Face face = nullptr;
    std::vector<unsigned char> bytes;  // FreeType reads from memory for the life of the face
    int pixelSize = 0;
    std::unordered_map<uint64_t, float> advances;  // (size << 32 | codepoint) -> pixels
};

namespace {
constexpr const char* kPackFont = "fonts/wqy-microhei.ttc";
constexpr int kMaxTextSide = 4096;

bool endsWith(const std::string& s, const char* suffix) {
    std::string suf(suffix);
    if (s.size() < suf.size())
        return false;
    std::string tail = s.substr(s.size() - suf.size());
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == suf;
}

std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    std::size_t i = 0, n = s.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            ++i;
            out.push_back(0xFFFD);
            continue;
        }
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                bad = true;
                break;
            }
            cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (bad) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

bool isBreakableSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}
// Latin letters and digits stay together when wrapping; CJK and punctuation may break anywhere.
bool isWordChar(uint32_t cp) {
    return (cp < 0x2E80) && !isBreakableSpace(cp) && cp != '\n';
}

void boxBlur(std::vector<float>& a, int w, int h, int radius) {
    if (radius <= 0)
        return;
    std::vector<float> tmp(a.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                int cnt = 0;
                for (int k = -radius; k <= radius; ++k) {
                    int xx = pass == 0 ? x + k : x, yy = pass == 0 ? y : y + k;
                    if (xx < 0 || yy < 0 || xx >= w || yy >= h) {
                        ++cnt;
                        continue;
                    }
                    sum += a[static_cast<std::size_t>(yy) * w + xx];
                    ++cnt;
                }
                tmp[static_cast<std::size_t>(y) * w + x] = sum / static_cast<float>(cnt);
            }
        }
        a.swap(tmp);
    }
}
}  // namespace

FontRasterizer* FontRasterizer::getInstance() {
    static FontRasterizer* instance = new FontRasterizer();
    return instance;
}

FontRasterizer::FontRasterizer() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0)
        library_ = lib;
    else
        logError("FontRasterizer: FreeType did not start");
}

FontRasterizer::~FontRasterizer() {
    for (auto& f : faces_) {
        if (f.second->face)
            FT_Done_Face(f.second->face);
        delete f.second;
    }
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::string FontRasterizer::fontFileForName(const std::string& fontName) {
    FileUtils* fu = FileUtils::getInstance();
    if (endsWith(fontName, ".ttf") || endsWith(fontName, ".ttc") || endsWith(fontName, ".otf")) {
        std::string full = fu->fullPathForFilename(fontName);
        if (full.empty() && !FileUtils::isAbsolutePath(fontName))
            full = fu->fullPathForFilename("fonts/" + fontName);
        if (!full.empty())
            return full;
    }
    return fu->fullPathForFilename(kPackFont);
}

FontRasterizer::Face* FontRasterizer::faceFor(const std::string& fontFile, float fontSize) {
    if (!library_ || fontFile.empty() || !(fontSize >= 1.f) || fontSize > 1024.f)
        return nullptr;
    auto it = faces_.find(fontFile);
    Face* f = nullptr;
    if (it != faces_.end()) {
        f = it->second;
    } else {
        f = new Face();
        bool ok = false;
        f->bytes = FileUtils::getInstance()->getFileData(fontFile, &ok);
        if (!ok || f->bytes.empty() ||
            FT_New_Memory_Face(static_cast<FT_Library>(library_), f->bytes.data(),
                               static_cast<FT_Long>(f->bytes.size()), 0, &f->face) != 0) {
            logError("FontRasterizer: cannot load the font %s", fontFile.c_str());
            f->face = nullptr;
        }
        faces_[fontFile] = f;
    }
    if (!f->face)
        return nullptr;
    int px = static_cast<int>(std::lround(fontSize));
    if (px != f->pixelSize) {
        if (FT_Set_Pixel_Sizes(f->face, 0, static_cast<FT_UInt>(px)) != 0)
            return nullptr;
        f->pixelSize = px;
    }
    return f;
}

float FontRasterizer::advanceOf(Face* f, uint32_t cp) {
    uint64_t key = static_cast<uint64_t>(f->pixelSize) << 32 | cp;
    auto it = f->advances.find(key);
    if (it != f->advances.end())
        return it->second;
    float adv = 0.f;
    if (FT_Load_Char(f->face, cp, FT_LOAD_DEFAULT) == 0)
        adv = static_cast<float>(f->face->glyph->advance.x) / 64.f;
    f->advances[key] = adv;
    return adv;
}

std::vector<FontRasterizer::Line> FontRasterizer::layout(Face* f, const std::string& text, float wrapWidth) {
    std::vector<Line> lines(1);
    std::vector<uint32_t> cps = decodeUtf8(text);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        uint32_t cp = cps[i];
        if (cp == '\r')
            continue;
        if (cp == '\n') {
            lines.emplace_back();
            continue;
        }
        float adv = advanceOf(f, cp);
        Line& line = lines.back();
        if (wrapWidth > 0 && !line.codepoints.empty() && line.width + adv > wrapWidth + 0.01f &&
            !isBreakableSpace(cp)) {
            // Move a trailing Latin word to the next line when a break before it exists.
            std::size_t cut = line.codepoints.size();
            if (isWordChar(cp)) {
                std::size_t k = line.codepoints.size();
                while (k > 0 && isWordChar(line.codepoints[k - 1])) --k;
                if (k > 0)
                    cut = k;
            }
            Line next;
            next.codepoints.assign(line.codepoints.begin() + static_cast<std::ptrdiff_t>(cut),
                                   line.codepoints.end());
            line.codepoints.resize(cut);
            while (!line.codepoints.empty() && isBreakableSpace(line.codepoints.back()))
                line.codepoints.pop_back();
            line.width = 0;
            for (uint32_t c : line.codepoints) line.width += advanceOf(f, c);
            for (uint32_t c : next.codepoints) next.width += advanceOf(f, c);
            lines.push_back(std::move(next));
        }
        Line& cur = lines.back();
        if (wrapWidth > 0 && cur.codepoints.empty() && isBreakableSpace(cp) && lines.size() > 1)
            continue;
        cur.codepoints.push_back(cp);
        cur.width += adv;
    }
    return lines;
}

float FontRasterizer::measureTextWidth(const std::string& text, const std::string& fontFile, float fontSize) {
    std::lock_guard<std::mutex> lock(mutex_);
    Face* f = faceFor(fontFile, fontSize);
    if (!f)
        return 0.f;
    float w = 0;
    for (const Line& l : layout(f, text, 0)) w = std::max(w, l.width);
    return w;
}

float FontRasterizer::lineHeight(const std::string& fontFile, float fontSize) {
    std::lock_guard<std::mutex> lock(mutex_);
    Face* f = faceFor(fontFile, fontSize);
    return f ? static_cast<float>(f->face->size->metrics.height) / 64.f : 0.f;
}

bool FontRasterizer::renderText(const std::string& text, const TextStyle& style, Image& out,
                                int* shadowPadding) {
    std::lock_guard<std::mutex> lock(mutex_);
    Face* f = faceFor(style.fontFile, style.fontSize);
    if (!f)
        return false;
    const FT_Size_Metrics& m = f->face->size->metrics;
    const float ascender = static_cast<float>(m.ascender) / 64.f;
    const float lineH = static_cast<float>(m.height) / 64.f;
    std::vector<Line> lines = layout(f, text, style.dimensions.width);
    float textW = 0;
    for (const Line& l : lines) textW = std::max(textW, l.width);
    float textH = lineH * static_cast<float>(lines.size());
    int boxW = static_cast<int>(std::ceil(style.dimensions.width > 0 ? style.dimensions.width : textW));
    int boxH = static_cast<int>(std::ceil(style.dimensions.height > 0 ? style.dimensions.height : textH));
    int pad = 0;
    if (style.shadow)
        pad = static_cast<int>(
            std::ceil(std::max(std::fabs(style.shadowOffset.x), std::fabs(style.shadowOffset.y)) +
                      std::max(0.f, style.shadowBlur)));
    int w = std::max(1, boxW) + 2 * pad, h = std::max(1, boxH) + 2 * pad;
    if (w > kMaxTextSide || h > kMaxTextSide)
        return false;

    std::vector<float> cov(static_cast<std::size_t>(w) * h, 0.f);
    float top = static_cast<float>(pad);
    if (style.vAlignment == TextVAlignment::CENTER)
        top += (static_cast<float>(boxH) - textH) * 0.5f;
    else if (style.vAlignment == TextVAlignment::BOTTOM)
        top += static_cast<float>(boxH) - textH;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float penX = static_cast<float>(pad);
        if (style.hAlignment == TextHAlignment::CENTER)
            penX += (static_cast<float>(boxW) - line.width) * 0.5f;
        else if (style.hAlignment == TextHAlignment::RIGHT)
            penX += static_cast<float>(boxW) - line.width;
        int baseline = static_cast<int>(std::lround(top + ascender + lineH * static_cast<float>(li)));
        for (uint32_t cp : line.codepoints) {
            if (FT_Load_Char(f->face, cp, FT_LOAD_RENDER) == 0) {
                FT_GlyphSlot g = f->face->glyph;
                const FT_Bitmap& bm = g->bitmap;
                int gx = static_cast<int>(std::lround(penX)) + g->bitmap_left, gy = baseline - g->bitmap_top;
                if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                    for (unsigned r = 0; r < bm.rows; ++r) {
                        int y = gy + static_cast<int>(r);
                        if (y < 0 || y >= h)
                            continue;
                        for (unsigned c = 0; c < bm.width; ++c) {
                            int x = gx + static_cast<int>(c);
                            if (x < 0 || x >= w)
                                continue;
                            float v = bm.buffer[r * static_cast<unsigned>(bm.pitch) + c] / 255.f;
                            float& dst = cov[static_cast<std::size_t>(y) * w + x];
                            dst = std::max(dst, v);
                        }
                    }
                }
            }
            penX += advanceOf(f, cp);
        }
    }

    std::vector<float> shadow;
    if (style.shadow) {
        shadow.assign(cov.size(), 0.f);
        int dx = static_cast<int>(std::lround(style.shadowOffset.x)),
            dy = -static_cast<int>(std::lround(style.shadowOffset.y));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sx = x - dx, sy = y - dy;
                if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                    shadow[static_cast<std::size_t>(y) * w + x] = cov[static_cast<std::size_t>(sy) * w + sx];
            }
        boxBlur(shadow, w, h, static_cast<int>(std::lround(style.shadowBlur)));
    }

    std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    const float fa = style.fill.a / 255.f, so = std::clamp(style.shadowOpacity, 0.f, 1.f);
    for (std::size_t i = 0; i < cov.size(); ++i) {
        float ta = cov[i] * fa;
        float sa = shadow.empty() ? 0.f : shadow[i] * so;
        // Text over a black shadow, premultiplied, then back to straight alpha.
        float outA = ta + sa * (1.f - ta);
        float pr = style.fill.r / 255.f * ta, pg = style.fill.g / 255.f * ta, pb = style.fill.b / 255.f * ta;
        uint8_t* p = &rgba[i * 4];
        if (outA > 0.f) {
            p[0] = static_cast<uint8_t>(std::lround(std::min(1.f, pr / outA) * 255.f));
            p[1] = static_cast<uint8_t>(std::lround(std::min(1.f, pg / outA) * 255.f));
            p[2] = static_cast<uint8_t>(std::lround(std::min(1.f, pb / outA) * 255.f));
        }
        p[3] = static_cast<uint8_t>(std::lround(outA * 255.f));
    }
    out = Image(w, h, std::move(rgba));
    if (shadowPadding)
        *shadowPadding = pad;
    return true;
}

}  // namespace engine
