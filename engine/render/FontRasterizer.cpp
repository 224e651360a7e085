/*
 * Lays out UTF-8 text with FreeType and composes it into RGBA pixels. A request goes through
 * sized(), which finds or loads the face and its metrics, then plan(), which wraps the text with
 * layout() and sizes the bitmap; render() goes on to draw glyph coverage, an optional shadow and
 * the fill. Measuring uses the same plan, so its sizes match the rendered ones. Faces stay loaded
 * by file path, and glyphs sit in a least-recently-used list bounded by bytes. The methods that
 * start such work take mutex_, and the helpers they call rely on it being held.
 */
#include "engine/render/FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/PixelFormat.h"

namespace engine {

struct FontRasterizer::Face {
    FT_Face face = nullptr;
    std::vector<unsigned char> bytes;  // FreeType reads from memory for the life of the face
    uint64_t id = 0;                   // part of a glyph's cache key
    int pixelSize = 0;                 // the size FreeType is set to now
    struct Metrics {
        float ascender = 0.f, height = 0.f;
    };
    std::map<int, Metrics> metrics;  // by pixel size, so that a cached size needs no FT_Set_Pixel_Sizes
};

// A face paired with one pixel size and that size's line metrics, filled by sized(). The FreeType
// face itself may be set to another size in the meantime, so glyph() calls applySize() before it
// loads anything.
struct FontRasterizer::Sized {
    Face* face = nullptr;
    int px = 0;
    float ascender = 0.f, height = 0.f;
};

// stats_.bytes is kept by adding and subtracting this value, so it must be the same when a glyph
// enters the cache and when it leaves.
std::size_t FontRasterizer::Glyph::cost() const {
    // The list node and the index entry besides the bitmap.
    return coverage.capacity() + sizeof(Glyph) + 64;
}

namespace {
constexpr const char* kPackFont = "fonts/wqy-microhei.ttc";
// Largest bitmap width or height in pixels, shadow padding included, that plan() accepts.
constexpr int kMaxTextSide = 4096;

// The suffix must be passed in lower case, because only the tail of s is lowered: "Title.TTF"
// matches ".ttf".
bool endsWith(const std::string& s, const char* suffix) {
    std::string suf(suffix);
    if (s.size() < suf.size())
        return false;
    std::string tail = s.substr(s.size() - suf.size());
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == suf;
}

// Broken input yields U+FFFD and decoding resumes at the very next byte, so a bad lead byte does
// not swallow the valid text after it: the bytes E4 41 give U+FFFD and then 'A'.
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
            // Each continuation byte adds six bits: E4 BD A0 starts as 4, becomes 0x13D and ends
            // as 0x4F60.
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
    // Everything else below U+2E80 counts, ASCII punctuation included, so "end." moves to the next
    // line as one piece.
    return (cp < 0x2E80) && !isBreakableSpace(cp) && cp != '\n';
}

// Two box passes (across, then down) of radius r, as running sums: a value becomes the sum of the
// 2r+1 values around it, outside ones counting 0. Integer sums keep the result exact.
void boxBlurSums(std::vector<uint32_t>& a, int w, int h, int radius) {
    if (radius <= 0)
        return;
    std::vector<uint32_t> tmp(a.size());
    for (int y = 0; y < h; ++y) {
        const uint32_t* in = &a[static_cast<std::size_t>(y) * w];
        uint32_t* out = &tmp[static_cast<std::size_t>(y) * w];
        uint32_t sum = 0;
        // Preloads the part of the window right of the start, less its last value, which the loop
        // adds at x = 0. With radius 1 the row 1 2 3 starts at sum 1 and comes out as 3 6 5.
        for (int x = 0; x < std::min(radius, w); ++x) sum += in[x];
        for (int x = 0; x < w; ++x) {
            if (x + radius < w)
                sum += in[x + radius];
            out[x] = sum;
            if (x - radius >= 0)
                sum -= in[x - radius];
        }
    }
    // The pass down keeps one running sum per column and still walks row by row. It reads from
    // tmp, so a can be overwritten on the way.
    std::vector<uint32_t> sums(static_cast<std::size_t>(w), 0);
    for (int y = 0; y < std::min(radius, h); ++y)
        for (int x = 0; x < w; ++x) sums[static_cast<std::size_t>(x)] += tmp[static_cast<std::size_t>(y) * w + x];
    for (int y = 0; y < h; ++y) {
        uint32_t* out = &a[static_cast<std::size_t>(y) * w];
        const uint32_t* add = y + radius < h ? &tmp[static_cast<std::size_t>(y + radius) * w] : nullptr;
        for (int x = 0; x < w; ++x) {
            if (add)
                sums[static_cast<std::size_t>(x)] += add[x];
            out[x] = sums[static_cast<std::size_t>(x)];
        }
        if (y - radius >= 0) {
            const uint32_t* sub = &tmp[static_cast<std::size_t>(y - radius) * w];
            for (int x = 0; x < w; ++x) sums[static_cast<std::size_t>(x)] -= sub[x];
        }
    }
}
}  // namespace

