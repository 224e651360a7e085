/*
 * Shows the title table as a scrolling list, in which owned titles can be put in use and a row
 * opens a details popup. initLayer asks the server for the owned titles, responseCallBack stores
 * the reply, and resetUI clones one row per table entry. The widgets carry the row number in their
 * names and the title id as user data, which markInUse and the click handlers depend on.
 * pendingTitle holds a requested title until a role push confirms it, and until then it outranks
 * the value in RoleInfoManager.
 */
#include "gameComponet/ui/layer/TitleLayer.h"

#include "app/EventManager.h"
#include "app/SoundManager.h"
#include "data/ChsxTemplate.h"
#include "data/DateTemplate.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "net/Head.h"
#include "net/messages/AchievementMessages.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {

// Higher than the details popup's z, so the loading layer covers that too.
const int kBusyZ = 100;
const int kDetailsZ = 2;
const char* const kInUseBoard = "shiyongzhongdiban.png";
const char* const kUnusedBoard = "weishiyongdiban.png";

const char* const kHolder = "titleUI/title.json";

template <class T>
T* part(KPComponent* row, const std::string& name) {
    return uifind::required<T>(row, name, kHolder);
}

}  // namespace

const ScreenDeclaration* TitleLayer::declaration() const {
    // Built on the first call and kept for the whole run, so the returned pointer stays valid for
    // each window that uses it.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "titleUI/title.json";
        d.touchPriority = touchprio::kFrontLayout;
        d.shade = 128;
        d.handlers = {released("closeButton", &TitleLayer::onCloseButtonClicked)};
        return d;
    }();
    return &declared;
}

TitleLayer* TitleLayer::create(int sceneId) {
    auto* window = new TitleLayer();
    return engine::autoreleasedIfInitialised(window, window->init() && window->initLayer(sceneId));
}

TitleLayer::~TitleLayer() {
    // Undoes what the window left with shared services: its response registrations, the cached
    // reply and its event listener. Without this they could call back into a destroyed window.
    Service* service = Service::shareService();
    service->unRegisterAllResponse(this);
    service->removeResponseFromStack(kCacheKey);
    EventManager::shareEventManager()->unregisterEvent(this);
}

bool TitleLayer::initLayer(int id) {
    sceneId = id;
    rows = engine::RefArray::create();
    scrolling = false;
    buildDeclared(sceneId);
    scroll = find<KPScrollView>("ScrollView");
    if (scroll) {
        scroll->setClipAble(true);
        scroll->registerMoveEnvent(this, ENGINE_CALLFUNC_O(TitleLayer::onscrollMove));
        // The layout's own row serves only as the pattern that resetUI clones, so it stays hidden.
        if (auto* templateRow = uifind::required<KPComponent>(scroll, "title_Panel", kHolder))
            templateRow->setVisible(false);
    }
    Service* service = Service::shareService();
    // Both responses are registered before the request goes out, so the answer finds a receiver.
    service->regiseterResponse(GetTitlesResponse::kNumber, this, false);
    service->regiseterResponse(UpdateTitlesResponse::kNumber, this, false);
    service->sendGetChengHaoRequest();
    addChild(LoadLayer::create(sceneId), kBusyZ);
    GameEvents::listen<&TitleLayer::onRoleInfoFlush>(this);
    return true;
}

void TitleLayer::responseCallBack(Head* head, IMsgBody* body) {
    if (!head || head->msgNumber != GetTitlesResponse::kNumber)
        return;  // 1043 says nothing the window acts on: the role push does
    auto* reply = dynamic_cast<GetTitlesResponse*>(body);
    if (!reply)
        return;
    Service* service = Service::shareService();
    // titles holds pointers taken from the reply, so the reply is kept on the service's stack
    // under kCacheKey until the next one replaces it or the window is destroyed. The old titles
    // must not be read between this removal and the assignment below.
    service->removeResponseFromStack(kCacheKey);
    service->pushResponseToStack(kCacheKey, reply);
    titles = reply->titles.pointers();
    // Has to follow the assignment of titles, because resetUI asks owns about each row.
    resetUI();
    GameEvents::fire(GameEvents::LoadClose{});
}

bool TitleLayer::owns(const std::string& titleId) const {
    for (const Title* t : titles)
        if (t && t->titleId == titleId)
            return true;
    return false;
}

