#pragma once

#include <algorithm>
#include <string>
#include <vector>

// Whether the list holds the text (byte for byte).
inline bool vectorFind(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}
