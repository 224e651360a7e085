// The bag and the mailbox: the bag's page arithmetic, its locks and tabs, the expansion prompt's
// price and its single request, the item detail for an item the table lacks, and the mailbox's
// take-all report and single takes that mark only their own mail.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameScene.h"
#include "app/KPEventObj.h"
#include "data/BeiBaokcTemplate.h"
#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "gameComponet/ui/layer/BagRules.h"
#include "gameComponet/ui/layer/BaoGuoLayer.h"
#include "gameComponet/ui/layer/FitText.h"
#include "gameComponet/ui/layer/MailContent.h"
#include "gameComponet/ui/layer/MailLayer.h"
#include "gameComponet/ui/layer/TipInfoLayer.h"
#include "gameComponet/ui/layer/promptBoxLayer.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "engine/platform/FileUtils.h"
#include "net/Head.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/SessionMessages.h"
#include "service/Service.h"

namespace {

using windowtest::childrenOf;

TEST(BagRules, PagesOfTheAllViewAndOfAFilter) {
    struct Case {
        int filter, open, maximum, items;
        int pages, usable;
    };
    const Case cases[] = {
        {-1, 20, 40, 0, 2, 20},   // page 2: 2 open slots, 16 locked
        {-1, 36, 40, 0, 3, 36},   // page 3 locked throughout
        {-1, 36, 36, 0, 2, 36},   // no lock
        {-1, 30, 30, 0, 2, 30},   // page 2: 12 open, 6 locked
        {-1, 0, 40, 0, 1, 0},     // an empty bag of no open slot still shows a page
        {-1, 18, 18, 25, 2, 18},  // more items than open slots: every item gets a box
        {2, 20, 40, 0, 1, 18},    // filters have no locks
        {2, 20, 40, 18, 1, 18},
        {2, 20, 40, 19, 3, 54},   // the third page empty
    };
    for (const Case& c : cases) {
        const bagrules::Pages got = bagrules::pagesFor(c.filter, c.open, c.maximum, c.items);
        EXPECT_EQ(got.pages, c.pages) << c.filter << " " << c.open << "/" << c.maximum << " " << c.items;
        EXPECT_EQ(got.usable, c.usable) << c.filter << " " << c.open << "/" << c.maximum << " " << c.items;
    }
}

TEST(BagRules, ThePageShownAfterARedraw) {
    // requested, items, pages, stay -> shown
    EXPECT_EQ(bagrules::pageShown(2, 18, 2, false), 1);  // the only item of page 2 was sold
    EXPECT_EQ(bagrules::pageShown(2, 18, 2, true), 2);   // a granted expansion stays on its page
    EXPECT_EQ(bagrules::pageShown(1, 0, 2, false), 1);
    EXPECT_EQ(bagrules::pageShown(2, 25, 2, false), 2);
    EXPECT_EQ(bagrules::pageShown(5, 0, 2, true), 2);    // never beyond the drawn pages
}

TEST(BagRules, AnExpansionNearTheMaximumAsksForAndPricesOnlyTheGap) {
    EXPECT_EQ(bagrules::expansionSlots(18, 40), 3);
    EXPECT_EQ(bagrules::expansionSlots(38, 40), 2);
    EXPECT_EQ(bagrules::expansionSlots(39, 40), 1);
    EXPECT_EQ(bagrules::expansionSlots(40, 40), 3);  // at the maximum the server refuses
    const auto everyRow = [](int slot, int& gold, int& diamond) {
        gold = slot <= 40 ? 100 : 0;
        diamond = slot > 40 ? 5 : 0;
        return slot <= 45;
    };
    EXPECT_EQ(bagrules::expansionPrice(18, 3, everyRow).gold, 300);
    EXPECT_EQ(bagrules::expansionPrice(38, 2, everyRow).gold, 200);
    const bagrules::Price diamonds = bagrules::expansionPrice(40, 3, everyRow);
    EXPECT_TRUE(diamonds.inDiamonds());
    EXPECT_EQ(diamonds.diamond, 15);
    // A slot without a row ends the sum: nothing to pay shows the diamond picture and 0.
    const bagrules::Price none = bagrules::expansionPrice(45, 3, everyRow);
    EXPECT_TRUE(none.inDiamonds());
    EXPECT_EQ(none.diamond, 0);
}

TEST(BagRules, AttachmentsAndTheTakeAllReport) {
    struct Case {
        const char* text;
        const char* id;
        int count;
    };
    for (const Case& c : {Case{"36:2", "36", 2}, Case{"36", "36", 0}, Case{":4", "", 4}, Case{"", "", 0},
                          Case{"36:x", "36", 0}, Case{"36:99999999999", "36", 0}}) {
        const bagrules::Attachment a = bagrules::parseAttachment(c.text);
        EXPECT_EQ(a.itemId, c.id) << c.text;
        EXPECT_EQ(a.count, c.count) << c.text;
    }
    // Gold and diamonds are drawn as a coin and a crystal with their amount; an item's count is
    // not shown.
    EXPECT_EQ(bagrules::attachmentKind("gold"), bagrules::AttachmentKind::kGold);
    EXPECT_EQ(bagrules::attachmentKind("diamond"), bagrules::AttachmentKind::kDiamond);
    EXPECT_EQ(bagrules::attachmentKind("36"), bagrules::AttachmentKind::kItem);
    EXPECT_EQ(bagrules::attachmentIcon("gold"), "mail/gold.png");
    EXPECT_EQ(bagrules::attachmentIcon("diamond"), "mail/diamond.png");
    EXPECT_EQ(bagrules::attachmentAmount(bagrules::parseAttachment("gold:500")), "x500");
    EXPECT_EQ(bagrules::attachmentAmount(bagrules::parseAttachment("diamond")), "");
    EXPECT_EQ(bagrules::attachmentAmount(bagrules::parseAttachment("36:2")), "");
    // An id the reply names but nobody asked for is not counted; an asked id it leaves out failed.
    EXPECT_EQ(bagrules::takeReport({"a", "b"}, {"a", "b"}).text(), "邮件内道具提取成功");
    EXPECT_EQ(bagrules::takeReport({"a", "b"}, {"a", "z"}).text(), "部分邮件内道具提取失败");
    EXPECT_EQ(bagrules::takeReport({"a"}, {"z"}).text(), "邮件内道具提取失败");
    EXPECT_EQ(bagrules::takeReport({"a", "b"}, {"a", "z"}).failed, std::vector<std::string>{"b"});
}

// Counts the events of one name.
struct Counter : engine::Ref {
    void on(engine::Ref* payload) {
        ++count;
        if (auto* event = dynamic_cast<KPEventObj*>(payload))
            texts.push_back(event->value);
    }
    int count = 0;
    std::vector<std::string> texts;
};

class BagMailTest : public windowtest::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        for (const char* name : {"ADD_BOX_TRUE", "ITEM_INFO_FLUSH_EVENT", "TIP_INFO_EVENT"})
            EventManager::shareEventManager()->registerEvent(name, &counters[index(name)],
                                                             ENGINE_CALLFUNC_O(Counter::on));
        item("35", "小红花", 1, 1);
        item("90", "学士帽", 2, 1);
        item("60", "碎片", 3, 0);
    }
    void TearDown() override {
        for (Counter& c : counters) EventManager::shareEventManager()->unregisterEvent(&c);
        Service::shareService()->removeResponseFromStack("ItemsInfoNotify");
        WindowFixture::TearDown();
    }
    static int index(const std::string& name) {
        return name == "ADD_BOX_TRUE" ? 0 : name == "ITEM_INFO_FLUSH_EVENT" ? 1 : 2;
    }
    Counter& counter(const std::string& name) { return counters[index(name)]; }

    static void item(const char* id, const char* name, int type, int sellable) {
        DateTemplate* tables = DateTemplate::shareDateTemplate();
        if (tables->findPropTemplateById(id))
            return;
        auto* row = new PropTemplate();
        row->id = id;
        row->name = name;
        row->itemType = type;
        row->stackable = 1;
        row->sellable = sellable;
        row->sellPrice = 12;
        row->icon = std::string("pic_000") + id;
        tables->pushIExcelBean("PropTemplate", row);
    }
    // The bag as the server pushes it: item ids in list order, slots numbered backwards so that
    // the drawing cannot follow them.
    static void parkBag(int open, int maximum, const std::vector<std::string>& ids) {
        auto* bag = new ItemsInfoNotify();
        bag->slotCount = open;
        bag->maxCount = maximum;
        int slot = 100;
        for (const std::string& id : ids) {
            auto* info = new ItemInfo();
            info->templateId = id;
            info->count = 3;
            info->slot = slot--;
            bag->items.push_back(info);
        }
        Service::shareService()->removeResponseFromStack("ItemsInfoNotify");
        Service::shareService()->pushResponseToStack("ItemsInfoNotify", bag);
    }
    static int named(engine::Node* page, const std::string& prefix) {
        int n = 0;
        for (engine::Node* child : page->getChildren())
            if (auto* c = dynamic_cast<KPComponent*>(child))
                n += c->getComponentName().rfind(prefix, 0) == 0;
        return n;
    }
    BaoGuoLayer* openBag() {
        BaoGuoLayer* bag = BaoGuoLayer::create(screen()->getSceneID());
        screen()->addChild(bag, 1001);
        settle();
        return bag;
    }
    static void reply(int number, IMsgBody* body) {
        Service::shareService()->excute(new Head(0, number, 1, 0), body);
    }

    Counter counters[3];
};

