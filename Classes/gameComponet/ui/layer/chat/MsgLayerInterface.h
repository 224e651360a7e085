#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/GameEvents.h"
#include "engine/base/Ref.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Selectors.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

class ChatInfo;
class KPLabelColor;
class KPScrollView;
class UILayer;

// One parsed piece of a chat text: plain text, an item link, a role link or a map point.
class MsgObj : public engine::Ref {
public:
    enum Type { kText = 0, kItem = 1, kRole = 2, kPoint = 3 };

    static MsgObj* create();

    int type = kText;
    std::string text;
    std::string linkKey;
    std::string itemId;
    std::string linkName;
    std::string linkTail;
    int linkNumber = 0;
    int itemCount = 0;
    engine::Vec2 point;
};

// The lines of one chat channel as a scrolling list of rich labels: the sender's name (tap: the
// sender popup) and the text. Links ({wp:..}, {rw:..}, {point:..}) are drawn only in lines the
// server wrote itself; a player's braces are shown as typed.
class MsgLayerInterface : public engine::Layer {
public:
    // Longer texts are cut before they are parsed or drawn.
    static constexpr int kMaxContentChars = 400;
    // A brace group longer than this is plain text, which keeps parsing linear.
    static constexpr int kMaxGroupChars = 120;
    static constexpr int kFontSize = 22;
    // Rows an open list may hold beyond the store's cap before it is rebuilt from the store.
    static constexpr unsigned kRowsOverStore = 100;

    ~MsgLayerInterface() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // Listens for new lines of the channel and shows the stored ones 0.02 s later.
    void initWithScroll(UILayer* host, KPScrollView* list, int channel, const std::string& text);
    // Empties the list and shows again every stored line of that channel.
    void flushAllMsg(int channel);
    // "MSG_UPDATE_EVENT": a line of the layer's channel is appended.
    virtual void onReceviedMsg(const GameEvents::MsgUpdate& message);
    KPLabelColor* appendMsg(ChatInfo* line);
    KPLabelColor* appendMsg(ChatInfo* line, engine::Ref* target, engine::SEL_CallFuncO selector,
                            const std::string& text);
    KPLabelColor* createLabel(ChatInfo* line, engine::Ref* target, engine::SEL_CallFuncO selector,
                              const std::string& text);
    void parseLabel(KPLabelColor* label, const std::string& content, engine::Ref* target,
                    engine::SEL_CallFuncO itemSelector, engine::SEL_CallFuncO roleSelector,
                    engine::SEL_CallFuncO unused);
    // The pieces of a text with markup, in order; an empty text has none. The returned objects are
    // autoreleased.
    static std::vector<MsgObj*> pareseContentInfo(const std::string& content);
    engine::Vec2 getNextMsgPoint(KPLabelColor* label) const;

    // Tap handlers, each given a string object with the tapped part's tag.
    void onNameClick(engine::Ref* tag);
    void onItemClick(engine::Ref* tag);
    void onRoleClick(engine::Ref* tag);
    void onItemClick2(engine::Ref* tag);

    // The name a script taps to reach a sender's newest line.
    static std::string senderSpotName(const std::string& senderName);

    int getChannel() const { return channel; }
    bool isTouched() const { return touched; }
    engine::RefArray* getRows() const { return rows.get(); }
    UILayer* getHost() const { return host; }

protected:
    MsgLayerInterface() = default;

private:
    struct Sender {
        std::string roleId;
        std::string name;
        int roleType = 0;
    };
    void replayStored(float dt);

    KPScrollView* list = nullptr;
    engine::RefPtr<engine::RefArray> rows;
    int channel = 0;
    UILayer* host = nullptr;
    bool touched = false;
    std::string setupText;
    // The sender of each shown row, by the row's line id: the name tag carries only the id, so a
    // comma in a name cannot shift the other fields.
    std::map<int, Sender> senders;
    // The named spot over each sender's newest name, by sender name.
    std::map<std::string, engine::Ref*> newestSpot;  // not retained: children of the rows
};
