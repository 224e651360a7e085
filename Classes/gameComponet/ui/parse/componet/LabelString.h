#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

// A UTF-8 text cut into characters of one to four bytes (by their lead bytes), with the counts of
// multi-byte and single-byte characters. A continuation byte where a character should begin is
// skipped; a character cut short by the end of the text keeps the bytes there are.
class LabelString : public engine::Ref {
public:
    static LabelString* create(const std::string& text);
    explicit LabelString(const std::string& text);

    int getLength() const { return static_cast<int>(chars.size()); }
    // "" outside 0 .. length - 1.
    std::string atIndex(int index) const;
    // Up to n characters from index (positions outside the text give nothing but count against n).
    std::string subString(int index, int n) const;
    // The first position at or after index whose character is text; -1 when none.
    int findNextStringIndex(int index, const std::string& text) const;
    int getCnyCount() const { return cnyCount; }
    int getEnCount() const { return enCount; }
    const std::vector<std::string>& getChars() const { return chars; }

private:
    std::vector<std::string> chars;
    int cnyCount = 0;
    int enCount = 0;
};
