/*
 * Turns names into sprites and nine-slice sprites, and switches a sprite's grey look through its
 * shader program. The factories differ in their source, the sprite frame cache or an image file,
 * and log a failure instead of stopping, so callers must expect null. The grey state is not stored
 * here: setGrey puts a cached program on the sprite and isGrey compares against the same cache
 * entry.
 */
#include "gameComponet/ui/parse/componet/UIPicture.h"

#include "engine/base/Log.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

engine::Sprite* UIPicture::spriteFromFrame(const std::string& frameName) {
    // Asking the cache first keeps an unknown name from reaching the sprite factory.
    if (frameName.empty() || !engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frameName)) {
        engine::log("UI picture: no sprite frame '%s'", frameName.c_str());
        return nullptr;
    }
    return engine::Sprite::createWithSpriteFrameName(frameName);
}

engine::Sprite* UIPicture::spriteFromFile(const std::string& file) {
    engine::Sprite* sprite = file.empty() ? nullptr : engine::Sprite::create(file);
    if (!sprite)
        engine::log("UI picture: cannot load the image '%s'", file.c_str());
    return sprite;
}

engine::Sprite* UIPicture::spriteFromFrameOrFile(const std::string& name) {
    // A sheet frame wins over a file of the same name; spriteFromFile logs when neither can be
    // had.
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        return engine::Sprite::createWithSpriteFrameName(name);
    return spriteFromFile(name);
}

engine::Scale9Sprite* UIPicture::nineSliceFromFrame(const std::string& frameName) {
    if (frameName.empty() || !engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frameName)) {
        engine::log("UI picture: no sprite frame '%s'", frameName.c_str());
        return nullptr;
    }
    return engine::Scale9Sprite::createWithSpriteFrameName(frameName);
}

engine::Scale9Sprite* UIPicture::nineSliceFromFile(const std::string& file) {
    engine::Scale9Sprite* sprite = file.empty() ? nullptr : engine::Scale9Sprite::create(file);
    if (!sprite)
        engine::log("UI picture: cannot load the image '%s'", file.c_str());
    return sprite;
}

void UIPicture::setGrey(engine::Sprite* sprite, bool grey) {
    if (!sprite)
        return;
    // Replaces whatever program the sprite had, so a custom one does not come back with grey
    // false.
    sprite->setShaderProgram(engine::ShaderCache::getInstance()->programForKey(
        grey ? engine::ShaderCache::POSITION_TEXTURE_GRAY : engine::ShaderCache::POSITION_TEXTURE_COLOR));
}

bool UIPicture::isGrey(const engine::Sprite* sprite) {
    return sprite && sprite->getShaderProgram() &&
           sprite->getShaderProgram() ==
               engine::ShaderCache::getInstance()->programForKey(engine::ShaderCache::POSITION_TEXTURE_GRAY);
}
