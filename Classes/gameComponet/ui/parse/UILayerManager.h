#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/KPEvent.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

namespace GameEvents {
struct TouchEnd;
}  // namespace GameEvents

class UILayer;

// The live UI layers by name (so the tutorial can find a screen's layer and press its buttons), and
// the components' handlers of UI events, of which "touch_end_event" (the Java side's report of a
// finished touch) gives the text fields their keyboard focus. GL thread only.
//
// A layer is listed from its creation until it leaves the running tree or is destroyed, whichever
// comes first; the manager holds no reference, so a layer that is never added goes with its last
// reference and is never found afterwards.
class UILayerManager : public engine::Ref {
public:
    static UILayerManager* shareUILayerManager();

    // Appends the layer to the list of its name, once; a layer without a name is not listed.
    void pushUILayer(UILayer* layer);
    void removeUILayer(UILayer* layer);
    // Drops the whole list of the name.
    void removeUILayer(const std::string& name);
    // The newest listed layer of the name, or null.
    UILayer* findUILayerByName(const std::string& name) const;
    std::size_t layerCount(const std::string& name) const;
    // Every listed layer, by name, oldest first within a name.
    std::vector<UILayer*> listedLayers() const;

    // Appends a handler unless the same target and selector are listed for the event.
    void registEvent(const std::string& eventName, engine::Ref* target, engine::SEL_CallFuncO selector);
    // Removes every handler of the target from every event.
    void unregistEvent(engine::Ref* target);
    std::size_t eventHandlerCount(const std::string& eventName) const;

    // "touch_end_event" from the bus: every handler sees a payload of the touch's point; the first
    // text field that reports the point inside (intValue 2) gets the keyboard, else every one that
    // reported it outside (intValue 1) lets go of it.
    void onTouchEndEvent(GameEvents::TouchEnd& touch);

private:
    friend class GameContext;
    // Listens for the end of every touch on the bus, until it goes.
    UILayerManager();
    ~UILayerManager() override;
    bool isRegistered(const KPComponentEvent* record) const;

    std::map<std::string, std::vector<UILayer*>> layersByName;
    std::map<std::string, std::vector<KPComponentEvent*>> eventLists;  // records retained
};
