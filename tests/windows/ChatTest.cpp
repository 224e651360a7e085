// The chat room on a real screen: the markup of a chat text and how a line is drawn, the entry's
// cap and what the keyboard's closing sends, the chat store's cap, logout and replay, the sender
// popup and the touches it keeps from the room beneath.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/GameScene.h"
#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "engine/base/RefArray.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/TextFieldTTF.h"
#include "gameComponet/ui/layer/chat/ChatLayer.h"
#include "gameComponet/ui/layer/chat/ChatPopUpLayer.h"
#include "gameComponet/ui/layer/chat/MsgLayerInterface.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/ColorLabelObj.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "net/messages/FriendChatMessages.h"
#include "service/ChatManager.h"
#include "service/FriendManager.h"
#include "gameComponet/ui/layer/FriendRows.h"
#include "service/Service.h"
#include "app/EventManager.h"
#include "engine/base/RefPtr.h"

namespace {

using windowtest::childrenOf;

// A piece as one comparable text.
std::string describe(const MsgObj* piece) {
    switch (piece->type) {
    case MsgObj::kText:
        return "T[" + piece->text + "]";
    case MsgObj::kItem:
        return "I[" + piece->linkKey + "|" + piece->itemId + "|" + std::to_string(piece->itemCount) + "|" +
               piece->linkTail + "]";
    case MsgObj::kRole:
        return "R[" + piece->linkKey + "|" + piece->itemId + "|" + piece->linkName + "|" +
               std::to_string(piece->linkNumber) + "|" + piece->linkTail + "]";
    default:
        return "P[" + std::to_string(static_cast<int>(piece->point.x)) + "|" +
               std::to_string(static_cast<int>(piece->point.y)) + "]";
    }
}

std::string parsed(const std::string& content) {
    std::string all;
    for (const MsgObj* piece : MsgLayerInterface::pareseContentInfo(content)) all += describe(piece);
    return all;
}

TEST(ChatMarkup, SplitsTextIntoPiecesAsTheGrammarSays) {
    const struct {
        const char* content;
        const char* pieces;
    } cases[] = {
        {"", ""},
        {"hi {wp:1,35,3,x} there", "T[hi ]I[1|35|3|x]T[ there]"},
        // The empty text before a link is its own piece.
        {"{rw:9,b,Bob,4,z}", "T[]R[9|b|Bob|4|z]"},
        {"{point:12,34}", "T[]P[12|34]"},
        // Wrong number of parts, no ":" in the first part, no "}": plain text, characters and all.
        {"a{wp:1,35,3}b", "T[a{wp:1,35,3}b]"},
        {"{wp1,35,3,x}", "T[{wp1,35,3,x}]"},
        {"{wp:1,35,3,x", "T[{wp:1,35,3,x]"},
        // A blank between the brace and the tag: plain text.
        {"{ wp:1,35,3,x}", "T[{ wp:1,35,3,x}]"},
        // Parsing goes on after a group, and after a brace that starts none.
        {"{wp:1,35,3,x}和{rw:9,b,Bob,4,z}", "T[]I[1|35|3|x]T[和]R[9|b|Bob|4|z]"},
        {"{{point:1,2}", "T[{]P[1|2]"},
        // The tag is a prefix of the first part; numbers are decimal prefixes, clamped.
        {"{wpxyz:7,35,12a,t}", "T[]I[7|35|12|t]"},
        {"{wp:1,35,abc,t}", "T[]I[1|35|0|t]"},
        {"{wp:1,35,99999999999999,t}", "T[]I[1|35|2147483647|t]"},
        {"{rw:9,b,Bob,-99999999999999,z}", "T[]R[9|b|Bob|-2147483648|z]"},
        // A point must be two finite numbers.
        {"{point:1e999,2}", "T[{point:1e999,2}]"},
        {"{point:nan,2}", "T[{point:nan,2}]"},
        {"{point:x,2}", "T[{point:x,2}]"},
        // Multi-byte characters count as one each.
        {"你好{point:3,4}！", "T[你好]P[3|4]T[！]"},
    };
    for (const auto& c : cases) EXPECT_EQ(parsed(c.content), c.pieces) << c.content;
}

TEST(ChatMarkup, LongTextsAreCutAndManyBracesStayLinear) {
    // Thousands of unclosed groups: each try is bounded, so this ends at once and keeps the cap.
    std::string braces;
    for (int i = 0; i < 20000; ++i) braces += "{wp:";
    const std::vector<MsgObj*> pieces = MsgLayerInterface::pareseContentInfo(braces + "}");
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->text.size(), static_cast<std::size_t>(MsgLayerInterface::kMaxContentChars));
}

