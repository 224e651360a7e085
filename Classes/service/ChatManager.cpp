/*
 * Keeps received chat messages as numbered lines in one array, newest at the end, trimming from
 * the front as new ones arrive.
 */
#include "service/ChatManager.h"

#include "app/GameContext.h"
#include "engine/base/RefArray.h"
#include "net/messages/FriendChatMessages.h"

ChatInfo* ChatInfo::create(const MessageNotify& message) {
    auto* line = new ChatInfo();
    line->channel = message.channel;
    line->content = message.content;
    line->senderId = message.senderId;
    line->senderName = message.senderName;
    line->senderType = message.senderType;
    line->autorelease();
    return line;
}

ChatManager* ChatManager::shareChatManager() {
    return GameContext::current().chatManager();
}

ChatManager::ChatManager() : lines(engine::RefArray::create()) {}

ChatManager::~ChatManager() = default;

ChatInfo* ChatManager::appendMsg(const MessageNotify& message) {
    ChatInfo* line = ChatInfo::create(message);
    // The counter is separate from the array, so trimming and clearing never reuse an id: after
    // 501 messages the array holds ids 2 to 501.
    line->id = ++lastId;
    lines->addObject(line);
    while (lines->count() > kMaxLines) lines->removeObjectAtIndex(0);
    return line;
}

void ChatManager::clear() {
    lines->removeAllObjects();
}

ChatInfo* ChatManager::getLastChatInfo() const {
    return static_cast<ChatInfo*>(lines->lastObject());
}
