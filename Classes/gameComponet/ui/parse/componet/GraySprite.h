#pragma once

#include <string>

#include "gameComponet/sprite/KPSprite.h"

// A sprite drawn in grey: each texel's luminance (0.299 R + 0.587 G + 0.114 B) with the texel's
// own alpha, so a picture's transparent parts stay transparent. Its colour and opacity settings do
// not change what is drawn. Every grey sprite draws with one shared program. GL thread only.
class GraySprite : public KPSprite {
public:
    static GraySprite* create(const std::string& file);
    static GraySprite* createWithSpriteFrameName(const std::string& name);
    static GraySprite* createWithSpriteFrame(engine::SpriteFrame* frame);

    using engine::Sprite::initWithTexture;
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) override;

    // The program every grey sprite shares.
    static engine::ShaderProgram* grayProgram();
};