FontRasterizer* FontRasterizer::getInstance() {
    // Created at the first call and not deleted here, so it stays usable while other static
    // objects are being destroyed.
    static FontRasterizer* instance = new FontRasterizer();
    return instance;
}

// Without a library sized() refuses each request, so measured widths are 0 and rendering returns
// false.
FontRasterizer::FontRasterizer() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0)
        library_ = lib;
    else
        logError("FontRasterizer: FreeType did not start");
}

FontRasterizer::~FontRasterizer() {
    // Faces are closed before the library that owns them, and each one before its Face is deleted,
    // because FreeType may still read from Face::bytes until then.
    for (auto& f : faces_) {
        if (f.second->face)
            FT_Done_Face(f.second->face);
        delete f.second;
    }
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// Looks up names with a font extension as given, then under fonts/. Other names, and files that
// are not found, fall back to the pack font. The result is empty if that is not found either, and
// sized() then refuses it.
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

bool FontRasterizer::sized(const std::string& fontFile, float fontSize, Sized& out) {
    // Written as a negated comparison so that a NaN size is refused too. The upper bound also
    // keeps the pixel size inside its 16 bits of the glyph key.
    if (!library_ || fontFile.empty() || !(fontSize >= 1.f) || fontSize > 1024.f)
        return false;
    auto it = faces_.find(fontFile);
    Face* f = nullptr;
    if (it != faces_.end()) {
        f = it->second;
    } else {
        f = new Face();
        // Faces are not taken out of the map before the destructor, so its size plus one is an id
        // not yet in use.
        f->id = faces_.size() + 1;
        // A font on disk is opened by FreeType itself, which maps the file: the pack's CJK font
        // would otherwise be a 5 MB copy on the heap for the whole run. Fonts inside an archive
        // (the phone's assets) are read into memory.
        if (!FileUtils::isAbsolutePath(fontFile) ||
            FT_New_Face(static_cast<FT_Library>(library_), fontFile.c_str(), 0, &f->face) != 0) {
            f->face = nullptr;
            bool ok = false;
            f->bytes = FileUtils::getInstance()->getFileData(fontFile, &ok);
            if (!ok || f->bytes.empty() ||
                FT_New_Memory_Face(static_cast<FT_Library>(library_), f->bytes.data(),
                                   static_cast<FT_Long>(f->bytes.size()), 0, &f->face) != 0) {
                logError("FontRasterizer: cannot load the font %s", fontFile.c_str());
                f->face = nullptr;
            }
        }
        faces_[fontFile] = f;
    }
    // A font that failed to load stays in the map with a null face, so later requests fail here
    // without trying or logging again.
    if (!f->face)
        return false;
    // Sizes are rounded to whole pixels, so 15.5 and 16 share their metrics and cached glyphs.
    const int px = static_cast<int>(std::lround(fontSize));
    auto m = f->metrics.find(px);
    if (m == f->metrics.end()) {
        if (FT_Set_Pixel_Sizes(f->face, 0, static_cast<FT_UInt>(px)) != 0)
            return false;
        f->pixelSize = px;
        // FreeType gives these in 64ths of a pixel: 1184 is 18.5 pixels.
        const FT_Size_Metrics& sm = f->face->size->metrics;
        m = f->metrics.emplace(px, Face::Metrics{static_cast<float>(sm.ascender) / 64.f,
                                                 static_cast<float>(sm.height) / 64.f})
                .first;
    }
    out.face = f;
    out.px = px;
    out.ascender = m->second.ascender;
    out.height = m->second.height;
    return true;
}

// One FT_Face serves all sizes of a font file, so it has to be switched whenever the previous user
// left it at a different size.
bool FontRasterizer::applySize(const Sized& s) {
    if (s.face->pixelSize == s.px)
        return true;
    if (FT_Set_Pixel_Sizes(s.face->face, 0, static_cast<FT_UInt>(s.px)) != 0)
        return false;
    s.face->pixelSize = s.px;
    return true;
}

// Returns the cached glyph, loading it on a miss, and does not return null. Without withBitmap an
// entry may hold the advance alone; a later call that needs the bitmap fills it in. The pointer
// holds only until the next call, which may evict the glyph or overwrite scratch_.
const FontRasterizer::Glyph* FontRasterizer::glyph(const Sized& s, uint32_t cp, bool withBitmap) {
    // Face id in the top 16 bits, pixel size in the next 16, code point in the low 32: face 1 at
    // 20 pixels with 'A' is 0x0001001400000041.
    const uint64_t key = s.face->id << 48 | static_cast<uint64_t>(s.px) << 32 | cp;
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) {
        // Moves the entry to the front as most recently used. Splicing keeps list iterators valid,
        // so the index needs no update.
        if (found->second != lru_.begin())
            lru_.splice(lru_.begin(), lru_, found->second);
        if (found->second->rendered || !withBitmap)
            return &*found->second;
    }
    Glyph g;
    g.key = key;
    if (applySize(s)) {
        const bool loaded = FT_Load_Char(s.face->face, cp, withBitmap ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) == 0;
        if (loaded)
            g.advance = static_cast<float>(s.face->face->glyph->advance.x) / 64.f;
        if (withBitmap) {
            // Set even when loading failed, so that a glyph without a bitmap is not tried again on
            // each request while it stays cached.
            g.rendered = true;
            FT_GlyphSlot slot = s.face->face->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            // Only grey bitmaps are drawn; a glyph that did not load or render draws nothing.
            if (loaded && bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.width > 0 && bm.rows > 0) {
                g.left = slot->bitmap_left;
                g.top = slot->bitmap_top;
                g.width = static_cast<int>(bm.width);
                g.rows = static_cast<int>(bm.rows);
                g.coverage.resize(static_cast<std::size_t>(g.width) * g.rows);
                // FreeType's rows lie pitch bytes apart, which can be more than the width, while
                // coverage is packed without gaps.
                for (int r = 0; r < g.rows; ++r)
                    std::memcpy(&g.coverage[static_cast<std::size_t>(r) * g.width],
                                bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch,
                                static_cast<std::size_t>(g.width));
            }
            ++stats_.rasterized;
        }
    }
    if (found != glyphs_.end()) {
        // Known by its advance only so far: keep that, as measuring saw it.
        g.advance = found->second->advance;
        // The bitmap changes the cost, so the old cost comes off before the entry is replaced and
        // the new one is added after.
        stats_.bytes -= found->second->cost();
        *found->second = std::move(g);
        stats_.bytes += found->second->cost();
    } else {
        lru_.push_front(std::move(g));
        glyphs_[key] = lru_.begin();
        stats_.bytes += lru_.front().cost();
    }
    // The requested glyph is at the front and trimming works from the back, so it is evicted only
    // if it exceeds the limit by itself. It then lives on in scratch_, which is returned below.
    trimGlyphCache();
    if (!lru_.empty() && lru_.front().key == key)
        return &lru_.front();
    return &scratch_;
}

