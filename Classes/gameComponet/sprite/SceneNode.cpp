/*
 * Turns a map entry into a layer that shows one frame sprite at a time. initScene copies the
 * entry, then builds the frames up front, from image files or from a sheet, and holds a reference
 * to each in frameSprites; shownSprite only points at the one that is currently a child.
 * changeIndex, update and changeFrameNames swap frames through showSprite, which gives the
 * incoming sprite the node's position, scale and grey look. Those three live in the node, so a
 * frame not on show may be out of date until it is swapped in.
 */
#include "gameComponet/sprite/SceneNode.h"

#include "engine/base/Log.h"
#include "gameComponet/resourceManager/ReleaseResourceStack.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/KPScene.h"
#include "gameComponet/sprite/KPSprite.h"
#include "gameComponet/sprite/NodeRect.h"
#include "gameComponet/sprite/SceneNodeData.h"
#include "gameComponet/ui/parse/VisibleRect.h"

SceneNode* SceneNode::create(SceneNodeData* record, KPScene* map) {
    auto* node = new SceneNode();
    return engine::autoreleasedIfInitialised(node, node->initScene(record, map));
}

SceneNode* SceneNode::create(const std::string& nodeName, const engine::Vec2& position, int zOrder,
                             float frameDelay, const std::vector<std::string>& names, bool imageFiles,
                             int nodeType) {
    // The record only carries the values through initScene, which copies what the node keeps. The
    // position is cut to whole numbers here, so 12.9 arrives as 12.
    SceneNodeData* record = SceneNodeData::create();
    record->name = nodeName;
    record->x = static_cast<int>(position.x);
    record->y = static_cast<int>(position.y);
    record->z = zOrder;
    record->delay = frameDelay;
    record->frameNames = names;
    record->isNotFrame = imageFiles ? 1 : 0;
    record->type = nodeType;
    return create(record, nullptr);
}

SceneNode::~SceneNode() {
    if (autoReleaseResources && isNotFrame) {
        removeAllChildrenWithCleanup(true);
        for (const std::string& file : imageFiles)
            ReleaseResourceStack::shareReleaseResourceStack()->pushReleaseImageName(file);
    }
    releaseFrameSprites();
    for (NodeRect* r : rects) r->release();
}

bool SceneNode::initScene(SceneNodeData* record, KPScene* map) {
    if (record == nullptr || !Layer::init())
        return false;
    owner = map;
    imagePrefix = record->imagePrefix;
    frameFileName = record->frameFileName;
    name = record->name;
    x = record->x;
    y = record->y;
    z = record->z;
    delay = record->delay;
    frameNames = record->frameNames;
    isNotFrame = record->isNotFrame != 0;
    type = record->type;
    data = record->data;
    setZOrder(z);
    // The node keeps its own copies, so a later change to the record's rectangles does not reach
    // it. Each is retained because create returns it autoreleased; the destructor gives that
    // reference back.
    for (NodeRect* r : record->getRects()) {
        NodeRect* copy = NodeRect::create(r->rect, r->name);
        copy->retain();
        rects.push_back(copy);
    }
    if (type == 1)
        return true;  // an object node: held by name, never drawn
    if (isNotFrame)
        buildImageFrames();
    else
        buildSheetFrames();
    if (frameSprites.empty())
        return true;  // nothing to show: it keeps its file position, without the visible-origin shift
    // Showing the frame first lets setPosition below move it. That call also overwrites x and y,
    // so getPoint and getRect report the shifted place: x 100 with an offset of 12.5 becomes 112.
    changeIndex(0);
    const engine::Vec2 offset = VisibleRect::subLeftBottom();
    setPosition(static_cast<float>(x) + offset.x, static_cast<float>(y) + offset.y);
    return true;
}

