/*
 * Builds autoreleased integer or real numbers and turns them into text; the kind flag set by the
 * factory decides which stored field is read.
 */
#include "engine/base/NumberObject.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

NumberObject* NumberObject::createInteger(int64_t value) {
    NumberObject* number = new NumberObject();
    number->isInteger_ = true;
    number->integer_ = value;
    number->autorelease();
    return number;
}

NumberObject* NumberObject::createReal(double value) {
    NumberObject* number = new NumberObject();
    number->isInteger_ = false;
    number->real_ = value;
    number->autorelease();
    return number;
}

std::string NumberObject::toString() const {
    char buffer[64];
    if (isInteger_) {
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(integer_));
        return buffer;
    }
    if (std::isnan(real_))
        return "nan";
    if (std::isinf(real_))
        return real_ > 0 ? "inf" : "-inf";
    // Tries 1, 2, ... significant digits until strtod gives the same double back: 0.1 stops at one
    // digit. 17 digits are enough for any finite double, so the last try is exact.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, real_);
        if (std::strtod(buffer, nullptr) == real_)
            break;
    }
    return buffer;
}

}  // namespace engine
