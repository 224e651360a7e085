#pragma once

#include <map>
#include <mutex>
#include <string>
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
class FontRasterizer {
public:
    static FontRasterizer* getInstance();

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
    // Line height in pixels of the font at the size (0 when the font cannot be loaded).
    float lineHeight(const std::string& fontFile, float fontSize);

private:
    struct Face;
    struct Line {
        std::vector<uint32_t> codepoints;
        float width = 0.f;
    };
    FontRasterizer();
    ~FontRasterizer();
    Face* faceFor(const std::string& fontFile, float fontSize);
    float advanceOf(Face* face, uint32_t codepoint);
    std::vector<Line> layout(Face* face, const std::string& text, float wrapWidth);

    std::mutex mutex_;
    void* library_ = nullptr;
    std::map<std::string, Face*> faces_;
};

}  // namespace engine
