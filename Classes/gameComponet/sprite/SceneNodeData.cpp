/*
 * Reads one map node entry into plain fields that a SceneNode later copies. parseJson fetches each
 * value through the shared DictionaryHelper, and addRect takes a reference to each hit rectangle,
 * which the destructor gives back. The image prefix and the frame size are not read from the entry
 * and keep whatever was set elsewhere.
 */
#include "gameComponet/sprite/SceneNodeData.h"

#include "app/DictionaryHelper.h"
#include "gameComponet/sprite/NodeRect.h"

SceneNodeData* SceneNodeData::create() {
    auto* d = new SceneNodeData();
    d->autorelease();
    return d;
}

SceneNodeData::~SceneNodeData() {
    for (NodeRect* r : rects) r->release();
}

void SceneNodeData::addRect(NodeRect* rect) {
    if (rect == nullptr)
        return;
    // create returns the rectangle autoreleased, so without this reference the list would hold a
    // dangling pointer once the pool drains.
    rect->retain();
    rects.push_back(rect);
}

void SceneNodeData::parseJson(const rapidjson::Value& entry) {
    const DictionaryHelper* json = DictionaryHelper::shareHelper();
    name = json->getStringValue_json(entry, "name");
    data = json->getStringValue_json(entry, "data");
    x = json->getIntValue_json(entry, "x");
    y = json->getIntValue_json(entry, "y");
    z = json->getIntValue_json(entry, "z");
    isNotFrame = json->getIntValue_json(entry, "isNotFrame");
    type = json->getIntValue_json(entry, "type");
    delay = json->getFloatValue_json(entry, "delay");
    frameFileName = json->getStringValue_json(entry, "frameFileName");
    flg = json->getIntValue_json(entry, "flg");
    frameNames.clear();
    const int frames = json->getArrayCount_json(entry, "frameNames");
    for (int i = 0; i < frames; ++i)
        frameNames.push_back(json->getStringValueFromArray_json(entry, "frameNames", i));
    const int count = json->getArrayCount_json(entry, "rects");
    for (int i = 0; i < count; ++i) {
        const rapidjson::Value& r = json->getDictionaryFromArray_json(entry, "rects", i);
        // The four numbers are read as whole numbers and widened to the float rectangle.
        addRect(NodeRect::create(engine::Rect(static_cast<float>(json->getIntValue_json(r, "x")),
                                              static_cast<float>(json->getIntValue_json(r, "y")),
                                              static_cast<float>(json->getIntValue_json(r, "width")),
                                              static_cast<float>(json->getIntValue_json(r, "height"))),
                                 json->getStringValue_json(r, "name")));
    }
}
