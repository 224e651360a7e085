/*
 * Keeps values in insertion order in entries_, while index_ maps each key to its position there;
 * any change must keep the two in step. The dictionary owns one reference per entry, taken in
 * setObject and given back on replacement or removal. Typed reads look the value up and pick a
 * conversion by its dynamic type. Reading and writing files is passed on to PropertyList.
 */
#include "engine/base/Dictionary.h"

#include "engine/base/BoolObject.h"
#include "engine/base/NumberObject.h"
#include "engine/base/PropertyList.h"
#include "engine/base/RefArray.h"
#include "engine/base/StringObject.h"

namespace engine {

Dictionary* Dictionary::create() {
    Dictionary* dictionary = new Dictionary();
    dictionary->autorelease();
    return dictionary;
}

Dictionary* Dictionary::createWithContentsOfFile(const std::string& path) {
    return PropertyList::readDictionary(path);
}

Dictionary::Dictionary() = default;

Dictionary::~Dictionary() {
    removeAllObjects();
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    // Retained before the old value is released, so setting the same object again under its key
    // cannot delete it.
    object->retain();
    auto it = index_.find(key);
    if (it != index_.end()) {
        Ref* old = entries_[it->second].second;
        entries_[it->second].second = object;
        // Released once the slot holds the new object, so a destructor that reaches back here
        // finds no dangling entry.
        old->release();
        return;
    }
    // The size before the append is the new entry's position, so this must come before
    // emplace_back.
    index_[key] = entries_.size();
    entries_.emplace_back(key, object);
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto it = index_.find(key);
    // The reference stays with the dictionary: a caller that needs the object after its removal
    // must retain it.
    return it == index_.end() ? nullptr : entries_[it->second].second;
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end())
        return;
    std::size_t position = it->second;
    Ref* old = entries_[position].second;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    index_.erase(it);
    // Entries behind the removed one have moved down a place: removing position 1 of 4 turns 2 and
    // 3 into 1 and 2. Removal therefore takes time linear in the number of keys.
    for (auto& entry : index_)
        if (entry.second > position)
            --entry.second;
    old->release();
}

void Dictionary::removeAllObjects() {
    std::vector<std::pair<std::string, Ref*>> old;
    // Emptied through a local vector first, so destructors that reach back find an empty
    // dictionary, not a half-released one.
    old.swap(entries_);
    index_.clear();
    for (auto& entry : old) entry.second->release();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
}

std::string Dictionary::getString(const std::string& key, const std::string& fallback) const {
    Ref* value = objectForKey(key);
    // A missing key gives null, which fails each cast below and so ends at the fallback.
    if (auto* text = dynamic_cast<StringObject*>(value))
        return text->getString();
    if (auto* number = dynamic_cast<NumberObject*>(value))
        return number->toString();
    if (auto* flag = dynamic_cast<BoolObject*>(value))
        return flag->getValue() ? "true" : "false";
    return fallback;
}

double Dictionary::getDouble(const std::string& key, double fallback) const {
    Ref* value = objectForKey(key);
    // Text goes to StringObject's own conversion, so the fallback is not used even when the text
    // is no number.
    if (auto* text = dynamic_cast<StringObject*>(value))
        return text->doubleValue();
    if (auto* number = dynamic_cast<NumberObject*>(value))
        return number->doubleValue();
    if (auto* flag = dynamic_cast<BoolObject*>(value))
        return flag->getValue() ? 1.0 : 0.0;
    return fallback;
}

int Dictionary::getInt(const std::string& key, int fallback) const {
    Ref* value = objectForKey(key);
    if (auto* text = dynamic_cast<StringObject*>(value))
        return text->intValue();
    if (auto* number = dynamic_cast<NumberObject*>(value))
        return number->intValue();
    if (auto* flag = dynamic_cast<BoolObject*>(value))
        return flag->getValue() ? 1 : 0;
    return fallback;
}

float Dictionary::getFloat(const std::string& key, float fallback) const {
    // The fallback passes through double and back, which keeps a float's value exactly.
    return static_cast<float>(getDouble(key, fallback));
}

bool Dictionary::getBool(const std::string& key, bool fallback) const {
    Ref* value = objectForKey(key);
    if (auto* text = dynamic_cast<StringObject*>(value))
        return text->boolValue();
    // Compared as a double, so that a fraction such as 0.5 counts as true.
    if (auto* number = dynamic_cast<NumberObject*>(value))
        return number->doubleValue() != 0.0;
    if (auto* flag = dynamic_cast<BoolObject*>(value))
        return flag->getValue();
    return fallback;
}

Dictionary* Dictionary::getDictionary(const std::string& key) const {
    return dynamic_cast<Dictionary*>(objectForKey(key));
}

RefArray* Dictionary::getArray(const std::string& key) const {
    return dynamic_cast<RefArray*>(objectForKey(key));
}

const std::string& Dictionary::valueForKey(const std::string& key) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string empty;
    if (auto* text = dynamic_cast<StringObject*>(objectForKey(key)))
        return text->getString();
    return empty;
}

bool Dictionary::writeToFile(const std::string& path) const {
    return PropertyList::writeToFile(this, path);
}

}  // namespace engine
