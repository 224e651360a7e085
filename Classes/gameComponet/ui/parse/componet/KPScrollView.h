#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Selectors.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"

namespace engine {
class RefArray;
}
class EventObj;

// The toolkit's scrolling list along one axis (direction 0 vertical, 1 horizontal). Children are shown
// at their remembered position plus one content offset; the offset follows drags, goes on after the
// finger leaves (a fling), springs back from past an end (a bounce) and, in page mode, turns or snaps
// whole pages. Vertical offsets run from 0 to the scroll size's height (content moved up); horizontal
// ones from minus the scroll size's width to 0 (content moved left).
//
// With an item window (setShowCount above 0) the rows a screen adds are kept as items and only those
// near the visible area are children, at most one attached and one detached per frame.
class KPScrollView : public KPPanel {
public:
    static KPScrollView* create(float width, float height);
    static KPScrollView* create(const rapidjson::Value& options);
    ~KPScrollView() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    using engine::Node::addChild;
    // Measures the node (a rich label by its area) and adds it with that size.
    void addChild(engine::Node* child, int zOrder, int tag) override;
    void addChildWithSize(engine::Node* child, int zOrder, int tag, const engine::Size& size);
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentWorld) override;
    engine::Node* getRendNode() override;
    bool onTouchPressed(const engine::Vec2& point, bool hit) override;
    void onTouchReleased(const engine::Vec2& point) override;
    void onTouchMove(const engine::Vec2& point) override;
    void onTouchCancelled() override;
    KPComponent* clone() override;
    void setEnable(bool enable) override;

    // Call-backs ("begin", "move", "touchEnd", "pageChange"); the first registration of a name wins.
    void registerTouchBeginEvent(engine::Ref* target, engine::SEL_CallFuncO selector);
    void registerMoveEnvent(engine::Ref* target, engine::SEL_CallFuncO selector);
    void registerTouchEndEvent(engine::Ref* target, engine::SEL_CallFuncO selector);
    void registerPageChangeEvent(engine::Ref* target, engine::SEL_CallFuncO selector);

    // Before a refill: sizes, offset, page and the page points back to their start.
    void resetScrollSize();
    void appendScrollSize(const engine::Size& size);
    void subScrollSize(const engine::Size& size);
    void setScrollSize(const engine::Size& size) { scrollSize = size; }
    void setScrollInitSize(const engine::Size& size) { scrollInitSize = size; }
    const engine::Size& getScrollSize() const { return scrollSize; }
    const engine::Size& getTotalSize() const { return totalSize; }
    void setOffset(const engine::Vec2& offset);
    const engine::Vec2& getOffset() const { return offset; }
    void addOffset(const engine::Vec2& delta);
    // setOffset, marking that the program moved the list.
    void changeOffset(const engine::Vec2& offset);
    // Back to the offset last set, cut to the current scroll size (after a refill).
    void setLastOffset();
    void updateScrollChildren();

    void setPage(bool on);
    bool isPage() const { return pageMode; }
    void setDirection(int direction);
    int getDirection() const { return direction; }
    engine::Vec2 getPagePoint(int page) const;
    std::size_t getPageCount() const { return pagePoints.size(); }
    void changePage(int page);
    int currentPage = 1;

    bool isInLayerArea(const engine::Vec2& worldPoint);
    engine::Rect getScrollRect() const;
    engine::Rect getChildWolrdRect(engine::Node* child) const;
    bool isStop() const { return !flinging && !bouncing; }
    bool isTouching() const { return touching; }
    bool isBouncing() const { return bouncing; }
    bool isFlinging() const { return flinging; }
    int scrollReleasedState() const { return releasedState; }
    int getDirect() const { return direction; }
    int getMoveDirect() const { return moveDirect; }
    float getFlingSpeed() const { return flingSpeed; }
    void setCheckChildScroll(bool on) { checkChildScroll = on; }
    void setSmallPage(bool on, int pagesPerView);
    void checkAndAutoSetClip(engine::Node* node);
    static engine::Rect insertRect(const engine::Rect& a, const engine::Rect& b);

    // --- the item window
    void setShowCount(int count);
    int getShowCount() const { return showCount; }
    void resetShowStartIndex(int index);
    int getShowIndexByOffset(const engine::Vec2& offset) const;
    void checkShow();
    void setShowDirect(int direct) { showDirect = direct; }
    void clearCacheList();
    std::vector<engine::Node*> getScrollAllChilds() const;
    void removeScrollChild(KPPanel* panel);
    std::size_t getItemCount() const;
    // 100 + the item's index, or -1 for a node that is no item.
    int getItemNumber(engine::Node* node) const;

protected:
    KPScrollView() = default;
    void initScroll();
    void registerCallback(const std::string& name, engine::Ref* target, engine::SEL_CallFuncO selector);
    void callback(const std::string& name, engine::Ref* payload);
    float along(const engine::Vec2& point) const { return direction == 0 ? point.y : point.x; }
    bool outOfRange() const;
    void flingStep(float dt);
    void pageTurnStep(float dt);
    void bounceStep(float dt);
    void snapStep(float dt);
    void smallPageStep(float dt);
    void attachItem(engine::Node* item);
    void detachItem(engine::Node* item);
    void blockFill();
    void edgeCheck();
    engine::Vec2 itemPoint() const;

    int releasedState = 0;
    engine::Size scrollInitSize;
    int direction = 0;
    engine::Vec2 pressLocal;
    engine::Vec2 prevLocal;
    engine::Vec2 releaseLocal;
    float flingSpeed = 0.f;
    float deceleration = 100.f;
    float pressTime = 0.f;
    bool touching = false;
    bool flinging = false;
    bool checkChildScroll = false;
    int moveDirect = 0;
    engine::Size scrollSize;
    engine::Size totalSize;
    engine::Vec2 offset;
    bool bouncing = false;
    int bounceToEnd = 0;
    float bounceSpeed = 0.f;
    bool pageMode = false;
    bool scrollEnabled = true;
    engine::Vec2 savedOffset;
    bool flung = false;
    std::map<std::string, EventObj*> callbacks;  // retained
    float snapSpeed = -1.f;
    engine::Vec2 snapDistance;
    bool snapRequest = false;
    bool pressAccepted = false;
    std::vector<engine::Vec2> pagePoints;
    engine::RefArray* smallPageItems = nullptr;
    bool smallPage = false;
    bool smallSnapping = false;
    int smallTarget = 1;
    int pagesPerView = 1;
    float smallSpeed = 0.f;
    bool offsetChanged = false;
    engine::Vec2 lastOffset;
    engine::Vec2 pressPoint;

    int showCount = 0;
    engine::RefArray* items = nullptr;
    engine::RefArray* attached = nullptr;
    int showCursor = 0;
    int showStart = 0;
    int showDirect = 0;
    std::vector<engine::Vec2> showPoints;
    std::unordered_map<engine::Node*, int> itemNumbers;  // items are retained by `items`
};
