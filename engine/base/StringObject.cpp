/*
 * Wraps a text as an engine object and parses it anew on each numeric read with the C library,
 * which gives 0 when no number leads the text.
 */
#include "engine/base/StringObject.h"

#include <strings.h>
#include <cstdlib>

namespace engine {

StringObject* StringObject::create(const std::string& text) {
    StringObject* object = new StringObject(text);
    object->autorelease();
    return object;
}

int StringObject::intValue() const {
    return static_cast<int>(std::strtol(text_.c_str(), nullptr, 10));
}

long long StringObject::int64Value() const {
    return std::strtoll(text_.c_str(), nullptr, 10);
}

float StringObject::floatValue() const {
    return static_cast<float>(doubleValue());
}

double StringObject::doubleValue() const {
    return std::strtod(text_.c_str(), nullptr);
}

// Case is ignored, so "YES" counts. Other texts go by their leading number: "0.5" is true, "0" and
// "no" are false.
bool StringObject::boolValue() const {
    if (strcasecmp(text_.c_str(), "true") == 0 || strcasecmp(text_.c_str(), "yes") == 0)
        return true;
    return doubleValue() != 0.0;
}

}  // namespace engine
