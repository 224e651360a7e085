/*
 * Runs the mailbox window and the delete prompt that belongs to it. Mail pages arrive in
 * responseCallBack, are kept in the service's response stack under one key per page, and resetUI
 * rebuilds every row from there. The mails list holds pointers taken from those cached replies, so
 * the cache and the rows have to change together. Marks live in the row widgets, while read and
 * take states live in the mail records. savedOffset carries the scroll position over a rebuild.
 * MailPrompt sends the delete request and, on success, asks for page 1 again, whose answer
 * refreshes the mailbox.
 */
#include "gameComponet/ui/layer/MailLayer.h"

#include <algorithm>
#include <cmath>

#include "app/GameEvents.h"
#include "app/SoundManager.h"
#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/ui/layer/BagRules.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/MailContent.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "net/Head.h"
#include "net/messages/MailShopRankMessages.h"
#include "service/Service.h"

namespace {

const char* const kOpenedMark = "youxiang-youjiantubiao-2.png";
const char* const kLayout = "mail/mailbox.json";
// Item pictures are drawn for the bag's slots; a row is lower.
const float kRowIconScale = 0.75f;
const int kShownRows = 5;  // rows attached to the view at a time
const float kTitleGap = 16.f;
const float kRowTitleWidth = 430.f;

// Page 2 gets kCacheKey followed by "#2". Page 1 is stored under the bare kCacheKey, so callers
// choose between the two forms.
std::string pageKey(int page) { return std::string(MailLayer::kCacheKey) + "#" + std::to_string(page); }

template <class T>
T* rowPart(KPComponent* row, const std::string& name) {
    return uifind::required<T>(row, name, kLayout);
}

// Accepts null and answers false, so the result of findMainInfoById can be passed in directly and
// an unknown mail counts as having nothing to take.
bool carriesUntaken(const MailInfo* mail) { return mail && mail->attachKind == 2 && mail->takeState == 1; }

void toast(const std::string& text) { GameEvents::fire(GameEvents::TipInfo{GameEvents::TipInfo::kToast, text}); }

}  // namespace

const ScreenDeclaration* MailLayer::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "mail/mailbox.json";
        d.touchPriority = touchprio::kFrontLayout;
        d.handlers = {released("closeButton", &MailLayer::onClose), released("deleteButton", &MailLayer::onDelete),
                      released("checkallButton", &MailLayer::onSelecetFullClicked),
                      released("getButton", &MailLayer::onGetButtonClicked)};
        return d;
    }();
    return &declared;
}

MailLayer* MailLayer::create(int sceneId) {
    auto* window = new MailLayer();
    return engine::autoreleasedIfInitialised(window, window->init() && window->initLayer(sceneId));
}

MailLayer::~MailLayer() {
    Service* service = Service::shareService();
    service->unRegisterAllResponse(this);
    // Needs pagesShown to know which keys exist. The first page has its own key and is removed
    // separately.
    dropLaterPages();
    service->removeResponseFromStack(kCacheKey);
}

// With three pages shown this removes the entries of pages 2 and 3 and leaves page 1 as the only
// one counted. The entry of page 1 itself is left to the caller.
void MailLayer::dropLaterPages() {
    for (int page = 2; page <= pagesShown; ++page)
        Service::shareService()->removeResponseFromStack(pageKey(page));
    pagesShown = 1;
}

bool MailLayer::initLayer(int id) {
    sceneId = id;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), win.width, win.height);
    addChild(dim, -1);
    buildDeclared(sceneId);
    list = find<KPScrollView>("ScrollView");
    if (list) {
        list->setClipAble(true);
        list->registerMoveEnvent(this, ENGINE_CALLFUNC_O(MailLayer::onScrollMoved));
        list->registerTouchEndEvent(this, ENGINE_CALLFUNC_O(MailLayer::onScrollEnd));
    }
    Service* service = Service::shareService();
    // Registered before the first request is sent, so its answer finds this window listening.
    for (int number : {GetMailResponse::kNumber, PullMailResponse::kNumber, PullAllMailResponse::kNumber,
                       ReadMailResponse::kNumber})
        service->regiseterResponse(number, this, false);
    // No rows are built here; they appear when the answer reaches responseCallBack and resetUI
    // runs.
    service->sendGetMailByPage(1);
    if (LoadLayer* busy = LoadLayer::create(sceneId))
        addChild(busy, 100);
    selectAll = find<KPButton>("checkallButton");
    // The template row is hidden now so that it does not show as an empty mail during the wait.
    // resetUI copies it for each mail.
    if (list)
        if (auto* templ = uifind::required<KPComponent>(list.get(), "mail1Panel", kLayout))
            templ->setVisible(false);
    return true;
}

