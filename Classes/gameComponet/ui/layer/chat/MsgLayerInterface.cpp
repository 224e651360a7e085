/*
 * Keeps a scrolling list of coloured chat lines for one channel. initWithScroll binds the list,
 * starts listening for messages and schedules a replay of the store; stored and live lines then
 * take the same path through onReceviedMsg, appendMsg and createLabel, with parseLabel added for
 * the server's lines. The rows, senders and newestSpot all describe the lines now shown, so
 * flushAllMsg clears them together. A tapped name comes back as the line's id in text form, which
 * onNameClick looks up in senders to open the player popup.
 */
#include "gameComponet/ui/layer/chat/MsgLayerInterface.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "app/EventManager.h"
#include "app/GameScene.h"
#include "app/SceneManager.h"
#include "app/TextPieces.h"
#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "engine/base/Color.h"
#include "engine/base/RefArray.h"
#include "engine/base/StringObject.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "gameComponet/ui/layer/chat/ChatPopUpLayer.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/ColorLabelObj.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "gameComponet/ui/parse/componet/LabelString.h"
#include "service/ChatManager.h"
#include "service/RoleInfoManager.h"

namespace {

const char* const kFont = "Helvetica-Bold";
const engine::Color3B kNameColour(255, 255, 0);
const engine::Color3B kTextColour(255, 255, 255);
const engine::Color3B kLinkColour(0, 255, 0);
const int kTouchPriority = -4;
const float kReplayDelay = 0.02f;
const float kRowGap = 20.f;
const float kFirstRowDrop = 30.f;

using textpieces::split;

// The decimal prefix of a text ("12a" is 12, "x" is 0), held inside the int range.
int decimalPrefix(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    // One sign at most is read, so "-" and "+-5" both give 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so value is at most INT_MAX before the next multiplication and
        // cannot overflow a long long, however many digits follow. "99999999999" gives INT_MAX and
        // "-99999999999" gives INT_MIN.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

// A map coordinate: a finite decimal number; false for anything else.
bool coordinate(const std::string& text, float& out) {
    if (text.empty())
        return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Infinity and NaN are refused, and the 1e9 bound keeps the later conversion to a whole number
    // in wholeText within range. On false, out keeps its old value.
    if (end == text.c_str() || !std::isfinite(value) || std::fabs(value) > 1e9)
        return false;
    out = static_cast<float>(value);
    return true;
}

// The group text "tag:A,B,..." turned into a piece when it has the tag's number of parts.
MsgObj* linkPiece(const std::string& tag, const std::string& group) {
    // The caller passes a group that starts with the tag, so it is never empty. "wp:k1,p7,3,x"
    // splits into four parts and gives link key "k1", item id "p7", count 3 and tail "x".
    const std::vector<std::string> parts = split(group, ',');
    const std::vector<std::string> head = split(parts[0], ':');
    if (head.size() < 2)
        return nullptr;
    const std::string& first = head[1];
    if (tag == "wp" && parts.size() == 4) {
        MsgObj* piece = MsgObj::create();
        piece->type = MsgObj::kItem;
        piece->linkKey = first;
        piece->itemId = parts[1];
        piece->itemCount = decimalPrefix(parts[2]);
        piece->linkTail = parts[3];
        return piece;
    }
    // Here the text to show travels in the group itself: "rw:k,r9,Ann,4,t" gives key "k", id "r9",
    // name "Ann", number 4 and tail "t".
    if (tag == "rw" && parts.size() == 5) {
        MsgObj* piece = MsgObj::create();
        piece->type = MsgObj::kRole;
        piece->linkKey = first;
        piece->itemId = parts[1];
        piece->linkName = parts[2];
        piece->linkNumber = decimalPrefix(parts[3]);
        piece->linkTail = parts[4];
        return piece;
    }
    float x = 0.f, y = 0.f;
    if (tag == "point" && parts.size() == 2 && coordinate(first, x) && coordinate(parts[1], y)) {
        MsgObj* piece = MsgObj::create();
        piece->type = MsgObj::kPoint;
        piece->point = engine::Vec2(x, y);
        return piece;
    }
    // A wrong number of parts or a bad coordinate ends here, and pareseContentInfo then leaves the
    // braces in the line as ordinary text.
    return nullptr;
}

MsgObj* textPiece(const std::string& text) {
    MsgObj* piece = MsgObj::create();
    piece->text = text;
    return piece;
}

// Cuts towards zero: 12.7 becomes "12", -3.9 becomes "-3" and -0.5 becomes "0".
std::string wholeText(float value) {
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

}  // namespace

// The piece belongs to the autorelease pool, not to the vector that carries it. parseLabel uses
// the pieces at once; code that keeps one longer has to retain it.
MsgObj* MsgObj::create() {
    auto* piece = new MsgObj();
    piece->autorelease();
    return piece;
}

MsgLayerInterface::~MsgLayerInterface() {
    // Pairs with the listen in initWithScroll; a message sent after this point would otherwise
    // reach a destroyed layer.
    EventManager::shareEventManager()->unregisterEvent(this);
}

void MsgLayerInterface::onEnter() {
    engine::Layer::onEnter();
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void MsgLayerInterface::onExit() {
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    engine::Layer::onExit();
}

// Claiming the touch brings the matching end or cancel here as well, and both must clear touched:
// while it is set, appendMsg does not scroll to new lines.
bool MsgLayerInterface::onTouchBegan(engine::Touch*, engine::Event*) {
    touched = true;
    return true;
}

void MsgLayerInterface::onTouchMoved(engine::Touch*, engine::Event*) {}

void MsgLayerInterface::onTouchEnded(engine::Touch*, engine::Event*) {
    touched = false;
}

void MsgLayerInterface::onTouchCancelled(engine::Touch*, engine::Event*) {
    touched = false;
}

void MsgLayerInterface::initWithScroll(UILayer* hostLayer, KPScrollView* scroll, int channelId,
                                       const std::string& text) {
    channel = channelId;
    host = hostLayer;
    setupText = text;
    touched = false;
    list = scroll;
    if (!rows)
        rows = engine::RefArray::create();
    if (list) {
        list->setShowCount(20);
        list->setClipAble(true);
    }
    // Listening starts before the replay. A line that arrives in between is shown at once, and the
    // replay then clears the list and rebuilds it from the store, so the line does not appear
    // twice.
    GameEvents::listen<&MsgLayerInterface::onReceviedMsg>(this);
    scheduleOnce(ENGINE_SCHEDULE(MsgLayerInterface::replayStored), kReplayDelay);
}

void MsgLayerInterface::replayStored(float) {
    flushAllMsg(channel);
}

// The channel given should be the one set by initWithScroll: onReceviedMsg checks each line
// against that one again, and this method does not change it.
void MsgLayerInterface::flushAllMsg(int shownChannel) {
    // The rows array still holds the labels after the list has let them go, which lets the loop
    // below read their names. Emptying it first would leave the host's bindings with no way to
    // find them.
    if (list) {
        list->removeAllChildrenWithCleanup(true);
        list->setShowCount(20);
        list->resetScrollSize();
    }
    // The dropped rows' names leave the host's bindings, which every touch walks.
    if (host)
        for (engine::Ref* row : rows->data())
            host->removeReleasedRegister(static_cast<KPLabelColor*>(row)->getComponentName());
    rows->removeAllObjects();
    senders.clear();
    // These entries point at panels inside the dropped labels. One left behind would make the
    // sender's next line rename a panel that is no longer shown.
    newestSpot.clear();
    engine::RefArray* stored = ChatManager::shareChatManager()->getWorldChatInfos();
    if (!stored)
        return;
    // Only the channel's own lines: a line of another channel is not this list's to show.
    const std::vector<engine::Ref*> lines = stored->data();
    // The walk goes over a copy of the store's array, so it does not depend on the store staying
    // unchanged while rows are made.
    for (engine::Ref* object : lines) {
        auto* line = static_cast<ChatInfo*>(object);
        if (line->channel == shownChannel)
            onReceviedMsg(GameEvents::MsgUpdate{line->channel, line});
    }
}

// flushAllMsg calls back into this method for each stored line. That does not loop, because the
// rows are emptied first and the store holds no more than kMaxLines, which is under the limit
// tested below. The kRowsOverStore margin spaces the rebuilds out, so that a full list is not
// rebuilt for every new line.
void MsgLayerInterface::onReceviedMsg(const GameEvents::MsgUpdate& message) {
    if (!message.line || message.channel != channel)
        return;
    // A room left open keeps no more than the store does: now and then it starts again from the
    // store's newest lines, which already hold this one.
    if (rows->count() >= ChatManager::kMaxLines + kRowsOverStore)
        flushAllMsg(channel);
    else
        appendMsg(message.line);
}

KPLabelColor* MsgLayerInterface::appendMsg(ChatInfo* line) {
    return appendMsg(line, nullptr, nullptr, "");
}

KPLabelColor* MsgLayerInterface::appendMsg(ChatInfo* line, engine::Ref* target, engine::SEL_CallFuncO selector,
                                           const std::string& text) {
    if (!line || !list)
        return nullptr;
    KPLabelColor* label = createLabel(line, target, selector, text);
    if (!label)
        return nullptr;
    // The gap is added before the row is placed, because getNextMsgPoint works from the label's
    // full height, gap included.
    const engine::Size area = label->getAreaSize();
    label->changeAreaSize(engine::Size(area.width, area.height + kRowGap));
    label->setPosition(getNextMsgPoint(label));
    label->setParentScroll(list);
    // Added only after the position is set: getNextMsgPoint takes the last object in rows as the
    // row before this one.
    rows->addObject(label);
    list->addChild(label, 0, 0);
    // The list follows the newest row, except while a finger is down, so that it does not jump
    // away from someone who is scrolling.
    if (!touched)
        list->resetShowStartIndex(static_cast<int>(rows->count()) - 1);
    return label;
}

KPLabelColor* MsgLayerInterface::createLabel(ChatInfo* line, engine::Ref*, engine::SEL_CallFuncO,
                                             const std::string&) {
    const int width = list ? static_cast<int>(list->getContentSize().width) : 400;
    KPLabelColor* label = KPLabelColor::create(0, 0, width);
    if (!label)
        return nullptr;
    // The line's id as text serves three ends: the name's callback passes it to onNameClick, the
    // host's binding is registered under it, and the label carries it as its name so that
    // flushAllMsg can take the binding away. All three have to stay the same.
    const std::string nameTag = std::to_string(line->id);
    senders[line->id] = Sender{line->senderId, line->senderName, line->senderType};
    label->appendLabel2(line->senderName + " : ", kFontSize, kFont, kNameColour, this,
                        ENGINE_CALLFUNC_O(MsgLayerInterface::onNameClick), nameTag);
    if (host)
        host->registerReleasedEvent(nameTag, nullptr, nullptr);
    label->setName(nameTag);

    // A spot over the name, named after the sender, for scripts that tap a sender by name; only
    // the sender's newest line keeps the name.
    const std::vector<ColorLabelObj*>& runs = label->getRuns();
    // The name was the first run appended to this new label, so the front run is the name. Text
    // appended before it would move the spot onto that text.
    if (!runs.empty() && runs.front()->label && !line->senderName.empty()) {
        engine::LabelTTF* nameLabel = runs.front()->label;
        KPPanel* spot = KPPanel::create();
        spot->setContentSize(nameLabel->getContentSize());
        spot->setName(senderSpotName(line->senderName));
        nameLabel->addChild(spot);
        // After two lines from Ann the first spot has lost its name, and only the second answers
        // to "sender_Ann".
        auto old = newestSpot.find(line->senderName);
        if (old != newestSpot.end())
            static_cast<KPComponent*>(old->second)->setName("");
        newestSpot[line->senderName] = spot;
    }

    // A player's braces are text: only the server's own lines carry links.
    std::string content = line->content;
    // The cut comes before the parsing, so a link whose closing brace lies past the limit can no
    // longer close there.
    LabelString chars(content);
    if (chars.getLength() > kMaxContentChars)
        content = chars.subString(0, kMaxContentChars);
    if (line->isSystemLine())
        parseLabel(label, content, this, ENGINE_CALLFUNC_O(MsgLayerInterface::onItemClick),
                   ENGINE_CALLFUNC_O(MsgLayerInterface::onRoleClick),
                   ENGINE_CALLFUNC_O(MsgLayerInterface::onItemClick2));
    else if (!content.empty())
        label->appendLabel2(content, kFontSize, kFont, kTextColour);
    return label;
}

void MsgLayerInterface::parseLabel(KPLabelColor* label, const std::string& content, engine::Ref* target,
                                   engine::SEL_CallFuncO itemSelector, engine::SEL_CallFuncO roleSelector,
                                   engine::SEL_CallFuncO) {
    if (!label)
        return;
    for (MsgObj* piece : pareseContentInfo(content)) {
        switch (piece->type) {
        case MsgObj::kText:
            if (!piece->text.empty())
                label->appendLabel2(piece->text, kFontSize, kFont, kTextColour);
            break;
        case MsgObj::kItem: {
            // The shown name comes from the item's template, not from the line. With a count of 3
            // the run reads as the name followed by "3个", and its callback gets "k1,x" for key
            // "k1" and tail "x". An id without a template adds nothing to the row.
            const PropTemplate* item = DateTemplate::shareDateTemplate()->findPropTemplateById(piece->itemId);
            if (item)
                label->appendLabel2(item->name + std::to_string(piece->itemCount) + "个", kFontSize, kFont,
                                    kLinkColour, target, itemSelector, piece->linkKey + "," + piece->linkTail);
            break;
        }
        case MsgObj::kRole:
            // The callback's text joins key, number and tail, as in "k,4,t"; the piece's itemId is
            // not part of it.
            label->appendLabel2(piece->linkName, kFontSize, kFont, kLinkColour, target, roleSelector,
                                piece->linkKey + "," + std::to_string(piece->linkNumber) + "," + piece->linkTail);
            break;
        case MsgObj::kPoint:
            // Drawn in the link colour but given no target, so the coordinates have no callback of
            // their own.
            label->appendLabel2("(" + wholeText(piece->point.x) + "," + wholeText(piece->point.y) + ")", kFontSize,
                                kFont, kLinkColour);
            break;
        }
    }
}

// Splits a line into text and link pieces in reading order: "go {point:12,5}!" gives the text "go
// ", the point (12, 5) and the text "!". Anything that does not form a complete link stays in the
// text, braces included.
std::vector<MsgObj*> MsgLayerInterface::pareseContentInfo(const std::string& content) {
    std::vector<MsgObj*> pieces;
    if (content.empty())
        return pieces;
    const std::vector<std::string> whole = LabelString(content).getChars();
    const std::vector<std::string> chars(
        whole.begin(), whole.begin() + std::min<std::size_t>(whole.size(), kMaxContentChars));
    const int n = static_cast<int>(chars.size());
    // The first "}" at or after each index, found in one pass from the end.
    std::vector<int> nextClose(static_cast<std::size_t>(n) + 1, -1);
    // For "a}b" the table is 1, 1, -1, -1. The extra last slot stays -1, so looking one past an
    // opening brace at the very end is still in range, and a line full of "{" does not cause a new
    // search for each of them.
    for (int i = n - 1; i >= 0; --i)
        nextClose[static_cast<std::size_t>(i)] = chars[static_cast<std::size_t>(i)] == "}" ? i : nextClose[static_cast<std::size_t>(i) + 1];

    static const char* const kTags[] = {"wp", "rw", "point"};
    std::string pending;
    int i = 0;
    while (i < n) {
        if (chars[static_cast<std::size_t>(i)] == "{") {
            MsgObj* link = nullptr;
            int close = -1;
            for (const char* tag : kTags) {
                const int k = static_cast<int>(std::char_traits<char>::length(tag));
                // The tag's last character would be at i + k, so the comparison below stays inside
                // the line.
                if (i + k >= n)
                    continue;
                bool same = true;
                for (int c = 0; c < k && same; ++c)
                    same = chars[static_cast<std::size_t>(i + 1 + c)] == std::string(1, tag[c]);
                if (!same)
                    continue;
                const int j = nextClose[static_cast<std::size_t>(i) + 1];
                // The difference is the number of characters between the braces: in "{wp:a}" the
                // close is at 5 and the open at 0, which makes 4.
                if (j < 0 || j - i - 1 > kMaxGroupChars)
                    continue;
                std::string group;
                for (int c = i + 1; c < j; ++c) group += chars[static_cast<std::size_t>(c)];
                link = linkPiece(tag, group);
                if (link) {
                    close = j;
                    break;
                }
            }
            if (link) {
                // Pushed even when empty, so a line that starts with a link begins with an empty
                // text piece, which parseLabel skips.
                pieces.push_back(textPiece(pending));
                pieces.push_back(link);
                pending.clear();
                i = close + 1;
                continue;
            }
        }
        // A brace that opens no link is kept as one character and the scan goes on right behind
        // it, so a link can still start later: "{x{point:1,2}" gives the text "{x" and then the
        // point.
        pending += chars[static_cast<std::size_t>(i)];
        ++i;
    }
    if (!pending.empty())
        pieces.push_back(textPiece(pending));
    return pieces;
}

engine::Vec2 MsgLayerInterface::getNextMsgPoint(KPLabelColor* label) const {
    // A row stands on its bottom edge and grows upwards: a row of several lines goes down by its
    // own height, so that it starts under the row before it instead of over it.
    const float height = label ? label->getAreaSize().height : 0.f;
    // At least one line, because the count is a divisor below.
    const int lines = label ? std::max(1, label->getLineNum()) : 1;
    if (!rows || rows->count() == 0) {
        // The first line where a one-line row stands; the lines under it below.
        const float text = std::max(0.f, height - kRowGap);
        // With a list 500 high, a one-line first row stands at 470. A three-line row with 60 of
        // text stands at 500 - 30 - 60 * 2 / 3 = 430, which puts its top line where the single
        // line would be.
        return engine::Vec2(0.f, (list ? list->getContentSize().height : 0.f) - kFirstRowDrop -
                                     text * static_cast<float>(lines - 1) / static_cast<float>(lines));
    }
    auto* last = static_cast<KPLabelColor*>(rows->lastObject());
    const engine::Vec2 at = last->getOriginalPosition();
    // A row 40 high, gap included, that follows one at 430 is placed at 390.
    return engine::Vec2(at.x, at.y - height);
}

std::string MsgLayerInterface::senderSpotName(const std::string& senderName) {
    return "sender_" + senderName;
}

void MsgLayerInterface::onNameClick(engine::Ref* tag) {
    auto* text = dynamic_cast<engine::StringObject*>(tag);
    if (!text || text->getString().empty())
        return;
    // The id was written by createLabel. It is missing from senders when the list has been cleared
    // since, and the tap then does nothing.
    auto found = senders.find(std::atoi(text->getString().c_str()));
    if (found == senders.end())
        return;
    const Sender& sender = found->second;
    // No popup opens for a line without a role id or for the player's own lines.
    if (sender.roleId.empty() || sender.roleId == RoleInfoManager::getRoleId())
        return;
    GameScene* scene = SceneManager::shareSceneManager()->getCurrentGameScene();
    ChatPopUpLayer* popup = ChatPopUpLayer::create(scene ? scene->getSceneID() : 0, sender.roleId, sender.name,
                                                   std::to_string(sender.roleType));
    // Without a host the popup is added nowhere, and the autorelease pool lets it go.
    if (popup && host)
        host->addChild(popup, 10);
}

void MsgLayerInterface::onItemClick(engine::Ref*) {}

void MsgLayerInterface::onRoleClick(engine::Ref*) {}

void MsgLayerInterface::onItemClick2(engine::Ref*) {}
