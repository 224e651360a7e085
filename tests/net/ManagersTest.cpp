// The managers that answer from the reply cache: role, bag, tollgate progress and shop.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "data/SingleAnswerTemplate.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/TollgateMessages.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/ItemManager.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"
#include "service/ShopInfoManager.h"
#include "service/TollgateManager.h"

namespace {

// The one Service shared by the whole process. What a test parks in it stays there for the next
// test, which is why the tests remove their entries before or after use.
Service* service() {
    return Service::shareService();
}

// Puts a bag into the reply cache under the name ItemsInfoNotify, where ItemManager looks for it.
// Each tuple is (template id, count, slot), and the order of the tuples is the order of the
// records in the bag.
void parkBag(int slots, int max, const std::vector<std::tuple<std::string, int, int>>& items) {
    auto* bag = new ItemsInfoNotify();
    bag->slotCount = slots;
    bag->maxCount = max;
    for (const auto& [id, count, slot] : items) {
        auto* i = new ItemInfo();
        i->templateId = id;
        i->count = count;
        i->slot = slot;
        bag->items.push_back(i);
    }
    // Takes out the bag of an earlier call first, so that the new one replaces it instead of
    // joining it under the same name.
    service()->removeResponseFromStack("ItemsInfoNotify");
    service()->pushResponseToStack("ItemsInfoNotify", bag);
}

// A loose record that describes a change to the bag. It is passed by address and stays with the
// test, so one record can serve several calls, as upd does for an update and later a delete.
ItemInfo item(const std::string& id, int count, int slot) {
    ItemInfo i;
    i.templateId = id;
    i.count = count;
    i.slot = slot;
    return i;
}

// A tollgate list given as (big, small, score, money, star) records.
void parkProgress(const std::vector<std::array<int, 5>>& records) {
    auto* n = new GuanKaInfoNotify();
    for (const auto& r : records) {
        auto* g = new GuanKa();
        g->bigIndex = r[0];
        g->smallIndex = r[1];
        g->score = r[2];
        g->money = r[3];
        g->star = r[4];
        n->guanKas.push_back(g);
    }
    // Replaces the earlier list, as parkBag does; the table test below calls this once per row.
    service()->removeResponseFromStack("GuanKaInfoNotify");
    service()->pushResponseToStack("GuanKaInfoNotify", n);
}

// Ten records for big tollgate 1 with scores 91 to 100, 5 money each and one star, except that the
// tenth gets lastStar. That last star count is what decides whether big tollgate 2 opens.
std::vector<std::array<int, 5>> firstBigTollgate(int lastStar) {
    std::vector<std::array<int, 5>> rows;
    for (int s = 1; s <= 10; ++s) rows.push_back({1, s, 90 + s, 5, s == 10 ? lastStar : 1});
    return rows;
}

}  // namespace

TEST(RoleInfoManager, AnswersFromTheCachedRoleAndNeutrallyWithoutOne) {
    // An earlier test may have left a role behind, so the empty case has to be set up explicitly.
    service()->removeResponseFromStack("ROLE_INFO");
    EXPECT_EQ(RoleInfoManager::getRoleInfo(), nullptr);
    EXPECT_EQ(RoleInfoManager::getRoleId(), "");
    EXPECT_EQ(RoleInfoManager::getGold(), 0);

    // The guest seeding: id "0", name, type 1, the rest 0.
    auto* guest = new RoleInfoNotify();
    guest->roleInfo.reset(new RoleInfo());
    guest->roleInfo->roleId = "0";
    guest->roleInfo->roleName = "体验用户";
    guest->roleInfo->roleType = 1;
    service()->pushResponseToStack("ROLE_INFO", guest);
    EXPECT_EQ(RoleInfoManager::getRoleId(), "0");
    EXPECT_EQ(RoleInfoManager::getRoleName(), "体验用户");
    EXPECT_EQ(RoleInfoManager::getRoleType(), 1);
    EXPECT_EQ(RoleInfoManager::getTili(), 0);
    EXPECT_EQ(RoleInfoManager::getDiamond(), 0);

    // A push without its record is a missing role.
    service()->removeResponseFromStack("ROLE_INFO");
    // Here the notify itself is cached but its optional record is empty. The getters must look at
    // the record as well as at the cache entry.
    service()->pushResponseToStack("ROLE_INFO", new RoleInfoNotify());
    EXPECT_EQ(RoleInfoManager::getRoleInfo(), nullptr);
    EXPECT_EQ(RoleInfoManager::getClassInfo(), "");
    service()->removeResponseFromStack("ROLE_INFO");
}

