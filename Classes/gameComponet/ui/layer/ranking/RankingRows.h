#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Layer.h"
#include "gameComponet/ui/layer/ranking/RequestGate.h"

class KPComponent;
class KPScrollView;
class UILayer;

// What every ranking list shares (the six of the ranking window and the two of the free-mode
// ranking): its own description file over the window, a clipped scroll view that keeps ten rows
// attached, rows cloned from a hidden template and built one per 0.02 s tick, at most 50 a batch,
// the next batch only when the finger lifts at the end of the list, and row buttons that do
// nothing while the finger drags. A row button that sends a request (add friend, give stamina)
// sends once until that request is answered (see RequestGate).
class RankingRows : public engine::Layer {
public:
    static constexpr int kBatchRows = 50;
    static constexpr float kTick = 0.02f;
    static constexpr int kMaxFriends = 100;
    static constexpr float kGateTick = 0.25f;

    void resetUI();
    void appendTimer(float dt);
    void onScrollMoved(engine::Ref* sender);
    void onScrollEnd(engine::Ref* sender);
    void onLookOver(engine::Ref* sender);
    void onAddFriend(engine::Ref* sender);

    // The gates of the add-friend and give-stamina buttons. The window hands its own, which outlive
    // the lists it rebuilds; a list on its own uses its own pair.
    void useGates(RequestGate* add, RequestGate* tili);
    RequestGate* getAddGate() const { return addGate; }
    RequestGate* getTiliGate() const { return tiliGate; }
    // Greys each gated button whose request is out and gives the others back their touch.
    void showGates();
    void gateTimer(float dt);

    int getNextIndex() const { return nextIndex; }
    bool isAppending() const { return appending; }
    KPScrollView* getScrollView() const { return scroll; }
    UILayer* getRowsLayer() const { return ui; }

protected:
    RankingRows() = default;
    ~RankingRows() override;
    // Parses the file and finds the scroll view and its template row (hidden).
    bool initRows(int sceneId, const std::string& file, const std::string& sheets, const std::string& scrollName,
                  const std::string& templateName, int touchPriority);
    virtual int entryCount() const = 0;
    virtual void buildRow(int index) = 0;

    // A clone of the template, shown and named; null when there is no template.
    KPComponent* cloneRow(const std::string& name);
    // Places the row n rows below the template and adds it to the scroll view.
    void placeRow(KPComponent* row, int index);
    // Names the row's component, keeps the text for the handler and binds it; the touch counts
    // only inside the scroll view, so a row clipped away under a tab cannot be pressed.
    void bindRowButton(KPComponent* row, const std::string& component, const std::string& newName,
                       const std::string& text, engine::SEL_CallFuncO handler);
    // As bindRowButton, for a button whose request goes through the gate.
    void bindGatedButton(KPComponent* row, const std::string& component, const std::string& newName,
                         const std::string& text, engine::SEL_CallFuncO handler, RequestGate* gate);
    // Takes the pressed button's key from the gate; false while its request is out.
    bool takeGate(engine::Ref* sender, RequestGate* gate);
    // A part of the row the template must have (a missing one is logged and counted).
    KPComponent* rowPart(KPComponent* row, const std::string& component) const;
    void setRowText(KPComponent* row, const std::string& component, const std::string& text);
    // The player's name, cut before the row's button column when it is too long.
    void setRowName(KPComponent* row, const std::string& component, const std::string& name,
                    const std::string& limit);
    void setPlace(KPComponent* row, int index, const std::string& labelName, const std::string& imageName,
                  const char* const medals[3]);
    void setHead(KPComponent* row, const std::string& panelName, int roleType);

    int sceneId = 0;
    std::string layoutFile;
    UILayer* ui = nullptr;
    KPScrollView* scroll = nullptr;
    KPComponent* rowTemplate = nullptr;
    bool moved = false;
    int nextIndex = 0;
    int batchCount = 0;
    bool appending = false;
    RequestGate ownAddGate;
    RequestGate ownTiliGate;
    RequestGate* addGate = &ownAddGate;
    RequestGate* tiliGate = &ownTiliGate;
    std::vector<std::pair<std::string, RequestGate*>> gatedButtons;
};
