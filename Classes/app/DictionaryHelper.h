#pragma once

#include <rapidjson/document.h>

// Typed reads of one member (or array element) of any JSON value. Whatever is missing, JSON
// null or of another type reads as the neutral default: 0, 0.0, false, an empty text, or
// the shared null value (which lives for the whole run, so a caller may keep the reference).
class DictionaryHelper {
public:
    static DictionaryHelper* shareHelper();
    static void purgeDictionaryHelper();

    // The one JSON null value handed out where there is nothing else to return.
    static const rapidjson::Value& nullValue();

    int getIntValue_json(const rapidjson::Value& root, const char* key) const;
    float getFloatValue_json(const rapidjson::Value& root, const char* key) const;
    bool getBooleanValue_json(const rapidjson::Value& root, const char* key) const;
    // Never null: the text inside the document, or "".
    const char* getStringValue_json(const rapidjson::Value& root, const char* key) const;
    int getArrayCount_json(const rapidjson::Value& root, const char* key) const;
    const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& root, const char* key) const;
    const rapidjson::Value& getDictionaryFromArray_json(const rapidjson::Value& root, const char* key,
                                                        int index) const;
    const char* getStringValueFromArray_json(const rapidjson::Value& root, const char* key, int index) const;
    int getIntValueFromArray_json(const rapidjson::Value& root, const char* key, int index) const;
    float getFloatValueFromArray_json(const rapidjson::Value& root, const char* key, int index) const;
    bool getBoolValueFromArray_json(const rapidjson::Value& root, const char* key, int index) const;
    // True when root is an object with a member of that name (one holding JSON null counts).
    bool checkObjectExist_json(const rapidjson::Value& root, const char* key) const;

    // Conversions of a single value with the same defaults.
    static int toInt(const rapidjson::Value& v);
    static float toFloat(const rapidjson::Value& v);
    static bool toBool(const rapidjson::Value& v);
    static const char* toText(const rapidjson::Value& v);

private:
    DictionaryHelper() = default;
    // The member, or the shared null value.
    static const rapidjson::Value& member(const rapidjson::Value& root, const char* key);
    static const rapidjson::Value& element(const rapidjson::Value& root, const char* key, int index);
};