TEST_F(BagMailTest, TheBagDrawsLocksAfterTheOpenSlotsAndItemsInListOrderWhateverTheirSlots) {
    std::vector<std::string> ids(19, "35");
    ids[18] = "no-such-item";  // shown with the placeholder, never dereferenced
    parkBag(20, 40, ids);
    BaoGuoLayer* bag = openBag();
    EXPECT_EQ(bag->getPageTotal(), 2);
    EXPECT_EQ(bag->getCurrentPage(), 1);
    KPComponent* first = bag->getUILayer()->getComponentByName("1");
    KPComponent* second = bag->getUILayer()->getComponentByName("2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(named(first, "item"), 18);
    EXPECT_EQ(named(first, "weijiesuo"), 0);
    EXPECT_EQ(named(second, "item"), 1);
    EXPECT_EQ(named(second, "weijiesuo"), 16);
    // Item 19 (slot 82) stands in box 1 of page 2.
    KPComponent* last = second->getComponentByName("item82");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getPosition(), second->getComponentByName("box1")->getPosition());

    // The equipment tab: one page of its own, no locks; the tab looks swap once.
    auto* all = bag->find<KPButton>("Button1");
    auto* equipment = bag->find<KPButton>("Button3");
    bag->onChangeBagClicked(equipment);
    EXPECT_EQ(bag->getFilter(), 2);
    EXPECT_EQ(bag->getPageTotal(), 1);
    EXPECT_EQ(named(bag->getUILayer()->getComponentByName("1"), "weijiesuo"), 0);
    bag->onChangeBagClicked(equipment);  // the chosen tab again: redrawn, looks kept
    bag->onChangeBagClicked(all);
    EXPECT_EQ(bag->getFilter(), -1);
    EXPECT_EQ(bag->getPageTotal(), 2);
}

