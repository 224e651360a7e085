#include "gameComponet/ui/parse/componet/KPScale9.h"

#include "engine/base/Log.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameComponet/ui/parse/UIOptions.h"

KPScale9* KPScale9::create(const std::string& frameName, int width, int height) {
    auto* frame = new KPScale9();
    const bool ok = frame->engine::Node::init() && frame->initScale9(frameName, width, height);
    return engine::autoreleasedIfInitialised(frame, ok);
}

KPScale9* KPScale9::create(const rapidjson::Value& options) {
    auto* frame = new KPScale9();
    if (!frame->engine::Node::init())
        return engine::autoreleasedIfInitialised(frame, false);
    frame->setPropsForWidgetFromJsonDictionary(options);
    frame->initScale9(UIOptions::text(options, "frameName"), UIOptions::integer(options, "width"),
                      UIOptions::integer(options, "height"));
    return engine::autoreleasedIfInitialised(frame, true);
}

bool KPScale9::initScale9(const std::string& frameName, int width, int height) {
    if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frameName)) {
        engine::logWarning("KPScale9: no sprite frame %s", frameName.c_str());
        return true;
    }
    sprite = engine::Scale9Sprite::createWithSpriteFrameName(frameName, engine::Rect(0, 0, 0, 0));
    if (!sprite)
        return true;
    sprite->setContentSize(engine::Size(static_cast<float>(width < 0 ? 0 : width),
                                        static_cast<float>(height < 0 ? 0 : height)));
    addChild(sprite);
    return true;
}
