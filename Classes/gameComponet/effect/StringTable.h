#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

// Texts of the string table "values/strings.xml" (a property-list dictionary) and numbers as text.

std::string convertToString(int value);

// The text under the key, the table read afresh at every call; "" for a key that is absent or not a text.
std::string getString(const std::string& key);

// One argument of a checked format: an integer, a real or a text.
struct FormatArgument {
    enum class Kind { Integer, Real, Text } kind;
    long long integer = 0;
    double real = 0;
    std::string text;
};

// The format (a text of the table, so outside input) filled with the arguments, at most `maxBytes`
// bytes and never cut inside a UTF-8 character. Each conversion must take the next argument and be
// of its kind (d i u x X o c for integers, f F e E g G for reals, s for texts; "%%" is a "%");
// any other conversion, a "*" width, or a conversion without an argument refuses the whole text ("").
std::string formatChecked(const std::string& format, const std::vector<FormatArgument>& arguments,
                          std::size_t maxBytes);

namespace stringtable_detail {
template <typename T>
FormatArgument argument(const T& value) {
    if constexpr (std::is_integral_v<T>) {
        return FormatArgument{FormatArgument::Kind::Integer, static_cast<long long>(value), 0, {}};
    } else if constexpr (std::is_floating_point_v<T>) {
        return FormatArgument{FormatArgument::Kind::Real, 0, static_cast<double>(value), {}};
    } else {
        return FormatArgument{FormatArgument::Kind::Text, 0, 0, std::string(value)};
    }
}
}  // namespace stringtable_detail

// The table's text under the key as the format of the arguments, at most 63 bytes.
template <typename... Args>
std::string getStringWithFormat(const std::string& key, const Args&... args) {
    return formatChecked(getString(key), {stringtable_detail::argument(args)...}, 63);
}
