/*
 * Builds a scene layer from a JSON file and keeps its nodes in step with the window. Parsing makes
 * a data record and a node for each entry, measures the whole scene and reads two lists of
 * rectangles. Ordinary nodes become children of the layer, while those of type 1 go into a map by
 * name. The records outlive the nodes' visibility, so monitor can work out where a node belongs,
 * show or hide it, or build it when it is not there.
 */
#include "gameComponet/sprite/KPScene.h"

#include <algorithm>
#include <cstdio>

#include "app/DictionaryHelper.h"
#include "app/FileManager.h"
#include "app/KPJsonTool.h"
#include "engine/scene/Director.h"
#include "gameComponet/sprite/SceneNode.h"
#include "gameComponet/sprite/SceneNodeData.h"
#include "gameComponet/ui/parse/VisibleRect.h"

KPScene* KPScene::create(const std::string& file, int sceneId) {
    return create(file, sceneId, std::string());
}

KPScene* KPScene::create(const std::string& file, int sceneId, const std::string& prefix) {
    auto* map = new KPScene();
    return engine::autoreleasedIfInitialised(map, map->initScene(file, sceneId, prefix));
}

KPScene::~KPScene() = default;

bool KPScene::initScene(const std::string& file, int sceneId, const std::string& prefix) {
    if (!Layer::init())
        return false;
    // Set before parsing, because the nodes are handed this scene while they are being built.
    resourceGroup = sceneId;
    const std::string text = FileManager::readFile(file);
    if (text.empty() || text[0] == '\0') {
        std::printf("read json file[%s] error!\n", file.c_str());
        return false;
    }
    parseJson(text, prefix);
    return true;
}

void KPScene::parseJson(const std::string& text) {
    parseJson(text, std::string());
}

namespace {

// Shifts the rectangles' positions by the offset but not their sizes: x 10 with an offset of 5
// becomes 15.
std::vector<engine::Rect> readRects(const rapidjson::Value& root, const char* key,
                                    const engine::Vec2& offset) {
    const DictionaryHelper* json = DictionaryHelper::shareHelper();
    std::vector<engine::Rect> rects;
    const int count = json->getArrayCount_json(root, key);
    for (int i = 0; i < count; ++i) {
        const rapidjson::Value& r = json->getDictionaryFromArray_json(root, key, i);
        rects.emplace_back(static_cast<float>(json->getIntValue_json(r, "x")) + offset.x,
                           static_cast<float>(json->getIntValue_json(r, "y")) + offset.y,
                           static_cast<float>(json->getIntValue_json(r, "width")),
                           static_cast<float>(json->getIntValue_json(r, "height")));
    }
    return rects;
}

}  // namespace

// Records and rectangles are appended to what is already held, so a second call adds to the scene;
// the scene size covers only the nodes of the latest call.
void KPScene::parseJson(const std::string& text, const std::string& prefix) {
    const KPJsonTool tool(text);
    const rapidjson::Value& root = tool.getDocument();
    const DictionaryHelper* json = DictionaryHelper::shareHelper();
    rectSize = json->getIntValue_json(root, "rect_size");
    // Starting from zero keeps the origin inside the bounds: nodes from x 100 to 500 give a width
    // of 500, not 400.
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    const int count = json->getArrayCount_json(root, "nodes");
    for (int i = 0; i < count; ++i) {
        SceneNodeData* record = SceneNodeData::create();
        record->imagePrefix = prefix;
        record->parseJson(json->getDictionaryFromArray_json(root, "nodes", i));
        // The record is kept before its node is tried, so an entry whose node fails stays known
        // and monitor can build it later.
        nodeRecords.emplace_back(record);
        SceneNode* node = SceneNode::create(record, this);
        if (node == nullptr)
            continue;
        // Lets getSceneNodeWorldRectByData work from the record alone, with no node at hand.
        record->size = node->getSize();
        addSceneNode(node);
        const engine::Rect r = node->getRect();
        maxX = std::max(maxX, r.origin.x + r.size.width);
        minX = std::min(minX, r.origin.x);
        maxY = std::max(maxY, r.origin.y + r.size.height);
        minY = std::min(minY, r.origin.y);
    }
    sceneSize = engine::Size(maxX - minX, maxY - minY);
    const engine::Vec2 offset = VisibleRect::subLeftBottom();
    for (const engine::Rect& r : readRects(root, "invalidRect", offset)) invalidRects.push_back(r);
    for (const engine::Rect& r : readRects(root, "touchRect", offset)) touchRects.push_back(r);
}

// Searches the children only, so nodes of type 1 are not found here; they are reached through
// getObjectNodes. With equal names the first child wins.
SceneNode* KPScene::findNodeByName(const std::string& name) const {
    for (engine::Node* child : getChildren())
        if (auto* node = dynamic_cast<SceneNode*>(child); node && node->getName() == name)
            return node;
    return nullptr;
}

std::vector<SceneNode*> KPScene::getSceneNodesByData(const std::string& data) const {
    std::vector<SceneNode*> found;
    for (engine::Node* child : getChildren())
        if (auto* node = dynamic_cast<SceneNode*>(child); node && node->getData() == data)
            found.push_back(node);
    return found;
}

std::vector<SceneNode*> KPScene::getAllSceneNodes() const {
    std::vector<SceneNode*> found;
    for (engine::Node* child : getChildren())
        if (auto* node = dynamic_cast<SceneNode*>(child))
            found.push_back(node);
    return found;
}

// The node learns its scene in either case. Type 1 nodes are not children, so the map's reference
// keeps them alive, and a later one of the same name takes the place of the earlier.
void KPScene::addSceneNode(SceneNode* node) {
    if (node == nullptr)
        return;
    node->setKPScene(this);
    if (node->getType() != 1) {
        addChild(node, node->getZ());
        return;
    }
    objectNodes[node->getName()] = node;
}

void KPScene::addSceneNode(SceneNodeData* record) {
    SceneNode* node = SceneNode::create(record, this);
    if (node == nullptr)
        return;
    // Set before the node is handed over, and only on this path; the nodes made while parsing do
    // not get it.
    node->setAutoReleaseResources(true);
    addSceneNode(node);
}

// The record's position is the centre, so half the size is taken off: x 200 and width 100 start at
// 150, before the layer's origin and the screen offset are added.
engine::Rect KPScene::getSceneNodeWorldRectByData(const SceneNodeData* record) const {
    const engine::Vec2 origin = convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 offset = VisibleRect::subLeftBottom();
    const float cx = origin.x + static_cast<float>(record->x) + offset.x;
    const float cy = origin.y + static_cast<float>(record->y) + offset.y;
    return engine::Rect(cx - record->size.width / 2, cy - record->size.height / 2, record->size.width,
                        record->size.height);
}

void KPScene::monitor(float) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    for (SceneNodeData* record : nodeRecords) {
        const engine::Rect r = getSceneNodeWorldRectByData(record);
        // The comparisons are strict, so a node that just touches the window's edge counts as on
        // screen.
        const bool off = r.origin.x + r.size.width < 0 || r.origin.x > window.width ||
                         r.origin.y + r.size.height < 0 || r.origin.y > window.height;
        // Record and node are matched by name alone, so names need to be unique among the drawn
        // nodes.
        SceneNode* node = findNodeByName(record->name);
        if (off) {
            if (node)
                node->setVisible(false);
        } else if (node) {
            node->setVisible(true);
        } else if (record->type != 1) {
            addSceneNode(record);
        }
    }
}
