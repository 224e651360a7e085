#include "gameComponet/ui/parse/componet/KPScrollView.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/RefArray.h"
#include "gameComponet/ui/parse/UIOptions.h"
#include "gameComponet/ui/parse/componet/EventObj.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/PointObj.h"

namespace {

// A fling overshoots an end by at most this many points.
const float kFlingBound = 100.f;
// The rubber band stops a drag this far past an end.
const float kRubberBand = 200.f;
// Seconds a bounce and a page turn take.
const float kBounceTime = 0.2f;
const float kPageTurnTime = 0.2f;
const float kSnapSpeed = 300.f;
// A release this soon after the press is a tap: no fling, no snap.
const float kTapTime = 0.016f;
// The fling's speed loss: 100 points per second at each of 60 frames a second, taken in proportion to
// the frame time so the fling's length does not depend on the frame rate.
const float kDecelerationFrames = 60.f;
// Drag length along the axis above which a release flings (or turns a page).
const int kFlingDistance = 50;
const float kMoveCallbackDistance = 10.f;

}  // namespace

KPScrollView* KPScrollView::create(float width, float height) {
    auto* view = new KPScrollView();
    if (!view->engine::Node::init())
        return engine::autoreleasedIfInitialised(view, false);
    view->setContentSize(engine::Size(width, height));
    view->enabled = true;
    view->initScroll();
    return engine::autoreleasedIfInitialised(view, true);
}

KPScrollView* KPScrollView::create(const rapidjson::Value& options) {
    auto* view = new KPScrollView();
    if (!view->engine::Node::init())
        return engine::autoreleasedIfInitialised(view, false);
    view->setPropsForWidgetFromJsonDictionary(options);
    view->setContentSize(
        engine::Size(UIOptions::number(options, "width"), UIOptions::number(options, "height")));
    view->initScroll();
    return engine::autoreleasedIfInitialised(view, true);
}

void KPScrollView::initScroll() {
    engine::assignRetained(smallPageItems, engine::RefArray::create());
    engine::assignRetained(items, engine::RefArray::create());
    engine::assignRetained(attached, engine::RefArray::create());
    smallPage = false;
    pageMode = false;
    checkChildScroll = false;
    smallSnapping = false;
    scrollEnabled = true;
    direction = 0;
    showStart = 0;
    canCancelPressed = true;
    resetShowStartIndex(0);
    resetScrollSize();
}

KPScrollView::~KPScrollView() {
    for (auto& entry : callbacks) entry.second->release();
    engine::assignRetained(smallPageItems, static_cast<engine::RefArray*>(nullptr));
    engine::assignRetained(items, static_cast<engine::RefArray*>(nullptr));
    engine::assignRetained(attached, static_cast<engine::RefArray*>(nullptr));
}

// The step runs only while the view is in the running tree, as any timer of the engine; it is armed on
// entering so a view that is never added holds no timer that would keep it alive.
void KPScrollView::onEnter() {
    KPPanel::onEnter();
    scheduleUpdate();
}

void KPScrollView::onExit() {
    unscheduleUpdate();
    KPPanel::onExit();
}

// --- call-backs

void KPScrollView::registerCallback(const std::string& name, engine::Ref* target,
                                    engine::SEL_CallFuncO selector) {
    if (callbacks.count(name))
        return;
    EventObj* event = EventObj::create(target, selector);
    event->retain();
    callbacks[name] = event;
}

void KPScrollView::callback(const std::string& name, engine::Ref* payload) {
    auto it = callbacks.find(name);
    if (it == callbacks.end())
        return;
    EventObj* event = it->second;
    event->retain();
    retain();
    event->call(payload);
    release();
    event->release();
}

void KPScrollView::registerTouchBeginEvent(engine::Ref* target, engine::SEL_CallFuncO selector) {
    registerCallback("begin", target, selector);
}

