#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/TextAlignment.h"

namespace engine {

class Image;

struct TextStyle {
    std::string fontFile;   // a font file path (see FontRasterizer::fontFileForName)
    float fontSize = 24.f;  // pixels
    Size dimensions;        // 0 width: one line per "\n", no wrapping; 0 height: as tall as the text
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    Color4B fill = Color4B::WHITE;
    bool shadow = false;
    Vec2 shadowOffset{2.f, -2.f};  // y up
    float shadowOpacity = 0.5f;    // 0..1
    float shadowBlur = 0.f;        // box blur radius in pixels
};

// Lays out and draws UTF-8 text with FreeType. Thread-safe (the art generator and a loader thread may use
// it beside the GL thread).
//
// Each glyph of a font at a pixel size is rasterized once and kept in a glyph cache that labels are
// composed from; the cache is bounded in bytes (chat lets a player type any character) and drops the
// glyph used least recently.
class FontRasterizer {
public:
    static FontRasterizer* getInstance();

    struct GlyphCacheStats {
        std::size_t glyphs = 0;          // entries kept
        std::size_t bytes = 0;           // their bitmaps and bookkeeping
        std::size_t rasterized = 0;      // glyph bitmaps made since start (a hit makes none)
        std::size_t evicted = 0;         // entries dropped for the bound
    };
    static constexpr std::size_t kDefaultGlyphCacheBytes = 4u << 20;
    // The bound on the glyph cache; entries beyond it go at once, least recently used first. 0 keeps
    // nothing (every glyph is rasterized afresh).
    void setGlyphCacheLimit(std::size_t bytes);
    std::size_t glyphCacheLimit() const;
    GlyphCacheStats glyphCacheStats() const;
    // Drops every cached glyph (the faces stay loaded).
    void clearGlyphCache();

    // The font file for a font name: a name ending in ".ttf", ".ttc" or ".otf" that resolves through
    // FileUtils (as given or under "fonts/") is used as is; every other name maps to the CJK font of the
    // pack, "fonts/wqy-microhei.ttc". "" when neither can be found.
    static std::string fontFileForName(const std::string& fontName);

    // Width in pixels of the widest line of text, measured exactly as renderText lays it out (no wrap).
    // 0 when the font cannot be loaded.
    float measureTextWidth(const std::string& text, const std::string& fontFile, float fontSize);
    // Straight-alpha RGBA image of the text, padded on every side for the shadow by *shadowPadding pixels.
    // False for an unusable font or size.
    bool renderText(const std::string& text, const TextStyle& style, Image& out,
                    int* shadowPadding = nullptr);
    // The size renderText's picture would have, shadow padding included, without drawing it. False
    // where renderText would fail.
    bool measureText(const std::string& text, const TextStyle& style, int& width, int& height,
                     int* shadowPadding = nullptr);
    // The same picture with premultiplied colours, as a texture stores it: RGBA rows top to bottom.
    bool renderTextPremultiplied(const std::string& text, const TextStyle& style, std::vector<uint8_t>& rgba,
                                 int& width, int& height, int* shadowPadding = nullptr);
    // Line height in pixels of the font at the size (0 when the font cannot be loaded).
    float lineHeight(const std::string& fontFile, float fontSize);

private:
    struct Face;
    struct Sized;  // a face at one pixel size
    struct Line {
        std::vector<uint32_t> codepoints;
        float width = 0.f;
    };
    struct Glyph {
        uint64_t key = 0;
        float advance = 0.f;
        bool rendered = false;  // the bitmap below was made (advance alone is cheaper to get)
        int left = 0, top = 0, width = 0, rows = 0;
        std::vector<uint8_t> coverage;  // rows * width, tightly packed
        std::size_t cost() const;
    };
    FontRasterizer();
    ~FontRasterizer();
    struct Box;
    bool plan(const Sized& f, const std::string& text, const TextStyle& style, Box& box);
    bool render(const std::string& text, const TextStyle& style, bool premultiplied, std::vector<uint8_t>& rgba,
                int& width, int& height, int* shadowPadding);
    bool sized(const std::string& fontFile, float fontSize, Sized& out);
    bool applySize(const Sized& s);
    const Glyph* glyph(const Sized& s, uint32_t codepoint, bool withBitmap);
    void trimGlyphCache();
    float advanceOf(const Sized& s, uint32_t codepoint);
    std::vector<Line> layout(const Sized& s, const std::string& text, float wrapWidth);

    mutable std::mutex mutex_;
    void* library_ = nullptr;
    std::map<std::string, Face*> faces_;
    std::list<Glyph> lru_;  // most recently used first
    std::unordered_map<uint64_t, std::list<Glyph>::iterator> glyphs_;
    Glyph scratch_;  // the glyph of a miss when nothing may be kept
    std::size_t glyphLimit_ = kDefaultGlyphCacheBytes;
    GlyphCacheStats stats_;
};

}  // namespace engine
