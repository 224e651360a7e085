#pragma once

#include <string>

class SceneNode;

// A screen of map buildings that a tutorial step can point at (target kind 2). The hub scrolls
// its map to the end for buildings "1", "6" and "8" and to its beginning for the others, then
// answers its building "b" + name. (The big-tollgate map is asked for the node of that name as it
// is, through its own finder.)
class TeachMapScene {
public:
    virtual ~TeachMapScene() = default;
    // The building the step names, brought into view; null while there is none.
    virtual SceneNode* findTeachBuilding(const std::string& name) = 0;

    // The hub's rule: which buildings lie at the map's end.
    static bool liesAtTheEnd(const std::string& name) { return name == "1" || name == "6" || name == "8"; }
};