void KPScrollView::registerMoveEnvent(engine::Ref* target, engine::SEL_CallFuncO selector) {
    registerCallback("move", target, selector);
}

void KPScrollView::registerTouchEndEvent(engine::Ref* target, engine::SEL_CallFuncO selector) {
    registerCallback("touchEnd", target, selector);
}

void KPScrollView::registerPageChangeEvent(engine::Ref* target, engine::SEL_CallFuncO selector) {
    registerCallback("pageChange", target, selector);
}

// --- content and offset

void KPScrollView::addChild(engine::Node* child, int zOrder, int tag) {
    if (!child)
        return;
    engine::Size size = child->getContentSize();
    if (auto* rich = dynamic_cast<KPLabelColor*>(child))
        size = rich->getAreaSize();
    addChildWithSize(child, zOrder, tag, size);
}

engine::Vec2 KPScrollView::itemPoint() const {
    if (direction == 0)
        return engine::Vec2(0.f, std::fabs(std::trunc(scrollSize.height)));
    return engine::Vec2(-std::fabs(std::trunc(scrollSize.width)), 0.f);
}

void KPScrollView::addChildWithSize(engine::Node* child, int zOrder, int tag, const engine::Size& size) {
    if (!child || child->getParent())
        return;
    if (showCount > 0) {
        itemNumbers[child] = 100 + static_cast<int>(items->count());
        child->setTag(tag);
        child->setZOrder(zOrder);
        items->addObject(child);
    } else {
        engine::Node::addChild(child, zOrder, tag);
    }
    totalSize = engine::Size(totalSize.width + size.width, totalSize.height + size.height);
    const engine::Size view = getContentSize();
    if (direction == 0)
        scrollSize = engine::Size(0.f, std::max(0.f, totalSize.height - view.height));
    else
        scrollSize = engine::Size(std::max(0.f, totalSize.width - view.width), 0.f);
    if (smallPage) {
        smallPageItems->addObject(child);
        const float count = static_cast<float>(pagePoints.size());
        pagePoints.push_back(direction == 0 ? engine::Vec2(0.f, std::trunc(size.height * count))
                                            : engine::Vec2(std::trunc(-size.width * count), 0.f));
    } else {
        pagePoints.push_back(itemPoint());
    }
    if (showCount > 0)
        showPoints.push_back(itemPoint());
}

void KPScrollView::resetScrollSize() {
    scrollSize = engine::Size::ZERO;
    totalSize = engine::Size::ZERO;
    scrollInitSize = engine::Size::ZERO;
    pressTime = 0.f;
    bouncing = false;
    snapSpeed = -1.f;
    deceleration = 100.f;
    offset = engine::Vec2::ZERO;
    currentPage = 1;
    savedOffset = offset;
    // The refill appends its own page points; the old ones would stand in front of them (and the
    // old rows of a small-paged list would stay alive in its list).
    pagePoints.clear();
    smallPageItems->removeAllObjects();
}

void KPScrollView::appendScrollSize(const engine::Size& size) {
    scrollSize = engine::Size(scrollSize.width + size.width, scrollSize.height + size.height);
}

void KPScrollView::subScrollSize(const engine::Size& size) {
    scrollSize = engine::Size(std::max(0.f, scrollSize.width - size.width),
                              std::max(0.f, scrollSize.height - size.height));
}

void KPScrollView::setOffset(const engine::Vec2& value) {
    if (value.y == 0.f)
        engine::log("offse sdad");
    offset = value;
    savedOffset = value;
    lastOffset = value;
}

void KPScrollView::addOffset(const engine::Vec2& delta) {
    if (direction == 0)
        setOffset(offset + engine::Vec2(0.f, delta.y));
    else
        setOffset(offset + engine::Vec2(delta.x, 0.f));
}

void KPScrollView::changeOffset(const engine::Vec2& value) {
    setOffset(value);
    offsetChanged = true;
}