TEST_F(BagMailTest, SellingTheOnlyItemOfTheLastPageRedrawsOnTheLastPageWithItems) {
    parkBag(36, 36, std::vector<std::string>(19, "35"));
    BaoGuoLayer* bag = openBag();
    bag->nextButtonClicked(nullptr);
    EXPECT_EQ(bag->getCurrentPage(), 2);
    parkBag(36, 36, std::vector<std::string>(18, "35"));
    GameEvents::fire(GameEvents::ItemInfoFlush{});
    EXPECT_EQ(bag->getCurrentPage(), 1);
    EXPECT_EQ(bag->getPageTotal(), 2);
    bag->preButtonClicked(nullptr);
    EXPECT_EQ(bag->getCurrentPage(), 1);
    bag->nextButtonClicked(nullptr);
    EXPECT_EQ(bag->getCurrentPage(), 2);
    // The sale's gold arrives with the role push after the bag change.
    parkOwnRole("小明")->gold = 1234;
    GameEvents::fire(GameEvents::RoleInfoFlush{});
    EXPECT_EQ(textOf(bag->getUILayer(), "gold_Label"), "1234");
}

TEST_F(BagMailTest, TheExpansionPromptShowsThePriceOfTheGapAndSendsOnceUntilItsAnswer) {
    DateTemplate* tables = DateTemplate::shareDateTemplate();
    for (int slot = 39; slot <= 41; ++slot)
        if (!tables->findBeiBaokcTemplateById(slot)) {
            auto* row = new BeiBaokcTemplate();
            row->id = std::to_string(slot);
            row->goldPrice = 100;
            tables->pushIExcelBean("BeiBaokcTemplate", row);
        }
    parkBag(38, 40, {"35"});
    BaoGuoLayer* bag = openBag();
    bag->nextButtonClicked(nullptr);
    bag->nextButtonClicked(nullptr);
    ASSERT_EQ(bag->getCurrentPage(), 3);
    bag->onAddBoxClicked(nullptr);
    std::vector<promptBoxLayer*> prompts = childrenOf<promptBoxLayer>(bag);
    ASSERT_EQ(prompts.size(), 1u);
    promptBoxLayer* prompt = prompts[0];
    EXPECT_FALSE(bag->isDimVisible());  // the prompt brings its own
    EXPECT_EQ(textOf(prompt->getUILayer(), "goodsName_Label"), "容量 ＋3");
    EXPECT_EQ(textOf(prompt->getUILayer(), "goldNum_Label"), "200");  // slots 39 and 40 only

    prompt->onYesButtonClicked(nullptr);
    prompt->onYesButtonClicked(nullptr);  // a second tap while waiting sends nothing
    EXPECT_EQ(counter("ADD_BOX_TRUE").count, 1);
    EXPECT_TRUE(prompt->isWaiting());

    // Refused by the server's error push: the wait ends at once and the player may ask again.
    auto* refusal = new ErrorNotify();
    refusal->text = "金币不足";
    Service::shareService()->excute(new Head(0, ErrorNotify::kNumber, 1, 0), refusal);
    EXPECT_FALSE(prompt->isWaiting());
    EXPECT_EQ(childrenOf<promptBoxLayer>(bag).size(), 1u);
    prompt->onYesButtonClicked(nullptr);
    EXPECT_EQ(counter("ADD_BOX_TRUE").count, 2);
    EXPECT_TRUE(prompt->isWaiting());

    // Granted: the bag holds two more slots and redraws on the tapped page, though it has no item.
    parkBag(40, 40, {"35"});
    auto* answer = new ExpandBaoGuoResponse();
    answer->result = 0;
    reply(ExpandBaoGuoResponse::kNumber, answer);
    EXPECT_TRUE(childrenOf<promptBoxLayer>(bag).empty());
    EXPECT_GE(counter("ITEM_INFO_FLUSH_EVENT").count, 1);
    EXPECT_EQ(bag->getCurrentPage(), 3);
    EXPECT_EQ(bag->getPageTotal(), 3);
    EXPECT_TRUE(bag->isDimVisible());
}

