#pragma once

#include <string>
#include <typeinfo>

class KPComponent;

// Looking up a component by name with the kind the caller needs. `required` is for a component a
// screen cannot do without: when it is missing or of another kind the lookup logs an error (once
// for each holder and name) and counts a failure, which the screen tests check; the caller gets
// null and skips what needed it. `optional` answers null quietly.
namespace uifind {

// Failures of required lookups since the process started.
int failures();
// Logs (the first time for this holder and name) and counts a failed required lookup.
void reportMissing(const std::string& holder, const std::string& name, const char* wanted, KPComponent* found);

template <class T, class Holder>
T* optional(Holder* holder, const std::string& name) {
    return holder ? dynamic_cast<T*>(holder->getComponentByName(name)) : nullptr;
}

template <class T, class Holder>
T* required(Holder* holder, const std::string& name, const std::string& holderName) {
    KPComponent* found = holder ? holder->getComponentByName(name) : nullptr;
    T* typed = dynamic_cast<T*>(found);
    if (!typed)
        reportMissing(holderName, name, typeid(T).name(), found);
    return typed;
}

}  // namespace uifind
