#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

// The payload of an event on the bus and across the Java bridge. Fields are read and written
// directly by firers and listeners; targets and the sender are not retained.
class KPEventObj : public engine::Ref {
public:
    // A new payload with every field at its default, autoreleased.
    static KPEventObj* create();
    KPEventObj() = default;
    ~KPEventObj() override;

    // Keeps one reference to the object for as long as the payload lives.
    void addObject(engine::Ref* object);

    int type = 0;
    std::string value;
    std::string value2;
    std::vector<std::string> texts;
    std::vector<int> ints;
    engine::Ref* sender = nullptr;
    std::vector<engine::Ref*> objects;  // owned: released with the payload
    int intValue = 0;
    engine::Ref* callbackTarget = nullptr;
    engine::SEL_CallFuncO callbackSelector = nullptr;
    // A listener sets it to 1 during EventManager::fireEvent to be withdrawn after that fire.
    int removeAfterFire = 0;
    int type2 = 0;
    engine::Vec2 point;
};
