#pragma once

#include <rapidjson/document.h>

#include <map>
#include <string>

#include "engine/base/Ref.h"

class DataComponent;

// One part (group) of a character, such as "body", with its interchangeable kinds by kind name.
class DataComponents : public engine::Ref {
public:
    static DataComponents* create();
    // From {"componentName", "allKindComponents": {kind name: kind}}.
    static DataComponents* create(const rapidjson::Value& json);
    ~DataComponents() override;

    // The kind with the smallest name (byte order), or null without kinds.
    DataComponent* front() const;
    DataComponent* findComponentByKindName(const std::string& kindName) const;
    // Takes a reference; replaces a kind of the same name.
    void setKind(const std::string& kindName, DataComponent* kind);
    const std::map<std::string, DataComponent*>& getKinds() const { return kinds; }

    std::string componentName;

private:
    DataComponents() = default;
    std::map<std::string, DataComponent*> kinds;
};