// Hides the dimming and the layout but not this layer, because an open MailContent is a child of
// the layer and would vanish with it.
void MailLayer::setLayerVisible(bool visible) {
    if (dim)
        dim->setVisible(visible);
    if (UILayer* ui = getUILayer())
        ui->setVisible(visible);
}

// Returns null for an id that is not in the loaded pages. The pointer should not be kept over a
// rebuild, which fills mails anew from the cached replies.
MailInfo* MailLayer::findMainInfoById(const std::string& mailId) const {
    for (MailInfo* mail : mails)
        if (mail && mail->mailId == mailId)
            return mail;
    return nullptr;
}

void MailLayer::clearRows() {
    // A stale name must not fire into the rebuilt list.
    if (UILayer* ui = getUILayer())
        for (const std::string& name : registered) ui->removeReleasedRegister(name);
    registered.clear();
    for (const engine::RefPtr<KPComponent>& row : rows) row->removeFromParentAndCleanup(true);
    rows.clear();
}

// Throws away the old rows and builds new ones from the cached pages. Since the marks are kept in
// the rows, every rebuild starts with nothing marked.
void MailLayer::resetUI() {
    UILayer* ui = getUILayer();
    if (!list || !ui)
        return;
    clearRows();
    list->resetScrollSize();
    // A few rows in the view at a time, the rest waiting in the list's item window: a long mailbox
    // would otherwise move and draw every row each frame.
    list->setShowCount(kShownRows);
    // The older pages first: the reply's last mail is the top row, so each later page goes below.
    mails.clear();
    Service* service = Service::shareService();
    // With page 1 holding a, b and page 2 holding c, d, the list becomes c, d, a, b. Read from its
    // end below, the rows come out as b, a, d, c, so page 2 follows page 1.
    for (int page = pagesShown; page >= 1; --page) {
        IMsgBody* body = service->findResponseInStack(page == 1 ? std::string(kCacheKey) : pageKey(page));
        if (auto* reply = dynamic_cast<GetMailResponse*>(body)) {
            const std::vector<MailInfo*> records = reply->mails.pointers();
            mails.insert(mails.end(), records.begin(), records.end());
        }
    }
    auto* first = uifind::required<KPComponent>(list.get(), "mail1Panel", kLayout);
    auto* second = uifind::optional<KPComponent>(list.get(), "mail2Panel");
    if (!first)
        return;
    first->setVisible(false);
    if (second)
        second->setVisible(false);
    // The distance between the two template rows sets the spacing. With the first at y 500 and the
    // second at 380 the step is -120, and the third row lands at 500 - 240 = 260. Without a second
    // template the rows are 100 apart.
    const engine::Vec2 step = second ? second->getOriginalPosition() - first->getOriginalPosition() : engine::Vec2(0, -100);
    rowStep = std::abs(step.y);
    // Counts the rows really placed, so a skipped mail leaves no gap.
    int k = 0;
    for (auto it = mails.rbegin(); it != mails.rend(); ++it) {
        MailInfo* mail = *it;
        if (!mail)
            continue;
        KPComponent* row = first->clone();
        if (!row)
            continue;
        row->setVisible(true);
        // The row is named by the bare mail id; markedIds, onReadClicked and the take reply find
        // it by that name.
        row->setName(mail->mailId);
        row->setParentScroll(list);
        // Registers a handler and notes its name in one step, because clearRows can only undo the
        // names listed in registered.
        const auto bind = [&](const std::string& name, engine::SEL_CallFuncO call) {
            ui->registerReleasedEvent(name, this, call);
            registered.push_back(name);
        };
        if (auto* touch = rowPart<KPComponent>(row, "Panel_42")) {
            touch->setName("button_" + mail->mailId);
            // Carries the mail id to onReadClicked, which receives only the touched component.
            touch->userTexts = {mail->mailId};
            touch->setParentScroll(list);
            bind("button_" + mail->mailId, ENGINE_CALLFUNC_O(MailLayer::onReadClicked));
        }
        auto* from = rowPart<KPLabel>(row, "fromLabel");
        if (from)
            from->setText(mail->sender);
        if (auto* date = rowPart<KPLabel>(row, "dateLabel")) {
            date->setText("(" + mail->dateText + ")");
            // Follows the sender's width, so the sender's text must be set first: a label at x 100
            // that is 80 wide puts the date at 200.
            if (from)
                date->setPosition(engine::Vec2(from->getPositionX() + from->getSize().width + 20, from->getPositionY()));
        }
        auto* itemBG = rowPart<KPComponent>(row, "itemBG");
        if (auto* title = rowPart<KPLabel>(row, "titleLabel")) {
            // A long title stops short of the attachment's box instead of running under it.
            const float room = itemBG ? itemBG->getPositionX() - itemBG->getContentSize().width * 0.5f -
                                            title->getPositionX() - kTitleGap
                                      : kRowTitleWidth;
            // The floor of 40 keeps the width positive when the box stands close to the title or
            // before it.
            title->setText(bagrules::fitLine(mail->title, std::max(room, 40.f), title->getFontSize()));
        }
        const bagrules::Attachment attachment = bagrules::parseAttachment(mail->attachment);
        // The box shows only for an attachment that can still be taken and that names an item.
        if (itemBG && (!carriesUntaken(mail) || attachment.itemId.empty())) {
            itemBG->setVisible(false);
        } else if (itemBG && itemBG->getParent()) {
            if (KPButton* item = KPButton::createWithImg(sceneId, bagrules::attachmentIcon(attachment.itemId))) {
                item->userTexts = {attachment.itemId};
                item->setName("item_" + mail->mailId);
                item->setScale(kRowIconScale);
                item->setPosition(itemBG->getPosition());
                item->setParentScroll(list);
                itemBG->getParent()->addChild(item, itemBG->getZOrder() + 1);
                // Gold and diamonds have no item details to show.
                if (bagrules::attachmentKind(attachment.itemId) == bagrules::AttachmentKind::kItem)
                    bind("item_" + mail->mailId, ENGINE_CALLFUNC_O(MailLayer::onItemInfo));
            }
        }
        if (mail->readState == 2)
            if (auto* mark = rowPart<KPImageView>(row, "markImage"))
                mark->changeFrameName(kOpenedMark);
        if (auto* choose = rowPart<KPComponent>(row, "chooseButton")) {
            // The mark itself: 0 for not chosen, 1 for chosen. onMailSelected flips it and
            // markedIds reads it.
            choose->userInts = {0};
            choose->setName("choose_" + mail->mailId);
            choose->setParentScroll(list);
            bind("choose_" + mail->mailId, ENGINE_CALLFUNC_O(MailLayer::onMailSelected));
        }
        if (auto* tick = rowPart<KPComponent>(row, "chooseImage"))
            tick->setVisible(false);
        row->setPosition(first->getOriginalPosition() + step * static_cast<float>(k));
        list->addChild(row, 0, 0);
        rows.emplace_back(row);
        ++k;
    }
    // Back where the player left the list, within the new list's height: at the row there, with the
    // window's rows from it attached now rather than at the next frame.
    const float height = list->getScrollSize().height;
    // The list may have become shorter, for example after a delete: an offset of 900 in a list now
    // 600 high becomes 600.
    if (savedOffset.y > height)
        savedOffset.y = height;
    if (savedOffset.y > 0.f && list->getItemCount() > 0) {
        list->resetShowStartIndex(list->getShowIndexByOffset(savedOffset));
    } else {
        list->changeOffset(savedOffset);
        list->checkShow();
    }
}

