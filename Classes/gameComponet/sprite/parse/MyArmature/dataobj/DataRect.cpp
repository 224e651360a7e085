/*
 * Makes autoreleased named rectangles, from JSON or from values already at hand; a holder such as
 * a frame's list needs its own reference.
 */
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataRect.h"

#include "app/DictionaryHelper.h"

DataRect* DataRect::create(const rapidjson::Value& json) {
    const DictionaryHelper* helper = DictionaryHelper::shareHelper();
    const rapidjson::Value& r = helper->getSubDictionary_json(json, "r");
    auto* d = new DataRect();
    d->name = helper->getStringValue_json(json, "name");
    // The numbers are read as integers and then widened to float, so a rectangle from a file has
    // whole-number edges.
    d->rect = engine::Rect(static_cast<float>(helper->getIntValue_json(r, "x")),
                           static_cast<float>(helper->getIntValue_json(r, "y")),
                           static_cast<float>(helper->getIntValue_json(r, "width")),
                           static_cast<float>(helper->getIntValue_json(r, "height")));
    d->autorelease();
    return d;
}

DataRect* DataRect::create(const std::string& name, const engine::Rect& rect) {
    auto* d = new DataRect();
    d->name = name;
    d->rect = rect;
    d->autorelease();
    return d;
}
