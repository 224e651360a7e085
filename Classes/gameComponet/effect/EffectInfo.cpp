#include "gameComponet/effect/EffectInfo.h"

#include "app/DictionaryHelper.h"
#include "app/KPJsonTool.h"

EffectInfo* EffectInfo::create() {
    auto* info = new EffectInfo();
    info->autorelease();
    return info;
}

EffectInfo* EffectInfo::create(const std::string& jsonText) {
    auto* info = new EffectInfo();
    return engine::autoreleasedIfInitialised(info, info->init(jsonText));
}

bool EffectInfo::init(const std::string& jsonText) {
    const KPJsonTool tool(jsonText);
    const rapidjson::Value& root = tool.getDocument();
    const DictionaryHelper* json = DictionaryHelper::shareHelper();
    name = json->getStringValue_json(root, "name");
    const float delay = json->getFloatValue_json(root, "delay");
    loop = json->getIntValue_json(root, "loop");
    rgbType = json->getStringValue_json(root, "rgbType");
    callBackIndex = json->getIntValue_json(root, "callBackIndex");
    const int frames = json->getArrayCount_json(root, "frameNames");
    for (int i = 0; i < frames; ++i) {
        frameNames.push_back(json->getStringValueFromArray_json(root, "frameNames", i));
        delays.push_back(delay);
    }
    const int rects = json->getArrayCount_json(root, "frameRect");
    for (int i = 0; i < rects; ++i) {
        const rapidjson::Value& r = json->getDictionaryFromArray_json(root, "frameRect", i);
        frameRects.emplace_back(static_cast<float>(json->getIntValue_json(r, "x")),
                                static_cast<float>(json->getIntValue_json(r, "y")),
                                static_cast<float>(json->getIntValue_json(r, "width")),
                                static_cast<float>(json->getIntValue_json(r, "height")));
    }
    return true;
}
