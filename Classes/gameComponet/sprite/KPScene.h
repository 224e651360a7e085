#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class SceneNode;
class SceneNodeData;

// A map built from a map-scene file: one SceneNode per entry of "nodes" (object nodes are held
// by name and never drawn), and the file's invalid and touch rectangles. Its images and sheets
// are registered under the resource group (a scene id) and go when that screen is left.
class KPScene : public engine::Layer {
public:
    // Null (after a line on stdout) when the file cannot be read or is empty. The prefix goes
    // before every image-file frame name.
    static KPScene* create(const std::string& file, int sceneId);
    static KPScene* create(const std::string& file, int sceneId, const std::string& prefix);
    ~KPScene() override;

    bool initScene(const std::string& file, int sceneId, const std::string& prefix);
    void parseJson(const std::string& text);
    void parseJson(const std::string& text, const std::string& prefix);

    SceneNode* findNodeByName(const std::string& name) const;
    std::vector<SceneNode*> getSceneNodesByData(const std::string& data) const;
    std::vector<SceneNode*> getAllSceneNodes() const;
    void addSceneNode(SceneNode* node);
    // Builds the node of a record and adds it; the node lets go of its images when it goes.
    void addSceneNode(SceneNodeData* record);

    // Shows the nodes on screen and hides those wholly off it, building any not built yet.
    void monitor(float dt);
    engine::Rect getSceneNodeWorldRectByData(const SceneNodeData* record) const;

    int getResourceGroup() const { return resourceGroup; }
    const engine::Size& getSceneSize() const { return sceneSize; }
    int getRectSize() const { return rectSize; }
    const std::vector<engine::RefPtr<SceneNodeData>>& getNodeRecords() const { return nodeRecords; }
    const std::map<std::string, engine::RefPtr<SceneNode>>& getObjectNodes() const { return objectNodes; }
    const std::vector<engine::Rect>& getInvalidRect() const { return invalidRects; }
    const std::vector<engine::Rect>& getTouchRects() const { return touchRects; }
    void setAutoRelease(bool flag) { autoRelease = flag; }

    // Written by the screen that owns the map (the tollgate chain keeps the row id first).
    std::vector<std::string> userTexts;

private:
    KPScene() = default;

    int resourceGroup = 0;
    engine::Size sceneSize;
    int rectSize = 0;
    std::vector<engine::RefPtr<SceneNodeData>> nodeRecords;
    // Never drawn, so no parent holds them.
    std::map<std::string, engine::RefPtr<SceneNode>> objectNodes;
    std::vector<engine::Rect> invalidRects;
    std::vector<engine::Rect> touchRects;
    bool autoRelease = false;
};
