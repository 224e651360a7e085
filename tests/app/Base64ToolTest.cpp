/*
 * Checks Base64Tool against known texts, by round trips over lengths around the 57-byte line, and
 * with damaged input. bytesOf gives the same bytes for a given length each time, so encoder and
 * decoder can be compared without stored data.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Base64Tool.h"

namespace {

// Multiplying by an odd number makes the first 256 bytes all differ, so a lost or swapped byte
// shows. Byte 145 is 0, so the 200-byte case also proves that a zero does not end the data.
std::string bytesOf(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s.push_back(static_cast<char>((i * 37 + 11) & 0xFF));
    return s;
}

}  // namespace

TEST(Base64Tool, EncodesTheStandardAlphabetWithCrLfEvery76Characters) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"100", "MTAw"},
        {"\xFF\xFE\xFD", "//79"},
        {"\xE4\xBD\x93\xE9\xAA\x8C", "5L2T6aqM"},
    };
    for (const auto& c : cases) EXPECT_EQ(Base64Tool::Encode(c.bytes), c.text) << c.text;

    // 57 bytes are 19 groups: 76 characters, then the line break.
    const std::string e57 = Base64Tool::Encode(bytesOf(57));
    ASSERT_EQ(e57.size(), 78u);
    EXPECT_EQ(e57.substr(76), "\r\n");
    EXPECT_EQ(e57.find('\r'), 76u);

    // A tail after a full line gets no break of its own.
    const std::string e58 = Base64Tool::Encode(bytesOf(58));
    // 57 bytes fill the first line; the last one takes four characters, two of them padding.
    EXPECT_EQ(e58.size(), 78u + 4u);
    EXPECT_EQ(e58.substr(76, 2), "\r\n");
    EXPECT_EQ(e58.substr(80), "==");

    const std::string e114 = Base64Tool::Encode(bytesOf(114));
    EXPECT_EQ(e114.size(), 2u * 78u);
    EXPECT_EQ(e114.substr(76, 2), "\r\n");
    EXPECT_EQ(e114.substr(154), "\r\n");
}

TEST(Base64Tool, DecodesWhatItEncodesAndCountsTheBytes) {
    for (int n : {0, 1, 2, 3, 56, 57, 58, 59, 114, 200}) {
        const std::string bytes = bytesOf(n);
        const std::string text = Base64Tool::Encode(bytes);
        // Starts at 5 to show that Decode adds to the count instead of setting it.
        int count = 5;
        EXPECT_EQ(Base64Tool::Decode(text.data(), static_cast<int>(text.size()), count), bytes) << n;
        EXPECT_EQ(count, 5 + n) << n;
    }
    // A reader that turned CR LF into LF (XML line-end handling) still decodes.
    std::string lf = Base64Tool::Encode(bytesOf(120));
    for (size_t at; (at = lf.find('\r')) != std::string::npos;) lf.erase(at, 1);
    EXPECT_EQ(Base64Tool::Decode(lf), bytesOf(120));
}

TEST(Base64Tool, DamagedTextGivesAnEmptyValue) {
    // Wrong lengths, misplaced padding, characters after it and a space each spoil the whole text;
    // "Zm9v!" does not even give its good first group.
    for (const char* damaged :
         {"Zg=", "Zm9", "Z", "Zg==Zg==", "Zm9v!", "Z===", "=Zg=", "Zm 9v", "Zm=v", "\xC3\xA9xyz"}) {
        int count = 0;
        EXPECT_EQ(Base64Tool::Decode(damaged, static_cast<int>(std::string(damaged).size()), count), "")
            << damaged;
        EXPECT_EQ(count, 0) << damaged;
    }
    int count = 0;
    EXPECT_EQ(Base64Tool::Decode(nullptr, 10, count), "");
    EXPECT_EQ(count, 0);
}
