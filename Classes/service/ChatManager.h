#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class RefArray;
}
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
};

// Every chat line received in the run, oldest first; never trimmed. A member of the game context.
class ChatManager {
public:
    static ChatManager* shareChatManager();

    // Stores the message as the next numbered line and returns that line.
    ChatInfo* appendMsg(const MessageNotify& message);
    // The newest line, or null when there is none.
    ChatInfo* getLastChatInfo() const;
    engine::RefArray* getWorldChatInfos() const { return lines; }

private:
    friend class GameContext;
    ChatManager();
    ~ChatManager();

    engine::RefArray* lines;  // retained
    int lastId = 0;
};
