/*
 * Keeps two registries: live layers by name, held as bare pointers, and event handlers by event
 * name, held as retained records. Layers enter and leave the first through their own init, onExit
 * and destructor, so a pointer must be taken out before its layer dies. A finished touch from the
 * event bus runs through the handlers of one event, whose answers in the shared payload decide
 * which text field gains or loses the keyboard.
 */
#include "gameComponet/ui/parse/UILayerManager.h"

#include "app/GameContext.h"

#include <algorithm>

#include "app/GameEvents.h"
#include "app/KPEventObj.h"
#include "gameComponet/ui/parse/KPComponentEvent.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"

namespace {
const char* const kTouchEndEvent = "touch_end_event";
}

UILayerManager* UILayerManager::shareUILayerManager() {
    return GameContext::current().uiLayerManager();
}

UILayerManager::UILayerManager() {
    GameEvents::listen<&UILayerManager::onTouchEndEvent>(this);
}

UILayerManager::~UILayerManager() {
    EventManager::shareEventManager()->unregisterEvent(this);
    for (auto& entry : eventLists)
        for (KPComponentEvent* record : entry.second) {
            // Cleared before the release, so that anyone still holding the record sees it as
            // withdrawn.
            record->target = nullptr;
            record->release();
        }
}

void UILayerManager::pushUILayer(UILayer* layer) {
    if (!layer || layer->getLayerName().empty())
        return;
    std::vector<UILayer*>& list = layersByName[layer->getLayerName()];
    if (std::find(list.begin(), list.end(), layer) == list.end())
        list.push_back(layer);
}

void UILayerManager::removeUILayer(UILayer* layer) {
    if (!layer)
        return;
    auto it = layersByName.find(layer->getLayerName());
    if (it == layersByName.end())
        return;
    std::vector<UILayer*>& list = it->second;
    // A layer that is not listed changes nothing, which matters because onExit and the destructor
    // both call this. An emptied list stays in the map, so lookups have to test for it.
    list.erase(std::remove(list.begin(), list.end(), layer), list.end());
}

void UILayerManager::removeUILayer(const std::string& name) {
    if (!name.empty())
        layersByName.erase(name);
}

UILayer* UILayerManager::findUILayerByName(const std::string& name) const {
    auto it = layersByName.find(name);
    if (it == layersByName.end() || it->second.empty())
        return nullptr;
    // New layers are appended, so the last is the newest: with A and then B listed under one name
    // this gives B, and A once B has gone.
    return it->second.back();
}

std::size_t UILayerManager::layerCount(const std::string& name) const {
    auto it = layersByName.find(name);
    return it == layersByName.end() ? 0 : it->second.size();
}

std::vector<UILayer*> UILayerManager::listedLayers() const {
    std::vector<UILayer*> all;
    for (const auto& entry : layersByName) all.insert(all.end(), entry.second.begin(), entry.second.end());
    return all;
}

void UILayerManager::registEvent(const std::string& eventName, engine::Ref* target,
                                 engine::SEL_CallFuncO selector) {
    std::vector<KPComponentEvent*>& list = eventLists[eventName];
    for (KPComponentEvent* record : list)
        if (record->target == target && record->selector == selector)
            return;
    KPComponentEvent* record = KPComponentEvent::create(eventName, target, selector);
    // The list owns this reference; unregistEvent or the destructor gives it back.
    record->retain();
    list.push_back(record);
}

void UILayerManager::unregistEvent(engine::Ref* target) {
    for (auto& entry : eventLists) {
        std::vector<KPComponentEvent*>& list = entry.second;
        for (auto it = list.begin(); it != list.end();) {
            if ((*it)->target == target) {
                // Cleared as well, for a fan-out that still holds the record in its snapshot.
                (*it)->target = nullptr;
                (*it)->release();
                // Erasing invalidates the iterator, so the walk goes on from the one returned.
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
}

std::size_t UILayerManager::eventHandlerCount(const std::string& eventName) const {
    auto it = eventLists.find(eventName);
    return it == eventLists.end() ? 0 : it->second.size();
}

// Compares the record itself, not its target and selector. A handler withdrawn and registered
// again during a fan-out has a new record, so the old one in the snapshot is still skipped.
bool UILayerManager::isRegistered(const KPComponentEvent* record) const {
    auto it = eventLists.find(record->eventName);
    return it != eventLists.end() &&
           std::find(it->second.begin(), it->second.end(), record) != it->second.end();
}

void UILayerManager::onTouchEndEvent(GameEvents::TouchEnd& touch) {
    auto it = eventLists.find(kTouchEndEvent);
    if (it == eventLists.end())
        return;
    // The handlers get the point only, whatever else the Java side sent.
    auto* event = new KPEventObj();
    event->type = touch.x;
    event->type2 = touch.y;
    // A handler may free other fields (or itself) or register new ones: walk a snapshot and skip
    // records withdrawn on the way; the fields that answered are kept alive until the end.
    std::vector<KPComponentEvent*> snapshot = it->second;
    for (KPComponentEvent* record : snapshot) record->retain();
    std::vector<KPTextField*> touched, untouched;
    for (KPComponentEvent* record : snapshot) {
        if (!isRegistered(record) || !record->target || !record->selector)
            continue;
        engine::Ref* target = record->target;
        const engine::SEL_CallFuncO selector = record->selector;
        auto* field = dynamic_cast<KPTextField*>(target);
        // Taken before the call, since the handler may free its own field. Each path below either
        // keeps the field in a list or releases it, so the retain is given back once.
        if (field)
            field->retain();
        // All handlers share one payload; without the reset, a handler that sets nothing would
        // seem to repeat the previous answer.
        event->intValue = 0;
        (target->*selector)(event);
        const int answer = event->intValue;
        // Overwritten by each handler, so the sender reads the last answer: after 2 and then 1 it
        // sees 1, though the first field still gets the keyboard.
        touch.answer = answer;
        if (field && answer == 2)
            touched.push_back(field);
        else if (field && answer == 1)
            untouched.push_back(field);
        else if (field)
            field->release();
    }
    // Fields that answered 1 are detached only when none answered 2. With answers 1, 2, 2 the
    // second field is attached and no detach is called.
    if (!touched.empty()) {
        touched.front()->attachWithIME();
    } else {
        for (KPTextField* field : untouched) field->detachWithIME();
    }
    for (KPTextField* field : touched) field->release();
    for (KPTextField* field : untouched) field->release();
    for (KPComponentEvent* record : snapshot) record->release();
    event->release();
}
