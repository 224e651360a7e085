#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"
struct MessageNotify;

// One received chat line, numbered in arrival order from 1.
class ChatInfo : public engine::Ref {
public:
    // A line with the message's channel, text and sender; its id is given when it is stored.
    static ChatInfo* create(const MessageNotify& message);

    int id = 0;
    int channel = 0;
    std::string content;  // with its markup
    std::string senderId;
    std::string senderName;
    int senderType = 0;

    // A line the server wrote itself (no sender): only such lines may carry links.
    bool isSystemLine() const { return senderId.empty(); }
};

// The chat lines received since the player logged in, oldest first, at most kMaxLines of them (the
// oldest go first). Ids keep rising across trims and logouts, so a row named after its line's id
// is never confused with an older one. A member of the game context.
class ChatManager {
public:
    static ChatManager* shareChatManager();

    // Stores the message as the next numbered line and returns that line.
    ChatInfo* appendMsg(const MessageNotify& message);
    // The newest line, or null when there is none.
    ChatInfo* getLastChatInfo() const;
    engine::RefArray* getWorldChatInfos() const { return lines.get(); }
    // Forgets every line (logout); the numbering goes on.
    void clear();

    static constexpr unsigned kMaxLines = 500;

private:
    friend class GameContext;
    ChatManager();
    ~ChatManager();

    engine::RefPtr<engine::RefArray> lines;
    int lastId = 0;
};
