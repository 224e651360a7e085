// The item window of KPScrollView: long lists keep every row as an item and attach only those near the
// visible area.
#include <cmath>

#include "engine/base/RefArray.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"

namespace {
// Rows this close outside the view count as near it.
const float kEdgeMargin = 10.f;
}  // namespace

// Starts the window over: items, their numbers, the show points and the cursor are dropped
// together, because each of them refers to rows by index. Call it before the rows are added, since
// rows added earlier are no longer items afterwards.
void KPScrollView::setShowCount(int count) {
    items->removeAllObjects();
    attached->removeAllObjects();
    showPoints.clear();
    itemNumbers.clear();
    showStart = 0;
    showCursor = 0;
    showCount = count;
}

std::size_t KPScrollView::getItemCount() const {
    return items ? items->count() : 0;
}

int KPScrollView::getItemNumber(engine::Node* node) const {
    auto it = itemNumbers.find(node);
    return it == itemNumbers.end() ? -1 : it->second;
}

void KPScrollView::attachItem(engine::Node* item) {
    // A row that already has a parent is skipped, so asking twice for the same row leaves one
    // child and one entry in the attached list.
    if (!item || item->getParent())
        return;
    // The base class's addChild is named on purpose: the override in this class measures a node
    // and adds it with that size, and this row has been through that already.
    engine::Node::addChild(item, item->getZOrder(), item->getTag());
    attached->addObject(item);
}

void KPScrollView::detachItem(engine::Node* item) {
    if (!item)
        return;
    // The extra reference keeps the row alive between leaving the attached list and leaving the
    // parent. It is removed without cleanup because it may be attached again later.
    item->retain();
    attached->removeObject(item);
    if (item->getParent() == this)
        removeChild(item, false);
    item->release();
}

void KPScrollView::resetShowStartIndex(int index) {
    if (showPoints.empty())
        return;
    // An index without a show point or an item changes nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= showPoints.size() ||
        static_cast<std::size_t>(index) >= items->count())
        return;
    // Putting the cursor on the start makes checkShow take its filling branch. With a show count
    // of 5 and index 20, 20 is below 25, so rows 20 to 24 are attached before the offset jumps to
    // them.
    showStart = index;
    showCursor = index;
    checkShow();
    setOffset(showPoints[static_cast<std::size_t>(index)]);
}

int KPScrollView::getShowIndexByOffset(const engine::Vec2& value) const {
    if (showPoints.empty())
        return -1;
    // The first point at or past the offset wins, so the points must ascend along the axis. With
    // vertical points 0, 80 and 160, an offset of 100 gives index 2, and 200 falls through to the
    // last index, also 2.
    for (std::size_t i = 0; i < showPoints.size(); ++i)
        if (along(showPoints[i]) >= along(value))
            return static_cast<int>(i);
    return static_cast<int>(showPoints.size()) - 1;
}

void KPScrollView::clearCacheList() {
    items->removeAllObjects();
}

std::vector<engine::Node*> KPScrollView::getScrollAllChilds() const {
    // With a window the children are only the attached rows, so the full list has to come from the
    // items.
    if (showCount <= 0)
        return getChildren();
    std::vector<engine::Node*> all;
    for (engine::Ref* item : *items) all.push_back(static_cast<engine::Node*>(item));
    return all;
}

// Fills the window first and slides it afterwards. With a show count of 5 and start 0, the first
// call attaches rows 0 to 4 and leaves the cursor at 5, so the next call goes to edgeCheck. With
// only 3 rows the cursor stops at 3 and neither branch runs, as there is nothing to exchange.
void KPScrollView::checkShow() {
    const int count = static_cast<int>(items->count());
    if (showCursor < showCount + showStart && showCursor < count)
        blockFill();
    else if (showCount <= showCursor)
        edgeCheck();
}

void KPScrollView::blockFill() {
    const int count = static_cast<int>(items->count());
    // Works on a copy, because detachItem takes entries out of the attached list during the loop.
    std::vector<engine::Ref*> old = attached->data();
    for (engine::Ref* item : old) detachItem(static_cast<engine::Node*>(item));
    attached->removeAllObjects();
    showCursor = showStart;
    int filled = 0;
    while (showCursor < showCount + showStart && showCursor < count) {
        attachItem(static_cast<engine::Node*>(items->objectAtIndex(static_cast<std::size_t>(showCursor))));
        ++filled;
        ++showCursor;
    }
    // The end of the list came first: fill the window from before the start.
    for (int i = showStart - 1; i >= 0 && filled < showCount; --i) {
        attachItem(static_cast<engine::Node*>(items->objectAtIndex(static_cast<std::size_t>(i))));
        ++filled;
        ++showCursor;
    }
}