void KPScrollView::setLastOffset() {
    engine::Vec2 value = lastOffset;
    if (direction == 0)
        value.y = std::min(value.y, scrollSize.height);
    else
        value.x = std::max(value.x, -scrollSize.width);
    changeOffset(value);
    updateScrollChildren();
}

void KPScrollView::updateScrollChildren() {
    for (engine::Node* child : getChildren())
        if (auto* component = dynamic_cast<KPComponent*>(child))
            component->setPositionNoSetOriginalPosition(component->getOriginalPosition() + offset);
    if (checkChildScroll)
        checkAndAutoSetClip(this);
}

// --- pages

void KPScrollView::setPage(bool on) {
    pageMode = on;
    pagePoints.clear();
}

void KPScrollView::setDirection(int value) {
    direction = value;
    pagePoints.clear();
}

engine::Vec2 KPScrollView::getPagePoint(int page) const {
    if (page < 1 || static_cast<std::size_t>(page) > pagePoints.size())
        return engine::Vec2::ZERO;
    const engine::Vec2& point = pagePoints[static_cast<std::size_t>(page - 1)];
    return direction == 0 ? engine::Vec2(0.f, point.y) : engine::Vec2(point.x, 0.f);
}

void KPScrollView::changePage(int page) {
    if (showCount > 0 && page >= 1 && static_cast<std::size_t>(page) <= items->count()) {
        auto* item = static_cast<engine::Node*>(items->objectAtIndex(static_cast<std::size_t>(page - 1)));
        if (item->getParent() != this) {
            attachItem(item);
            ++showCursor;
        }
    }
    setOffset(getPagePoint(page));
    updateScrollChildren();
    currentPage = page;
}

void KPScrollView::setSmallPage(bool on, int perView) {
    smallPage = on;
    pagesPerView = std::max(1, perView);
}

// --- queries

bool KPScrollView::isInLayerArea(const engine::Vec2& worldPoint) {
    return hitTestNode(this, worldPoint);
}

engine::Rect KPScrollView::getScrollRect() const {
    return engine::Rect(convertToWorldSpace(engine::Vec2::ZERO), getContentSize());
}

engine::Rect KPScrollView::getChildWolrdRect(engine::Node* child) const {
    if (!child)
        return engine::Rect::ZERO;
    auto* component = dynamic_cast<KPComponent*>(child);
    engine::Vec2 origin = component ? component->getOriginalPosition() : child->getPosition();
    for (engine::Node* up = child->getParent(); up; up = up->getParent()) origin = origin + up->getPosition();
    engine::Node* rend = component ? component->getRendNode() : child;
    return engine::Rect(origin, rend ? rend->getContentSize() : engine::Size::ZERO);
}

engine::Rect KPScrollView::insertRect(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::max(a.getMinX(), b.getMinX());
    const float bottom = std::max(a.getMinY(), b.getMinY());
    const float width = std::min(a.getMaxX(), b.getMaxX()) - left;
    const float height = std::min(a.getMaxY(), b.getMaxY()) - bottom;
    if (width <= 0.f || height <= 0.f)
        return engine::Rect::ZERO;
    return engine::Rect(left, bottom, width, height);
}

void KPScrollView::checkAndAutoSetClip(engine::Node* node) {
    const engine::Rect mine = getScrollRect();
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible())
            continue;
        if (auto* inner = dynamic_cast<KPScrollView*>(child)) {
            const engine::Rect theirs = inner->getScrollRect();
            const engine::Rect common = insertRect(mine, theirs);
            if (common == theirs) {
                inner->setClipAble(true);
                inner->hasClipRect = false;
            } else {
                inner->setClipRect(common);
            }
        } else {
            checkAndAutoSetClip(child);
        }
    }
}

void KPScrollView::visit(engine::Renderer* renderer, const engine::AffineTransform& parentWorld) {
    KPPanel::visit(renderer, parentWorld);
}

