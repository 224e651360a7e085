/*
 * Reads values out of parsed JSON without making callers test each step. A getter finds its value
 * through member or element, then converts it with toInt, toFloat, toBool or toText; a failed
 * lookup yields the shared null value, which the conversions turn into a default. The null value
 * is also accepted as a root, so calls can be chained through a missing sub-object. The helper
 * object holds no data of its own.
 */
#include "app/DictionaryHelper.h"

#include <cmath>
#include <limits>

namespace {
DictionaryHelper* g_helper = nullptr;
}

DictionaryHelper* DictionaryHelper::shareHelper() {
    if (g_helper == nullptr)
        g_helper = new DictionaryHelper();
    return g_helper;
}

// Pointers obtained from shareHelper earlier dangle after this; the next shareHelper call makes a
// new object. References from nullValue stay valid, as that value isn't part of the helper.
void DictionaryHelper::purgeDictionaryHelper() {
    delete g_helper;
    g_helper = nullptr;
}

const rapidjson::Value& DictionaryHelper::nullValue() {
    static const rapidjson::Value shared;
    return shared;
}

const rapidjson::Value& DictionaryHelper::member(const rapidjson::Value& root, const char* key) {
    if (key == nullptr || !root.IsObject())
        return nullValue();
    const auto it = root.FindMember(key);
    if (it == root.MemberEnd())
        return nullValue();
    // This refers into the caller's document, so it holds only while that document is alive and
    // unchanged.
    return it->value;
}

const rapidjson::Value& DictionaryHelper::element(const rapidjson::Value& root, const char* key, int index) {
    const rapidjson::Value& array = member(root, key);
    // A negative index is ruled out before the cast to an unsigned type, where -1 would become a
    // huge number.
    if (!array.IsArray() || index < 0 || static_cast<rapidjson::SizeType>(index) >= array.Size())
        return nullValue();
    return array[static_cast<rapidjson::SizeType>(index)];
}

int DictionaryHelper::toInt(const rapidjson::Value& v) {
    if (v.IsInt())
        return v.GetInt();
    if (v.IsNumber()) {
        // A real or an out-of-range integer: truncated and held to the int range.
        const double d = v.GetDouble();
        if (std::isnan(d))
            return 0;
        // Converting a double outside the int range is undefined in C++, hence the limits:
        // 3000000000 gives 2147483647, while 2.9 gives 2 and -2.9 gives -2.
        if (d >= static_cast<double>(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        if (d <= static_cast<double>(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        return static_cast<int>(d);
    }
    return 0;
}

float DictionaryHelper::toFloat(const rapidjson::Value& v) {
    // Whole numbers above 16777216 may be rounded by the cast to float.
    return v.IsNumber() ? static_cast<float>(v.GetDouble()) : 0.f;
}

// Only JSON true and false count; the number 1 reads as false.
bool DictionaryHelper::toBool(const rapidjson::Value& v) {
    return v.IsBool() ? v.GetBool() : false;
}

const char* DictionaryHelper::toText(const rapidjson::Value& v) {
    return v.IsString() ? v.GetString() : "";
}

int DictionaryHelper::getIntValue_json(const rapidjson::Value& root, const char* key) const {
    return toInt(member(root, key));
}

float DictionaryHelper::getFloatValue_json(const rapidjson::Value& root, const char* key) const {
    return toFloat(member(root, key));
}

bool DictionaryHelper::getBooleanValue_json(const rapidjson::Value& root, const char* key) const {
    return toBool(member(root, key));
}

const char* DictionaryHelper::getStringValue_json(const rapidjson::Value& root, const char* key) const {
    return toText(member(root, key));
}

int DictionaryHelper::getArrayCount_json(const rapidjson::Value& root, const char* key) const {
    const rapidjson::Value& array = member(root, key);
    return array.IsArray() ? static_cast<int>(array.Size()) : 0;
}

const rapidjson::Value& DictionaryHelper::getSubDictionary_json(const rapidjson::Value& root,
                                                                const char* key) const {
    return member(root, key);
}

const rapidjson::Value& DictionaryHelper::getDictionaryFromArray_json(const rapidjson::Value& root,
                                                                      const char* key, int index) const {
    return element(root, key, index);
}

const char* DictionaryHelper::getStringValueFromArray_json(const rapidjson::Value& root, const char* key,
                                                           int index) const {
    return toText(element(root, key, index));
}

int DictionaryHelper::getIntValueFromArray_json(const rapidjson::Value& root, const char* key,
                                                int index) const {
    return toInt(element(root, key, index));
}

float DictionaryHelper::getFloatValueFromArray_json(const rapidjson::Value& root, const char* key,
                                                    int index) const {
    return toFloat(element(root, key, index));
}

bool DictionaryHelper::getBoolValueFromArray_json(const rapidjson::Value& root, const char* key,
                                                  int index) const {
    return toBool(element(root, key, index));
}

bool DictionaryHelper::checkObjectExist_json(const rapidjson::Value& root, const char* key) const {
    // Asks the object directly, because member gives the same answer for a missing key and for one
    // that holds null.
    return key != nullptr && root.IsObject() && root.HasMember(key);
}
