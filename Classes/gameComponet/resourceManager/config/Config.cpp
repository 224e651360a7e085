/*
 * Storage shared by the configuration tables, plus two text helpers. put takes ownership and the
 * destructor deletes what is still stored, so a record must come from new and sit under one key
 * only.
 */
#include "gameComponet/resourceManager/config/Config.h"

#include "gameComponet/resourceManager/config/ConfigInfo.h"

Config::~Config() {
    for (auto& entry : records) delete entry.second;
}

std::string Config::intToString(int value) {
    return std::to_string(value);
}

std::vector<std::string> Config::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos)
            break;
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // What follows the last separator is kept even when empty: "a,b," gives "a", "b" and "".
    pieces.push_back(text.substr(start));
    return pieces;
}

void Config::put(const std::string& key, ConfigInfo* record) {
    if (record == nullptr)
        return;
    auto it = records.find(key);
    if (it != records.end()) {
        // Storing the same pointer again must not delete it, or the map would keep a dangling
        // record.
        if (it->second != record)
            delete it->second;
        it->second = record;
    } else {
        records[key] = record;
    }
}