engine::Node* KPScrollView::getRendNode() {
    return this;
}

void KPScrollView::setEnable(bool enable) {
    scrollEnabled = enable;
    if (!enable)
        savedOffset = offset;
    else
        offset = savedOffset;
}

KPComponent* KPScrollView::clone() {
    auto* copy = new KPScrollView();
    if (!copy->engine::Node::init())
        return engine::autoreleasedIfInitialised(copy, false);
    copy->initScroll();
    copyTo(copy);
    copy->setContentSize(getContentSize());
    copy->clipEnabled = clipEnabled;
    copy->direction = direction;
    for (engine::Node* child : getChildren()) {
        auto* component = dynamic_cast<KPComponent*>(child);
        if (!component)
            continue;
        if (KPComponent* childCopy = component->clone())
            copy->addChild(childCopy, childCopy->getZOrder(), childCopy->getTag());
    }
    return engine::autoreleasedIfInitialised(copy, true);
}

// --- touch

bool KPScrollView::onTouchPressed(const engine::Vec2& point, bool) {
    offsetChanged = false;
    callback("begin", PointObj::create(point));
    pressPoint = point;
    pressAccepted = false;
    if (!scrollEnabled || bouncing)
        return false;
    if (flinging)
        return true;
    if (!isInLayerArea(point))
        return false;
    pressAccepted = true;
    pressLocal = convertToNodeSpace(point);
    prevLocal = pressLocal;
    touching = true;
    return true;
}

void KPScrollView::onTouchMove(const engine::Vec2& point) {
    const engine::Vec2 local = convertToNodeSpace(point);
    const engine::Vec2 delta = local - prevLocal;
    if (along(delta) != 0.f && pressPoint.distance(point) >= kMoveCallbackDistance)
        callback("move", PointObj::create(point));
    if (!pressAccepted || !scrollEnabled || !isStop() || !isInLayerArea(point))
        return;
    float factor = 1.f;
    float overshoot = -1.f;
    if (direction == 0) {
        if (offset.y > scrollSize.height && delta.y > 0)
            overshoot = offset.y - scrollSize.height;
        else if (offset.y < 0 && delta.y < 0)
            overshoot = -offset.y;
    } else {
        if (offset.x > 0 && delta.x > 0)
            overshoot = offset.x;
        else if (offset.x < -scrollSize.width && delta.x < 0)
            overshoot = -scrollSize.width - offset.x;
    }
    if (overshoot >= 0.f)
        factor = std::max(0.f, (kRubberBand - overshoot) / kRubberBand);
    const engine::Vec2 scaled = delta * factor;
    addOffset(scaled);
    moveDirect = along(scaled) > 0 ? 0 : 1;
    prevLocal = local;
    showDirect = moveDirect;
}

void KPScrollView::onTouchReleased(const engine::Vec2& point) {
    releasedState = 0;
    if (!pressAccepted || !scrollEnabled)
        return;
    callback("touchEnd", this);
    flung = false;
    releaseLocal = convertToNodeSpace(point);
    touching = false;
    if (pressTime <= kTapTime)
        return;
    const float distance = along(pressLocal) - along(releaseLocal);
    const float time = std::max(pressTime, 0.1f);
    flingSpeed = std::fabs(distance) / time;
    bool inRange;
    const bool xInRange = offset.x >= -scrollSize.width && offset.x <= 0.f;
    const bool yInRange = offset.y >= 0.f && offset.y <= scrollSize.height;
    if (pageMode)
        inRange = direction == 0 ? yInRange : xInRange;
    else
        inRange = xInRange && yInRange;
    if (!inRange) {
        flinging = false;
    } else if (std::abs(static_cast<long>(std::trunc(distance))) > kFlingDistance) {
        flinging = true;
        flung = true;
        if (!pageMode)
            releasedState = 1;
    } else {
        snapRequest = true;
    }
    pressTime = 0.f;
    if (offsetChanged)
        flinging = false;
}