TEST_F(BagMailTest, TheDetailOfAnItemOutsideTheTableOffersNoSaleAndAKnownOneOpensTheSalePrompt) {
    TipInfoLayer* unknown = TipInfoLayer::create(screen()->getSceneID(), "no-such-item", 4);
    screen()->addChild(unknown, 1001);
    EXPECT_FALSE(unknown->getUILayer()->getComponentByName("sell_Button")->isVisible());
    EXPECT_EQ(textOf(unknown->getUILayer(), "goodsName"), "未知物品");
    unknown->onCancelButtonClicked(nullptr);

    TipInfoLayer* unsellable = TipInfoLayer::create(screen()->getSceneID(), "60", 2);
    screen()->addChild(unsellable, 1001);
    EXPECT_FALSE(unsellable->getUILayer()->getComponentByName("sell_Button")->isVisible());
    EXPECT_EQ(unsellable->getUILayer()->getComponentByName("cancel_Button")->getPositionX(),
              unsellable->getUILayer()->getComponentByName("background")->getPositionX());
    unsellable->onCancelButtonClicked(nullptr);

    TipInfoLayer* readOnly = TipInfoLayer::create(screen()->getSceneID(), "35");
    screen()->addChild(readOnly, 1001);
    EXPECT_FALSE(readOnly->getUILayer()->getComponentByName("sell_Button")->isVisible());
    readOnly->onCancelButtonClicked(nullptr);

    TipInfoLayer* sellable = TipInfoLayer::create(screen()->getSceneID(), "35", 7);
    screen()->addChild(sellable, 1001);
    sellable->onSellButtonClicked(nullptr);
    std::vector<promptBoxLayer*> prompts = childrenOf<promptBoxLayer>(sellable);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(textOf(prompts[0]->getUILayer(), "tipTitle_Label"), "确认出售");
    EXPECT_EQ(textOf(prompts[0]->getUILayer(), "goodsName_Label"), "小红花 x1");
    EXPECT_EQ(textOf(prompts[0]->getUILayer(), "goldNum_Label"), "12");
    prompts[0]->onNoButtonClicked(nullptr);  // closes the detail popup with it
    EXPECT_TRUE(childrenOf<TipInfoLayer>(screen()).empty());

    // A long name stays on the detail's card and on the sale prompt's.
    item("91", "超级无敌闪亮小红花大礼盒（限量珍藏版）", 1, 1);
    TipInfoLayer* longName = TipInfoLayer::create(screen()->getSceneID(), "91", 8);
    screen()->addChild(longName, 1001);
    UILayer* ui = longName->getUILayer();
    EXPECT_LT(fittext::rightOf(ui->getComponentByName("goodsName")), fittext::rightOf(ui->getComponentByName("background")));
    longName->onSellButtonClicked(nullptr);
    prompts = childrenOf<promptBoxLayer>(longName);
    ASSERT_EQ(prompts.size(), 1u);
    ui = prompts[0]->getUILayer();
    EXPECT_GT(fittext::leftOf(ui->getComponentByName("goodsName_Label")), fittext::leftOf(ui->getComponentByName("background")));
    EXPECT_LT(fittext::rightOf(ui->getComponentByName("goodsName_Label")), fittext::rightOf(ui->getComponentByName("background")));
    prompts[0]->onNoButtonClicked(nullptr);
}

