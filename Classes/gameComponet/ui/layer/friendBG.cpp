/*
 * Runs the friends window, its friend list page and the popup that confirms a deletion. The window
 * holds at most one page as a child: openTab drops the old page before it creates the next, so the
 * page pointer, the selected tab and the tab pictures change together. The list page builds its
 * rows from a copy of FriendManager's friends and rebuilds them on FriendChanged and FriendList,
 * while the window only rewrites its count on those events. A delete tap hands the role id, name
 * and head type to the popup, which sends the request itself and leaves the list to those events.
 */
#include "gameComponet/ui/layer/friendBG.h"

#include <algorithm>

#include "app/GameEvents.h"
#include "app/EventManager.h"
#include "app/SoundManager.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/layer/AddFriend.h"
#include "gameComponet/ui/layer/ApplyFriend.h"
#include "gameComponet/ui/layer/FriendRows.h"
#include "gameComponet/ui/layer/TextFit.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "service/FriendManager.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {

const int kDimOpacity = 128;
const float kOwnHeadScale = 0.9f;
const int kConfirmZ = 1001;
const float kConfirmNameWidth = 400.f;
const char* const kNoteFrame = "haoyou-wenzidiwen.png";

// The widgets and picture frames of one tab.
struct TabLook {
    const char* button;
    const char* title;
    const char* selectedFrame;
    const char* normalFrame;
};
// Rows are indexed by tab number minus one, so their order must follow the Tab enum:
// kApplyFriendTab is 3 and uses row 2.
const TabLook kTabs[3] = {
    {"myFriendButton", "myFriendImage", "wodehaoyouziti-1.png", "wodehaoyouziti.png"},
    {"addFriendButton", "addFriendImage", "tianjiahaoyou-1.png", "tianjiahaoyou-0.png"},
    {"applyFriendButton", "applyFriendImage", "haoyouqingqiuziti-1.png", "haoyouqingqiuziti.png"},
};

}  // namespace

// ---- friendBG ----

const ScreenDeclaration* friendBG::declaration() const {
    // Built on the first call and then shared by every window, which works because the handlers
    // name member functions and no particular instance.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "friendRoom/friendBG.json";
        d.touchPriority = touchprio::kFrontLayout;
        d.shade = kDimOpacity;
        d.handlers = {released("closeButton", &friendBG::onClose), released("myFriendButton", &friendBG::onMyFriend),
                      released("addFriendButton", &friendBG::onAddFriend),
                      released("applyFriendButton", &friendBG::onApplyFriend)};
        return d;
    }();
    return &declared;
}

friendBG* friendBG::create(int sceneId) {
    auto* window = new friendBG();
    // The && keeps initLayer from running on a window whose init failed.
    return engine::autoreleasedIfInitialised(window, window->init() && window->initLayer(sceneId));
}

// The window has already opened the friend list inside create, so tab 2 or 3 replaces that page.
// Another value, such as 0 or 7, leaves the friend list showing.
engine::Node* friendBG::make(int sceneId, int tab) {
    friendBG* window = create(sceneId);
    if (window && (tab == kAddFriendTab || tab == kApplyFriendTab))
        window->openTab(tab);
    return window;
}

// Pairs with the two listens in initLayer, so no event is delivered to a destroyed window.
friendBG::~friendBG() {
    EventManager::shareEventManager()->unregisterEvent(this);
}

bool friendBG::initLayer(int id) {
    sceneId = id;
    buildDeclared(sceneId);
    ui = getUILayer();
    // Looked up before the first tab opens, because openTab and releaseLayer change these widgets.
    // A widget that is not found stays null and is skipped there.
    for (int i = 0; i < 3; ++i) {
        tabButtons[i] = find<KPButton>(kTabs[i].button);
        tabTitles[i] = find<KPImageView>(kTabs[i].title);
    }
    if (KPComponent* headPanel = find<KPComponent>("headPanel")) {
        if (KPImageView* head = KPImageView::createWithFrameName(friendrows::bigHead(RoleInfoManager::getRoleType()))) {
            const engine::Size size = headPanel->getContentSize();
            head->setScale(kOwnHeadScale);
            head->setPosition(engine::Vec2(size.width / 2, size.height / 2));
            headPanel->addChild(head);
        }
    }
    // Opens the first tab by the same path as a tap, so the tab sound plays here too. Nothing is
    // selected yet, so releaseLayer returns at once.
    onMyFriend(nullptr);
    setLabel();
    GameEvents::listen<&friendBG::onFriendChanged>(this);
    GameEvents::listen<&friendBG::onFriendList>(this);
    return true;
}

