#pragma once

#include <string>
#include <vector>

// Splitting and reading the packed texts the server sends ("1,20,18;2,5,3"): a server text is not
// trusted, so reading never throws and never overflows.
namespace textpieces {

// Every piece between separators, empty ones included; "" gives one empty piece.
inline std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// A whole decimal number of at most 12 characters, sign included; false for anything else.
inline bool readInt(const std::string& text, long long& out) {
    if (text.empty() || text.size() > 12)
        return false;
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size())
        return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    out = text[0] == '-' ? -value : value;
    return true;
}

}  // namespace textpieces
