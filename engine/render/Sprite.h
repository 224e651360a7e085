#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class ShaderProgram;
class SpriteFrame;
class Texture2D;

// A textured quad: a rect of a texture (or a sheet frame), flip, opacity and colour (multiplied with the
// texels), a blend function and a shader program. Content size is the frame's original size.
class Sprite : public Node {
public:
    static Sprite* create();
    // Image file through the texture cache; null when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the frame cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const {
        realizePending();
        return texture_;
    }
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const {
        realizePending();
        return rect_;
    }
    bool isTextureRectRotated() const { return rectRotated_; }

    virtual void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    // A new frame object describing what is shown now (autoreleased).
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Null draws with the cache's "ShaderPositionTextureColor". The sprite retains the program.
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return program_; }

    // The quad in node space (vertex colours premultiplied with the displayed opacity).
    V3F_C4B_T2F_Quad getQuad() const;

    void draw(Renderer* renderer, const AffineTransform& world) override;

protected:
    // A subclass that makes its picture on demand (a label redrawn once after several changes) sets
    // texturePending_ and makes it in realizeTexture(), called before the picture is used.
    virtual void realizeTexture() {}
    void realizePending() const {
        if (texturePending_)
            const_cast<Sprite*>(this)->realizeTexture();
    }
    bool texturePending_ = false;
    Texture2D* texture_ = nullptr;
    ShaderProgram* program_ = nullptr;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 unflippedOffset_;
    Vec2 frameOffset_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