TEST(ItemManager, CountsFindsAndEditsBagRecordsByIdAndSlot) {
    parkBag(18, 20, {{"35", 2, 3}, {"37", 1, 4}, {"35", 5, 7}});
    // Counts add up over slots: 2 in slot 3 and 5 in slot 7 make 7.
    EXPECT_EQ(ItemManager::getItemCountByTemplateId("35"), 7);
    EXPECT_EQ(ItemManager::getItemCountByTemplateId("99"), 0);
    ASSERT_NE(ItemManager::findItemByTemplateId("35"), nullptr);
    // With two records of the same id, the first in bag order is found: slot 3, not slot 7.
    EXPECT_EQ(ItemManager::findItemByTemplateId("35")->slot, 3);
    // Type -1 switches the filter off and needs no row in the item table.
    EXPECT_EQ(ItemManager::getItemsByType(-1), ItemManager::getAllItems());
    EXPECT_EQ(ItemManager::expansionSlots(), 2);

    // The count of 0 plays no part in the match. Id and slot pick the record with 5 in slot 7, and
    // the 2 in slot 3 remain although the id is the same.
    const ItemInfo del = item("35", 0, 7);
    ItemManager::delItem(&del);
    EXPECT_EQ(ItemManager::getItemCountByTemplateId("35"), 2);
    const ItemInfo upd = item("35", 9, 9);  // no record in slot 9: appended
    ItemManager::updateItem(&upd);
    ASSERT_EQ(ItemManager::getAllItems().size(), 3u);
    EXPECT_EQ(ItemManager::getAllItems().back()->slot, 9);
    // An update sets the count and does not add to it: 1 becomes 4, not 5.
    const ItemInfo upd2 = item("37", 4, 4);
    ItemManager::updateItem(&upd2);
    EXPECT_EQ(ItemManager::getItemCountByTemplateId("37"), 4);

    // Delete then add of the same id and slot, as one bag change, leaves the added count.
    ItemManager::delItem(&upd);
    // The delete above took away the 9 in slot 9, leaving 2. Adding 6 to that slot gives 8; a
    // delete that came too late or missed its record would give another sum.
    const ItemInfo add = item("35", 6, 9);
    ItemManager::addItem(&add);
    EXPECT_EQ(ItemManager::getItemCountByTemplateId("35"), 8);

    parkBag(18, 30, {});
    // The result is not simply the maximum minus the slots: 30 and 18 differ by 12, yet 3 is
    // expected.
    EXPECT_EQ(ItemManager::expansionSlots(), 3);
    service()->removeResponseFromStack("ItemsInfoNotify");
    ItemManager::addItem(&add);  // no bag: nothing happens
    EXPECT_EQ(ItemManager::getPageCount(), 0);
    EXPECT_TRUE(ItemManager::getAllItems().empty());
}

TEST(ItemManager, TypedListsFollowTheItemTable) {
    // A bag record carries no type of its own to filter by, so it comes from the PropTemplate row
    // with the same id. Item 77 gets no row here and must be left out of the typed list. The
    // pushed row stays in the shared table after the test.
    auto* flower = new PropTemplate();
    flower->id = "35";
    flower->itemType = 2;
    DateTemplate::shareDateTemplate()->pushIExcelBean("PropTemplate", flower);
    parkBag(18, 20, {{"35", 2, 3}, {"77", 1, 4}});
    const auto typed = ItemManager::getItemsByType(2);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0]->templateId, "35");
    EXPECT_TRUE(ItemManager::getItemsByType(5).empty());
    service()->removeResponseFromStack("ItemsInfoNotify");
}