// Moves the in-use mark to row i: the previous row's button is enabled again and its board changed
// back, then the new row's button is disabled and its board highlighted. The widgets are found by
// their numbered names, so resetUI must have built the row first. A widget that isn't found is
// stored as null and skipped.
void TitleLayer::markInUse(int i) {
    if (!scroll)
        return;
    auto* button = uifind::optional<KPComponent>(scroll, "use_Button" + std::to_string(i));
    auto* board = uifind::optional<KPImageView>(scroll, "titleBG" + std::to_string(i));
    // When the same row is marked again, its widgets are not reset first.
    if (inUseButton && inUseButton != button)
        inUseButton->setEnable(true);
    if (inUseBackground && inUseBackground != board)
        inUseBackground->changeFrameName(kUnusedBoard);
    inUseButton = button;
    inUseBackground = board;
    if (inUseButton)
        inUseButton->setEnable(false);
    if (inUseBackground)
        inUseBackground->changeFrameName(kInUseBoard);
}

void TitleLayer::resetUI() {
    // These point into rows that are removed below, so they are cleared before markInUse could
    // touch a removed widget.
    inUseButton = nullptr;
    inUseBackground = nullptr;
    if (!scroll)
        return;
    scroll->resetScrollSize();
    // The rows are only detached in this loop; the array is emptied afterwards, so the indices
    // stay valid while it runs.
    for (std::size_t i = 0; i < rows->count(); ++i)
        if (auto* row = dynamic_cast<engine::Node*>(rows->objectAtIndex(i)))
            row->removeFromParentAndCleanup(true);
    rows->removeAllObjects();
    auto* templateRow = uifind::required<KPComponent>(scroll, "title_Panel", kHolder);
    if (!templateRow)
        return;
    templateRow->setVisible(false);
    // The confirmed title, or the one asked for while the server has not confirmed it yet.
    const std::string current = pendingTitle.empty() ? RoleInfoManager::getChengHao() : pendingTitle;
    UILayer* ui = getUILayer();
    int i = 0;
    int inUseRow = 0;
    for (const ChsxTemplate* def : DateTemplate::shareDateTemplate()->findAllChsxTemplate()) {
        if (!def)
            continue;
        // Counted before cloning, so a failed clone leaves a gap and later rows keep their
        // numbers. Null table entries are skipped earlier and use up no number.
        ++i;
        KPComponent* row = templateRow->clone();
        if (!row)
            continue;
        const std::string n = std::to_string(i);
        row->setName(n);
        row->setVisible(true);
        // Row 1 lies on the template's original position and each further row one height lower:
        // with a height of 100, row 3 is 200 below.
        row->setPosition(templateRow->getOriginalPosition() -
                         engine::Vec2(0, static_cast<float>(i - 1) * templateRow->getContentSize().height));
        scroll->addChild(row, 0, 0);
        row->setParentScroll(scroll);
        rows->addObject(row);

        auto* board = part<KPComponent>(row, "titleBG");
        if (board) {
            // Each clone starts with the template's widget names. Adding the number makes them
            // unique within the scroll view, so handlers and markInUse reach the right row; it
            // must happen after the lookup by the plain name.
            board->setName("titleBG" + n);
            board->userTexts = {def->id};
        }
        auto* picture = part<KPImageView>(row, "titlePic");
        if (picture)
            picture->changeFrameName(def->icon + ".png");
        auto* name = part<KPLabel>(row, "titleName");
        if (name) {
            name->setName("titleName" + n);
            name->setText(def->name);
        }
        auto* attribute = part<KPLabel>(row, "title_Attribute");
        if (attribute) {
            attribute->setName("title" + n + "_Attribute");
            attribute->setText(def->attributes);
        }
        auto* use = part<KPComponent>(row, "use_Button");
        if (use) {
            use->setName("use_Button" + n);
            // onItemClicked reads the row number and the title id back from here and ignores a
            // button that lacks either.
            use->userInts = {i};
            use->userTexts = {def->id};
        }
        // Only an owned title gets handlers on its use button. Other rows are shown disabled, with
        // grey texts and no use button.
        if (owns(def->id)) {
            ui->registerReleasedEvent("use_Button" + n, this, ENGINE_CALLFUNC_O(TitleLayer::onItemClicked));
            ui->registerPressedEvent("use_Button" + n, this, ENGINE_CALLFUNC_O(TitleLayer::onPressed));
            // The first matching row wins, and an empty current title matches none.
            if (!current.empty() && def->id == current && inUseRow == 0)
                inUseRow = i;
        } else {
            if (board)
                board->setEnable(false);
            if (picture)
                picture->setEnable(false);
            if (name)
                name->setTextColor(127, 127, 127);
            if (attribute)
                attribute->setTextColor(127, 127, 127);
            if (use)
                use->setVisible(false);
        }
        // Registered for owned and unowned titles alike.
        ui->registerReleasedEvent("titleBG" + n, this, ENGINE_CALLFUNC_O(TitleLayer::onTitleClicked));
        ui->registerPressedEvent("titleBG" + n, this, ENGINE_CALLFUNC_O(TitleLayer::onPressed));
    }
    // Rows are numbered from 1, so 0 means that no listed and owned title is in use.
    if (inUseRow > 0)
        markInUse(inUseRow);
}