TEST(ChatEntry, OutgoingLinesFollowTheCommandRule) {
    const struct {
        const char* typed;
        bool sent;
        int channel;
        const char* content;
    } cases[] = {
        {"", false, 0, ""},
        {"大家好", true, 0, "大家好"},
        {"gm>add 5", true, -1, "add 5"},
        // Only the first mark goes; the rest of the text stays.
        {"x gm>a gm>b", true, -1, "x a gm>b"},
        {"gm>", true, -1, ""},
    };
    for (const auto& c : cases) {
        int channel = 7;
        std::string content = "?";
        EXPECT_EQ(ChatLayer::outgoing(c.typed, channel, content), c.sent) << c.typed;
        if (c.sent) {
            EXPECT_EQ(channel, c.channel) << c.typed;
            EXPECT_EQ(content, c.content) << c.typed;
        }
    }
}

std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(ChatEntry, AnInsertionIsCutToWhatFitsTheWidth) {
    const struct {
        std::string current, inserted, fitting;
    } cases[] = {
        {repeat("中", 49), "中", "中"},
        {repeat("中", 50), "a", ""},
        {repeat("a", 99), "a", "a"},
        {repeat("a", 100), "a", ""},
        // A wide character does not fit in the last single place.
        {repeat("a", 99), "中", ""},
        // One paste is cut, not taken whole.
        {"", repeat("a", 130), repeat("a", 100)},
        {repeat("a", 96), "中中中", "中中"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatLayer::fittingInsertion(c.current, c.inserted), c.fitting) << c.current.size() << "+" << c.inserted;
}

ChatInfo* storeLine(const std::string& senderId, const std::string& name, const std::string& content, int channel = 0,
                    int type = 2) {
    MessageNotify message;
    message.channel = channel;
    message.content = content;
    message.senderId = senderId;
    message.senderName = name;
    message.senderType = type;
    return ChatManager::shareChatManager()->appendMsg(message);
}

TEST(ChatStore, KeepsTheNewestLinesWithRisingIdsAndForgetsThemAtLogout) {
    ChatManager* store = ChatManager::shareChatManager();
    store->clear();
    const int first = storeLine("", "", "0")->id;
    for (unsigned i = 1; i < ChatManager::kMaxLines + 20; ++i) storeLine("", "", std::to_string(i));
    engine::RefArray* lines = store->getWorldChatInfos();
    ASSERT_EQ(lines->count(), ChatManager::kMaxLines);
    EXPECT_EQ(static_cast<ChatInfo*>(lines->objectAtIndex(0))->content, "20");
    EXPECT_EQ(store->getLastChatInfo()->id, first + static_cast<int>(ChatManager::kMaxLines) + 19);
    store->clear();
    EXPECT_EQ(store->getLastChatInfo(), nullptr);
    // The numbering goes on after a logout.
    EXPECT_EQ(storeLine("", "", "again")->id, first + static_cast<int>(ChatManager::kMaxLines) + 20);
    store->clear();
}

class ChatTest : public windowtest::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ChatManager::shareChatManager()->clear();
        parkOwnRole("我自己");
        if (!DateTemplate::shareDateTemplate()->findPropTemplateById("35")) {
            auto* item = new PropTemplate();
            item->id = "35";
            item->name = "N";
            DateTemplate::shareDateTemplate()->pushIExcelBean("PropTemplate", item);
        }
    }
    void TearDown() override {
        ChatManager::shareChatManager()->clear();
        WindowFixture::TearDown();
    }

    ChatLayer* open() {
        ChatLayer* room = ChatLayer::create(screen()->getSceneID());
        screen()->addChild(room, 100);
        frames(20);  // the slide (0.2 s), the replay (0.02 s) and the touch registration
        return room;
    }
    // A pushed line as the scene base handles it: stored, then announced.
    static void push(const std::string& senderId, const std::string& name, const std::string& content,
                     int channel = 0) {
        ChatInfo* line = storeLine(senderId, name, content, channel);
        GameEvents::fire(GameEvents::MsgUpdate{channel, line});
    }
    struct Run {
        std::string text;
        bool green;
        bool tappable;
        std::string tag;
    };
    static std::vector<Run> runsOf(ChatLayer* room, std::size_t row) {
        std::vector<Run> runs;
        auto* label = static_cast<KPLabelColor*>(room->getRows()->objectAtIndex(row));
        for (const ColorLabelObj* run : label->getRuns())
            if (!run->isLineBreak)
                runs.push_back({run->text, run->color == engine::Color3B(0, 255, 0), run->target != nullptr,
                                run->tag});
        return runs;
    }
    static std::string shown(const std::vector<Run>& runs) {
        std::string all;
        for (const Run& run : runs) all += (run.green ? "<" : "") + run.text + (run.green ? ">" : "");
        return all;
    }
    static ChatPopUpLayer* popupOf(ChatLayer* room) {
        const std::vector<ChatPopUpLayer*> found = childrenOf<ChatPopUpLayer>(room->getChatUILayer());
        return found.empty() ? nullptr : found.front();
    }
    static engine::Vec2 nameOf(ChatLayer* room, std::size_t row) {
        auto* label = static_cast<KPLabelColor*>(room->getRows()->objectAtIndex(row));
        engine::Node* name = label->getRuns().front()->label;
        const engine::Size size = name->getContentSize();
        return name->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
};

