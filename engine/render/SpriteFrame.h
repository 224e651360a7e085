#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

// A rectangle of a texture (in texture pixels, origin top-left) with the trimming facts of a sheet: the
// frame may be stored rotated 90 degrees clockwise, and offset (y up, from the centre) places the trimmed
// rect inside the original (untrimmed) size.
class SpriteFrame : public Ref {
public:
    // The texture is loaded through the texture cache on first use.
    static SpriteFrame* create(const std::string& textureFileName, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);

    SpriteFrame() = default;
    ~SpriteFrame() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);
    bool initWithTextureFilename(const std::string& textureFileName, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize);

    // Null when the texture file cannot be loaded.
    Texture2D* getTexture();
    void setTexture(Texture2D* texture);
    // The file name of the texture this frame's sheet names ("" when made from a texture alone).
    const std::string& getTextureFileName() const { return textureFileName_; }
    void setTextureFileName(const std::string& name) { textureFileName_ = name; }

    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    Texture2D* texture_ = nullptr;
    std::string textureFileName_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