// Goes through the rows held here rather than those attached to the view, so a marked mail that is
// scrolled out of sight is included.
std::vector<std::string> MailLayer::markedIds() const {
    std::vector<std::string> ids;
    for (const engine::RefPtr<KPComponent>& row : rows)
        if (auto* choose = uifind::optional<KPComponent>(row.get(), "choose_" + row->getComponentName()))
            if (!choose->userInts.empty() && choose->userInts[0] == 1)
                ids.push_back(row->getComponentName());
    return ids;
}

void MailLayer::onClose(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    removeFromParentAndCleanup(true);
}

void MailLayer::onScrollMoved(engine::Ref*) {
    // While this is set, onReadClicked and onItemInfo ignore releases, so a drag that ends on a
    // row does not open it.
    scrolling = true;
    askNextPageAtEnd();
}

void MailLayer::onScrollEnd(engine::Ref*) {
    scrolling = false;
    askNextPageAtEnd();
}

// Asks for one further page at a time and returns whether it did. Both scroll call-backs may run
// it repeatedly, since asking stops a second request until a page arrives.
bool MailLayer::askNextPageAtEnd() {
    if (!list || asking || pagesShown >= pageCount)
        return false;
    // Within a row of the end of the list.
    const float end = list->getScrollSize().height;
    // With a list 1000 high and rows 120 apart, the request goes out once the offset reaches 880.
    if (list->getOffset().y + rowStep < end)
        return false;
    asking = true;
    // The answer rebuilds the whole list, and resetUI uses this to return to the same place.
    savedOffset = list->getOffset();
    Service::shareService()->sendGetMailByPage(pagesShown + 1);
    return true;
}