void TitleLayer::onCloseButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    // The removal may destroy the window, so nothing may touch its members after it.
    removeFromParentAndCleanup(true);
}

// Tells a drag from a tap: a press clears the flag, a scroll movement sets it, and the click
// handlers act on release only while it is still clear.
void TitleLayer::onscrollMove(engine::Ref*) { scrolling = true; }

void TitleLayer::onPressed(engine::Ref*) { scrolling = false; }

void TitleLayer::onTitleClicked(engine::Ref* sender) {
    auto* board = dynamic_cast<KPComponent*>(sender);
    if (scrolling || !board || board->userTexts.empty() || !scroll)
        return;
    // A row scrolled out of the clipped area still exists as a widget, so a release on it is
    // ignored.
    if (!scroll->isInLayerArea(board->getWorldPoint()))
        return;
    if (TitleDetailsLayer* details = TitleDetailsLayer::create(sceneId, board->userTexts[0]))
        addChild(details, kDetailsZ);
}

void TitleLayer::onItemClicked(engine::Ref* sender) {
    auto* button = dynamic_cast<KPComponent*>(sender);
    if (scrolling || !button || button->userInts.empty() || button->userTexts.empty() || !scroll)
        return;
    if (!scroll->isInLayerArea(button->getWorldPoint()))
        return;
    const std::string& id = button->userTexts[0];
    // Checked against the title last asked for, so a second change before the push is not lost.
    const std::string current = pendingTitle.empty() ? RoleInfoManager::getChengHao() : pendingTitle;
    // Choosing the title already in use or already asked for sends no request.
    if (id != current) {
        Service::shareService()->sendChangeChengHaoRequest(id);
        // Going back to the confirmed title leaves nothing pending. With A confirmed, a tap on B
        // makes B pending; a tap on A before the push sends A and empties the field.
        pendingTitle = id == RoleInfoManager::getChengHao() ? std::string() : id;
    }
    // The mark moves at once, without waiting for the server's confirmation.
    markInUse(button->userInts[0]);
}

// Only a push that names the pending title ends the wait; one with another title leaves it
// pending. The rows are not rebuilt here.
void TitleLayer::onRoleInfoFlush(const GameEvents::RoleInfoFlush&) {
    // The server's role push: what it says is the title in use.
    if (!pendingTitle.empty() && RoleInfoManager::getChengHao() == pendingTitle)
        pendingTitle.clear();
}

// ---- the details popup ----

const ScreenDeclaration* TitleDetailsLayer::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "titleUI/title_Details.json";
        d.touchPriority = touchprio::kDetailsLayout;
        d.shade = 128;
        d.handlers = {released("closeButton", &TitleDetailsLayer::onCloseButtonClicked)};
        return d;
    }();
    return &declared;
}

TitleDetailsLayer* TitleDetailsLayer::create(int sceneId, const std::string& titleId) {
    auto* popup = new TitleDetailsLayer();
    return engine::autoreleasedIfInitialised(popup, popup->init() && popup->initLayer(sceneId, titleId));
}

bool TitleDetailsLayer::initLayer(int sceneId, const std::string& id) {
    titleId = id;
    buildDeclared(sceneId);
    const ChsxTemplate* def = DateTemplate::shareDateTemplate()->findChsxTemplateByType(id);
    // An unknown id is logged, but the popup still opens, with its texts set to empty so that none
    // of the layout's sample wording shows.
    if (!def)
        engine::logWarning("title details: no title %s", id.c_str());
    if (auto* name = findOptional<KPLabel>("title_Name"))
        name->setText(def ? def->name : std::string());
    if (auto* attribute = findOptional<KPLabel>("shuxin_Label"))
        attribute->setText(def ? def->attributes : std::string());
    if (auto* text = findOptional<KPLabelColor>("miaoshu_Label")) {
        text->setWidth(250);
        text->setText(def ? def->description : std::string(), 1);
        engine::log("****** %s", def ? def->description.c_str() : "");
    }
    if (auto* text = findOptional<KPLabelColor>("Label")) {
        text->setWidth(250);
        text->setText(def ? def->text4 : std::string(), 1);
    }
    return true;
}

void TitleDetailsLayer::onCloseButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    removeFromParentAndCleanup(true);
}