// Image frames are not animated: startAnimating is called for sheets only, so the first picture
// stays until changeIndex picks another. A file that gives no sprite is skipped and later ones
// move up: with the second of three missing, index 1 shows the third.
void SceneNode::buildImageFrames() {
    const int group = owner ? owner->getResourceGroup() : 0;
    for (const std::string& frame : frameNames) {
        const std::string file = imagePrefix.empty() ? frame : imagePrefix + "/" + frame;
        if (owner)
            ResourceManager::shareResourceManager()->addImage(group, file, true);
        KPSprite* sprite = KPSprite::create(file);
        if (sprite == nullptr) {
            engine::log("SceneNode %s: no image %s", name.c_str(), file.c_str());
            continue;
        }
        sprite->retain();
        frameSprites.push_back(sprite);
        imageFiles.push_back(file);
    }
}

void SceneNode::buildSheetFrames() {
    if (frameFileName.empty())
        return;
    if (owner)
        ResourceManager::shareResourceManager()->loadTmpPlistFile(owner->getResourceGroup(), frameFileName,
                                                                  true);
    addFrameSprites(frameNames);
    startAnimating();
}

void SceneNode::addFrameSprites(const std::vector<std::string>& names) {
    for (const std::string& frame : names) {
        KPSprite* sprite = KPSprite::createWithSpriteFrameName(frame);
        if (sprite == nullptr) {
            engine::log("SceneNode %s: no sprite frame %s", name.c_str(), frame.c_str());
            continue;
        }
        sprite->retain();
        frameSprites.push_back(sprite);
    }
}

// Drops the references taken when the frames were built. A caller that goes on using the node must
// detach shownSprite first, since it is one of these sprites.
void SceneNode::releaseFrameSprites() {
    for (KPSprite* s : frameSprites) s->release();
    frameSprites.clear();
}

void SceneNode::startAnimating() {
    frameIndex = 0;
    elapsed = 0.f;
    // A sheet that gave one frame or none has nothing to step through.
    if (frameSprites.size() < 2 || animating)
        return;
    // The flag stays set once the update is scheduled, which keeps it from being scheduled twice.
    // If changeFrameNames later leaves fewer than two frames, update just returns early.
    animating = true;
    scheduleUpdate();
}

engine::Vec2 SceneNode::getPoint() const {
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

engine::Size SceneNode::getSize() const {
    return shownSprite ? shownSprite->getContentSize() : engine::Size::ZERO;
}

// The point is taken as the frame's centre: a 40 by 20 frame at (100, 50) gives (80, 40, 40, 20).
// The node scale is not applied.
engine::Rect SceneNode::getRect() const {
    const engine::Size s = getSize();
    return engine::Rect(static_cast<float>(x) - s.width / 2, static_cast<float>(y) - s.height / 2, s.width,
                        s.height);
}

engine::Vec2 SceneNode::getWorldPoint() const {
    if (shownSprite == nullptr)
        return engine::Vec2::ZERO;
    return convertToWorldSpace(shownSprite->getPosition());
}

engine::Rect SceneNode::getWorldRect() const {
    if (shownSprite == nullptr)
        return engine::Rect::ZERO;
    const engine::Vec2 p = getWorldPoint();
    const engine::Size s = shownSprite->getContentSize();
    return engine::Rect(p.x - s.width / 2, p.y - s.height / 2, s.width, s.height);
}

// The first rectangle of that name wins. With no match it falls back to the shown frame's texture
// size around (0, 0), an offset from the node like the named ones: 40 by 20 gives (-20, -10, 40,
// 20).
engine::Rect SceneNode::getRectByName(const std::string& rectName) const {
    for (const NodeRect* r : rects)
        if (r->name == rectName)
            return r->rect;
    if (shownSprite == nullptr)
        return engine::Rect::ZERO;
    const engine::Size s = shownSprite->getTextureRect().size;
    return engine::Rect(-s.width / 2, -s.height / 2, s.width, s.height);
}

KPSprite* SceneNode::getSpriteAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(frameSprites.size()))
        return nullptr;
    return frameSprites[static_cast<std::size_t>(index)];
}

