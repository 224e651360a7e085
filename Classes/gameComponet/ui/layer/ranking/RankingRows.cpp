/*
 * Fills a clipped scroll view with clones of a hidden template row, a few at a time. initRows has
 * to come first, because it parses the layout and finds the scroll view and template that the
 * other methods use. resetUI then starts appendTimer, which asks the subclass for one row a tick
 * through entryCount and buildRow, and onScrollEnd starts the next batch. The protected helpers
 * give buildRow its pieces, and the button handlers read back the text bindRowButton stored. The
 * shared flag moved blocks them during a drag, and the gates block a repeated request.
 */
#include "gameComponet/ui/layer/ranking/RankingRows.h"

#include "app/PublicMethod.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/layer/TextFit.h"
#include "gameComponet/ui/layer/ranking/RankingOrder.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "net/messages/FriendChatMessages.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

RankingRows::~RankingRows() = default;

// A null argument falls back to the list's own gate. Call this before rows are built: gatedButtons
// keeps the gate pointer each button was bound with, so a later change does not reach rows already
// there.
void RankingRows::useGates(RequestGate* add, RequestGate* tili) {
    addGate = add ? add : &ownAddGate;
    tiliGate = tili ? tili : &ownTiliGate;
    showGates();
}

void RankingRows::showGates() {
    // Buttons are looked up by name on each pass, so one that no longer exists is skipped quietly.
    for (const auto& [name, gate] : gatedButtons)
        if (KPComponent* button = uifind::optional<KPComponent>(ui, name))
            button->setEnable(!gate->holds(name));
}

void RankingRows::gateTimer(float dt) {
    // Only the list's own gates: a window's gates are counted down by the window.
    ownAddGate.tick(dt);
    ownTiliGate.tick(dt);
}

bool RankingRows::initRows(int id, const std::string& file, const std::string& sheets, const std::string& scrollName,
                           const std::string& templateName, int touchPriority) {
    sceneId = id;
    layoutFile = file;
    // Only the stamina gate gets a reply number here; without one, a key is freed by free(), the
    // error push or the timeout.
    ownTiliGate.answeredBy({GiveFriendTiliResponse::kNumber});
    ownAddGate.onFreed = ownTiliGate.onFreed = [this] { showGates(); };
    schedule(ENGINE_SCHEDULE(RankingRows::gateTimer), kGateTick);
    moved = false;
    nextIndex = batchCount = 0;
    appending = false;
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, sheets, true);
    ui = UIParser::shareUIParser()->parseUIWithFile(file, align::kCentre);
    ui->addTocuhListener(touchPriority, false);
    addChild(ui, 1);
    scroll = ui->find<KPScrollView>(scrollName);
    if (scroll) {
        scroll->setClipAble(true);
        scroll->setShowCount(10);
        scroll->registerMoveEnvent(this, ENGINE_CALLFUNC_O(RankingRows::onScrollMoved));
        scroll->registerTouchEndEvent(this, ENGINE_CALLFUNC_O(RankingRows::onScrollEnd));
        rowTemplate = uifind::required<KPComponent>(scroll, templateName, file);
        if (rowTemplate)
            rowTemplate->setVisible(false);
        scroll->resetScrollSize();
    }
    return true;
}

// Continues from nextIndex and leaves the rows already built in place; it does not start the list
// again.
void RankingRows::resetUI() {
    appending = true;
    schedule(ENGINE_SCHEDULE(RankingRows::appendTimer), kTick);
}

// With 120 entries the first batch builds rows 0 to 49 and stops with nextIndex at 50, the second
// builds 50 to 99, and the third builds 100 to 119 and stops on the tick that finds no row 120.
void RankingRows::appendTimer(float) {
    const bool found = nextIndex < entryCount();
    if (found) {
        buildRow(nextIndex);
        ++batchCount;
    }
    ++nextIndex;
    if (batchCount >= kBatchRows || !found) {
        unschedule(ENGINE_SCHEDULE(RankingRows::appendTimer));
        appending = false;
        batchCount = 0;
        if (scroll)
            scroll->setLastOffset();
    }
}

void RankingRows::onScrollMoved(engine::Ref*) { moved = true; }

void RankingRows::onScrollEnd(engine::Ref*) {
    moved = false;
    // While a batch is still running the timer is already scheduled, so a scroll ending now must
    // not start another.
    if (appending || !scroll)
        return;
    // The next batch needs both entries left to build and an offset that has reached the end of
    // the scrolled content.
    if (nextIndex < entryCount() && scroll->getOffset().y >= scroll->getScrollSize().height)
        resetUI();
}

namespace {
// Reads the text bindRowButton stored on the button; a sender of another kind or without texts
// gives an empty string, which the handlers treat as nothing to do.
std::string firstText(engine::Ref* sender) {
    auto* component = dynamic_cast<KPComponent*>(sender);
    return component && !component->userTexts.empty() ? component->userTexts.front() : std::string();
}
}  // namespace

bool RankingRows::takeGate(engine::Ref* sender, RequestGate* gate) {
    auto* button = dynamic_cast<KPComponent*>(sender);
    // The gate's key is the button's component name, which must be the newName it was bound with,
    // or showGates and bindGatedButton would ask about a different key.
    if (!button || !gate || !gate->take(button->getComponentName()))
        return false;
    button->setEnable(false);
    return true;
}

