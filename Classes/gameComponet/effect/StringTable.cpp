/*
 * Looks up texts in the string table and fills printf-like formats without handing the table's
 * text to printf. formatChecked() parses each conversion itself and checks it against the kind of
 * the next argument; for numbers it builds a fresh specification for snprintf, while texts are cut
 * and padded by hand. refuse() logs the reason and gives the empty text that stands for a failed
 * format.
 */
#include "gameComponet/effect/StringTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/StringObject.h"

std::string convertToString(int value) {
    return std::to_string(value);
}

std::string getString(const std::string& key) {
    engine::Dictionary* table = engine::PropertyList::readDictionary("values/strings.xml");
    auto* text = table ? dynamic_cast<engine::StringObject*>(table->objectForKey(key)) : nullptr;
    return text ? text->getString() : std::string();
}

namespace {

// The longest prefix of at most maxBytes bytes that ends on a character boundary.
std::string cutUtf8(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    // text[end] is the first byte left out. For "aé" (61 C3 A9) and maxBytes 2 it is A9, so end
    // drops to 1, where C3 starts a character, and "a" is returned.
    std::size_t end = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the character cut in two.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

bool isFlag(char c) {
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Up to two digits at format[at]; false for three or more.
bool readNumber(const std::string& format, std::size_t& at, int& value) {
    // Without digits value keeps what the caller put there: -1 for no width, 0 for a bare "." as
    // precision.
    int digits = 0;
    int number = 0;
    while (at < format.size() && isDigit(format[at])) {
        if (++digits > 2)
            return false;
        number = number * 10 + (format[at++] - '0');
    }
    if (digits > 0)
        value = number;
    return true;
}

std::string refuse(const char* why, const std::string& format) {
    engine::log("string table format refused (%s): %s", why, format.c_str());
    return std::string();
}

}  // namespace

// For example "%05.1f%%" with 3.14159 gives flags "0", width 5 and precision 1, hence the
// specification "%05.1f" and the piece "003.1"; "%%" then adds a "%".
std::string formatChecked(const std::string& format, const std::vector<FormatArgument>& arguments,
                          std::size_t maxBytes) {
    std::string out;
    std::size_t next = 0;
    // Text past maxBytes would be cut off at the end anyway, so building stops there.
    for (std::size_t i = 0; i < format.size() && out.size() <= maxBytes; ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %[flags][width][.precision][length]conversion, widths and precisions of two digits at most.
        std::string flags;
        // A leading 0 is taken as a flag here, so it does not count as a digit of the width.
        std::size_t j = i + 1;
        while (j < format.size() && isFlag(format[j])) flags += format[j++];
        int width = -1, precision = -1;
        if (!readNumber(format, j, width))
            return refuse("width", format);
        if (j < format.size() && format[j] == '.') {
            ++j;
            precision = 0;
            if (!readNumber(format, j, precision))
                return refuse("precision", format);
        }
        // Length modifiers name the caller's type, which the argument's kind fixes already.
        while (j < format.size() && (format[j] == 'l' || format[j] == 'h' || format[j] == 'z')) ++j;
        // A missing argument refuses the text; arguments left over at the end are ignored.
        if (j >= format.size() || next >= arguments.size())
            return refuse("conversion without an argument", format);
        const char conversion = format[j];
        const FormatArgument& arg = arguments[next++];
        std::string spec = "%" + flags;
        if (width >= 0)
            spec += std::to_string(width);
        if (precision >= 0)
            spec += "." + std::to_string(precision);
        // Room enough under the two-digit limits: the largest double with "%99.99f" needs a sign,
        // 309 digits, a point and 99 decimals, 410 bytes.
        char piece[512];
        int written = -1;
        // The argument is a long long, so "ll" is added here whatever length the format named.
        if (std::strchr("diuxXo", conversion) && arg.kind == FormatArgument::Kind::Integer) {
            written = std::snprintf(piece, sizeof piece, (spec + "ll" + conversion).c_str(), arg.integer);
        } else if (conversion == 'c' && arg.kind == FormatArgument::Kind::Integer) {
            written = std::snprintf(piece, sizeof piece, (spec + 'c').c_str(), static_cast<int>(arg.integer));
        } else if (std::strchr("fFeEgG", conversion) && arg.kind == FormatArgument::Kind::Real) {
            written = std::snprintf(piece, sizeof piece, (spec + conversion).c_str(), arg.real);
        } else if (conversion == 's' && arg.kind == FormatArgument::Kind::Text) {
            // Texts do not go through piece, so they may be longer than it. Precision and width
            // count bytes: "%5s" with "abc" gets two spaces in front, "%-5s" two behind.
            std::string text =
                precision >= 0 ? cutUtf8(arg.text, static_cast<std::size_t>(precision)) : arg.text;
            const std::size_t pad =
                width > 0 && text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0;
            if (flags.find('-') != std::string::npos)
                text.append(pad, ' ');
            else
                text.insert(0, pad, ' ');
            out += text;
            i = j;
            continue;
        }
        // Still -1 when no branch fitted, that is for an unknown conversion or an argument of
        // another kind; snprintf failures end here too.
        if (written < 0)
            return refuse("conversion", format);
        out.append(piece, std::min(static_cast<std::size_t>(written), sizeof piece - 1));
        i = j;
    }
    return cutUtf8(out, maxBytes);
}