MailInfo* mail(const char* id, int kind, const char* attachment, int take) {
    auto* m = new MailInfo();
    m->mailId = id;
    m->title = std::string("标题") + id;
    m->sender = "系统";
    m->content = "内容";
    m->attachKind = kind;
    m->attachment = attachment;
    m->readState = 1;
    m->takeState = take;
    m->dateText = "2026-12-27";
    return m;
}

TEST_F(BagMailTest, TakeAllSendsOnceAndReportsWhatWasReallyTaken) {
    MailLayer* box = MailLayer::create(screen()->getSceneID());
    screen()->addChild(box, 1001);
    auto* page = new GetMailResponse();
    for (MailInfo* m : {mail("a", 2, "35:1", 1), mail("b", 2, "no-such-item:2", 1), mail("c", 1, "", 0),
                        mail("d", 2, "35", 2)})
        page->mails.push_back(m);
    reply(GetMailResponse::kNumber, page);
    settle();
    ASSERT_EQ(box->getMails().size(), 4u);
    // The reply's last mail is the top row.
    KPComponent* top = box->getUILayer()->getComponentByName("d");
    KPComponent* bottom = box->getUILayer()->getComponentByName("a");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_GT(top->getPositionY(), bottom->getPositionY());
    // An attachment the table lacks still shows its button (the placeholder picture).
    EXPECT_NE(box->getUILayer()->getComponentByName("item_b"), nullptr);
    EXPECT_EQ(box->getUILayer()->getComponentByName("item_d"), nullptr);  // taken already

    box->onGetButtonClicked(nullptr);  // nothing marked: nothing sent
    EXPECT_FALSE(box->isTaking());
    box->onSelecetFullClicked(nullptr);
    EXPECT_EQ(box->markedIds().size(), 4u);
    box->onGetButtonClicked(nullptr);
    EXPECT_TRUE(box->isTaking());
    box->onGetButtonClicked(nullptr);  // the second tap waits for the answer

    auto* answer = new PullAllMailResponse();
    answer->takenIds = {"a", "zzz"};  // one asked, one nobody asked for; "b" left out
    reply(PullAllMailResponse::kNumber, answer);
    EXPECT_FALSE(box->isTaking());
    ASSERT_FALSE(counter("TIP_INFO_EVENT").texts.empty());
    EXPECT_EQ(counter("TIP_INFO_EVENT").texts.back(), "部分邮件内道具提取失败");
}

