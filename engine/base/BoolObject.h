#pragma once

#include "engine/base/Ref.h"

namespace engine {

// A boolean as an engine object (property-list <true/> and <false/>).
class BoolObject : public Ref {
public:
    static BoolObject* create(bool value);
    bool getValue() const { return value_; }

private:
    explicit BoolObject(bool value) : value_(value) {}
    bool value_;
};

}  // namespace engine
