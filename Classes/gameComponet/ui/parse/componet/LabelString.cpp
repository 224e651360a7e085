/*
 * Cuts a text into characters once, in the constructor, and answers later queries from that list
 * by character position, not byte offset. An empty text leaves the list empty, so the length is 0
 * and a search gives -1. The two counters are filled in the same pass and add up to the length.
 */
#include "gameComponet/ui/parse/componet/LabelString.h"

#include "engine/base/Log.h"

LabelString* LabelString::create(const std::string& text) {
    auto* string = new LabelString(text);
    string->autorelease();
    return string;
}

LabelString::LabelString(const std::string& text) {
    if (text.empty()) {
        engine::log(" LabelString::strLength error:is not string");
        return;
    }
    size_t at = 0;
    while (at < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        size_t length;
        // Among the multi-byte tests the widest comes first, since 0xF0 would also pass the two
        // masks below it. 0xE4 fails that one (0xE4 & 0xF0 is 0xE0) and takes three bytes.
        if (lead < 0x80)
            length = 1;
        else if ((lead & 0xF0) == 0xF0)
            length = 4;
        else if ((lead & 0xE0) == 0xE0)
            length = 3;
        else if ((lead & 0xC0) == 0xC0)
            length = 2;
        else {
            ++at;  // a continuation byte with no lead
            continue;
        }
        chars.push_back(text.substr(at, length));
        if (length == 1)
            ++enCount;
        else
            ++cnyCount;
        at += length;
    }
}

std::string LabelString::atIndex(int index) const {
    if (index < 0 || index >= getLength())
        return "";
    return chars[static_cast<size_t>(index)];
}

std::string LabelString::subString(int index, int n) const {
    std::string out;
    // Index -1 with n 2 gives only the first character.
    for (int j = index, taken = 0; j < getLength() && taken < n; ++j, ++taken) out += atIndex(j);
    return out;
}

int LabelString::findNextStringIndex(int index, const std::string& text) const {
    for (int j = index < 0 ? 0 : index; j < getLength(); ++j)
        if (chars[static_cast<size_t>(j)] == text)
            return j;
    return -1;
}
