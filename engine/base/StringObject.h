#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

// A text as an engine object (dictionary and array values). The numeric reads give 0 for a text that is
// not a number, reading as far as the number goes ("12px" gives 12).
class StringObject : public Ref {
public:
    static StringObject* create(const std::string& text);
    explicit StringObject(std::string text) : text_(std::move(text)) {}

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    std::size_t length() const { return text_.size(); }
    int intValue() const;
    long long int64Value() const;
    float floatValue() const;
    double doubleValue() const;
    // "true", "yes" or a non-zero number.
    bool boolValue() const;
    bool isEqual(const StringObject* other) const { return other && other->text_ == text_; }

private:
    std::string text_;
};

}  // namespace engine