void FontRasterizer::trimGlyphCache() {
    while (!lru_.empty() && stats_.bytes > glyphLimit_) {
        // Cost and key are read before the glyph can be moved into scratch_, since the move takes
        // its coverage away.
        Glyph& last = lru_.back();
        stats_.bytes -= last.cost();
        glyphs_.erase(last.key);
        ++stats_.evicted;
        if (lru_.size() == 1)
            scratch_ = std::move(last);  // the glyph asked for now, too big to keep: used once
        lru_.pop_back();
    }
}

// Asks for no bitmap, so measuring text does not rasterise it.
float FontRasterizer::advanceOf(const Sized& s, uint32_t cp) {
    return glyph(s, cp, false)->advance;
}

void FontRasterizer::setGlyphCacheLimit(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    glyphLimit_ = bytes;
    trimGlyphCache();
}

std::size_t FontRasterizer::glyphCacheLimit() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return glyphLimit_;
}

FontRasterizer::GlyphCacheStats FontRasterizer::glyphCacheStats() const {
    std::lock_guard<std::mutex> lock(mutex_);
    GlyphCacheStats out = stats_;
    out.glyphs = lru_.size();
    return out;
}

// Drops the glyphs but keeps the loaded faces and their metrics; the rasterized and evicted counts
// run on.
void FontRasterizer::clearGlyphCache() {
    std::lock_guard<std::mutex> lock(mutex_);
    lru_.clear();
    glyphs_.clear();
    stats_.bytes = 0;
}

