/*
 * Keeps the kinds of one character part in a map that owns one reference per entry: setKind takes
 * it, and a replacement or the destructor gives it back. Loading from JSON also goes through
 * setKind, so the autoreleased kinds stay alive as long as the part.
 */
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataComponents.h"

#include "app/DictionaryHelper.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataComponent.h"

DataComponents* DataComponents::create() {
    auto* c = new DataComponents();
    c->autorelease();
    return c;
}

DataComponents* DataComponents::create(const rapidjson::Value& json) {
    const DictionaryHelper* helper = DictionaryHelper::shareHelper();
    DataComponents* group = create();
    group->componentName = helper->getStringValue_json(json, "componentName");
    const rapidjson::Value& kinds = helper->getSubDictionary_json(json, "allKindComponents");
    // A value that is not an object leaves the part without kinds, and front() then returns null.
    if (kinds.IsObject())
        for (const auto& member : kinds.GetObject())
            group->setKind(std::string(member.name.GetString(), member.name.GetStringLength()),
                           DataComponent::create(member.value));
    return group;
}

DataComponents::~DataComponents() {
    for (auto& entry : kinds) entry.second->release();
}

DataComponent* DataComponents::front() const {
    return kinds.empty() ? nullptr : kinds.begin()->second;
}

DataComponent* DataComponents::findComponentByKindName(const std::string& kindName) const {
    auto it = kinds.find(kindName);
    return it == kinds.end() ? nullptr : it->second;
}

void DataComponents::setKind(const std::string& kindName, DataComponent* kind) {
    if (kind == nullptr)
        return;
    // Retained before the old entry is released, so storing the same object again under its name
    // cannot destroy it.
    kind->retain();
    auto it = kinds.find(kindName);
    if (it != kinds.end()) {
        it->second->release();
        it->second = kind;
    } else {
        kinds.emplace(kindName, kind);
    }
}