void KPScrollView::onTouchCancelled() {
    // No fling and no call-back: the finger did not let go, the game went away.
    if (!pressAccepted)
        return;
    pressAccepted = false;
    touching = false;
    pressTime = 0.f;
}

// --- the per-frame step

bool KPScrollView::outOfRange() const {
    if (direction == 0)
        return offset.y < 0.f || offset.y > scrollSize.height;
    return offset.x > 0.f || offset.x < -scrollSize.width;
}

void KPScrollView::update(float dt) {
    if (!scrollEnabled)
        return;
    if (touching)
        pressTime += dt;
    if (showCount > 0) {
        // At rest both ends are looked at in turn.
        if (isStop() && !touching)
            showDirect = showDirect == 0 ? 1 : 0;
        checkShow();
    }
    if (flinging && !bouncing) {
        if (pageMode)
            pageTurnStep(dt);
        else
            flingStep(dt);
    }
    if (smallPage) {
        smallPageStep(dt);
        return;
    }
    if (pageMode && !flung && snapRequest)
        snapStep(dt);
    else
        bounceStep(dt);
}

void KPScrollView::flingStep(float dt) {
    flingSpeed -= deceleration * dt * kDecelerationFrames;
    float d = flingSpeed * dt;
    const float bound = d > 0.f ? kFlingBound : 0.f;
    if (d <= 0.f)
        flinging = false;
    engine::Vec2 next = offset;
    if (moveDirect == 0) {
        if (direction == 0) {
            if (next.y + d > scrollSize.height + bound) {
                d = scrollSize.height + bound - next.y;
                flinging = false;
            }
            next.y += d;
        } else {
            if (next.x + d > bound) {
                d = bound - next.x;
                flinging = false;
            }
            next.x += d;
        }
    } else {
        if (direction == 0) {
            if (next.y - d < -bound) {
                d = next.y + bound;
                flinging = false;
            }
            next.y -= d;
        } else {
            if (next.x - d < -scrollSize.width - bound) {
                d = next.x + scrollSize.width + bound;
                flinging = false;
            }
            next.x -= d;
        }
    }
    setOffset(next);
}

void KPScrollView::pageTurnStep(float dt) {
    const float pageSize = direction == 0 ? getContentSize().height : getContentSize().width;
    const float d = pageSize / kPageTurnTime * dt;
    const engine::Vec2 page = getPagePoint(currentPage);
    const bool grows = moveDirect == 0;
    const float start = along(page);
    const float target = grows ? start + pageSize : start - pageSize;
    float value = along(offset) + (grows ? d : -d);
    bool done = false;
    if ((grows && value >= target) || (!grows && value <= target)) {
        value = target;
        done = true;
    }
    setOffset(direction == 0 ? engine::Vec2(offset.x, value) : engine::Vec2(value, offset.y));
    if (!done)
        return;
    flinging = false;
    // Vertical pages lie above each other (offset grows to the next); horizontal ones to the right
    // (offset falls to the next).
    const int step = (direction == 0) == grows ? 1 : -1;
    const int last = std::max(1, static_cast<int>(pagePoints.size()));
    currentPage = std::min(last, std::max(1, currentPage + step));
    callback("pageChange", this);
}

