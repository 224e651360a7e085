#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

// The game's sprite: the engine sprite plus the name of the sheet texture its frame was cut from,
// the name of the character part it shows, and a switch between the normal and the grey (locked)
// drawing. GL thread only.
class KPSprite : public engine::Sprite {
public:
    // All creations return an autoreleased sprite with the grey switch off, or null.
    static KPSprite* create(const std::string& file);
    static KPSprite* createWithSpriteFrameName(const std::string& name);
    static KPSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    static KPSprite* createWithTexture(engine::Texture2D* texture);

    void initKPSprite();

    // The sheet texture file the frame belongs to; "" (and a log line) for sprites made otherwise.
    virtual std::string getTextureName() const;

    void addColorGray();
    void removeColorGray();
    bool isGray() const { return gray; }

    const std::string& getComponentName() const { return componentName; }
    void setComponentName(const std::string& name) { componentName = name; }

    // A new sprite whose texture is a grey (light false) or brightened (light true) copy of what the
    // source draws. One-off: it renders and reads back a whole texture. Null when no GL renderer is
    // current or the source is smaller than one pixel.
    static KPSprite* graylightWithSprite(engine::Sprite* source, bool light);

    // The pixel step of that copy on a read-back picture with premultiplied colours: colours are
    // un-premultiplied, then greyed (0.2 R + 0.4 G + 0.3 B, truncated) or lifted by 50; alpha kept.
    static void bakeGrayOrLight(engine::Image& picture, bool light);

    // What the source draws from its lower-left corner over a background colour, read back (colours
    // premultiplied). Empty without a GL renderer or for a source under one pixel.
    static engine::Image snapshot(engine::Sprite* source, const engine::Color4F& background);
    // A sprite of a new texture made from a straight-alpha picture, with the texture name of `like`
    // (which may be null or a plain sprite).
    static KPSprite* createWithPicture(const engine::Image& picture, const engine::Sprite* like);

protected:
    void setTextureName(const std::string& name) { textureName = name; }

private:
    std::string componentName;
    std::string textureName;
    bool gray = false;
};