void RankingRows::onLookOver(engine::Ref* sender) {
    if (moved)
        return;
    // The stored text is a role id here, while onAddFriend expects a role name.
    const std::string roleId = firstText(sender);
    if (!roleId.empty())
        Service::shareService()->sendRoleInfoQueryRequest(roleId);
}

void RankingRows::onAddFriend(engine::Ref* sender) {
    if (moved)
        return;
    const std::string name = firstText(sender);
    if (name.empty())
        return;
    // The friend limit and the own name are checked before the gate is taken, so a tap refused
    // here leaves no key held and the button stays usable.
    if (static_cast<int>(rankorder::allFriends().size()) >= kMaxFriends) {
        PopupHost::showTip("好友数量超出上限");
        return;
    }
    if (name == RoleInfoManager::getRoleName()) {
        PopupHost::showTip("不能添加自己为好友");
        return;
    }
    if (!takeGate(sender, addGate))
        return;
    Service::shareService()->addFriendRequest(name);
}

KPComponent* RankingRows::cloneRow(const std::string& name) {
    if (!rowTemplate || !scroll)
        return nullptr;
    KPComponent* row = rowTemplate->clone();
    if (!row)
        return nullptr;
    // The template itself is hidden, so the clone is shown explicitly.
    row->setVisible(true);
    row->setName(name);
    return row;
}

// Row 0 lies on the template's own place and each further row one template height lower: at height
// 80, row 3 is 240 below. Pass only a non-null row from cloneRow, which proves that the template
// and scroll view exist, since neither is checked here.
void RankingRows::placeRow(KPComponent* row, int index) {
    row->setPosition(rowTemplate->getOriginalPosition() -
                     engine::Vec2(0, static_cast<float>(index) * rowTemplate->getSize().height));
    scroll->addChild(row, 0, 0);
}

// newName has to differ from row to row, because the handler, the gate key and the lookup in
// showGates all go by name.
void RankingRows::bindRowButton(KPComponent* row, const std::string& component, const std::string& newName,
                                const std::string& text, engine::SEL_CallFuncO handler) {
    KPComponent* button = uifind::required<KPComponent>(row, component, layoutFile);
    if (!button)
        return;
    button->setVisible(true);
    button->setName(newName);
    button->userTexts.push_back(text);
    button->setParentScroll(scroll);
    ui->registerReleasedEvent(newName, this, handler);
}

void RankingRows::bindGatedButton(KPComponent* row, const std::string& component, const std::string& newName,
                                  const std::string& text, engine::SEL_CallFuncO handler, RequestGate* gate) {
    // Has to run first, since it renames the component and the lookup below searches for newName.
    bindRowButton(row, component, newName, text, handler);
    gatedButtons.emplace_back(newName, gate);
    // A row rebuilt while its request is out shows it still waiting.
    if (KPComponent* button = uifind::optional<KPComponent>(row, newName))
        button->setEnable(!gate->holds(newName));
}

void RankingRows::setRowText(KPComponent* row, const std::string& component, const std::string& text) {
    if (auto* label = uifind::required<KPLabel>(row, component, layoutFile))
        label->setText(text);
}

void RankingRows::setRowName(KPComponent* row, const std::string& component, const std::string& name,
                             const std::string& limit) {
    if (auto* label = uifind::required<KPLabel>(row, component, layoutFile)) {
        label->setText(name);
        textfit::fitBefore(label, rowPart(row, limit), 10.f);
    }
}

KPComponent* RankingRows::rowPart(KPComponent* row, const std::string& component) const {
    return uifind::required<KPComponent>(row, component, layoutFile);
}

// index counts from 0 and medals must hold three frame names. Index 0 hides the number and shows
// medals[0]; index 3 shows "4" and leaves the image as the template has it.
void RankingRows::setPlace(KPComponent* row, int index, const std::string& labelName, const std::string& imageName,
                           const char* const medals[3]) {
    if (KPComponent* label = rowPart(row, labelName))
        label->setVisible(index > 2);
    setRowText(row, labelName, std::to_string(index + 1));
    if (index <= 2)
        if (auto* image = uifind::required<KPImageView>(row, imageName, layoutFile))
            image->changeFrameName(medals[index]);
}

void RankingRows::setHead(KPComponent* row, const std::string& panelName, int roleType) {
    KPComponent* panel = rowPart(row, panelName);
    if (!panel)
        return;
    std::string frame = PublicMethod::getRoleFriendHeadSMALLByType(roleType);
    // A role type the tables do not know still gets a head rather than an empty frame.
    if (frame.empty() || !engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame))
        frame = PublicMethod::getRoleFriendHeadSMALLByType(1);
    // When even the fallback type 1 has no loaded frame, the panel stays without a head and a
    // warning is logged.
    if (frame.empty() || !engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame)) {
        engine::logWarning("ranking: no head picture for role type %d", roleType);
        return;
    }
    KPImageView* head = KPImageView::createWithFrameName(frame);
    const engine::Size size = panel->getContentSize();
    head->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    panel->addChild(head);
}