TEST(TollgateManager, OpeningRulesOverTheProgressList) {
    // One progress list with the (big, small) pairs that must be open, closed, the newest open one
    // or not the newest, and the expected current big tollgate. An empty list of pairs checks
    // nothing.
    struct Row {
        const char* what;
        std::vector<std::array<int, 5>> list;
        std::vector<std::pair<int, int>> open, closed, newest, notNewest;
        int current;
    };
    // A record for (3,1) while (1,10) has one star and big tollgate 2 has no records. The record
    // alone must neither open (3,1) nor move the current big tollgate to 3.
    auto withThird = firstBigTollgate(1);
    withThird.push_back({3, 1, 50, 0, 3});
    // With no records, (1,1) is open and is the newest. One star on (1,10) does not open (2,1),
    // but two stars do, even without a record for it. The newest mark then moves from (1,10) to
    // (2,1), while the current big tollgate stays 1.
    const std::vector<Row> rows = {
        {"empty", {}, {{1, 1}}, {{1, 2}, {2, 1}}, {{1, 1}}, {}, 1},
        {"one star on (1,10)", firstBigTollgate(1), {{1, 10}}, {{2, 1}}, {{1, 10}}, {{1, 9}}, 1},
        {"two stars on (1,10)", firstBigTollgate(2), {{2, 1}}, {{2, 2}}, {{2, 1}}, {{1, 10}}, 1},
        {"record of 3 without 2 passed", withThird, {}, {{3, 1}, {3, 2}}, {}, {}, 1},
    };
    for (const Row& r : rows) {
        parkProgress(r.list);
        for (auto [b, s] : r.open)
            EXPECT_TRUE(TollgateManager::hasOpenSmallTollgate(b, s)) << r.what << b << s;
        for (auto [b, s] : r.closed)
            EXPECT_FALSE(TollgateManager::hasOpenSmallTollgate(b, s)) << r.what << b << s;
        for (auto [b, s] : r.newest)
            EXPECT_TRUE(TollgateManager::isNewOpenTollgate(b, s)) << r.what << b << s;
        for (auto [b, s] : r.notNewest)
            EXPECT_FALSE(TollgateManager::isNewOpenTollgate(b, s)) << r.what << b << s;
        EXPECT_EQ(TollgateManager::findCurrentBigTollgate(), r.current) << r.what;
    }
    // The list of the last table row is still parked here, so this runs against the progress with
    // the stray record of 3.
    EXPECT_TRUE(TollgateManager::hasOpenBigTollgate(1));

    // (8, 10) is never the newest open tollgate.
    std::vector<std::array<int, 5>> all;
    for (int b = 1; b <= 8; ++b)
        for (int s = 1; s <= 10; ++s) all.push_back({b, s, 100, 1, 3});
    // Eighty records with three stars each. Both halves matter: (8,10) is open, yet must not be
    // reported as newest, and the current big tollgate stops at 8.
    parkProgress(all);
    EXPECT_TRUE(TollgateManager::hasOpenSmallTollgate(8, 10));
    EXPECT_FALSE(TollgateManager::isNewOpenTollgate(8, 10));
    EXPECT_EQ(TollgateManager::findCurrentBigTollgate(), 8);
    service()->removeResponseFromStack("GuanKaInfoNotify");
}

