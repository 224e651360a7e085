/*
 * Fills and binds the rows of the friend pages, and limits how many bytes a text field may hold.
 * placeRow clones a template, writes the player's name, status and head into it and adds it to the
 * list; bindButton then stores the player's id on a button of that row. When the button is
 * released, tappedRole reads the id back, so a handler needs nothing but its sender.
 * CappedTextFields stands apart from the rows: it steps in only when an insertion would pass the
 * limit.
 */
#include "gameComponet/ui/layer/FriendRows.h"

#include "app/PublicMethod.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextFieldTTF.h"
#include "gameComponet/ui/layer/TextFit.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "net/messages/FriendChatMessages.h"

namespace friendrows {

namespace {

// Whose parts a failed lookup names: every page's row template.
const char* const kRowHolder = "friend page row";
const float kNameMargin = 10.f;

// The frame cache is asked at each call, so the answer depends on the sheets loaded at that
// moment: a frame whose sheet is not loaded also gives the fallback.
std::string orFallback(const std::string& frame) {
    if (frame.empty() || !engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frame))
        return kFallbackHead;
    return frame;
}

}  // namespace

std::string smallHead(int roleType) {
    return orFallback(PublicMethod::getRoleFriendHeadSMALLByType(roleType));
}

std::string bigHead(int roleType) {
    return orFallback(PublicMethod::getRoleFriendHeadBIGByType(roleType));
}

void showStatus(KPComponent* row, const std::string& labelName, int online) {
    auto* label = uifind::required<KPLabel>(row, labelName, kRowHolder);
    if (!label)
        return;
    if (online == 1) {
        label->setText(kOnlineText);
        label->setTextColor(145, 255, 85);
    } else {
        // A cloned label may carry text from the template, so it is emptied and not just left
        // alone.
        label->setText("");
    }
}

void showHead(KPComponent* panel, int roleType, int online) {
    if (!panel)
        return;
    KPImageView* head = KPImageView::createWithFrameName(smallHead(roleType));
    if (!head)
        return;
    const engine::Size size = panel->getContentSize();
    // The position is in the panel's own coordinates, because the head becomes its child: a panel
    // of 80 by 60 puts it at (40, 30).
    head->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    head->setEnable(online == 1);
    panel->addChild(head);
}

KPComponent* bindButton(UILayer* ui, KPScrollView* list, KPComponent* row, const std::string& component,
                        const std::string& prefix, const FriendInfo& player, engine::Ref* target,
                        engine::SEL_CallFuncO handler) {
    KPComponent* button = uifind::required<KPComponent>(row, component, kRowHolder);
    if (!button || !ui)
        return nullptr;
    // The release is registered by name, so the name must differ between buttons: the role id
    // separates the rows, the prefix separates the buttons within one row.
    const std::string name = prefix + player.roleId;
    button->setName(name);
    // The role id must stay first, as firstText, and through it tappedRole, reads entry 0.
    button->userTexts = {player.roleId, player.roleName};
    button->userInts = {player.roleType};
    // A row scrolled out of the list's window is still drawn clipped: it must not hear a tap on
    // whatever lies over it.
    button->setParentScroll(list);
    ui->registerReleasedEvent(name, target, handler);
    return button;
}

std::string firstText(engine::Ref* sender) {
    auto* component = dynamic_cast<KPComponent*>(sender);
    return component && !component->userTexts.empty() ? component->userTexts[0] : std::string();
}

std::string tappedRole(engine::Ref* sender, bool dragging) {
    return dragging ? std::string() : firstText(sender);
}

// The list must not be null, since only the template is checked here; FriendPage::addRow tests
// both before it calls.
KPComponent* placeRow(KPComponent* templ, KPScrollView* list, const RowParts& parts, const FriendInfo& player,
                      const engine::Vec2& at) {
    KPComponent* row = templ ? templ->clone() : nullptr;
    if (!row)
        return nullptr;
    row->setVisible(true);
    row->setName(player.roleId);
    if (auto* name = uifind::required<KPLabel>(row, parts.name, kRowHolder)) {
        // The name is set before the fitting, which has to work on this player's name and not on
        // the template's text.
        name->setText(player.roleName);
        textfit::fitBefore(name, uifind::required<KPComponent>(row, parts.nameLimit, kRowHolder), kNameMargin);
    }
    showStatus(row, parts.status, player.online);
    showHead(uifind::required<KPComponent>(row, parts.head, kRowHolder), player.roleType, player.online);
    row->setPosition(at);
    list->addChild(row, 0, 0);
    row->setParentScroll(list);
    return row;
}

}  // namespace friendrows

std::string CappedTextFields::cut(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes)
        return text;
    // text[end] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx) the
    // cut would split a character, so it moves back. For "a在", bytes 61 E5 9C A8, and a limit of
    // 3, end goes from 3 to 2 to 1, where E5 starts a character, and "a" is left.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// True keeps the field from inserting the text itself, false lets the insertion go on. The base
// group is asked first, and its refusal stands.
bool CappedTextFields::onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, size_t length) {
    if (TextFieldGroup::onTextFieldInsertText(sender, text, length))
        return true;
    // A lone line break is passed on without being counted against the limit.
    if (!sender || !text || (length == 1 && text[0] == '\n'))
        return false;
    KPTextField* field = nullptr;
    for (KPTextField* member : fields())
        if (member->getTxtField() == sender)
            field = member;
    if (!field)
        return false;
    const std::string current = field->getStringValue();
    // With a limit of 12, 8 bytes held and two characters of 3 bytes each arriving, 14 is too
    // many. Four bytes are free, cut keeps one whole character, and the field ends at 11 bytes.
    if (current.size() + length <= maxBytes)
        return false;
    // Takes what fits and refuses the rest of this insertion.
    const std::string kept = current.size() >= maxBytes ? current.substr(0, maxBytes)
                                                         : current + cut(std::string(text, length), maxBytes - current.size());
    field->setText(cut(kept, maxBytes));
    return true;
}