TEST_F(ChatTest, LinksAreDrawnOnlyInTheServersOwnLines) {
    push("", "系统", "hi {wp:1,35,3,x} there");
    push("", "系统", "{rw:9,b,Bob,4,z}{point:12,34}{wp:1,999,3,x}!");
    // A player typing the same markup sees it as typed.
    push("p7", "小红", "hi {wp:1,35,3,x} {rw:9,b,Bob,4,z}");
    ChatLayer* room = open();
    ASSERT_EQ(room->getRows()->count(), 3u);

    std::vector<Run> item = runsOf(room, 0);
    EXPECT_EQ(shown(item), "系统 : hi <N3个> there");
    EXPECT_TRUE(item[2].tappable);
    EXPECT_EQ(item[2].tag, "1,x");
    std::vector<Run> role = runsOf(room, 1);
    // An item that names no table row is left out; the point is not tappable.
    EXPECT_EQ(shown(role), "系统 : <Bob><(12,34)>!");
    EXPECT_EQ(role[1].tag, "9,4,z");
    EXPECT_FALSE(role[2].tappable);
    EXPECT_EQ(shown(runsOf(room, 2)), "小红 : hi {wp:1,35,3,x} {rw:9,b,Bob,4,z}");

    // Rows stand 20 below the previous label's area, the first 30 below the list's top.
    auto* first = static_cast<KPLabelColor*>(room->getRows()->objectAtIndex(0));
    auto* second = static_cast<KPLabelColor*>(room->getRows()->objectAtIndex(1));
    KPScrollView* list = room->getChatUILayer()->find<KPScrollView>("ScrollView");
    EXPECT_FLOAT_EQ(first->getOriginalPosition().y, list->getContentSize().height - 30);
    EXPECT_FLOAT_EQ(second->getOriginalPosition().y, first->getOriginalPosition().y - first->getAreaSize().height);
}

// A row stands on its bottom edge: a line that wraps over several rows of text starts under the
// row before it (the gap kept), never over it, first row included.
TEST_F(ChatTest, AWrappedLineStartsUnderTheRowBeforeIt) {
    const std::string longText(300, 'a');
    push("p1", "长长的名字长长的名字", longText);
    push("p2", "乙", "one");
    push("p3", "丙", longText);
    ChatLayer* room = open();
    ASSERT_EQ(room->getRows()->count(), 3u);
    KPScrollView* list = room->getChatUILayer()->find<KPScrollView>("ScrollView");
    auto row = [&](std::size_t i) { return static_cast<KPLabelColor*>(room->getRows()->objectAtIndex(i)); };
    // The drawn text of a row: from its bottom up, its area less the gap under it.
    auto top = [&](std::size_t i) { return row(i)->getOriginalPosition().y + row(i)->getAreaSize().height - 20; };
    ASSERT_GT(row(0)->getLineNum(), 1);
    ASSERT_EQ(row(1)->getLineNum(), 1);
    ASSERT_GT(row(2)->getLineNum(), 1);
    // The first row's first line stands where a one-line first row stands.
    const float lineHeight = (row(0)->getAreaSize().height - 20) / static_cast<float>(row(0)->getLineNum());
    EXPECT_NEAR(top(0), list->getContentSize().height - 30 + lineHeight, 0.5f);
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(top(i), row(i - 1)->getOriginalPosition().y - 20);
    }
}