TEST_F(BagMailTest, ALateTakeAnswerForAnotherMailDoesNotMarkTheOpenOne) {
    MailLayer* box = MailLayer::create(screen()->getSceneID());
    screen()->addChild(box, 1001);
    auto* page = new GetMailResponse();
    page->mails.push_back(mail("a", 2, "35:1", 1));
    page->mails.push_back(mail("b", 2, "35:1", 1));
    reply(GetMailResponse::kNumber, page);
    MailContent* view = MailContent::create(screen()->getSceneID(), box->findMainInfoById("b"));
    box->addChild(view, 100);
    KPComponent* take = view->getUILayer()->getComponentByName("getButton");
    ASSERT_TRUE(take->isVisible());
    view->onTake(take);
    EXPECT_TRUE(view->isTaking());

    auto* late = new PullMailResponse();
    late->result = 0;
    late->mailId = "a";
    reply(PullMailResponse::kNumber, late);
    EXPECT_FALSE(view->isTaken());
    EXPECT_TRUE(take->isVisible());
    EXPECT_EQ(box->findMainInfoById("a")->takeState, 2);

    auto* own = new PullMailResponse();
    own->result = 0;
    own->mailId = "b";
    reply(PullMailResponse::kNumber, own);
    EXPECT_TRUE(view->isTaken());
    EXPECT_FALSE(take->isVisible());
    EXPECT_EQ(box->getUILayer()->getComponentByName("item_b"), nullptr);
}

TEST_F(BagMailTest, DeletingAMailWithAnUntakenAttachmentSaysSoFirst) {
    MailLayer* box = MailLayer::create(screen()->getSceneID());
    screen()->addChild(box, 1001);
    auto* page = new GetMailResponse();
    page->mails.push_back(mail("a", 2, "35:1", 1));
    page->mails.push_back(mail("c", 1, "", 0));
    reply(GetMailResponse::kNumber, page);
    for (const char* id : {"c", "a"}) {
        box->onMailSelected(box->getUILayer()->getComponentByName(std::string("choose_") + id));
        box->onDelete(nullptr);
        std::vector<MailPrompt*> prompts = childrenOf<MailPrompt>(box);
        ASSERT_EQ(prompts.size(), 1u) << id;
        const std::string question = textOf(prompts[0]->getUILayer(), "questionLabel");
        EXPECT_EQ(question == MailPrompt::kAttachmentQuestion, std::string(id) == "a") << id;
        prompts[0]->onNo(nullptr);
    }
}

TEST_F(BagMailTest, ADeleteFromTheMailViewClosesItOnlyWhenTheServerDeleted) {
    MailLayer* box = MailLayer::create(screen()->getSceneID());
    screen()->addChild(box, 1001);
    auto* page = new GetMailResponse();
    page->mails.push_back(mail("c", 1, "", 0));
    reply(GetMailResponse::kNumber, page);
    box->onReadClicked(box->getUILayer()->getComponentByName("button_c"));
    std::vector<MailContent*> views = childrenOf<MailContent>(box);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_FALSE(box->getUILayer()->isVisible());  // the list hides under the view
    views[0]->onDelete(nullptr);
    std::vector<MailPrompt*> prompts = childrenOf<MailPrompt>(views[0]);
    ASSERT_EQ(prompts.size(), 1u);
    prompts[0]->onYes(nullptr);

    auto* failed = new DelMailResponse();
    failed->result = -1;
    reply(DelMailResponse::kNumber, failed);
    EXPECT_EQ(childrenOf<MailContent>(box).size(), 1u);  // still open, the toast says why
    EXPECT_EQ(counter("TIP_INFO_EVENT").texts.back(), "删除失败");

    prompts[0]->onYes(nullptr);  // may be tried again
    auto* done = new DelMailResponse();
    done->result = 0;
    reply(DelMailResponse::kNumber, done);
    EXPECT_TRUE(childrenOf<MailContent>(box).empty());
    EXPECT_TRUE(box->getUILayer()->isVisible());
}

