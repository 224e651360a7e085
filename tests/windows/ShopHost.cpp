// shop_windows: the shop's windows over a screen (the UI gallery's description file drawn by a real
// screen), with the pack's item and stamina tables and a purse:
//   shop_windows --show shop_all|shop_consumables|shop_equip|shop_diamonds|shop_exchange|
//                       buy_prompt_limit|buy_tili|diamond_prompt|shop_long [host switches]
// shop_long gives goods names and a price longer than their cells and the purse amounts longer
// than their panel: all drawn smaller to stay inside.
// Screenshot tests run it headless and compare what it drew.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ScreenHost.h"
#include "app/ByteBuffer.h"
#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/SceneManager.h"
#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "engine/platform/FileUtils.h"
#include "gameComponet/ui/layer/BuyPromptUI.h"
#include "gameComponet/ui/layer/BuyTiliUI.h"
#include "gameComponet/ui/layer/ShoopUI.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "net/messages/RoleItemMessages.h"
#include "service/HttpResponseObject.h"
#include "service/Service.h"

namespace {

// Reads a whole table file from the resource pack into memory and hands it to the shared
// DateTemplate, where the windows and the changes in prepare() find its rows.
void loadTable(const std::string& name) {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename("data/" + name + ".res");
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ByteBuffer buffer(bytes.data(), static_cast<int>(bytes.size()), true);
    DateTemplate::shareDateTemplate()->parseDataToIExcelBean(name + ".res", &buffer);
}

// Parks everything the windows read: play mode, tables, role, bag and diamond packages. The kind
// changes only names, prices and the purse; which window appears is decided in open().
void prepare(const std::string& kind) {
    GameInfo::shareGameInfo()->playMode = PLAY_MODE_FULL;
    for (const char* table : {"PropTemplate", "ZymsTemplate", "TlTemplate"})
        loadTable(table);
    // The rows are changed in place, so this must follow loadTable and come before a shop page is
    // built from them. An id the table lacks is passed over.
    if (kind == "shop_long") {
        DateTemplate* tables = DateTemplate::shareDateTemplate();
        if (PropTemplate* flower = tables->findPropTemplateById("35")) {
            flower->name = "超级无敌闪亮小红花大礼盒";
            flower->shopPrice = 1234567;
        }
        if (PropTemplate* scroll = tables->findPropTemplateById("37"))
            scroll->name = "复活卷轴（可在闯关失败时使用）";
    }
    auto* notify = new RoleInfoNotify();
    auto* role = new RoleInfo();
    role->roleId = "10086";
    role->roleName = "小明同学";
    // 123456 gold pays for 99 units up to a price of 1247, which lets the quantity prompt reach
    // its cap. The two amounts of shop_long stay just below 2147483647, the largest 32-bit int.
    role->gold = kind == "buy_prompt_limit" ? 123456 : kind == "shop_long" ? 2000000000 : 2580;
    role->diamond = kind == "diamond_prompt" ? 5 : kind == "shop_long" ? 1999999999 : 168;
    role->tili = 40;
    role->buyTiliCount = 1;
    role->continuousLoginState = 1;  // today's login reward taken: no popup over the window
    notify->roleInfo.reset(role);
    Service* service = Service::shareService();
    // The role, and the bag further down, are removed before they are pushed, so no earlier entry
    // under the same key is left to be found instead.
    service->removeResponseFromStack("ROLE_INFO");
    service->pushResponseToStack("ROLE_INFO", notify);
    auto* bag = new ItemsInfoNotify();
    auto* fragments = new ItemInfo();
    // Template 60 is the fragment item that the exchange page counts as its currency.
    fragments->templateId = "60";
    fragments->count = 95;
    fragments->slot = 1;
    bag->items.push_back(fragments);
    service->removeResponseFromStack("ItemsInfoNotify");
    service->pushResponseToStack("ItemsInfoNotify", bag);
    auto* list = new ShopResponse();
    // The packages are listed out of price order on purpose (6, 30, 12, 68, 128), so the picture
    // also shows the sorting done by the diamond page.
    const struct { const char* id; float price; const char* name; } packages[] = {
        {"d60", 6.f, "一小袋钻石"}, {"d300", 30.f, "一袋钻石"}, {"d120", 12.f, "两小袋钻石"},
        {"d680", 68.f, "一箱钻石"}, {"d1280", 128.f, "一大箱钻石"}};
    for (const auto& p : packages) {
        auto* good = new ShopGood();
        good->goodId = p.id;
        good->price = p.price;
        good->goodName = p.name;
        list->goods.push_back(good);
    }
    service->pushHttpResponseToStack("ShopResponse", list);
}

// The quantity prompt over the all-goods page once its list stands: the 99 cap reached.
void openPromptAtItsLimit(ShoopUI* shop, int sceneId) {
    // The page exists only when the shop has opened on a valid tab, and the prompt is attached to
    // that page, not to the screen.
    engine::Node* page = shop->currentPage();
    BuyPromptUI* prompt = BuyPromptUI::create(sceneId, "35", 0);
    if (!page || !prompt)
        return;
    page->addChild(prompt);
    // The prompt starts at 1, so 98 presses bring it to 99. One more would raise the limit tip
    // over the picture.
    for (int i = 0; i < 98; ++i)
        prompt->onRight(nullptr);
}

// Builds the window named by kind and returns false for a name it doesn't know. Shop kinds come
// from the table; the two prompts stand directly on the screen.
bool open(const std::string& kind, GameScene* screen) {
    const int id = screen->getSceneID();
    // start is the number given to ShoopUI::create: 0 for all goods, 1 for consumables, 2 for
    // diamonds. Equipment and exchange are reached by opening tab 0 and then releasing the named
    // tab button, as a player would.
    struct Tab { const char* kind; int start; const char* button; };
    const Tab tabs[] = {{"shop_all", 0, nullptr}, {"shop_consumables", 1, nullptr}, {"shop_equip", 0, "equipButton"},
                        {"shop_diamonds", 2, nullptr}, {"shop_exchange", 0, "exchangeButton"},
                        {"buy_prompt_limit", 0, nullptr}, {"shop_long", 0, nullptr}};
    for (const Tab& tab : tabs) {
        if (kind != tab.kind)
            continue;
        ShoopUI* shop = ShoopUI::create(id, tab.start);
        screen->addChild(shop, 1001);
        if (tab.button)
            shop->getUILayer()->fireReleasedByName(tab.button);
        // Must follow the shop's creation and any tab change, since the prompt hangs on the page
        // that is current at that moment.
        if (kind == "buy_prompt_limit")
            openPromptAtItsLimit(shop, id);
        return true;
    }
    if (kind == "buy_tili") {
        screen->addChild(BuyTiliUI::create(id), 100);
        return true;
    }
    if (kind == "diamond_prompt") {
        screen->addChild(DiamondPrompt::create(id), 100);
        return true;
    }
    return false;
}

}  // namespace

// prepare and open are handed over as callbacks; the host program supplies the command line, the
// screen and the drawing.
int main(int argc, char** argv) {
    return screenhost::runOverBackdrop(argc, argv, {"shop_windows", SCENE_MAIN_TOWER, prepare, open});
}