TEST_F(ChatTest, TheListShowsItsChannelOnlyAndFollowsNewLinesUnlessTouched) {
    push("p1", "甲", "one");
    push("p2", "乙", "elsewhere", 3);
    ChatLayer* room = open();
    ASSERT_EQ(room->getRows()->count(), 1u);
    push("p2", "乙", "also elsewhere", 3);
    EXPECT_EQ(room->getRows()->count(), 1u);
    push("p1", "甲", "two");
    ASSERT_EQ(room->getRows()->count(), 2u);
    // Each row is named after its line's id.
    EXPECT_EQ(static_cast<KPLabelColor*>(room->getRows()->objectAtIndex(1))->getComponentName(),
              std::to_string(ChatManager::shareChatManager()->getLastChatInfo()->id));
    // A replay shows the channel again, not what came on the others.
    room->flushAllMsg(0);
    EXPECT_EQ(room->getRows()->count(), 2u);

    // A finger on the list holds it still while lines arrive.
    down(100, 300);
    EXPECT_TRUE(room->isTouched());
    up(100, 300);
    EXPECT_FALSE(room->isTouched());
}

TEST_F(ChatTest, AnOpenListKeepsNoMoreThanTheStoreAllowsBeyondItsMargin) {
    ChatLayer* room = open();
    const unsigned most = ChatManager::kMaxLines + MsgLayerInterface::kRowsOverStore;
    for (unsigned i = 0; i < most; ++i) push("p1", "甲", std::to_string(i));
    EXPECT_EQ(room->getRows()->count(), most);
    push("p1", "甲", "newest");
    EXPECT_EQ(room->getRows()->count(), ChatManager::kMaxLines);
    EXPECT_EQ(shown(runsOf(room, ChatManager::kMaxLines - 1)), "甲 : newest");
}

TEST_F(ChatTest, TheEntryStopsAtItsWidthAndTheKeyboardsClosingSendsAndEmptiesIt) {
    ChatLayer* room = open();
    KPTextField* entry = room->getEntry();
    ASSERT_NE(entry, nullptr);
    engine::TextFieldTTF* field = entry->getTxtField();
    for (int i = 0; i < 60; ++i) field->insertText("中", 3);
    EXPECT_EQ(entry->getStringValue(), repeat("中", 50));
    entry->setText("");
    field->insertText(repeat("b", 150).c_str(), 150);
    EXPECT_EQ(entry->getStringValue(), repeat("b", 100));
    // The keyboard's closing (here the newline) sends the text and empties the entry.
    ASSERT_TRUE(entry->attachWithIME());
    field->insertText("\n", 1);
    EXPECT_EQ(entry->getStringValue(), "");
    // An empty entry sends nothing and stays empty.
    room->sendEntry();
    EXPECT_EQ(entry->getStringValue(), "");
}

TEST_F(ChatTest, ANameOpensTheSenderPopupWhichKeepsTouchesFromTheRoom) {
    push("r1", "我自己", "my own line");
    push("p9", "小,红", "a comma in the name");
    ChatLayer* room = open();
    ASSERT_EQ(room->getRows()->count(), 2u);

    // The player's own name opens nothing.
    const engine::Vec2 own = nameOf(room, 0);
    tap(own.x, own.y);
    EXPECT_EQ(popupOf(room), nullptr);

    const engine::Vec2 other = nameOf(room, 1);
    tap(other.x, other.y);
    ChatPopUpLayer* popup = popupOf(room);
    ASSERT_NE(popup, nullptr);
    // The name's comma does not shift the sender's fields.
    EXPECT_EQ(popup->getRoleId(), "p9");
    EXPECT_EQ(textOf(popup->getUILayer(), "roleName"), "小,红");
    settle();

    // The room's close button lies outside the popup's panel: the popup takes the tap.
    KPComponent* close = room->getChatUILayer()->getComponentByName("closeButton");
    const engine::Vec2 at = close->convertToWorldSpace(engine::Vec2(0, 0));
    tap(at.x + 5, at.y + 5);
    frames(20);
    ASSERT_EQ(room->getParent(), screen());
    EXPECT_EQ(room->getChatUILayer()->getPositionX(), 0.f);
    EXPECT_EQ(beneath->touches, 0);

    popup->getUILayer()->fireReleasedByName("closeButton");
    EXPECT_EQ(popupOf(room), nullptr);
}

