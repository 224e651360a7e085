/*
 * Looks up a field by its title and converts the text to the wanted type, with missing fields
 * coming out as empty text or zero.
 */
#include "gameComponet/resourceManager/config/ConfigInfo.h"

#include <cstdlib>

ConfigInfo::~ConfigInfo() = default;

std::string ConfigInfo::valueFor(const std::vector<std::string>& values,
                                 const std::vector<std::string>& titles, const std::string& key) {
    for (size_t i = 0; i < titles.size(); ++i) {
        // The first match ends the search even when it has no value, so a later duplicate title is
        // not tried.
        if (titles[i] == key)
            return i < values.size() ? values[i] : std::string();
    }
    return std::string();
}

int ConfigInfo::intFor(const std::vector<std::string>& values, const std::vector<std::string>& titles,
                       const std::string& key) {
    const std::string text = valueFor(values, titles, key);
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long is wider than int, "3000000000" parses in full and is clamped to 2147483647 here
    // instead of being mangled by the cast.
    if (value > 2147483647L)
        return 2147483647;
    if (value < -2147483647L - 1)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

float ConfigInfo::floatFor(const std::vector<std::string>& values, const std::vector<std::string>& titles,
                           const std::string& key) {
    return static_cast<float>(std::strtod(valueFor(values, titles, key).c_str(), nullptr));
}
