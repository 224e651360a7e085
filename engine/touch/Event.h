#pragma once

namespace engine {

// What a touch call-back is part of. Passed to every delegate of one dispatch.
class Event {
public:
    enum class Type { TOUCH_BEGAN, TOUCH_MOVED, TOUCH_ENDED, TOUCH_CANCELLED };

    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }

private:
    Type type_;
};

}  // namespace engine