// Counts the cached friends, not the page's rows, so the label is right on every tab. With 12
// friends the text starts with "12/".
void friendBG::setLabel() {
    if (auto* label = find<KPLabel>("friendAmountLabel"))
        label->setText(std::to_string(FriendManager::getAllFriend().size()) + "/" +
                       std::to_string(FriendManager::kMaxFriends));
}

// Undoes openTab: removes the page and gives the tab its normal look. The range check comes first
// because kNoTab would give index -1.
void friendBG::releaseLayer() {
    if (selected < kMyFriendTab || selected > kApplyFriendTab)
        return;
    const int i = selected - 1;
    if (page) {
        page->removeFromParentAndCleanup(true);
        page = nullptr;
    }
    if (tabTitles[i])
        tabTitles[i]->changeFrameName(kTabs[i].normalFrame);
    // openTab makes the same call on this button, so each tab gets the calls in pairs: one when it
    // opens, one when it is left.
    if (tabButtons[i])
        tabButtons[i]->revertNormalAndPressImage();
    // Makes a second releaseLayer call do nothing, so the button images are not reverted twice.
    selected = kNoTab;
}

// Callers must pass 1 to 3, since the value is used as an array index without a check. Tapping the
// tab that is already open rebuilds its page.
void friendBG::openTab(int tab) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    releaseLayer();
    const int i = tab - 1;
    if (tabTitles[i])
        tabTitles[i]->changeFrameName(kTabs[i].selectedFrame);
    if (tabButtons[i])
        tabButtons[i]->revertNormalAndPressImage();
    engine::Node* opened = nullptr;
    if (tab == kMyFriendTab)
        opened = MyFriend::create(sceneId);
    else if (tab == kAddFriendTab)
        opened = AddFriend::create(sceneId);
    else
        opened = ApplyFriend::create(sceneId);
    if (opened)
        addChild(opened, kPageZ);
    // May be null when the page could not be created. The tab still counts as selected, so the
    // next releaseLayer restores its title and button.
    page = opened;
    selected = tab;
}

void friendBG::onMyFriend(engine::Ref*) { openTab(kMyFriendTab); }
void friendBG::onAddFriend(engine::Ref*) { openTab(kAddFriendTab); }
void friendBG::onApplyFriend(engine::Ref*) { openTab(kApplyFriendTab); }

void friendBG::onClose(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    // Comes last, because the removal can drop the last reference to the window.
    removeFromParentAndCleanup(true);
}

void friendBG::onFriendChanged(const GameEvents::FriendChanged&) { setLabel(); }
void friendBG::onFriendList(const GameEvents::FriendList&) { setLabel(); }

// ---- MyFriend ----

const ScreenDeclaration* MyFriend::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "friendRoom/myfriend.json";
        d.touchPriority = touchprio::kOverlay;
        return d;
    }();
    return &declared;
}

MyFriend* MyFriend::create(int sceneId) {
    auto* page = new MyFriend();
    return engine::autoreleasedIfInitialised(page, page->init() && page->initLayer(sceneId));
}

MyFriend::~MyFriend() {
    EventManager::shareEventManager()->unregisterEvent(this);
}

bool MyFriend::initLayer(int id) {
    // Names the response that answers the gate taken in onSendButtonClicked.
    gate.answeredBy({GiveFriendTiliResponse::kNumber});
    buildPage(id);
    resetUI();
    GameEvents::listen<&MyFriend::onFriendChanged>(this);
    GameEvents::listen<&MyFriend::onFriendList>(this);
    return true;
}