void MailLayer::onReadClicked(engine::Ref* sender) {
    auto* touch = dynamic_cast<KPComponent*>(sender);
    if (scrolling || !touch || touch->userTexts.empty())
        return;
    const std::string id = touch->userTexts[0];
    MailInfo* mail = findMainInfoById(id);
    if (!mail)
        return;
    if (list)
        savedOffset = list->getOffset();
    addChild(MailContent::create(sceneId, mail), 100);
    // The opened mark is shown at once, without waiting for the reply. The record's readState
    // changes only when the server confirms.
    for (const engine::RefPtr<KPComponent>& row : rows)
        if (row->getComponentName() == id)
            if (auto* mark = uifind::optional<KPImageView>(row.get(), "markImage"))
                mark->changeFrameName(kOpenedMark);
    setLayerVisible(false);
    Service::shareService()->sendReadMail(id);
}

void MailLayer::onItemInfo(engine::Ref* sender) {
    auto* item = dynamic_cast<KPComponent*>(sender);
    if (scrolling || !item || item->userTexts.empty())
        return;
    GameEvents::fire(GameEvents::ItemTip{item->userTexts[0]});
}

void MailLayer::onMailSelected(engine::Ref* sender) {
    auto* choose = dynamic_cast<KPComponent*>(sender);
    if (!choose || choose->userInts.empty())
        return;
    choose->userInts[0] = choose->userInts[0] == 1 ? 0 : 1;
    // The tick is found through the button's direct parent, so the choose button has to stay an
    // immediate child of its row.
    for (const engine::RefPtr<KPComponent>& row : rows)
        if (choose->getParent() == row.get())
            if (auto* tick = rowPart<KPComponent>(row.get(), "chooseImage"))
                tick->setVisible(choose->userInts[0] == 1);
}

void MailLayer::onSelecetFullClicked(engine::Ref*) {
    // Follows the last use of this button, not the single marks. If all were selected and one was
    // then unticked by hand, the next press clears the rest.
    const int want = selectAllFlag == 0 ? 1 : 0;
    for (const engine::RefPtr<KPComponent>& row : rows) {
        auto* choose = uifind::optional<KPComponent>(row.get(), "choose_" + row->getComponentName());
        // Rows already in the wanted state are passed over, so they keep their tick as it is.
        if (!choose || choose->userInts.empty() || choose->userInts[0] == want)
            continue;
        choose->userInts[0] = want;
        if (auto* tick = rowPart<KPComponent>(row.get(), "chooseImage"))
            tick->setVisible(want == 1);
    }
    if (selectAll)
        selectAll->revertNormalAndPressImage();
    selectAllFlag = want;
}

void MailLayer::onDelete(engine::Ref*) {
    const std::vector<std::string> ids = markedIds();
    if (ids.empty())
        return;
    // One marked mail with an untaken item is enough to make the prompt ask about attachments.
    const bool attachmentLeft =
        std::any_of(ids.begin(), ids.end(), [this](const std::string& id) { return carriesUntaken(findMainInfoById(id)); });
    addChild(MailPrompt::create(sceneId, ids, false, attachmentLeft), 100);
    if (list)
        savedOffset = list->getOffset();
}

