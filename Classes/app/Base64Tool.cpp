/*
 * Turns bytes into Base64 text and back. Encode cuts three bytes into four 6-bit indexes of
 * kAlphabet, and Decode looks the characters up with valueOf and joins the bits again. The
 * std::string overloads forward to the pointer versions. No state is kept between calls, and an
 * undecodable text gives an empty string, just as an empty text does.
 */
#include "app/Base64Tool.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Has to be a multiple of 4, because lineChars grows by 4 and is compared for equality: 57 bytes
// give 19 groups, 76 characters and one line end.
const int kCharsPerLine = 76;

// The inverse of kAlphabet. '=' gives -1 as well, so Decode tests for padding before it looks up
// the third and fourth characters.
int valueOf(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

std::string Base64Tool::Encode(const unsigned char* bytes, int length) {
    std::string out;
    if (bytes == nullptr || length <= 0)
        return out;
    out.reserve(static_cast<size_t>(length) / 3 * 4 + static_cast<size_t>(length) / 57 * 2 + 4);
    int i = 0;
    int lineChars = 0;
    for (; i + 2 < length; i += 3) {
        const unsigned v = (unsigned(bytes[i]) << 16) | (unsigned(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
        lineChars += 4;
        if (lineChars == kCharsPerLine) {
            out += "\r\n";
            lineChars = 0;
        }
    }
    const int rest = length - i;
    // One byte left gives two characters and two pads: 77 becomes indexes 19 and 16, written
    // "TQ==".
    if (rest == 1) {
        const unsigned v = unsigned(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const unsigned v = (unsigned(bytes[i]) << 16) | (unsigned(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string Base64Tool::Encode(const std::string& bytes) {
    return Encode(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

std::string Base64Tool::Decode(const char* text, int length, int& outLength) {
    std::string out;
    if (text == nullptr || length <= 0)
        return out;
    char group[4];
    int filled = 0;
    bool ended = false;  // padding seen: nothing but line ends may follow
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n')
            continue;
        if (ended)
            return std::string();
        group[filled++] = c;
        if (filled < 4)
            continue;
        filled = 0;
        const int a = valueOf(group[0]);
        const int b = valueOf(group[1]);
        if (a < 0 || b < 0)
            return std::string();
        // "TWFu" has the values 19, 22, 5 and 46: 19 * 4 + 1 is 77 ('M'), then 6 * 16 + 1 is 97
        // ('a'), then 1 * 64 + 46 is 110 ('n').
        out += static_cast<char>((a << 2) | (b >> 4));
        if (group[2] == '=') {
            if (group[3] != '=')
                return std::string();
            ended = true;
            continue;
        }
        const int c3 = valueOf(group[2]);
        if (c3 < 0)
            return std::string();
        out += static_cast<char>(((b & 15) << 4) | (c3 >> 2));
        if (group[3] == '=') {
            ended = true;
            continue;
        }
        const int d = valueOf(group[3]);
        if (d < 0)
            return std::string();
        out += static_cast<char>(((c3 & 3) << 6) | d);
    }
    // Characters left over mean the last group had fewer than four.
    if (filled != 0)
        return std::string();
    outLength += static_cast<int>(out.size());
    return out;
}

std::string Base64Tool::Decode(const std::string& text) {
    int ignored = 0;
    return Decode(text.data(), static_cast<int>(text.size()), ignored);
}
