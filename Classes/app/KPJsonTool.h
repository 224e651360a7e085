#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace engine {
class StringObject;
}

// A JSON reader that owns its document: parsed from a text, or a deep copy of a value of
// another document. Every getter answers its neutral default when the root or the member is
// missing, JSON null or of another type. A tool made with no argument is also a small builder
// of flat objects.
class KPJsonTool {
public:
    explicit KPJsonTool(const std::string& text);
    explicit KPJsonTool(const rapidjson::Value& value);
    KPJsonTool();
    ~KPJsonTool();
    KPJsonTool(const KPJsonTool&) = delete;
    KPJsonTool& operator=(const KPJsonTool&) = delete;

    std::string getString(const std::string& key) const;
    int getInt(const std::string& key) const;
    float getFloat(const std::string& key) const;
    bool getBool(const std::string& key) const;
    bool checkExit(const std::string& key) const;
    const rapidjson::Value& getDictionary(const std::string& key) const;
    std::vector<std::string> getAllKeys() const;

    // Root-array access.
    int getArrayCount() const;
    const rapidjson::Value& getArrayAtIndex(int index) const;
    bool checkIsArray() const;
    std::string getArrayAtIndexToString(int index) const;

    // Array members of the root object.
    int getArrayCount(const std::string& key) const;
    const rapidjson::Value& getArrayJsonDicValue(int index, const std::string& key) const;
    std::string getArrayStringValueAtIndex(int index, const std::string& key) const;

    // The root as compact JSON text ("null" for an empty tool).
    std::string toString() const;

    // Flat-object builder. Keys and values are written as given, without escaping.
    void appendStringKeyValue(const std::string& key, const std::string& value);
    void appendIntKeyValue(const std::string& key, int value);
    // "{" + members + "}" as an autoreleased string object; null for a tool not made as builder.
    engine::StringObject* getAppendString() const;

    const rapidjson::Document& getDocument() const { return document; }

private:
    static std::string write(const rapidjson::Value& value);
    void appendMember(const std::string& member);

    engine::StringObject* builderText = nullptr;
    rapidjson::Document document;
};
