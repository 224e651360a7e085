/*
 * Builds the autoreleased kinds of a character part, either empty or filled from a JSON object;
 * whoever keeps one has to retain it.
 */
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataComponent.h"

#include "app/DictionaryHelper.h"

DataComponent* DataComponent::create() {
    auto* c = new DataComponent();
    c->autorelease();
    return c;
}

DataComponent* DataComponent::create(const rapidjson::Value& json) {
    const DictionaryHelper* helper = DictionaryHelper::shareHelper();
    DataComponent* c = create();
    c->componentName = helper->getStringValue_json(json, "componentName");
    const int frames = helper->getArrayCount_json(json, "frameNames");
    for (int i = 0; i < frames; ++i)
        c->frameNames.push_back(helper->getStringValueFromArray_json(json, "frameNames", i));
    // Counted on its own, so frameZorders can differ in length from frameNames; check both sizes
    // before sharing an index.
    const int zorders = helper->getArrayCount_json(json, "frameZorder");
    for (int i = 0; i < zorders; ++i)
        c->frameZorders.push_back(helper->getStringValueFromArray_json(json, "frameZorder", i));
    return c;
}