void MailLayer::onGetButtonClicked(engine::Ref*) {
    if (taking)
        return;  // one take-all at a time: a second tap waits for the answer
    std::vector<std::string> ids;
    // Marked mails without an untaken item are left out of the request; if none remain, nothing is
    // sent.
    for (const std::string& id : markedIds())
        if (carriesUntaken(findMainInfoById(id)))
            ids.push_back(id);
    if (ids.empty())
        return;
    if (list)
        savedOffset = list->getOffset();
    if (LoadLayer* busy = LoadLayer::create(sceneId))
        addChild(busy, 100);
    taking = true;
    // Kept until the reply, which is compared with it to tell the player how much was taken.
    takeAsked = ids;
    scheduleOnce(ENGINE_SCHEDULE(MailLayer::onTakeTimeout), kReplyTimeout);
    Service::shareService()->sendPullAllMailRequest(ids);
}

// Frees the button only. takeAsked stays, so a late answer can still be reported as long as no new
// request has replaced it.
void MailLayer::onTakeTimeout(float) { taking = false; }

void MailLayer::responseCallBack(Head* head, IMsgBody* body) {
    if (!head || !body)
        return;
    Service* service = Service::shareService();
    switch (head->msgNumber) {
    case GetMailResponse::kNumber: {
        engine::log("邮件列表应答");
        auto* reply = dynamic_cast<GetMailResponse*>(body);
        if (!reply)
            break;
        if (reply->param > 1) {
            // A later page goes below the ones shown; one that is not the next asked for is stale.
            if (!asking || reply->param != pagesShown + 1)
                break;
            asking = false;
            // Removed first so that the key holds one reply, the new one.
            service->removeResponseFromStack(pageKey(reply->param));
            service->pushResponseToStack(pageKey(reply->param), body);
            pagesShown = reply->param;
        } else {
            // A fresh first page starts the list over. The later pages are dropped, and an answer
            // still on its way for one of them is refused unless that page has been asked for
            // again.
            asking = false;
            dropLaterPages();
            service->removeResponseFromStack(kCacheKey);
            service->pushResponseToStack(kCacheKey, body);
            // The second number is how many pages the server keeps; an old server names none.
            pageCount = std::max(1, reply->param2 > 0 && reply->param == 1 ? reply->param2 : 1);
        }
        resetUI();
        GameEvents::fire(GameEvents::LoadClose{});
        break;
    }
    case ReadMailResponse::kNumber: {
        engine::log("读邮件应答");
        auto* reply = dynamic_cast<ReadMailResponse*>(body);
        if (!reply)
            break;
        if (reply->result == -1) {
            toast("读取失败");
            GameEvents::fire(GameEvents::LoadClose{});
        } else if (reply->result == 0) {
            // Only the record changes here, since onReadClicked has already changed the row.
            // resetUI reads readState to draw the same mark after a rebuild.
            if (MailInfo* mail = findMainInfoById(reply->mailId))
                mail->readState = 2;
        }
        break;
    }
    case PullMailResponse::kNumber: {
        engine::log("收取邮件道具应答");
        auto* reply = dynamic_cast<PullMailResponse*>(body);
        if (!reply)
            break;
        if (reply->result == -1) {
            toast("邮件内道具提取失败");
            GameEvents::fire(GameEvents::LoadClose{});
        } else if (reply->result == 0) {
            UILayer* ui = getUILayer();
            // The one row is changed in place, so the list is not rebuilt and the scroll position
            // and the marks survive.
            for (const engine::RefPtr<KPComponent>& row : rows) {
                if (row->getComponentName() != reply->mailId)
                    continue;
                if (auto* item = uifind::optional<KPComponent>(row.get(), "item_" + reply->mailId)) {
                    if (ui)
                        ui->removeReleasedRegister("item_" + reply->mailId);
                    item->removeFromParentAndCleanup(true);
                }
                if (auto* itemBG = rowPart<KPComponent>(row.get(), "itemBG"))
                    itemBG->setVisible(false);
            }
            // From here carriesUntaken is false for this mail, so a later take-all skips it and a
            // delete does not warn about it.
            if (MailInfo* mail = findMainInfoById(reply->mailId))
                mail->takeState = 2;
            GameEvents::fire(GameEvents::LoadClose{});
            // Tells an open MailContent that its take went through; the id lets it ignore answers
            // about other mails.
            GameEvents::fire(GameEvents::TakeSuccessed{reply->mailId});
        }
        break;
    }
    case PullAllMailResponse::kNumber: {
        engine::log("收取全部邮件道具应答");
        auto* reply = dynamic_cast<PullAllMailResponse*>(body);
        if (!reply)
            break;
        // Stopped here so that the old timer cannot clear the taking flag of a request made after
        // this one.
        unschedule(ENGINE_SCHEDULE(MailLayer::onTakeTimeout));
        // Reported from what the server says it took of what was asked.
        const bagrules::TakeReport report = bagrules::takeReport(takeAsked, reply->takenIds);
        taking = false;
        takeAsked.clear();
        toast(report.text());
        GameEvents::fire(GameEvents::LoadClose{});
        // The rows and records are not touched here; the fresh first page brings the new take
        // states and rebuilds the list.
        service->sendGetMailByPage(1);
        break;
    }
    default:
        break;
    }
}

