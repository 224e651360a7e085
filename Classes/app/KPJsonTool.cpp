/*
 * Reads JSON through a document the tool owns and, separately, assembles flat JSON objects as
 * text. Both constructors that take input bound its nesting and refuse infinite numbers before a
 * document is kept, because parsing and writing recurse once per level. The keyed getters hand the
 * root to DictionaryHelper, while access to a root array is done here. The builder text is never
 * parsed into the document: after appends the getters still see a null root, and getAppendString
 * gives the result.
 */
#include "app/KPJsonTool.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <utility>
#include <vector>

#include "app/DictionaryHelper.h"
#include "engine/base/StringObject.h"

namespace {

// Far deeper than any reply or data file. The parser and the writer recurse once per level, so a
// hostile text of a few hundred kilobytes of brackets would otherwise exhaust the stack.
const int kMaxNesting = 256;

// Scans the raw text ahead of the parser, since the parser is what would recurse too deep.
// Brackets inside strings don't count, so ["[["] has depth 1. Whether the brackets match is left
// to the parser, which stops at the first stray closer.
bool textNestingWithin(const std::string& text, int limit) {
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string early, which would make brackets behind it count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// The same test on a value of another document, without recursion; a number the parser took as
// infinite (a long mantissa with a large exponent, where "1e400" is refused) fails it too, as no
// JSON text can carry it.
bool valueReadable(const rapidjson::Value& root, int limit) {
    // Each entry pairs a value with its depth, the root being 1. With a limit of 256, the 256th
    // nested array passes and a 257th fails; a number inside the innermost allowed array sits at
    // 257 but is tested only for being finite.
    std::vector<std::pair<const rapidjson::Value*, int>> pending{{&root, 1}};
    while (!pending.empty()) {
        const rapidjson::Value* value = pending.back().first;
        const int depth = pending.back().second;
        pending.pop_back();
        if (value->IsArray()) {
            if (depth > limit)
                return false;
            for (const rapidjson::Value& element : value->GetArray())
                pending.emplace_back(&element, depth + 1);
        } else if (value->IsObject()) {
            if (depth > limit)
                return false;
            for (const auto& member : value->GetObject()) pending.emplace_back(&member.value, depth + 1);
        } else if (value->IsDouble() && !std::isfinite(value->GetDouble())) {
            return false;
        }
    }
    return true;
}

}  // namespace

KPJsonTool::KPJsonTool(const std::string& text) {
    document.SetNull();
    if (text.empty() || !textNestingWithin(text, kMaxNesting))
        return;
    document.Parse(text.c_str(), text.size());
    // Only an object or an array is a usable root; anything else reads as an empty tool.
    if (document.HasParseError() || !(document.IsObject() || document.IsArray()) ||
        !valueReadable(document, kMaxNesting))
        document.SetNull();
}

// Unlike the text constructor, this one keeps a scalar root, so a copy of the value 5 writes back
// as "5". The test has to come before write, which recurses per level.
KPJsonTool::KPJsonTool(const rapidjson::Value& value) {
    document.SetNull();
    if (!valueReadable(value, kMaxNesting))
        return;
    // Through the text form, so the copy owns all its memory (strings included) and no longer
    // depends on the source document.
    const std::string text = write(value);
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError())
        document.SetNull();
}

KPJsonTool::KPJsonTool() {
    document.SetNull();
    // Only this constructor makes builderText; its null value in the others marks a tool that
    // can't build. The reference from new is given up in the destructor or when appendMember swaps
    // the object.
    builderText = new engine::StringObject("");
}

KPJsonTool::~KPJsonTool() {
    if (builderText)
        builderText->release();
}

// Asks checkExit first, so a key it denies reads as an empty string without reaching the typed
// getter. The number and bool getters follow the same pattern.
std::string KPJsonTool::getString(const std::string& key) const {
    if (!checkExit(key))
        return std::string();
    return DictionaryHelper::shareHelper()->getStringValue_json(document, key.c_str());
}