// The title shown in a mail view: the label of the visible copy of its title panel.
std::string shownTitle(MailContent* view) {
    auto* scroll = dynamic_cast<KPScrollView*>(view->getUILayer()->getComponentByName("ScrollView"));
    if (!scroll)
        return "?";
    for (engine::Node* child : scroll->getChildren())
        if (auto* panel = dynamic_cast<KPComponent*>(child))
            if (panel->isVisible() && panel->getComponentName() == "titlePanel")
                if (auto* label = dynamic_cast<KPLabel*>(panel->getComponentByName("titleLabel")))
                    return label->getTxt();
    return "?";
}

TEST_F(BagMailTest, ALongTitleIsCutToItsLineAndGoldShowsItsAmountAndNoItemDetails) {
    const std::string longTitle = "这是一封标题非常非常长的邮件，用来看看标题会不会跑出它的格子，一直写到很远的地方";
    EXPECT_EQ(bagrules::fitLine("短标题", 300, 22), "短标题");
    const std::string cut = bagrules::fitLine(longTitle, 300, 22);
    EXPECT_LT(cut.size(), longTitle.size());
    EXPECT_EQ(cut.substr(cut.size() - std::string("…").size()), "…");

    MailLayer* box = MailLayer::create(screen()->getSceneID());
    screen()->addChild(box, 1001);
    auto* page = new GetMailResponse();
    page->mails.push_back(mail("i", 2, "35:3", 1));
    page->mails.push_back(mail("g", 2, "gold:500", 1));
    page->mails[1]->title = longTitle;
    reply(GetMailResponse::kNumber, page);
    EXPECT_NE(box->getUILayer()->getComponentByName("item_g"), nullptr);
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(
        engine::FileUtils::getInstance()->fullPathForFilename(bagrules::attachmentIcon("gold"))));

    MailContent* view = MailContent::create(screen()->getSceneID(), box->findMainInfoById("g"));
    box->addChild(view, 100);
    EXPECT_EQ(textOf(view->getUILayer(), "amountLabel"), "x500");
    const std::string title = shownTitle(view);
    EXPECT_NE(title, longTitle);
    EXPECT_EQ(title.substr(title.size() - std::string("…").size()), "…");
    view->onClose(nullptr);
    MailContent* itemView = MailContent::create(screen()->getSceneID(), box->findMainInfoById("i"));
    box->addChild(itemView, 100);
    EXPECT_EQ(itemView->getUILayer()->getComponentByName("amountLabel"), nullptr);
    EXPECT_EQ(shownTitle(itemView), "标题i");
    itemView->onClose(nullptr);

    // A view without an attachment keeps nothing of the item panel it did not show: a take
    // answer naming its mail (a take-all's late echo) finds nothing to mark.
    page = new GetMailResponse();
    page->mails.push_back(mail("t", 1, "", 0));
    reply(GetMailResponse::kNumber, page);
    MailContent* textView = MailContent::create(screen()->getSceneID(), box->findMainInfoById("t"));
    box->addChild(textView, 100);
    frames(2);  // the pool drains: what was only held by the call is gone
    GameEvents::fire(GameEvents::TakeSuccessed{"t"});
    EXPECT_FALSE(textView->getUILayer()->getComponentByName("getButton")->isVisible());
}

