#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class NodeRect;

// One entry of a map-scene file's "nodes", as read. Map files are outside input: every member is
// read with its type checked, and a missing or mistyped one is its neutral default.
class SceneNodeData : public engine::Ref {
public:
    static SceneNodeData* create();
    ~SceneNodeData() override;

    void parseJson(const rapidjson::Value& entry);
    // Takes a reference to the rectangle.
    void addRect(NodeRect* rect);
    const std::vector<NodeRect*>& getRects() const { return rects; }

    std::string name;
    std::string data;
    int x = 0;
    int y = 0;
    int z = 0;
    int isNotFrame = 0;
    int type = 0;
    float delay = 0.f;
    std::vector<std::string> frameNames;
    std::string frameFileName;
    int flg = 0;
    // The content size of the node's shown frame, filled in once the node is built.
    engine::Size size;
    std::string imagePrefix;

private:
    SceneNodeData() = default;
    std::vector<NodeRect*> rects;
};