// Rebuilds the whole page from the cache: old rows and note out, a fresh copy in, then either the
// note or one row per friend.
void MyFriend::resetUI() {
    if (!ui || !list)
        return;
    removeRows();
    list->resetScrollSize();
    friends = FriendManager::copyAllFriend();

    // Removed on every rebuild, or a list that stays empty would pile up notes and a filled one
    // would keep the old note.
    if (noteImage) {
        noteImage->removeFromParentAndCleanup(true);
        noteImage = nullptr;
    }
    if (noteLabel) {
        noteLabel->removeFromParentAndCleanup(true);
        noteLabel = nullptr;
    }
    if (friends.empty()) {
        // The note takes its place from this widget. Without it no note is made and showsEmptyNote
        // stays false.
        if (KPComponent* anchor = findOptional<KPComponent>("Image_21_0")) {
            const engine::Vec2 at = anchor->getPosition();
            if (KPImageView* image = KPImageView::createWithFrameName(kNoteFrame)) {
                image->setPosition(at);
                ui->addChild(image);
                noteImage = image;
            }
            if (KPLabel* label = KPLabel::create("Helvetica-Bold", 30, kEmptyNote)) {
                label->setPosition(at + engine::Vec2(10, 0));
                label->setTextColor(255, 255, 255);
                ui->addChild(label);
                noteLabel = label;
            }
        }
    }

    for (std::size_t i = 0; i < friends.size(); ++i)
        addRow({"LabelName", "LabelStatus", "Panelhead", "sendPowerButton"}, friends[i], i,
               {{"statePanel", "look_", ENGINE_CALLFUNC_O(MyFriend::onLookOver)},
                {"sendPowerButton", "send_", ENGINE_CALLFUNC_O(MyFriend::onSendButtonClicked)},
                {"deleteButton", "delete_", ENGINE_CALLFUNC_O(MyFriend::onDeleteButtonClicked)}});
    // Set after the rows are in, because the saved offset belongs to a filled list.
    list->setOffset(savedOffset);
}

void MyFriend::rebuildKeepingOffset() {
    // Read before resetUI, which resets the scroll size; otherwise each push would lose the
    // player's place.
    if (list)
        savedOffset = list->getOffset();
    resetUI();
}

void MyFriend::onFriendChanged(const GameEvents::FriendChanged&) { rebuildKeepingOffset(); }
// A full list replaces every record the rows were built from.
void MyFriend::onFriendList(const GameEvents::FriendList&) { rebuildKeepingOffset(); }
void MyFriend::onSendButtonClicked(engine::Ref* sender) {
    const std::string roleId = friendrows::tappedRole(sender, dragging);
    // The role id is tested first, so a tap that yields none does not take the gate.
    if (roleId.empty() || !takeGate(sender))
        return;
    Service::shareService()->giveFriendTiliRequest(roleId, 2);
}

void MyFriend::onDeleteButtonClicked(engine::Ref* sender) {
    auto* button = dynamic_cast<KPComponent*>(sender);
    // A scroll that ends on the button must not open the popup. The button needs two texts, the
    // role id and then the name.
    if (dragging || !button || button->userTexts.size() < 2)
        return;
    // A button without a stored number falls back to head type 0.
    const int roleType = button->userInts.empty() ? 0 : button->userInts[0];
    if (ConfirmDelete* popup = ConfirmDelete::create(sceneId, roleType, button->userTexts[0], button->userTexts[1]))
        addChild(popup, kConfirmZ);
}

// ---- ConfirmDelete ----

const ScreenDeclaration* ConfirmDelete::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "friendRoom/confirmDelete.json";
        d.touchPriority = touchprio::kDetailsLayout - 1;
        d.shade = kDimOpacity;
        d.handlers = {released("confirmButton", &ConfirmDelete::onConfirm),
                      released("cancelButton", &ConfirmDelete::onCancel)};
        return d;
    }();
    return &declared;
}

ConfirmDelete* ConfirmDelete::create(int sceneId, int roleType, const std::string& roleId,
                                     const std::string& roleName) {
    auto* popup = new ConfirmDelete();
    return engine::autoreleasedIfInitialised(popup,
                                             popup->init() && popup->initLayer(sceneId, roleType, roleId, roleName));
}

bool ConfirmDelete::initLayer(int id, int roleType, const std::string& roleId, const std::string& roleName) {
    sceneId = id;
    buildDeclared(sceneId);
    // The role id travels on the button itself, where onConfirm reads it from the sender.
    if (KPComponent* confirm = find<KPComponent>("confirmButton"))
        confirm->userTexts = {roleId};
    if (auto* label = find<KPLabel>("nameLabel")) {
        label->setText(roleName);
        // Must follow setText, since the width to fit is that of the new name.
        textfit::fitWidth(label, kConfirmNameWidth);
    }
    friendrows::showHead(find<KPComponent>("Panelhead"), roleType, 1);
    return true;
}

// Closes the popup without waiting for an answer. With an empty role id it closes and sends
// nothing.
void ConfirmDelete::onConfirm(engine::Ref* sender) {
    const std::string roleId = friendrows::firstText(sender);
    if (!roleId.empty())
        Service::shareService()->delFriendRequest(roleId);
    removeFromParentAndCleanup(true);
}

void ConfirmDelete::onCancel(engine::Ref*) { removeFromParentAndCleanup(true); }