// Only a window of rows is in the view; after the next page comes in, the rows where the player
// scrolled to are the ones in it.
TEST_F(BagMailTest, ALongMailboxKeepsOnlyAWindowOfRowsInTheView) {
    MailLayer* box = MailLayer::create(screen()->getSceneID());
    screen()->addChild(box, 1001);
    const auto pageOf = [](int number, int first) {
        auto* page = new GetMailResponse();
        page->param = number;
        page->param2 = 2;
        for (int k = first; k < first + 10; ++k)
            page->mails.push_back(mail(("m" + std::to_string(k)).c_str(), 1, "", 0));
        return page;
    };
    reply(GetMailResponse::kNumber, pageOf(1, 10));
    auto* list = dynamic_cast<KPScrollView*>(box->getUILayer()->getComponentByName("ScrollView"));
    ASSERT_NE(list, nullptr);
    const auto attachedItems = [&] {
        std::vector<int> numbers;
        for (engine::Node* child : list->getChildren())
            if (list->getItemNumber(child) >= 100)
                numbers.push_back(list->getItemNumber(child) - 100);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    };
    EXPECT_EQ(list->getItemCount(), 10u);
    EXPECT_EQ(attachedItems(), (std::vector<int>{0, 1, 2, 3, 4}));

    list->setOffset(engine::Vec2(0, list->getScrollSize().height));
    ASSERT_TRUE(box->askNextPageAtEnd());
    reply(GetMailResponse::kNumber, pageOf(2, 0));
    EXPECT_EQ(list->getItemCount(), 20u);
    const std::vector<int> shown = attachedItems();
    ASSERT_EQ(shown.size(), 5u);
    // The last row of the first page and the first of the second sit where the list was left.
    EXPECT_NE(std::find(shown.begin(), shown.end(), 9), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), 10), shown.end());
}

TEST_F(BagMailTest, TheNextPageIsAskedAtTheEndOfTheListOnceAndGoesBelow) {
    MailLayer* box = MailLayer::create(screen()->getSceneID());
    screen()->addChild(box, 1001);
    const auto pageOf = [](int number, int pages, int first, int count) {
        auto* page = new GetMailResponse();
        page->param = number;
        page->param2 = pages;
        for (int k = first; k < first + count; ++k)
            page->mails.push_back(mail(("m" + std::to_string(k)).c_str(), 1, "", 0));
        return page;
    };
    reply(GetMailResponse::kNumber, pageOf(1, 2, 14, 10));  // the newest ten
    settle();
    EXPECT_EQ(box->getPageCount(), 2);
    auto* list = dynamic_cast<KPScrollView*>(box->getUILayer()->getComponentByName("ScrollView"));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(box->askNextPageAtEnd());  // the top of the list
    reply(GetMailResponse::kNumber, pageOf(2, 2, 4, 10));  // not asked for: stale
    EXPECT_EQ(box->getMails().size(), 10u);

    list->setOffset(engine::Vec2(0, list->getScrollSize().height));
    EXPECT_TRUE(box->askNextPageAtEnd());
    EXPECT_FALSE(box->askNextPageAtEnd());  // asked already
    reply(GetMailResponse::kNumber, pageOf(2, 2, 4, 10));
    ASSERT_EQ(box->getMails().size(), 20u);
    EXPECT_EQ(box->getPagesShown(), 2);
    KPComponent* newestOfPage2 = box->getUILayer()->getComponentByName("m13");
    KPComponent* oldestOfPage1 = box->getUILayer()->getComponentByName("m14");
    ASSERT_NE(newestOfPage2, nullptr);
    ASSERT_NE(oldestOfPage1, nullptr);
    EXPECT_LT(newestOfPage2->getPositionY(), oldestOfPage1->getPositionY());
    list->setOffset(engine::Vec2(0, list->getScrollSize().height));
    EXPECT_FALSE(box->askNextPageAtEnd());  // no page left

    // A refresh (after a delete or a take-all) starts again from the first page.
    reply(GetMailResponse::kNumber, pageOf(1, 2, 14, 10));
    EXPECT_EQ(box->getMails().size(), 10u);
    EXPECT_EQ(box->getPagesShown(), 1);
    EXPECT_EQ(Service::shareService()->findResponseInStack("GetMailResponse#2"), nullptr);
}

}  // namespace