void KPScrollView::edgeCheck() {
    engine::Node* first = nullptr;
    engine::Node* last = nullptr;
    int firstNumber = 0, lastNumber = 0;
    // The lowest and highest item numbers are searched for, because the order of the children need
    // not follow the order of the rows: a row attached at the front is added after the others.
    // Children that are no items give -1 and are passed over.
    for (engine::Node* child : getChildren()) {
        const int number = getItemNumber(child);
        if (number < 0)
            continue;
        if (!first || number < firstNumber) {
            first = child;
            firstNumber = number;
        }
        if (!last || number > lastNumber) {
            last = child;
            lastNumber = number;
        }
    }
    if (!first)
        return;
    const engine::Rect view = getScrollRect();
    const float left = view.getMinX() - kEdgeMargin, right = view.getMaxX() + kEdgeMargin;
    const float bottom = view.getMinY() - kEdgeMargin, top = view.getMaxY() + kEdgeMargin;
    auto rectOf = [&](engine::Node* item) {
        engine::Rect r = getChildWolrdRect(item);
        r.origin = r.origin + offset;
        return r;
    };
    auto item = [&](int number) -> engine::Node* {
        // Past either end there is no neighbour: before the first row, number 99 becomes index -1
        // and yields null, so nothing is attached.
        const int index = number - 100;
        if (index < 0 || static_cast<std::size_t>(index) >= items->count())
            return nullptr;
        return static_cast<engine::Node*>(items->objectAtIndex(static_cast<std::size_t>(index)));
    };
    const engine::Rect firstRect = rectOf(first), lastRect = rectOf(last);
    engine::Node* toAttach = nullptr;
    engine::Node* toDetach = nullptr;
    if (direction == 0) {
        // Here direction 0 walks towards higher numbers. For a view from y 0 to 400 the limits are
        // -10 and 410: a last row whose lower edge is at -5 calls for the next row, and a first
        // row whose lower edge is at 412 is let go.
        if (showDirect == 0) {
            if (lastRect.getMinY() > bottom)
                toAttach = item(lastNumber + 1);
            if (firstRect.getMinY() > top)
                toDetach = first;
        } else {
            if (firstRect.getMaxY() < top)
                toAttach = item(firstNumber - 1);
            if (lastRect.getMaxY() < bottom)
                toDetach = last;
        }
    } else {
        // Horizontally the same value 0 walks the other way, towards lower numbers: a row is
        // attached before the first and the last one leaves on the right.
        if (showDirect == 0) {
            if (firstRect.getMinX() > left)
                toAttach = item(firstNumber - 1);
            if (lastRect.getMinX() > right)
                toDetach = last;
        } else {
            if (lastRect.getMaxX() < right)
                toAttach = item(lastNumber + 1);
            if (firstRect.getMaxX() < left)
                toDetach = first;
        }
    }
    if (toAttach)
        attachItem(toAttach);
    if (toDetach && toDetach != toAttach)
        detachItem(toDetach);
}

void KPScrollView::removeScrollChild(KPPanel* panel) {
    if (!panel || showCount <= 0)
        return;
    const std::size_t index = items->indexOfObject(panel);
    if (index == engine::RefArray::npos)
        return;
    // Held until the end, because the panel's size and address are still needed after it has left
    // its parent and the lists.
    panel->retain();
    engine::Vec2 place = panel->getOriginalPosition();
    // Closes the gap by handing each later row the place of the one before it. With rows at 0, -50
    // and -130, removing the first puts the others at 0 and -50. A row's own place is read before
    // it is overwritten, and its number drops by one to match its index after the removal.
    for (std::size_t i = index + 1; i < items->count(); ++i) {
        auto* later = static_cast<engine::Node*>(items->objectAtIndex(i));
        auto* component = dynamic_cast<KPComponent*>(later);
        const engine::Vec2 own = component ? component->getOriginalPosition() : later->getPosition();
        later->setPosition(place);
        place = own;
        itemNumbers[later] = itemNumbers[later] - 1;
    }
    if (panel->getParent() == this)
        removeChild(panel, true);
    subScrollSize(engine::Size(0.f, panel->getContentSize().height));
    // The map holds plain pointers, so the entry must go with the panel; otherwise a later node at
    // the same address would pass for this item.
    itemNumbers.erase(panel);
    items->removeObject(panel);
    attached->removeObject(panel);
    panel->release();
    updateScrollChildren();
}