TEST_F(ChatTest, ARowTakesNoTapWhereItsListClipsIt) {
    for (int i = 0; i < 12; ++i) push("p" + std::to_string(i), "玩家" + std::to_string(i), "第" + std::to_string(i) + "句");
    ChatLayer* room = open();
    KPScrollView* list = room->getChatUILayer()->find<KPScrollView>("ScrollView");
    // Scrolled back a little, so that a row stands across the list's top edge with its name cut.
    list->changeOffset(list->getOffset() - engine::Vec2(0, 40));
    list->updateScrollChildren();
    frames(2);
    const engine::Rect shownArea = list->getScrollRect();
    bool tapped = false;
    for (std::size_t row = 0; row < room->getRows()->count() && !tapped; ++row) {
        auto* label = static_cast<KPLabelColor*>(room->getRows()->objectAtIndex(row));
        const engine::Vec2 name = nameOf(room, row);
        if (label->getParent() && name.y > shownArea.getMaxY() && name.y < shownArea.getMaxY() + 10) {
            tap(name.x, name.y + 4);
            tapped = true;
        }
    }
    ASSERT_TRUE(tapped);
    EXPECT_EQ(popupOf(room), nullptr);
    const engine::Vec2 shownName = nameOf(room, 8);
    ASSERT_TRUE(shownArea.containsPoint(shownName));
    tap(shownName.x, shownName.y);
    EXPECT_NE(popupOf(room), nullptr);
}

TEST_F(ChatTest, TheCloseButtonSlidesTheRoomOutAndRemovesIt) {
    ChatLayer* room = open();
    room->retain();
    room->getChatUILayer()->fireReleasedByName("closeButton");
    frames(20);
    EXPECT_EQ(room->getParent(), nullptr);
    room->release();
}

// A listener for the toasts the popup shows.
class Toasts : public engine::Ref {
public:
    void onTip(const GameEvents::TipInfo& tip) { texts.push_back(tip.text); }
    std::vector<std::string> texts;
};

TEST_F(ChatTest, ThePopupAsksForFriendshipBelowTheCapAndItsLookAtButtonClosesIt) {
    ChatLayer* room = open();
    auto toasts = engine::RefPtr<Toasts>(new Toasts());
    toasts->release();
    GameEvents::listen<&Toasts::onTip>(toasts.get());
    auto* full = new FriendListNotify();
    for (int i = 0; i < FriendManager::kMaxFriends; ++i) full->friends.push_back(new FriendInfo());
    Service::shareService()->removeResponseFromStack("FriendListNotify");
    Service::shareService()->pushResponseToStack("FriendListNotify", full);

    ChatPopUpLayer* popup = ChatPopUpLayer::create(screen()->getSceneID(), "p9", "小兰", "7");
    room->getChatUILayer()->addChild(popup, 10);
    settle();
    popup->getUILayer()->fireReleasedByName("friendRequestsButton");
    EXPECT_EQ(toasts->texts, std::vector<std::string>{"好友数量超出上限"});
    EXPECT_EQ(popupOf(room), popup);
    // Below the cap the request goes without a toast.
    full->friends.erase(0);
    popup->getUILayer()->fireReleasedByName("friendRequestsButton");
    EXPECT_EQ(toasts->texts.size(), 1u);
    EXPECT_EQ(popupOf(room), popup);

    popup->getUILayer()->fireReleasedByName("checkButton");
    EXPECT_EQ(popupOf(room), nullptr);
    EventManager::shareEventManager()->unregisterEvent(toasts.get());
    Service::shareService()->removeResponseFromStack("FriendListNotify");
}

TEST(ChatPopUp, AnUnknownRoleTypeGetsTheFallbackHead) {
    for (const char* type : {"0", "9", "x", ""}) EXPECT_EQ(ChatPopUpLayer::headFrameOf(type), friendrows::kFallbackHead) << type;
}

}  // namespace

// The popup stays open after asking, so a second tap on its friendship button must not ask again.
TEST_F(ChatTest, ThePopupAsksForFriendshipOnlyOnce) {
    ChatLayer* room = open();
    std::vector<std::string> asked;
    Service::shareService()->setSendObserver([&asked](int number, const IMsgBody& body) {
        if (auto* request = dynamic_cast<const AddFriendRequest*>(&body); request && number == 1044)
            asked.push_back(request->roleName);
    });
    ChatPopUpLayer* popup = ChatPopUpLayer::create(screen()->getSceneID(), "p9", "小兰", "7");
    room->getChatUILayer()->addChild(popup, 10);
    settle();
    for (int tap = 0; tap < 3; ++tap) popup->getUILayer()->fireReleasedByName("friendRequestsButton");
    Service::shareService()->setSendObserver(nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"小兰"});
    EXPECT_EQ(popupOf(room), popup);
}