TEST(TollgateManager, ScoresMoneyAndChangedRecords) {
    auto rows = firstBigTollgate(3);
    for (auto& r : rows) r[2] = r[1] == 10 ? 95 : 100;
    parkProgress(rows);
    // Nine scores of 100 and one of 95 sum to 995. Divided by ten that is 99.5, which is cut to 99
    // and not rounded up.
    EXPECT_EQ(TollgateManager::getAvageScore(1), 99);
    // The final score and star come from the tenth record, here 95 and 3, and not from the best
    // one.
    EXPECT_EQ(TollgateManager::getFinalScore(1), 95);
    EXPECT_EQ(TollgateManager::getFinalStar(1), 3);
    EXPECT_EQ(TollgateManager::getMoneyCountByBigIndex(1), 50);
    EXPECT_EQ(TollgateManager::getFinalScore(2), 0);

    parkProgress({{2, 1, 50, 7, 1}});
    // The divisor is ten even if fewer records exist: a single score of 50 gives 5.
    EXPECT_EQ(TollgateManager::getAvageScore(2), 5);

    GuanKa lower;
    lower.bigIndex = 2;
    lower.smallIndex = 1;
    lower.score = 10;
    lower.star = 0;
    lower.money = 99;
    TollgateManager::changeGuanKa(&lower);
    const GuanKa* held = TollgateManager::findGuanKaByBigAndSmall(2, 1);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->score, 10);  // no best-of rule
    EXPECT_EQ(held->star, 0);
    // Score and star are overwritten even with lower values, but money is not taken from the
    // change: 7 stays although the change says 99.
    EXPECT_EQ(held->money, 7);
    lower.smallIndex = 2;
    TollgateManager::changeGuanKa(&lower);
    ASSERT_NE(TollgateManager::findGuanKaByBigAndSmall(2, 2), nullptr);
    // A record that is new to the list starts with 0 money; the 99 in the change is ignored here
    // too.
    EXPECT_EQ(TollgateManager::findGuanKaByBigAndSmall(2, 2)->money, 0);
    TollgateManager::changeGuanKa(nullptr);
    // The null change adds nothing, so the list holds just (2,1) and the appended (2,2).
    EXPECT_EQ(TollgateManager::getAllGuanKa().size(), 2u);

    service()->removeResponseFromStack("GuanKaInfoNotify");
    TollgateManager::changeGuanKa(&lower);  // nothing cached: nothing changes, no crash
    EXPECT_TRUE(TollgateManager::getAllGuanKa().empty());
    EXPECT_TRUE(TollgateManager::hasOpenBigTollgate(1));
}

TEST(TollgateManager, BigTollgateCountIsTheRowsThatNameAMap) {
    DateTemplate* t = DateTemplate::shareDateTemplate();
    // The template table is shared and may already hold rows, so the test compares the growth
    // instead of the total.
    const int before = TollgateManager::getMaxBigTollgate();
    for (int k = 1; k <= 10; ++k) {
        auto* row = new SingleAnswerTemplate();
        row->id = std::to_string(100 + k);
        // Ids 101 to 110 are added, but 109 and 110 have no map name. The count must therefore
        // grow by 8, not by 10.
        row->mapName = k <= 8 ? "map" + std::to_string(k) : "";
        t->pushIExcelBean("SingleAnswerTemplate", row);
    }
    EXPECT_EQ(TollgateManager::getMaxBigTollgate() - before, 8);
    // The id is stored as text and looked up as a number; 103 is the row made with k = 3.
    ASSERT_NE(TollgateManager::getSingleAnswerTemplate(103), nullptr);
    EXPECT_EQ(TollgateManager::getSingleAnswerTemplate(103)->mapName, "map3");
    EXPECT_EQ(TollgateManager::getSingleAnswerTemplate(999), nullptr);
}

TEST(ShopInfoManager, GoodsAndCallBackFromTheCachedShopReply) {
    service()->removeHttpResponseFromStack("ShopResponse");
    EXPECT_TRUE(ShopInfoManager::getAllGoods().empty());
    EXPECT_EQ(ShopInfoManager::findGoodById("g1"), nullptr);
    // Without a cached reply the pay address falls back to the one built from the server's base
    // address.
    EXPECT_EQ(ShopInfoManager::getCallBackUrl(), HttpService::getDefaultPayCallbackUrl());

    auto* shop = new ShopResponse();
    shop->read(
        std::string(R"({"data":{"goods":[{"goodId":"g1","price":6.5,"diamond":60},{"goodId":"g2"}]}})"));
    service()->pushHttpResponseToStack("ShopResponse", shop);
    EXPECT_EQ(ShopInfoManager::getCallBackUrl(), "");  // cached reply without one: empty, not the default
    ASSERT_EQ(ShopInfoManager::getAllGoods().size(), 2u);
    ASSERT_NE(ShopInfoManager::findGoodById("g2"), nullptr);
    // Members missing from a goods entry read as 0, so g2 is still found by its id.
    EXPECT_EQ(ShopInfoManager::findGoodById("g2")->price, 0.f);
    EXPECT_EQ(ShopInfoManager::findGoodById("g2")->diamond, 0);
    EXPECT_FLOAT_EQ(ShopInfoManager::findGoodById("g1")->price, 6.5f);
    service()->removeHttpResponseFromStack("ShopResponse");
}