// Splits text into lines with their widths, wrapping when wrapWidth is above 0. There is at least
// one line, so empty text still takes up one line's height, and a trailing newline adds an empty
// line. Carriage returns are dropped.
std::vector<FontRasterizer::Line> FontRasterizer::layout(const Sized& f, const std::string& text, float wrapWidth) {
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
        // The 0.01 absorbs rounding in the summed advances. A space does not start a wrap but may
        // hang over the edge, and a character wider than wrapWidth still gets a line, because an
        // empty line is not wrapped.
        if (wrapWidth > 0 && !line.codepoints.empty() && line.width + adv > wrapWidth + 0.01f &&
            !isBreakableSpace(cp)) {
            // Move a trailing Latin word to the next line when a break before it exists.
            std::size_t cut = line.codepoints.size();
            // With advances of 10 and a width of 50, "ab cde" overflows at 'e': k walks back over
            // "cd" to 3, so the lines become "ab" and "cd", and 'e' joins the second. If the word
            // fills the line from its start, k reaches 0 and the word is split where it overflows.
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
            // Summed afresh, because both the moved characters and the stripped spaces have left
            // the line.
            line.width = 0;
            for (uint32_t c : line.codepoints) line.width += advanceOf(f, c);
            for (uint32_t c : next.codepoints) next.width += advanceOf(f, c);
            lines.push_back(std::move(next));
        }
        // Looked up again, since the push_back above may have moved the lines and left the earlier
        // reference dangling.
        Line& cur = lines.back();
        // When wrapping, spaces at the start of a later line are dropped, also after a newline;
        // the first line keeps its indentation.
        if (wrapWidth > 0 && cur.codepoints.empty() && isBreakableSpace(cp) && lines.size() > 1)
            continue;
        cur.codepoints.push_back(cp);
        cur.width += adv;
    }
    return lines;
}

// Width of the widest line with no wrapping, so only newlines split the text; 0 if the font or
// size cannot be used.
float FontRasterizer::measureTextWidth(const std::string& text, const std::string& fontFile, float fontSize) {
    std::lock_guard<std::mutex> lock(mutex_);
    Sized f;
    if (!sized(fontFile, fontSize, f))
        return 0.f;
    float w = 0;
    for (const Line& l : layout(f, text, 0)) w = std::max(w, l.width);
    return w;
}

float FontRasterizer::lineHeight(const std::string& fontFile, float fontSize) {
    std::lock_guard<std::mutex> lock(mutex_);
    Sized f;
    return sized(fontFile, fontSize, f) ? f.height : 0.f;
}

namespace {
// x >= 0; lroundf per pixel cost more than the rest of the blend.
inline uint8_t toByte(float x) {
    return static_cast<uint8_t>(static_cast<int>(x + 0.5f));
}
}  // namespace

// Gives straight alpha, and replaces out only when rendering succeeded.
bool FontRasterizer::renderText(const std::string& text, const TextStyle& style, Image& out,
                                int* shadowPadding) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!render(text, style, false, rgba, w, h, shadowPadding))
        return false;
    out = Image(w, h, std::move(rgba));
    return true;
}

bool FontRasterizer::renderTextPremultiplied(const std::string& text, const TextStyle& style,
                                             std::vector<uint8_t>& rgba, int& width, int& height,
                                             int* shadowPadding) {
    return render(text, style, true, rgba, width, height, shadowPadding);
}

// The layout shared by measuring and rendering: boxW and boxH are the text box, w and h the whole
// bitmap with pad added on every side.
struct FontRasterizer::Box {
    std::vector<Line> lines;
    float textH = 0.f;
    int boxW = 0, boxH = 0, pad = 0, w = 0, h = 0;
};