void SceneNode::setGray(bool flag) {
    gray = flag;
    if (shownSprite == nullptr)
        return;
    if (gray)
        shownSprite->addColorGray();
    else
        shownSprite->removeColorGray();
}

void SceneNode::setNodeScale(float value) {
    scale = value;
    if (shownSprite)
        shownSprite->setScale(scale);
}

// Works for sheet nodes only and loads no sheet, so the new names must already be in the frame
// cache; missing ones are logged and skipped.
void SceneNode::changeFrameNames(const std::vector<std::string>& names) {
    if (isNotFrame)
        return;
    // shownSprite is a bare pointer: it is detached and cleared before the frames are released, or
    // showSprite would later handle a freed sprite.
    if (shownSprite) {
        removeChild(shownSprite, true);
        shownSprite = nullptr;
    }
    releaseFrameSprites();
    frameNames = names;
    addFrameSprites(frameNames);
    frameIndex = 0;
    changeIndex(0);
    if (frameSprites.size() >= 2 && !animating) {
        animating = true;
        scheduleUpdate();
    }
}

void SceneNode::changeIndex(int index) {
    KPSprite* sprite = getSpriteAtIndex(index);
    if (sprite == nullptr)
        return;
    frameIndex = index;
    showSprite(sprite);
}

void SceneNode::showSprite(KPSprite* sprite) {
    // Re-parenting the frame already shown would only cost a removal and an insertion.
    if (sprite == shownSprite)
        return;
    // The outgoing frame lives on through the reference in frameSprites, so it can be shown again.
    if (shownSprite)
        removeChild(shownSprite, true);
    shownSprite = sprite;
    shownSprite->setPosition(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
    shownSprite->setScale(scale);
    addChild(shownSprite);
    if (gray)
        shownSprite->addColorGray();
    else
        shownSprite->removeColorGray();
}

void SceneNode::setPosition(float px, float py) {
    x = static_cast<int>(px);
    y = static_cast<int>(py);
    // Every frame stands at the same whole-number point, the first one included.
    if (shownSprite)
        shownSprite->setPosition(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

void SceneNode::setPosition(const engine::Vec2& position) {
    setPosition(position.x, position.y);
}

void SceneNode::setAutoPosition(float px, float py) {
    setPosition(px, py);
}

void SceneNode::update(float dt) {
    if (!animating || frameSprites.size() < 2)
        return;
    // Time past the delay is dropped, not carried over: with a delay of 0.1 and ticks of 0.04 the
    // frame changes on the third tick, at 0.12, and counting restarts at 0.
    elapsed += dt;
    if (elapsed < delay)
        return;
    elapsed = 0.f;
    int next = frameIndex + 1;
    if (next >= static_cast<int>(frameSprites.size()))
        next = 0;
    changeIndex(next);
}

std::vector<std::string> SceneNode::getDataArray() const {
    std::vector<std::string> pieces;
    if (data.empty())
        return pieces;
    // Empty pieces are kept: "a:b:" gives "a", "b" and an empty string. The last search then
    // starts at the text's end, where substr is still valid.
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = data.find(':', start);
        if (colon == std::string::npos) {
            pieces.push_back(data.substr(start));
            return pieces;
        }
        pieces.push_back(data.substr(start, colon - start));
        start = colon + 1;
    }
}

// Until removeLater runs, the node stays in its parent with no frames, so update does nothing and
// getSize gives zero.
void SceneNode::releaseFromParent() {
    if (shownSprite) {
        removeChild(shownSprite, true);
        shownSprite = nullptr;
    }
    releaseFrameSprites();
    scheduleOnce(ENGINE_SCHEDULE(SceneNode::removeLater), 0.02f);
}

void SceneNode::removeLater(float) {
    removeFromParentAndCleanup(true);
}
