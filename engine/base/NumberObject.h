#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

// An integer or a real as an engine object (property-list <integer> and <real> values).
class NumberObject : public Ref {
public:
    static NumberObject* createInteger(int64_t value);
    static NumberObject* createReal(double value);

    bool isInteger() const { return isInteger_; }
    int64_t int64Value() const { return isInteger_ ? integer_ : static_cast<int64_t>(real_); }
    int intValue() const { return static_cast<int>(int64Value()); }
    double doubleValue() const { return isInteger_ ? static_cast<double>(integer_) : real_; }
    float floatValue() const { return static_cast<float>(doubleValue()); }
    // Decimal text; reals with the fewest digits that read back to the same value.
    std::string toString() const;

private:
    NumberObject() = default;
    bool isInteger_ = true;
    int64_t integer_ = 0;
    double real_ = 0.0;
};

}  // namespace engine
