/*
 * Gives a page its list of players: each player gets a clone of a hidden template row, placed in
 * the scroll view, whose buttons are registered on the UI layer under names made of a prefix and
 * the role id. buildPage must run before addRow, because addRow gives up without the layout and
 * the list it looks up. The scroll callbacks keep the dragging flag, which makes takeGate and
 * onLookOver ignore releases while it is set. Those button names double as keys of the request
 * gate, so a redrawn row can find out whether its request is still out.
 */
#include "gameComponet/ui/layer/FriendPage.h"

#include "gameComponet/ui/layer/DrawnRows.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "net/messages/FriendChatMessages.h"
#include "service/Service.h"

namespace {
const float kGateTick = 0.25f;
}

void FriendPage::buildPage(int id) {
    sceneId = id;
    gate.onFreed = [this] { showGates(); };
    schedule(ENGINE_SCHEDULE(FriendPage::gateTimer), kGateTick);
    buildDeclared(sceneId);
    ui = getUILayer();
    list = find<KPScrollView>("ScrollView");
    if (list) {
        list->setClipAble(true);
        list->registerMoveEnvent(this, ENGINE_CALLFUNC_O(FriendPage::onScrollMoved));
        list->registerTouchEndEvent(this, ENGINE_CALLFUNC_O(FriendPage::onScrollEnd));
    }
    if (KPComponent* row = find<KPComponent>(templateName))
        row->setVisible(false);
}

void FriendPage::removeRows() { drawnrows::clear(ui, boundNames, rows); }

void FriendPage::gateTimer(float dt) { gate.tick(dt); }

// The gate is asked last: a drag or a sender that is no component ends the check first and takes
// no key.
bool FriendPage::takeGate(engine::Ref* sender) {
    auto* button = dynamic_cast<KPComponent*>(sender);
    if (dragging || !button || !gate.take(button->getComponentName()))
        return false;
    button->setEnable(false);
    return true;
}

void FriendPage::showGates() {
    for (const std::string& name : boundNames)
        if (KPComponent* button = uifind::optional<KPComponent>(ui, name))
            button->setEnable(!gate.holds(name));
}

KPComponent* FriendPage::addRow(const friendrows::RowParts& parts, const FriendInfo& player, std::size_t index,
                                std::initializer_list<RowButton> buttons) {
    KPComponent* templ = findOptional<KPComponent>(templateName);
    KPComponent* next = findOptional<KPComponent>(nextName);
    if (!ui || !list || !templ)
        return nullptr;
    templ->setVisible(false);
    if (next)
        next->setVisible(false);
    // With the template at (10, 300) and the next panel at (10, 220) the step is (0, -80), so
    // index 2 lands at (10, 140).
    const engine::Vec2 step = next ? next->getOriginalPosition() - templ->getOriginalPosition() : engine::Vec2();
    KPComponent* row =
        friendrows::placeRow(templ, list, parts, player, templ->getOriginalPosition() + step * static_cast<float>(index));
    if (!row)
        return nullptr;
    rows.push_back(row);
    for (const RowButton& b : buttons)
        if (KPComponent* button = friendrows::bindButton(ui, list, row, b.component, b.prefix, player, this, b.handler)) {
            // Only buttons that were really bound are remembered, so showGates and removeRows work
            // on the names that were registered.
            boundNames.push_back(b.prefix + player.roleId);
            // A row redrawn while its request is out shows it still waiting.
            button->setEnable(!gate.holds(b.prefix + player.roleId));
        }
    return row;
}

void FriendPage::onScrollMoved(engine::Ref*) { dragging = true; }
void FriendPage::onScrollEnd(engine::Ref*) { dragging = false; }

void FriendPage::onLookOver(engine::Ref* sender) {
    const std::string roleId = friendrows::tappedRole(sender, dragging);
    if (!roleId.empty())
        Service::shareService()->sendRoleInfoQueryRequest(roleId);
}
