#pragma once

#include <memory>
#include <string>

#include "gameComponet/ui/layer/chat/MsgLayerInterface.h"
#include "scenes/TextFieldGroup.h"

class KPScrollView;
class KPTextField;
class ScreenParts;
struct ScreenDeclaration;

// The chat room: a panel sliding in from the left over the hub with the world chat list and a
// one-line entry whose text goes to the server when the keyboard closes (or the send button is
// tapped). A text holding "gm>" goes as a command line instead.
class ChatLayer : public MsgLayerInterface {
public:
    static constexpr int kLayoutPriority = -6;
    // Width of an entry text: one for a single-byte character, two for any other.
    static constexpr int kMaxEntryWidth = 100;
    static constexpr int kCommandChannel = -1;

    // The caller adds it (the hub display at z 100).
    static ChatLayer* create(int sceneId);
    bool initLayer(int sceneId);

    void onCloseClicked(engine::Ref* sender);
    void onWorldClicked(engine::Ref* sender);
    void onSendClicked(engine::Ref* sender);
    void onMoveFinished(engine::Node* sender);

    // What the keyboard's closing sends: false for an empty text; else the channel (0, or -1 with
    // the first "gm>" taken out for a command line) and the content.
    static bool outgoing(const std::string& text, int& channel, std::string& content);
    // The part of `inserted` that fits after `current` within kMaxEntryWidth.
    static std::string fittingInsertion(const std::string& current, const std::string& inserted);
    static int entryWidth(const std::string& text);

    KPTextField* getEntry() const { return entry; }
    UILayer* getChatUILayer() const;
    int getSelectedTab() const { return selectedTab; }
    // Sends the entry's text as the keyboard's closing would, and empties the entry.
    void sendEntry();

private:
    // The entry's delegate: the width cap on every insertion, and the send when the keyboard closes.
    class Entry : public TextFieldGroup {
    public:
        explicit Entry(ChatLayer* owner) : owner(owner) {}
        bool onTextFieldDetachWithIME(engine::TextFieldTTF* sender) override;
        bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, size_t length) override;

    private:
        ChatLayer* owner;
    };

    ChatLayer();
    ~ChatLayer() override;
    static const ScreenDeclaration& declaration();

    int sceneId = 0;
    int selectedTab = 0;
    KPTextField* entry = nullptr;
    std::unique_ptr<ScreenParts> parts;
    Entry fields;
};
