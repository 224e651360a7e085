/*
 * Keeps the lists in one vector searched from the front, which is what preserves first-use order.
 * In this file only create adds an entry, and it looks the key up first, so a key gets a single
 * list.
 */
#include "gameComponet/resourceManager/SceneKeyedLists.h"

#include <algorithm>

std::vector<std::string>* SceneKeyedLists::find(const std::string& key) {
    for (Entry& e : entries) {
        if (e.first == key)
            return &e.second;
    }
    return nullptr;
}

const std::vector<std::string>* SceneKeyedLists::find(const std::string& key) const {
    for (const Entry& e : entries) {
        if (e.first == key)
            return &e.second;
    }
    return nullptr;
}

std::vector<std::string>& SceneKeyedLists::create(const std::string& key) {
    if (std::vector<std::string>* existing = find(key))
        return *existing;
    // A new entry may reallocate the vector, so references and pointers from earlier create or
    // find calls must not be kept across this.
    entries.emplace_back(key, std::vector<std::string>());
    return entries.back().second;
}

void SceneKeyedLists::appendUnique(const std::string& key, const std::string& name) {
    std::vector<std::string>& list = create(key);
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}

std::vector<std::string> SceneKeyedLists::copyOf(const std::string& key) const {
    const std::vector<std::string>* list = find(key);
    // The caller gets a copy, unaffected by later changes to the list.
    return list ? *list : std::vector<std::string>();
}

void SceneKeyedLists::erase(const std::string& key) {
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == key; }),
        entries.end());
}
