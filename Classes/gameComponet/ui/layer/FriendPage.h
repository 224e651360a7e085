#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Selectors.h"
#include "gameComponet/ui/layer/FriendRows.h"
#include "gameComponet/ui/layer/GameUILayer.h"
#include "gameComponet/ui/layer/ranking/RequestGate.h"

class KPComponent;
class KPScrollView;
class UILayer;
struct FriendInfo;

// What the friends window's three pages share: the declared layout with its clipped list, rows
// cloned from a hidden template one step apart, each with its buttons named after the player and
// bound on the layout, and row buttons that do nothing while the list is being dragged.
class FriendPage : public GameUILayer {
public:
    void onScrollMoved(engine::Ref* sender);
    void onScrollEnd(engine::Ref* sender);
    // Looks at the row's player (the scene base opens the role panel when the reply comes).
    void onLookOver(engine::Ref* sender);

    std::size_t rowCount() const { return rows.size(); }
    KPScrollView* getList() const { return list; }
    RequestGate& getGate() { return gate; }
    void gateTimer(float dt);

protected:
    // The page's row template and the panel one row below it, whose distance is the step.
    FriendPage(const char* templateName, const char* nextName)
        : GameUILayer(touchprio::kWindowModal), templateName(templateName), nextName(nextName) {}

    // Builds the declared layout, clips its list, hears its drags and hides the template.
    void buildPage(int sceneId);
    // Takes down the rows of the last drawing and the handlers bound for them.
    void removeRows();
    // Takes the pressed row button's key from the page's gate (a button that sends a request
    // sends once until it is answered); false while its request is out or during a drag.
    bool takeGate(engine::Ref* sender);
    // Greys the buttons whose request is out, the others usable.
    void showGates();

    struct RowButton {
        const char* component;
        const char* prefix;
        engine::SEL_CallFuncO handler;
    };
    // The row of the player at that place in the list, with its buttons bound; null without a template.
    KPComponent* addRow(const friendrows::RowParts& parts, const FriendInfo& player, std::size_t index,
                        std::initializer_list<RowButton> buttons);

    int sceneId = 0;
    UILayer* ui = nullptr;
    KPScrollView* list = nullptr;
    bool dragging = false;
    engine::Vec2 savedOffset;
    RequestGate gate;

private:
    const char* templateName;
    const char* nextName;
    std::vector<KPComponent*> rows;  // children of the list
    std::vector<std::string> boundNames;
};
