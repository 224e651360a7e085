// libFuzzer target: random text through the game's JSON access. Every getter of the reader and of
// the typed member helper is asked for every member and element (and for ones that are not there),
// down the whole tree; the compact text of what was read must read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/DictionaryHelper.h"
#include "app/KPJsonTool.h"

namespace {

void askHelper(const rapidjson::Value& value, int depth) {
    if (depth > 300)
        std::abort();  // the reader promised a bounded depth
    DictionaryHelper* helper = DictionaryHelper::shareHelper();
    if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            const std::string key(member.name.GetString(), member.name.GetStringLength());
            const char* k = key.c_str();
            helper->getIntValue_json(value, k);
            helper->getFloatValue_json(value, k);
            helper->getBooleanValue_json(value, k);
            if (helper->getStringValue_json(value, k) == nullptr)
                std::abort();
            helper->checkObjectExist_json(value, k);
            const int count = helper->getArrayCount_json(value, k);
            for (int i = -1; i <= count && i < 64; ++i) {
                helper->getDictionaryFromArray_json(value, k, i);
                if (helper->getStringValueFromArray_json(value, k, i) == nullptr)
                    std::abort();
                helper->getIntValueFromArray_json(value, k, i);
                helper->getFloatValueFromArray_json(value, k, i);
                helper->getBoolValueFromArray_json(value, k, i);
            }
            askHelper(helper->getSubDictionary_json(value, k), depth + 1);
            askHelper(member.value, depth + 1);
        }
        helper->getIntValue_json(value, "no such member");
    } else if (value.IsArray()) {
        for (const rapidjson::Value& element : value.GetArray()) askHelper(element, depth + 1);
    }
    DictionaryHelper::toInt(value);
    DictionaryHelper::toFloat(value);
    DictionaryHelper::toBool(value);
    if (DictionaryHelper::toText(value) == nullptr)
        std::abort();
}

void askTool(const KPJsonTool& tool) {
    for (const std::string& key : tool.getAllKeys()) {
        tool.getString(key);
        tool.getInt(key);
        tool.getFloat(key);
        tool.getBool(key);
        tool.checkExit(key);
        tool.getDictionary(key);
        const int count = tool.getArrayCount(key);
        for (int i = -1; i <= count && i < 64; ++i) {
            tool.getArrayJsonDicValue(i, key);
            tool.getArrayStringValueAtIndex(i, key);
        }
    }
    const int count = tool.getArrayCount();
    for (int i = -1; i <= count && i < 64; ++i) {
        tool.getArrayAtIndex(i);
        tool.getArrayAtIndexToString(i);
    }
    tool.checkIsArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    KPJsonTool tool(text);
    askTool(tool);
    askHelper(tool.getDocument(), 0);

    // A copy of the root goes through its text: whatever was read must write as a text that reads
    // again. (Reals may move by a step there: the parser's quick number reading can be a step off,
    // and its exact one goes wrong on large exponents.)
    const std::string written = tool.toString();
    KPJsonTool copy(tool.getDocument());
    if (tool.getDocument().IsNull() != copy.getDocument().IsNull())
        std::abort();
    if (written != "null" && KPJsonTool(written).getDocument().IsNull())
        std::abort();
    return 0;
}
