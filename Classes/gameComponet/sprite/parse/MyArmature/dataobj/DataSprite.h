#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"

class DataAction;

// A character description: its name and actions, read from the game's own character format.
class DataSprite : public engine::Ref {
public:
    // The format code of the game's own files.
    static constexpr int kGameFormat = 1;

    static DataSprite* create();
    // With kGameFormat reads "name" and "actions"; any other code leaves both empty. A text that
    // is not a JSON object gives an empty description.
    static DataSprite* create(const std::string& jsonText, int formatCode);
    static DataSprite* create(const rapidjson::Value& root, int formatCode);
    ~DataSprite() override;

    // The first action of that name in file order, or null.
    DataAction* findActionByActionName(const std::string& actionName) const;
    // Takes a reference.
    void addAction(DataAction* action);
    const std::vector<DataAction*>& getActions() const { return actions; }

    std::string name;
    int formatCode = 0;

private:
    DataSprite() = default;
    std::vector<DataAction*> actions;
};