// Fills b and returns false if the bitmap would be larger than kMaxTextSide on either side.
bool FontRasterizer::plan(const Sized& f, const std::string& text, const TextStyle& style, Box& b) {
    b.lines = layout(f, text, style.dimensions.width);
    float textW = 0;
    for (const Line& l : b.lines) textW = std::max(textW, l.width);
    b.textH = f.height * static_cast<float>(b.lines.size());
    // A dimension above 0 is used as it is; otherwise the box fits the text, rounded up so that a
    // fraction of a pixel is not cut off.
    b.boxW = static_cast<int>(std::ceil(style.dimensions.width > 0 ? style.dimensions.width : textW));
    b.boxH = static_cast<int>(std::ceil(style.dimensions.height > 0 ? style.dimensions.height : b.textH));
    b.pad = 0;
    // The padding has to hold the offset and the blur together: offset (2, -3) with blur 4 gives
    // 7, so a 100 by 20 box becomes 114 by 34.
    if (style.shadow)
        b.pad = static_cast<int>(
            std::ceil(std::max(std::fabs(style.shadowOffset.x), std::fabs(style.shadowOffset.y)) +
                      std::max(0.f, style.shadowBlur)));
    // At least one pixel, so that empty text still makes a valid bitmap.
    b.w = std::max(1, b.boxW) + 2 * b.pad;
    b.h = std::max(1, b.boxH) + 2 * b.pad;
    return b.w <= kMaxTextSide && b.h <= kMaxTextSide;
}

bool FontRasterizer::measureText(const std::string& text, const TextStyle& style, int& width, int& height,
                                 int* shadowPadding) {
    std::lock_guard<std::mutex> lock(mutex_);
    Sized f;
    Box b;
    if (!sized(style.fontFile, style.fontSize, f) || !plan(f, text, style, b))
        return false;
    width = b.w;
    height = b.h;
    if (shadowPadding)
        *shadowPadding = b.pad;
    return true;
}