int KPJsonTool::getInt(const std::string& key) const {
    if (!checkExit(key))
        return 0;
    return DictionaryHelper::shareHelper()->getIntValue_json(document, key.c_str());
}

float KPJsonTool::getFloat(const std::string& key) const {
    if (!checkExit(key))
        return 0.f;
    return DictionaryHelper::shareHelper()->getFloatValue_json(document, key.c_str());
}

bool KPJsonTool::getBool(const std::string& key) const {
    if (!checkExit(key))
        return false;
    return DictionaryHelper::shareHelper()->getBooleanValue_json(document, key.c_str());
}

bool KPJsonTool::checkExit(const std::string& key) const {
    return DictionaryHelper::shareHelper()->checkObjectExist_json(document, key.c_str());
}

const rapidjson::Value& KPJsonTool::getDictionary(const std::string& key) const {
    return DictionaryHelper::shareHelper()->getSubDictionary_json(document, key.c_str());
}

// Keys come in document order, and a repeated name is listed again because the parser keeps
// duplicates. Passing the length keeps a key with an embedded zero character whole.
std::vector<std::string> KPJsonTool::getAllKeys() const {
    std::vector<std::string> keys;
    if (!document.IsObject())
        return keys;
    for (auto it = document.MemberBegin(); it != document.MemberEnd(); ++it)
        keys.emplace_back(it->name.GetString(), it->name.GetStringLength());
    return keys;
}

int KPJsonTool::getArrayCount() const {
    return document.IsArray() ? static_cast<int>(document.Size()) : 0;
}

// The bounds are tested here because the document's own operator[] merely asserts them. A good
// index yields a reference into the document, valid only while the tool lives.
const rapidjson::Value& KPJsonTool::getArrayAtIndex(int index) const {
    if (!document.IsArray() || index < 0 || static_cast<rapidjson::SizeType>(index) >= document.Size())
        return DictionaryHelper::nullValue();
    return document[static_cast<rapidjson::SizeType>(index)];
}

bool KPJsonTool::checkIsArray() const {
    return document.IsArray();
}

std::string KPJsonTool::getArrayAtIndexToString(int index) const {
    return write(getArrayAtIndex(index));
}

int KPJsonTool::getArrayCount(const std::string& key) const {
    return DictionaryHelper::shareHelper()->getArrayCount_json(document, key.c_str());
}

const rapidjson::Value& KPJsonTool::getArrayJsonDicValue(int index, const std::string& key) const {
    return DictionaryHelper::shareHelper()->getDictionaryFromArray_json(document, key.c_str(), index);
}

std::string KPJsonTool::getArrayStringValueAtIndex(int index, const std::string& key) const {
    return DictionaryHelper::shareHelper()->getStringValueFromArray_json(document, key.c_str(), index);
}

std::string KPJsonTool::toString() const {
    return write(document);
}

std::string KPJsonTool::write(const rapidjson::Value& value) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    value.Accept(writer);
    return std::string(out.GetString(), out.GetSize());
}

// Swaps in a new string object holding the old text plus the member, with a comma unless it is the
// first. Appending "a":1 and then "b":2 leaves "a":1,"b":2 without braces.
void KPJsonTool::appendMember(const std::string& member) {
    if (builderText == nullptr)
        return;
    std::string text = builderText->getString();
    if (!text.empty())
        text += ",";
    text += member;
    builderText->release();
    builderText = new engine::StringObject(text);
}

void KPJsonTool::appendStringKeyValue(const std::string& key, const std::string& value) {
    appendMember("\"" + key + "\":\"" + value + "\"");
}

void KPJsonTool::appendIntKeyValue(const std::string& key, int value) {
    appendMember("\"" + key + "\":" + std::to_string(value));
}

// The braces go into a separate object, so members can still be appended after a call, and a
// builder with no members gives {}.
engine::StringObject* KPJsonTool::getAppendString() const {
    if (builderText == nullptr)
        return nullptr;
    return engine::StringObject::create("{" + builderText->getString() + "}");
}
