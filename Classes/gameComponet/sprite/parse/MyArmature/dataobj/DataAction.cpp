/*
 * Holds one action of a character: its part groups, its timing and the named rectangles of its
 * frames. The data is filled either from JSON in create or piece by piece through addComponents
 * and pushRect, which take a reference to what they store; the destructor gives those back.
 * Readers then ask for a frame's rectangles by number, or for the one component each group
 * contributes under a given kind map.
 */
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataAction.h"

#include "app/DictionaryHelper.h"
#include "engine/base/Log.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataComponent.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataComponents.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataRect.h"

DataAction* DataAction::create() {
    auto* a = new DataAction();
    a->autorelease();
    return a;
}

DataAction* DataAction::create(const rapidjson::Value& json) {
    const DictionaryHelper* helper = DictionaryHelper::shareHelper();
    DataAction* action = create();
    action->actionName = helper->getStringValue_json(json, "actionName");
    action->rgbType = helper->getStringValue_json(json, "rgbType");
    action->delay = helper->getFloatValue_json(json, "delay");
    action->keyFrameIndex = helper->getIntValue_json(json, "index_flg");
    const int groups = helper->getArrayCount_json(json, "components");
    for (int i = 0; i < groups; ++i)
        action->addComponents(
            DataComponents::create(helper->getDictionaryFromArray_json(json, "components", i)));
    const rapidjson::Value& rects = helper->getSubDictionary_json(json, "rectData");
    if (rects.IsObject()) {
        for (const auto& member : rects.GetObject()) {
            std::vector<DataRect*> list;
            if (member.value.IsArray())
                for (const rapidjson::Value& r : member.value.GetArray()) list.push_back(DataRect::create(r));
            // Passing the length keeps the whole key even if it contains a null character.
            action->pushRect(std::string(member.name.GetString(), member.name.GetStringLength()), list);
        }
    }
    return action;
}

DataAction::~DataAction() {
    for (DataComponents* g : groups) g->release();
    for (auto& entry : frameRects)
        for (DataRect* r : entry.second) r->release();
}

void DataAction::addComponents(DataComponents* group) {
    if (group == nullptr)
        return;
    group->retain();
    groups.push_back(group);
}

// The new rectangles are retained before the old ones are released, so a rectangle present in both
// lists survives the replacement. Null entries are dropped, and a frame number already known has
// its list replaced, not extended.
void DataAction::pushRect(const std::string& frameNumber, const std::vector<DataRect*>& list) {
    for (DataRect* r : list)
        if (r)
            r->retain();
    std::vector<DataRect*> kept;
    for (DataRect* r : list)
        if (r)
            kept.push_back(r);
    for (auto& entry : frameRects) {
        if (entry.first == frameNumber) {
            for (DataRect* r : entry.second) r->release();
            entry.second = std::move(kept);
            return;
        }
    }
    frameRects.emplace_back(frameNumber, std::move(kept));
}

const std::vector<DataRect*>& DataAction::findRects(const std::string& frameNumber) const {
    // A shared empty list lets an unknown frame return a reference too. Don't hold the result
    // across pushRect, which may release the rectangles in it.
    static const std::vector<DataRect*> none;
    for (const auto& entry : frameRects)
        if (entry.first == frameNumber)
            return entry.second;
    return none;
}

// The number is turned into the text key as it is, so for exported actions the first frame is 1.
engine::Rect DataAction::findRect(int frameNumber, const std::string& name) const {
    for (const DataRect* r : findRects(std::to_string(frameNumber)))
        if (r->name == name)
            return r->rect;
    return engine::Rect::ZERO;
}

// Chooses at most one component per group, in group order. With {"weapon": "sword"}, group
// "weapon" gives its "sword" kind and a group "body" gives its first kind. An empty map gives the
// first kind everywhere.
std::vector<DataComponent*> DataAction::findComponentByKindName(
    const std::map<std::string, std::string>& kindMap) const {
    std::vector<DataComponent*> chosen;
    for (const DataComponents* group : groups) {
        DataComponent* kind = nullptr;
        if (kindMap.empty()) {
            kind = group->front();
        } else {
            auto it = kindMap.find(group->componentName);
            if (it == kindMap.end()) {
                // For these two actions a group missing from a non-empty map is left out instead
                // of falling back to its first kind.
                if (actionName == "runhorse" || actionName == "standhorse") {
                    engine::log("######## %s not found!", group->componentName.c_str());
                    continue;
                }
                kind = group->front();
            } else if (it->second.empty()) {
                kind = group->front();
            } else {
                kind = group->findComponentByKindName(it->second);
                if (kind == nullptr)
                    engine::log("findComponentByKindName fail!!!!");
            }
        }
        if (kind == nullptr)
            continue;
        // This writes into the stored component itself, so the caller can tell which group each
        // result came from. The results carry no added reference.
        kind->groupName = group->componentName;
        chosen.push_back(kind);
    }
    return chosen;
}
