#pragma once

#include <rapidjson/document.h>

#include <string>

// Typed reads of a description node's "options". A key counts only when it holds the JSON type its
// kind expects (integer, number, boolean, text); a missing or wrongly typed key reads as the default,
// since description files may come from a downloaded package.
class UIOptions {
public:
    static bool hasInteger(const rapidjson::Value& options, const char* key);
    static bool hasNumber(const rapidjson::Value& options, const char* key);
    static bool hasBoolean(const rapidjson::Value& options, const char* key);
    static bool hasText(const rapidjson::Value& options, const char* key);

    static int integer(const rapidjson::Value& options, const char* key, int fallback = 0);
    static float number(const rapidjson::Value& options, const char* key, float fallback = 0.f);
    static bool boolean(const rapidjson::Value& options, const char* key, bool fallback = false);
    static std::string text(const rapidjson::Value& options, const char* key,
                            const std::string& fallback = "");

    // A picture name from a plain key holding a text, else from the "path" text of the data object cut
    // after its last "/" (the whole path when it has none); "" when neither gives one.
    static std::string imageName(const rapidjson::Value& options, const char* plainKey, const char* dataKey);

    // The text after the last "/" (the whole text without one).
    static std::string lastPathPart(const std::string& path);

    // The member, or the shared JSON null when `value` is no object or has no such member.
    static const rapidjson::Value& member(const rapidjson::Value& value, const char* key);
};
