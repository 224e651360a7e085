#pragma once

#include <map>
#include <string>
#include <vector>

class ConfigInfo;

// Base of the configuration tables: records by a text key, owned by the table.
class Config {
public:
    Config() = default;
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;
    virtual ~Config();

    static std::string intToString(int value);
    // Empty text: no pieces; otherwise every piece is kept, the last one always.
    static std::vector<std::string> split(const std::string& text, char separator);

protected:
    // Replaces (and deletes) a record already stored under the key.
    void put(const std::string& key, ConfigInfo* record);

    std::map<std::string, ConfigInfo*> records;
};
