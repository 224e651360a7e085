#pragma once

namespace engine {
class Node;
}

// Slides a screen's layout up while a text field's keyboard is open and back down when none is.
// The slide starts a moment after the keyboard opens: the host reports the end of the opening
// touch a frame later, and a field that had already moved away from under the finger would take
// that report as a touch elsewhere and close again. Opening one field while another closes, in
// either order, leaves the layout up.
class KeyboardLift {
public:
    KeyboardLift(engine::Node* container, float lift) : container(container), lift(lift) {}
    void opened(const void* field);
    void closed(const void* field);
    const void* openField() const { return field; }

private:
    void settle();

    engine::Node* container;  // not owned: a child of the screen that owns this
    float lift;
    const void* field = nullptr;
};
