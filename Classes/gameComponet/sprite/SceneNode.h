#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

class KPScene;
class KPSprite;
class NodeRect;
class SceneNodeData;

// One node of a map scene: a picture or a frame animation, from image files or from the frames of
// sprite sheets, with a grey locked look, a press scale and named hit rectangles. The node layer
// itself stays at (0, 0) in its map; only the frame it shows is placed, always at the node's
// whole-number position. GL thread only.
class SceneNode : public engine::Layer {
public:
    // Built from a parsed entry for a map (its resource group gets the node's images and sheets).
    static SceneNode* create(SceneNodeData* record, KPScene* map);
    // The same from the values themselves; image files are registered with no map.
    static SceneNode* create(const std::string& name, const engine::Vec2& position, int z, float delay,
                             const std::vector<std::string>& frameNames, bool isNotFrame, int type);
    ~SceneNode() override;

    bool initScene(SceneNodeData* record, KPScene* map);

    const std::string& getName() const { return name; }
    const std::string& getData() const { return data; }
    const std::string& getFrameFileName() const { return frameFileName; }
    int getType() const { return type; }
    int getZ() const { return z; }
    float getDelay() const { return delay; }
    bool isImageFileNode() const { return isNotFrame; }
    bool isGray() const { return gray; }
    bool isAnimating() const { return animating; }
    int getFrameIndex() const { return frameIndex; }
    int getFrameCount() const { return static_cast<int>(frameSprites.size()); }
    float getNodeScale() const { return scale; }
    KPSprite* getShownSprite() const { return shownSprite; }
    const std::vector<std::string>& getFrameNames() const { return frameNames; }

    engine::Vec2 getPoint() const;
    engine::Size getSize() const;
    engine::Rect getRect() const;
    engine::Vec2 getWorldPoint() const;
    engine::Rect getWorldRect() const;
    engine::Rect getRectByName(const std::string& rectName) const;
    KPSprite* getSpriteAtIndex(int index) const;

    void setGray(bool flag);
    void setNodeScale(float value);
    void changeFrameNames(const std::vector<std::string>& names);
    void changeIndex(int index);

    // Both place the shown frame; the node keeps the position truncated toward zero.
    void setPosition(float px, float py) override;
    void setPosition(const engine::Vec2& position) override;
    void setAutoPosition(float px, float py);

    // The data text split at every ":"; empty for an empty text.
    std::vector<std::string> getDataArray() const;
    // Lets go of the frames now and leaves the parent 0.02 s later.
    void releaseFromParent();
    void setKPScene(KPScene* map) { owner = map; }
    KPScene* getKPScene() const { return owner; }
    void setAutoReleaseResources(bool flag) { autoReleaseResources = flag; }

    void update(float dt) override;

    // Written by the screen that owns the map (the tollgate chain keeps big and small here).
    std::vector<int> userInts;

private:
    SceneNode() = default;
    void buildImageFrames();
    void buildSheetFrames();
    void addFrameSprites(const std::vector<std::string>& names);
    void releaseFrameSprites();
    void showSprite(KPSprite* sprite);
    void startAnimating();
    void removeLater(float dt);

    std::string name;
    std::string frameFileName;
    int x = 0;
    int y = 0;
    int z = 0;
    int type = 0;
    float delay = 0.f;
    std::string data;
    bool isNotFrame = false;
    bool gray = false;
    KPSprite* shownSprite = nullptr;
    bool animating = false;
    int frameIndex = 0;
    float elapsed = 0.f;
    KPScene* owner = nullptr;
    bool autoReleaseResources = false;
    std::vector<std::string> frameNames;
    // The file of each image frame as loaded (prefix applied), for the deferred release.
    std::vector<std::string> imageFiles;
    std::vector<KPSprite*> frameSprites;
    std::vector<NodeRect*> rects;
    float scale = 1.f;
    std::string imagePrefix;
};
