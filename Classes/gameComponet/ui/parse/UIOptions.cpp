/*
 * Reads JSON members through one path: the typed reads fetch the value with member, which answers
 * a shared null for a missing key, then test its type before getting it. Null passes none of those
 * tests, so a missing key and a wrongly typed one end in the same fallback. No state is kept.
 */
#include "gameComponet/ui/parse/UIOptions.h"

#include "app/DictionaryHelper.h"

const rapidjson::Value& UIOptions::member(const rapidjson::Value& value, const char* key) {
    if (!key || !value.IsObject())
        return DictionaryHelper::nullValue();
    auto it = value.FindMember(key);
    return it == value.MemberEnd() ? DictionaryHelper::nullValue() : it->value;
}

bool UIOptions::hasInteger(const rapidjson::Value& options, const char* key) {
    return member(options, key).IsInt();
}

bool UIOptions::hasNumber(const rapidjson::Value& options, const char* key) {
    return member(options, key).IsNumber();
}

bool UIOptions::hasBoolean(const rapidjson::Value& options, const char* key) {
    return member(options, key).IsBool();
}

bool UIOptions::hasText(const rapidjson::Value& options, const char* key) {
    return member(options, key).IsString();
}

int UIOptions::integer(const rapidjson::Value& options, const char* key, int fallback) {
    const rapidjson::Value& v = member(options, key);
    // IsInt holds only for whole numbers that fit an int, so 3.0 or 3000000000 gives the fallback.
    return v.IsInt() ? v.GetInt() : fallback;
}

float UIOptions::number(const rapidjson::Value& options, const char* key, float fallback) {
    const rapidjson::Value& v = member(options, key);
    return v.IsNumber() ? static_cast<float>(v.GetDouble()) : fallback;
}

bool UIOptions::boolean(const rapidjson::Value& options, const char* key, bool fallback) {
    const rapidjson::Value& v = member(options, key);
    return v.IsBool() ? v.GetBool() : fallback;
}

std::string UIOptions::text(const rapidjson::Value& options, const char* key, const std::string& fallback) {
    const rapidjson::Value& v = member(options, key);
    // The stored length is passed so that a text with a null character inside is not cut there.
    return v.IsString() ? std::string(v.GetString(), v.GetStringLength()) : fallback;
}

std::string UIOptions::lastPathPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string UIOptions::imageName(const rapidjson::Value& options, const char* plainKey, const char* dataKey) {
    // A plain key holding an empty text still wins over the data object.
    if (hasText(options, plainKey))
        return text(options, plainKey);
    // A missing data object reads as null, whose "path" reads as "", so no check is needed in
    // between.
    return lastPathPart(text(member(options, dataKey), "path"));
}
