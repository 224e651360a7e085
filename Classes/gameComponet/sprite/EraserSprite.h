#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DrawNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/touch/TouchDelegate.h"

// A picture the player wipes away like a scratch card: each touch punches a transparent disc
// into it. A touch that begins where it is wiped already passes through to what lies beneath.
class EraserSprite : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = -10;
    static constexpr float kStep = 10.f;
    static EraserSprite* create(const std::string& frameName, bool eraser, unsigned mode);
    ~EraserSprite() override;

    virtual bool init(const std::string& frameName, bool eraser, unsigned mode);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    virtual bool getEraser() const { return eraser; }
    virtual void setEraser(bool on) { eraser = on; }
    virtual float getDrawWidth() const { return drawWidth; }
    virtual void setDrawWidth(float width);
    virtual bool getEraserOk();
    virtual void setEraserOk(bool ok) { eraserOk = ok; }

    void setDrawStencil(const std::string& file);
    // One dab at a point of the picture (origin at its bottom-left corner).
    void eraseByBlend(const engine::Vec2& point);
    void eraseByColorMask();
    float getOpac() const { return opacity; }
    void setOpacity(uint8_t value) override;
    void onRemoveTimer(float) {}

    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentWorld) override;

    // The picture point of a world location.
    engine::Vec2 picturePoint(const engine::Vec2& world) const;
    bool isErased(const engine::Vec2& picturePoint) const;
    const std::vector<engine::Rect>& erasedSquares() const { return squares; }
    std::size_t dabCount() const { return dabs; }
    float age = 0.f;

private:
    EraserSprite() = default;
    bool initData(const std::string& frameName, bool eraser, unsigned mode);

    bool eraser = true;
    bool eraserOk = false;
    float drawWidth = 10.f;
    engine::Size pictureSize;
    unsigned mode = 1;
    engine::Vec2 lastPoint;
    engine::RefPtr<engine::RenderTexture> canvas;  // also a child
    engine::RefPtr<engine::DrawNode> brush;
    engine::RefPtr<engine::Sprite> picture;  // drawn once into the canvas
    engine::RefPtr<engine::Texture2D> stencil;  // or null
    float opacity = 255.f;
    std::vector<engine::Rect> squares;
    std::vector<engine::Vec2> queued;          // dabs drawn at the next frame
    bool pictureDrawn = false;
    bool touchRegistered = false;
    std::size_t dabs = 0;
};