// ---- MailPrompt ----

const ScreenDeclaration* MailPrompt::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "mail/prompt.json";
        d.touchPriority = kLayoutPriority;
        d.handlers = {released("yesButton", &MailPrompt::onYes), released("noButton", &MailPrompt::onNo)};
        return d;
    }();
    return &declared;
}

MailPrompt* MailPrompt::create(int sceneId, const std::vector<std::string>& mailIds, bool fromContent,
                               bool attachmentLeft) {
    auto* prompt = new MailPrompt();
    return engine::autoreleasedIfInitialised(
        prompt, prompt->init() && prompt->initLayer(sceneId, mailIds, fromContent, attachmentLeft));
}

MailPrompt::~MailPrompt() { Service::shareService()->unRegisterAllResponse(this); }

bool MailPrompt::initLayer(int id, const std::vector<std::string>& mailIds, bool content, bool attachmentLeft) {
    sceneId = id;
    ids = mailIds;
    fromContent = content;
    buildDeclared(sceneId);
    // The layout's own question stays unless something would be lost with the mail.
    if (attachmentLeft)
        if (auto* question = findOptional<KPLabel>("questionLabel"))
            question->setText(kAttachmentQuestion);
    Service::shareService()->regiseterResponse(DelMailResponse::kNumber, this, false);
    return true;
}

void MailPrompt::onYes(engine::Ref*) {
    if (sent)
        return;
    // Blocks a second request and also marks the reply as awaited: responseCallBack ignores delete
    // answers while this is false.
    sent = true;
    if (LoadLayer* busy = LoadLayer::create(sceneId))
        addChild(busy, 100);
    Service::shareService()->sendDelMails(ids);
}

void MailPrompt::onNo(engine::Ref*) { removeFromParentAndCleanup(true); }

// A result of -1 keeps the prompt open for another try, and 0 closes it and refreshes the mailbox.
// Any other value closes it without a refresh.
void MailPrompt::responseCallBack(Head* head, IMsgBody* body) {
    if (!head || head->msgNumber != DelMailResponse::kNumber)
        return;
    auto* reply = dynamic_cast<DelMailResponse*>(body);
    if (!reply || !sent)
        return;
    engine::log("删除邮件应答");
    if (reply->result == -1) {
        toast("删除失败");
        sent = false;  // the player may try again
        return;
    }
    if (reply->result == 0)
        Service::shareService()->sendGetMailByPage(1);
    close(reply->result == 0);
}

// Opened from the mailbox, the prompt removes only itself. Opened from a mail, its parent is that
// MailContent and its grandparent the mailbox, and the deleted mail's view has to go too.
void MailPrompt::close(bool refreshed) {
    if (!fromContent) {
        removeFromParentAndCleanup(true);
        return;
    }
    engine::Node* content = getParent();
    auto* mailbox = content ? dynamic_cast<MailLayer*>(content->getParent()) : nullptr;
    if (!mailbox) {
        removeFromParentAndCleanup(true);
        return;
    }
    // MailContent::onClose is not run on this path, so the mailbox must be shown again here.
    mailbox->setLayerVisible(true);
    if (refreshed)
        if (LoadLayer* busy = LoadLayer::create(sceneId))
            mailbox->addChild(busy, 100);
    // Comes last because the prompt is a child of the mail view and is taken down with it.
    content->removeFromParentAndCleanup(true);
}
