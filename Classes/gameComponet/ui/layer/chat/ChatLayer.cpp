/*
 * Runs the chat room panel, which starts one screen width to the left, builds its layout, hands
 * the message list to the base class and slides in. Typed text passes through the nested Entry
 * delegate, which holds it to the width cap. It leaves by one path, sendEntry, reached from the
 * send button or from the keyboard's closing, and outgoing picks the channel and content there.
 * The layout has to be built before the entry and the list are set up, since both are looked up in
 * it.
 */
#include "gameComponet/ui/layer/chat/ChatLayer.h"

#include "app/ScreenDeclaration.h"
#include "app/SoundManager.h"
#include "app/ZOrder.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "gameComponet/ui/parse/componet/LabelString.h"
#include "scenes/ScreenParts.h"
#include "service/Service.h"

namespace {

const float kSlideSeconds = 0.2f;
const float kSlideOut = 960.f;
const char* const kCommandMark = "gm>";

}  // namespace

// Built on the first call and shared by every chat room after it, so nothing belonging to one
// instance may be put in here.
const ScreenDeclaration& ChatLayer::declaration() {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "chat/chatRoom.json";
        d.alignment = align::kLeft;
        d.touchPriority = kLayoutPriority;
        d.handlers = {released("moveButton", &ChatLayer::onCloseClicked),
                      released("closeButton", &ChatLayer::onCloseClicked),
                      released("worldButton", &ChatLayer::onWorldClicked),
                      released("sendButton", &ChatLayer::onSendClicked)};
        return d;
    }();
    return declared;
}

ChatLayer::ChatLayer() : parts(new ScreenParts()), fields(this) {}

// The fields were added from the layout that parts holds, so they are detached while it is still
// there.
ChatLayer::~ChatLayer() {
    fields.detach();
    parts->undo();
}

// The && keeps initLayer from running when the base init has failed.
ChatLayer* ChatLayer::create(int sceneId) {
    auto* window = new ChatLayer();
    return engine::autoreleasedIfInitialised(window, window->init() && window->initLayer(sceneId));
}

UILayer* ChatLayer::getChatUILayer() const { return parts->layout(); }

bool ChatLayer::initLayer(int id) {
    sceneId = id;
    selectedTab = 0;
    const float width = engine::Director::getInstance()->getWinSize().width;
    // The start of the slide: the MoveTo at the end of this method brings the layer back to the
    // origin.
    setPosition(engine::Vec2(-width, 0.f));
    parts->build(this, this, sceneId, declaration());
    UILayer* ui = parts->layout();
    TextFieldGroup::Style style;
    style.fontSize = 20;
    style.red = style.green = style.blue = 0;
    style.alignment = 0;
    // The entry stays null when the layout gives no such field, so each later use tests it first.
    entry = fields.add(ui, "chatTextField", style);
    if (entry) {
        entry->setPlaceHolder("");
        if (KPComponent* panel = uifind::required<KPComponent>(ui, "Panel", declaration().layout)) {
            const engine::Size area = panel->getContentSize();
            entry->setTouchSize(area.width, area.height);
            entry->setTextAreaSize(area);
        }
        entry->setTextHorizontalAlignment(0);
    }
    // Channel 0 goes with the selected tab 0. A null scroll view is accepted here: the base class
    // then makes no rows.
    initWithScroll(ui, ui ? ui->find<KPScrollView>("ScrollView") : nullptr, 0, "");
    runAction(engine::MoveTo::create(kSlideSeconds, engine::Vec2(0.f, 0.f)));
    return true;
}

void ChatLayer::onCloseClicked(engine::Ref*) {
    UILayer* ui = parts->layout();
    // A tap during the slide-out must not start a second sequence, which would move the panel
    // again and ask for its removal twice. The slide-in runs on this layer and not on the layout,
    // so it does not block closing.
    if (ui && ui->numberOfRunningActions() == 0)
        ui->runAction(engine::Sequence::create(
            {engine::MoveBy::create(kSlideSeconds, engine::Vec2(-kSlideOut, 0.f)),
             engine::CallFuncN::create(this, ENGINE_CALLFUNC_N(ChatLayer::onMoveFinished))}));
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
}

