#pragma once

#include <string>

// Standard Base64 with a CR LF after every 76 output characters (the local save's encoding).
class Base64Tool {
public:
    static std::string Encode(const unsigned char* bytes, int length);
    static std::string Encode(const std::string& bytes);
    // The decoded bytes; adds their count to outLength. CR and LF are skipped. A damaged text
    // (a character outside the alphabet, a group cut short, padding in the wrong place) gives
    // an empty result and adds nothing.
    static std::string Decode(const char* text, int length, int& outLength);
    static std::string Decode(const std::string& text);
};