// Draws in three steps: glyph coverage, then the shadow made from it, then the fill blended over
// the shadow. The failing checks come before any output is written, so on false the caller's
// values are unchanged.
bool FontRasterizer::render(const std::string& text, const TextStyle& style, bool premultiplied,
                            std::vector<uint8_t>& rgba, int& width, int& height, int* shadowPadding) {
    std::lock_guard<std::mutex> lock(mutex_);
    Sized f;
    if (!sized(style.fontFile, style.fontSize, f))
        return false;
    Box b;
    if (!plan(f, text, style, b))
        return false;
    const float ascender = f.ascender, lineH = f.height, textH = b.textH;
    const std::vector<Line>& lines = b.lines;
    const int boxW = b.boxW, boxH = b.boxH, pad = b.pad, w = b.w, h = b.h;

    // Coverage 0..255; overlapping glyphs keep the larger value. Each row's inked span, so that the
    // blank rest of a text box is left as the zeros it starts with.
    std::vector<uint8_t> cov(static_cast<std::size_t>(w) * h, 0);
    // A row starts with its span reversed, from w to 0, so the loops over spans skip rows that no
    // glyph touched.
    std::vector<int> spanFrom(static_cast<std::size_t>(h), w), spanTo(static_cast<std::size_t>(h), 0);
    float top = static_cast<float>(pad);
    // Text taller than the box makes this shift negative: 50 pixels of text centred in 40 starts 5
    // higher, and rows outside the bitmap are clipped below.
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
        // Rounded from the exact position for each line, so errors do not add up: with a line
        // height of 18.5 the lines start 0, 19 and 37 pixels down from a whole first baseline.
        int baseline = static_cast<int>(std::lround(top + ascender + lineH * static_cast<float>(li)));
        for (uint32_t cp : line.codepoints) {
            const Glyph* g = glyph(f, cp, true);
            const int gx = static_cast<int>(std::lround(penX)) + g->left, gy = baseline - g->top;
            // Clips the glyph's columns to the bitmap: at gx -3 its first three columns are
            // skipped.
            const int c0 = std::max(0, -gx), c1 = std::min(g->width, w - gx);
            for (int r = std::max(0, -gy); r < g->rows && gy + r < h && c0 < c1; ++r) {
                const uint8_t* src = &g->coverage[static_cast<std::size_t>(r) * g->width + c0];
                uint8_t* dst = &cov[static_cast<std::size_t>(gy + r) * w + static_cast<std::size_t>(gx + c0)];
                for (int c = 0; c < c1 - c0; ++c) dst[c] = std::max(dst[c], src[c]);
                spanFrom[static_cast<std::size_t>(gy + r)] = std::min(spanFrom[static_cast<std::size_t>(gy + r)], gx + c0);
                spanTo[static_cast<std::size_t>(gy + r)] = std::max(spanTo[static_cast<std::size_t>(gy + r)], gx + c1);
            }
            // The pen keeps its fraction and only the drawing position is rounded, so the drawn
            // text keeps to the measured width.
            penX += g->advance;
        }
    }

    // The shadow: the coverage moved by the offset and blurred, as sums over the blur box.
    std::vector<uint32_t> shadow;
    float shadowScale = 0.f;  // a sum to 0..1
    if (style.shadow) {
        shadow.assign(cov.size(), 0);
        // The offset's y points up while rows run down, hence the minus: (2, -3) moves the shadow
        // 2 right and 3 down.
        const int dx = static_cast<int>(std::lround(style.shadowOffset.x)),
                  dy = -static_cast<int>(std::lround(style.shadowOffset.y));
        for (int sy = 0; sy < h; ++sy) {
            const int y = sy + dy;
            if (y < 0 || y >= h)
                continue;
            // Limits the span so that sx + dx stays inside the row.
            const int from = std::max(spanFrom[static_cast<std::size_t>(sy)], -dx),
                      to = std::min(spanTo[static_cast<std::size_t>(sy)], w - dx);
            for (int sx = from; sx < to; ++sx)
                shadow[static_cast<std::size_t>(y) * w + (sx + dx)] = cov[static_cast<std::size_t>(sy) * w + sx];
        }
        const int radius = static_cast<int>(std::lround(style.shadowBlur));
        boxBlurSums(shadow, w, h, radius);
        // A blurred value sums a square of pixels of up to 255 each: radius 2 gives 25 pixels, so
        // 6375 maps to 1. Radius 0 leaves the values unblurred, hence a side of 1.
        const float box = radius > 0 ? static_cast<float>(2 * radius + 1) : 1.f;
        shadowScale = 1.f / (255.f * box * box);
    }

    rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    const float fa = style.fill.a / 255.f, so = std::clamp(style.shadowOpacity, 0.f, 1.f);
    const float fr = style.fill.r / 255.f, fg = style.fill.g / 255.f, fb = style.fill.b / 255.f;
    // Text over a black shadow, premultiplied, then back to straight alpha.
    auto blend = [&](float ta, float sa, uint8_t* p) {
        // With ta and sa both 0.5, outA is 0.75 and a white fill comes out as grey 170, darkened
        // by the shadow showing through.
        const float outA = ta + sa * (1.f - ta);
        if (outA > 0.f) {
            p[0] = toByte(std::min(1.f, fr * ta / outA) * 255.f);
            p[1] = toByte(std::min(1.f, fg * ta / outA) * 255.f);
            p[2] = toByte(std::min(1.f, fb * ta / outA) * 255.f);
        }
        p[3] = toByte(outA * 255.f);
    };
    // The bitmap has at least one pixel, so an empty vector means that the style has no shadow.
    if (shadow.empty()) {
        // Without a shadow a pixel depends on its coverage alone: one table for the label. Coverage 0
        // gives the zero pixel, so only the inked spans are written.
        uint8_t table[256][4] = {};
        for (int c = 0; c < 256; ++c) blend(c / 255.f * fa, 0.f, table[c]);
        if (premultiplied)
            premultiplyAlpha(&table[0][0], 256);
        for (int y = 0; y < h; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * w;
            for (int x = spanFrom[static_cast<std::size_t>(y)]; x < spanTo[static_cast<std::size_t>(y)]; ++x)
                std::memcpy(&rgba[(row + x) * 4], table[cov[row + x]], 4);
        }
    } else {
        // Where there is no text the pixel is the black shadow alone, the same either way.
        const float shadowToByte = shadowScale * so * 255.f;
        for (std::size_t i = 0; i < cov.size(); ++i) {
            if (cov[i] == 0) {
                if (shadow[i] != 0)
                    rgba[i * 4 + 3] = toByte(static_cast<float>(shadow[i]) * shadowToByte);
                continue;
            }
            blend(cov[i] / 255.f * fa, static_cast<float>(shadow[i]) * shadowScale * so, &rgba[i * 4]);
            if (premultiplied)
                premultiplyAlpha(&rgba[i * 4], 1);
        }
    }
    // The size includes the padding; a caller that places the text box itself needs shadowPadding
    // to find it inside the bitmap.
    width = w;
    height = h;
    if (shadowPadding)
        *shadowPadding = pad;
    return true;
}

}  // namespace engine
