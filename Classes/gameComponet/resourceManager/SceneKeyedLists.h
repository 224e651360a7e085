#pragma once

#include <string>
#include <utility>
#include <vector>

// Ordered lists of names under text keys, the keys kept in the order they were first used.
class SceneKeyedLists {
public:
    using Entry = std::pair<std::string, std::vector<std::string>>;

    // Null when the key has no list.
    std::vector<std::string>* find(const std::string& key);
    const std::vector<std::string>* find(const std::string& key) const;
    std::vector<std::string>& create(const std::string& key);
    // Appends unless already present; creates the list at the first name.
    void appendUnique(const std::string& key, const std::string& name);
    std::vector<std::string> copyOf(const std::string& key) const;
    void erase(const std::string& key);
    void clear() { entries.clear(); }
    std::vector<Entry>& all() { return entries; }
    const std::vector<Entry>& all() const { return entries; }

private:
    std::vector<Entry> entries;
};