void ChatLayer::onMoveFinished(engine::Node*) {
    removeFromParentAndCleanup(true);
}

void ChatLayer::onWorldClicked(engine::Ref*) {
    if (selectedTab != 0) {
        flushAllMsg(0);
        selectedTab = 0;
    }
}

// One branch runs, not both: closing the keyboard comes back through
// Entry::onTextFieldDetachWithIME, which calls sendEntry itself.
void ChatLayer::onSendClicked(engine::Ref*) {
    // With the keyboard open its closing sends; otherwise the text goes at once.
    if (entry && fields.activeField() == entry)
        entry->detachWithIME();
    else
        sendEntry();
}

void ChatLayer::sendEntry() {
    if (!entry)
        return;
    int channel = 0;
    std::string content;
    if (!outgoing(entry->getStringValue(), channel, content))
        return;
    Service::shareService()->sendMsgRequest(channel, content, "");
    // Emptied only after the request has its copy of the text; a further call then finds nothing
    // to send.
    entry->setText("");
}

// Only the first mark is cut, and the text on both sides of it is joined: "gm>add 5" gives channel
// -1 and "add 5", while "a gm>b gm>c" gives "a b gm>c". On false neither output is written.
bool ChatLayer::outgoing(const std::string& text, int& channel, std::string& content) {
    if (text.empty())
        return false;
    const std::string::size_type mark = text.find(kCommandMark);
    if (mark == std::string::npos) {
        channel = 0;
        content = text;
    } else {
        channel = kCommandChannel;
        content = text.substr(0, mark) + text.substr(mark + std::char_traits<char>::length(kCommandMark));
    }
    return true;
}

int ChatLayer::entryWidth(const std::string& text) {
    if (text.empty())
        return 0;
    LabelString chars(text);
    return chars.getEnCount() + 2 * chars.getCnyCount();
}

std::string ChatLayer::fittingInsertion(const std::string& current, const std::string& inserted) {
    int width = entryWidth(current);
    std::string fitting;
    if (inserted.empty())
        return fitting;
    const LabelString chars(inserted);
    for (const std::string& character : chars.getChars()) {
        // Whole characters are counted, so a multi-byte one is never split. With a current width
        // of 98, inserting "a", a two-wide character and "b" goes to 99 and then 101, so only "a"
        // is returned; the "b" is dropped too, although it would fit. A width of exactly 100 is
        // allowed.
        width += character.size() == 1 ? 1 : 2;
        if (width > kMaxEntryWidth)
            break;
        fitting += character;
    }
    return fitting;
}

bool ChatLayer::Entry::onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, size_t length) {
    KPTextField* field = owner->entry;
    if (!field || field->getTxtField() != sender)
        return true;
    // Built from the given length, so the text need not end in a null byte.
    const std::string inserted(text, length);
    if (inserted == "\n")
        return false;  // the keyboard closes, and the text is sent
    const std::string current = field->getStringValue();
    const std::string fitting = fittingInsertion(current, inserted);
    if (fitting == inserted)
        return false;
    // Only what fits: one long paste must not take the line past the cap.
    if (!fitting.empty())
        field->setText(current + fitting);
    // True keeps the field from inserting the text itself. The fitting part was already set above,
    // and a normal insertion would add the whole paste after it.
    return true;
}

bool ChatLayer::Entry::onTextFieldDetachWithIME(engine::TextFieldTTF* sender) {
    TextFieldGroup::onTextFieldDetachWithIME(sender);
    // The group's own handling comes first, and the send follows only for the chat entry.
    if (owner->entry && owner->entry->getTxtField() == sender)
        owner->sendEntry();
    return false;
}