void KPScrollView::bounceStep(float dt) {
    if (!flinging && !touching && !bouncing && outOfRange()) {
        float overshoot;
        if (direction == 0) {
            bounceToEnd = offset.y > scrollSize.height ? 1 : 0;
            overshoot = bounceToEnd ? offset.y - scrollSize.height : -offset.y;
        } else {
            bounceToEnd = offset.x < -scrollSize.width ? 1 : 0;
            overshoot = bounceToEnd ? -scrollSize.width - offset.x : offset.x;
        }
        bounceSpeed = overshoot / kBounceTime;
        bouncing = true;
    }
    if (bouncing) {
        flinging = false;
        const float s = bounceSpeed * dt;
        engine::Vec2 next = offset;
        if (direction == 0) {
            if (bounceToEnd) {
                next.y -= s;
                if (next.y <= scrollSize.height) {
                    next.y = scrollSize.height;
                    bouncing = false;
                }
            } else {
                next.y += s;
                if (next.y >= 0.f) {
                    next.y = 0.f;
                    bouncing = false;
                }
            }
        } else {
            if (bounceToEnd) {
                next.x += s;
                if (next.x >= -scrollSize.width) {
                    next.x = -scrollSize.width;
                    bouncing = false;
                }
            } else {
                next.x -= s;
                if (next.x <= 0.f) {
                    next.x = 0.f;
                    bouncing = false;
                }
            }
        }
        setOffset(next);
        showDirect = bounceToEnd ? 1 : 0;
    }
    updateScrollChildren();
}

void KPScrollView::snapStep(float dt) {
    const engine::Vec2 page = getPagePoint(currentPage);
    if (snapSpeed == -1.f) {
        snapDistance = page - offset;
        snapSpeed = along(snapDistance) >= 0.f ? kSnapSpeed : -kSnapSpeed;
    }
    float value = along(offset) + snapSpeed * dt;
    const float target = along(page);
    if ((snapSpeed > 0.f && value > target) || (snapSpeed < 0.f && value < target)) {
        value = target;
        snapSpeed = -1.f;
        snapRequest = false;
    }
    setOffset(direction == 0 ? engine::Vec2(offset.x, value) : engine::Vec2(value, offset.y));
    updateScrollChildren();
}

void KPScrollView::smallPageStep(float dt) {
    const int count = static_cast<int>(pagePoints.size());
    if (!touching && !flinging && count > 0) {
        if (!smallSnapping) {
            const int lastReachable = std::max(1, count - pagesPerView + 1);
            const float at = along(offset);
            const float first = along(getPagePoint(1));
            const float last = along(getPagePoint(lastReachable));
            // Pages further along lie at larger vertical and smaller horizontal offsets.
            auto before = [&](float a, float b) { return direction == 0 ? a < b : a > b; };
            int target = -1;
            if (before(at, first)) {
                target = 1;
            } else if (before(last, at)) {
                target = lastReachable;
            } else {
                bool onPoint = false;
                int next = 1;
                for (int page = 1; page <= lastReachable; ++page) {
                    const float p = along(getPagePoint(page));
                    if (p == at)
                        onPoint = true;
                    if (!before(at, p))
                        next = page;
                }
                if (!onPoint) {
                    // The page next to the offset in the direction of the last drag.
                    const bool forward = direction == 0 ? moveDirect == 0 : moveDirect == 1;
                    target = forward ? std::min(lastReachable, next + 1) : next;
                }
            }
            if (target > 0) {
                smallTarget = target;
                smallSnapping = true;
                const float distance = std::fabs(along(getPagePoint(target)) - at);
                smallSpeed = direction == 0 ? flingSpeed : distance / 0.1f;
                if (smallSpeed < 0.f)
                    smallSpeed = kSnapSpeed;
            }
        }
        if (smallSnapping) {
            if (smallSpeed <= 0.f)
                smallSpeed = 100.f;
            if (direction == 0)
                smallSpeed = std::min(smallSpeed, 500.f);
            const float target = along(getPagePoint(smallTarget));
            const float at = along(offset);
            const float step = smallSpeed * dt;
            float value;
            if (std::fabs(target - at) <= step) {
                value = target;
                smallSnapping = false;
            } else {
                value = at + (target > at ? step : -step);
            }
            setOffset(direction == 0 ? engine::Vec2(offset.x, value) : engine::Vec2(value, offset.y));
            if (!smallSnapping && smallTarget != currentPage) {
                currentPage = smallTarget;
                callback("pageChange", this);
            }
        }
    }
    updateScrollChildren();
}
