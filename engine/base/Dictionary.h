#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class RefArray;

// String-keyed map of engine objects that keeps insertion order; it holds a reference on each value.
// Replacing a key's value keeps the key's place.
class Dictionary : public Ref {
public:
    static Dictionary* create();
    // Reads an XML property list whose root is a dictionary (the name is resolved through FileUtils);
    // null when the file is missing or is not such a list.
    static Dictionary* createWithContentsOfFile(const std::string& path);
    Dictionary();
    ~Dictionary() override;

    std::size_t count() const { return entries_.size(); }
    // A null object removes the key.
    void setObject(Ref* object, const std::string& key);
    Ref* objectForKey(const std::string& key) const;
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    std::vector<std::string> allKeys() const;
    const std::vector<std::pair<std::string, Ref*>>& entries() const { return entries_; }

    // Typed reads with a neutral default: a text value, a number or a boolean converts to the asked type;
    // a missing key or a container gives the default.
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.f) const;
    double getDouble(const std::string& key, double fallback = 0.0) const;
    bool getBool(const std::string& key, bool fallback = false) const;
    Dictionary* getDictionary(const std::string& key) const;
    RefArray* getArray(const std::string& key) const;
    // Text of a StringObject value; "" otherwise (the classic accessor).
    const std::string& valueForKey(const std::string& key) const;

    // Writes this dictionary as an XML property list (whole file replaced at once).
    bool writeToFile(const std::string& path) const;

private:
    std::vector<std::pair<std::string, Ref*>> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace engine
