#pragma once

#include <rapidjson/document.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class DataComponent;
class DataComponents;
class DataRect;

// One action of a character ("standin", "laugh"...): its parts, frame delay, the pixel-format word
// of its sheet and the named rectangles of each frame (frame number "1", "2"... as text).
class DataAction : public engine::Ref {
public:
    static DataAction* create();
    static DataAction* create(const rapidjson::Value& json);
    ~DataAction() override;

    // Takes references; replaces the list stored under the frame number.
    void pushRect(const std::string& frameNumber, const std::vector<DataRect*>& list);
    // The rectangles of a frame number, in file order (empty when none are stored).
    const std::vector<DataRect*>& findRects(const std::string& frameNumber) const;
    // The first rectangle of that name in frame n (counted from 1); the empty rectangle otherwise.
    engine::Rect findRect(int frameNumber, const std::string& name) const;
    bool hasRects() const { return !frameRects.empty(); }
    // Takes a reference.
    void addComponents(DataComponents* group);
    const std::vector<DataComponents*>& getComponents() const { return groups; }

    // The kinds to display, at most one per part, in part order: for each part the kind the map
    // names, its first kind when the map is empty or names none.
    std::vector<DataComponent*> findComponentByKindName(
        const std::map<std::string, std::string>& kindMap) const;

    int keyFrameIndex = 0;
    std::string actionName;
    float delay = 0.f;
    std::string rgbType;

private:
    DataAction() = default;
    std::vector<DataComponents*> groups;
    std::vector<std::pair<std::string, std::vector<DataRect*>>> frameRects;
};
