#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A nine-slice sprite: corners keep their size, edges stretch along one axis, the centre along both, to fill
// the preferred size (the content size). Cap insets are the centre rect in the original picture's pixels
// (origin top-left); an empty rect means the middle third in each direction.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    // Null when the frame cache has no such frame.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                   const Rect& capInsets = Rect::ZERO);

    ~Scale9Sprite() override;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }
    const Size& getOriginalSize() const { return originalSize_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

    void draw(Renderer* renderer, const AffineTransform& world) override;

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;  // the picture in its texture
    bool rotated_ = false;
    Size originalSize_;
    Vec2 trimOrigin_;  // where the stored rect starts in the untrimmed picture (pixels, y down)
    Rect capInsets_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
