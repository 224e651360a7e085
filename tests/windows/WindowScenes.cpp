/*
 * Puts one named window, tutorial step or list into a fixed state and opens it over a given
 * screen, so that repeated runs draw the same picture. Work falls into two calls: prepare fills
 * tables, the play mode and the clock, and open parks the role, adds what the kind still needs and
 * attaches the window. Data reaches the windows through shared singletons: rows in DateTemplate,
 * parked messages in Service, flags in GameInfo and chat lines in ChatManager. Some windows read
 * what was parked beforehand, while others get their reply delivered after they are on the screen.
 */
#include "WindowScenes.h"

#include "app/GameInfo.h"
#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "data/TeachGroupTemplate.h"
#include "data/TeachTemplate.h"
#include "app/GameScene.h"
#include "gameComponet/ui/layer/HelpUILayer.h"
#include "gameComponet/ui/layer/SetUI.h"
#include "data/HelpTemplate.h"
#include "data/PropTemplate.h"
#include "gameComponet/ui/layer/roleStatus.h"
#include "gameComponet/ui/layer/BaoGuoLayer.h"
#include "gameComponet/ui/layer/MailLayer.h"
#include "gameComponet/ui/layer/TipInfoLayer.h"
#include "net/Head.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "net/messages/MailShopRankMessages.h"
#include "data/RoleTemplate.h"
#include "RankingScenes.h"
#include "gameComponet/ui/layer/friendBG.h"
#include "net/messages/FriendChatMessages.h"
#include "gameComponet/ui/layer/chat/ChatLayer.h"
#include "gameComponet/ui/layer/chat/ChatPopUpLayer.h"
#include "service/ChatManager.h"
#include "net/messages/RoleItemMessages.h"
#include "service/Service.h"
#include "teach/TeachManager.h"
#include "RewardScenes.h"

namespace windowscenes {

namespace {

// Parks a fixed player under "ROLE_INFO". The notify object takes ownership of the role through
// reset, and the old entry is removed before the push, so this role takes the place of one seeded
// earlier.
void parkRole() {
    auto* notify = new RoleInfoNotify();
    auto* role = new RoleInfo();
    role->roleId = "10086";
    role->roleName = "小明同学";
    role->roleType = 1;
    role->answerCount = 37;
    role->answerRightCount = 20;
    role->answerScore = 1280;
    role->fightScore = 460;
    role->achievementScore = 75;
    role->classInfo = "1,10,7;2,8,3;3,5,5;4,14,10";
    notify->roleInfo.reset(role);
    Service::shareService()->removeResponseFromStack("ROLE_INFO");
    Service::shareService()->pushResponseToStack("ROLE_INFO", notify);
}

// A one-step tutorial of its own, started at once.
void startTutorial(TeachTemplate* step) {
    // The step and its group both have to be in the tables before appendTeach runs, because it
    // receives nothing but the group's id. The group wraps the single step: a step "shot-speak"
    // gives the group "shot-shot-speak" with stepIds holding just "shot-speak".
    DateTemplate* tables = DateTemplate::shareDateTemplate();
    tables->pushIExcelBean("TeachTemplate", step);
    auto* group = new TeachGroupTemplate();
    group->id = "shot-" + step->id;
    group->stepIds = {step->id};
    tables->pushIExcelBean("TeachGroupTemplate", group);
    TeachManager::shareTeachManager()->appendTeach(group->id);
}

// Sets the fields the tutorial kinds have in common. The caller fills in the speech or pointer
// fields and then passes the step to startTutorial, which puts the pointer in the table, so it
// must not be deleted afterwards.
TeachTemplate* stepOf(const std::string& id, int overlayKind) {
    auto* step = new TeachTemplate();
    step->id = id;
    step->overlayKind = overlayKind;
    step->maskRadius = 1.0;
    return step;
}

// The help table's topics as the pack's tables would give them.
void loadHelpTopics() {
    const char* topics[][2] = {
        {"闯关模式", "每个大关卡有十个小关卡。答对得分，按得分百分比获得一到三颗星。进入关卡需要消耗体力，体力不足时可以休息一下，或者请好友赠送。"},
        {"自由模式", "不限题目数量，答错三题结束。答对指定的题目有机会获得宝箱，宝箱里有金币和道具。每周的最高分会进入排行榜，和全服的同学比一比吧！"},
        {"在线对战", "与其他玩家进行十道题的比拼，答得越快得分越高，还可以向对手扔雪球和墨鱼。"},
        {"体力", "体力会随时间慢慢恢复，也可以用钻石购买或让好友赠送。"},
        {"成就与称号", "完成成就可以获得称号，称号会显示在你的名字旁边。"},
        {"好友", "添加好友后可以互相赠送体力，也可以向好友发起挑战。"}};
    int id = 0;
    for (const auto& topic : topics) {
        auto* row = new HelpTemplate();
        // The counter is raised before use, so the ids run from "1" to "6" in the order of the
        // list above.
        row->id = std::to_string(++id);
        row->title = topic[0];
        row->body = topic[1];
        DateTemplate::shareDateTemplate()->pushIExcelBean("HelpTemplate", row);
    }
}

// Players for the friends window's pages: online and offline, and a role type without a picture.
template <class Body>
Body* playersBody(const std::vector<std::pair<const char*, int>>& players) {
    // Works for message bodies that have a friends list of FriendInfo pointers. The records keep
    // the order given, with role ids counting up from "20001", and the new body is left to the
    // caller to hand on.
    auto* body = new Body();
    int n = 0;
    for (const auto& [name, online] : players) {
        auto* record = new FriendInfo();
        record->roleId = std::to_string(20001 + n);
        record->roleName = name;
        record->online = online;
        // Every fifth player gets type 9 and the others cycle through 1 to 4. Five players
        // therefore get 1, 2, 3, 4 and 9, so a list needs at least five names to show the head
        // without a picture.
        record->roleType = n % 5 == 4 ? 9 : n % 4 + 1;
        body->friends.push_back(record);
        ++n;
    }
    return body;
}

// The role table's head pictures, as the pack's tables would give them.
void loadRolePictures() {
    // These are the ordinary types playersBody gives out. Adding a row for type 9 would take away
    // the case of a player with no picture.
    for (int type = 1; type <= 4; ++type) {
        auto* row = new RoleTemplate();
        row->id = std::to_string(type);
        row->friendHeadLarge = "friend_head_big_" + std::to_string(type) + ".png";
        row->friendHeadSmall = "friend_head_small_" + std::to_string(type) + ".png";
        DateTemplate::shareDateTemplate()->pushIExcelBean("RoleTemplate", row);
    }
}

// Delivers a body as if it had arrived from the server. The number has to be the kNumber of the
// body's real type, since the IMsgBody pointer alone does not show which message it is. Both
// objects are passed on and not touched here again.
void answer(IMsgBody* body, int number) {
    Service::shareService()->excute(new Head(0, number, 1, 0), body);
}

// A fixed afternoon, so the settings clock draws the same picture every run.
int64_t fixedNow() {
    // The base is a whole number of days in seconds (20454 * 86400), so the rest alone sets the
    // time of day: 54000 + 2520 + 7 = 56527 seconds, or 15:42:07 in UTC.
    return 1767225600 + 15 * 3600 + 42 * 60 + 7;
}

// The item rows the bag's and the mailbox's pictures show, as the pack's item table has them.
void loadItemRows() {
    const struct {
        const char *id, *name;
        int type, stackable, sellable, price;
    } rows[] = {{"35", "小红花", 1, 1, 1, 20}, {"36", "复活卷轴", 1, 1, 1, 5}, {"37", "沙漏", 1, 1, 1, 60},
                {"60", "碎片", 3, 1, 0, 0},    {"67", "雪球", 1, 1, 1, 100},  {"70", "体力药水", 1, 1, 1, 5},
                {"90", "学士帽", 2, 0, 1, 400}, {"91", "智慧眼镜", 2, 0, 1, 10}};
    DateTemplate* tables = DateTemplate::shareDateTemplate();
    for (const auto& r : rows) {
        // A row that is already in the table is kept as it is. This lets the bag and the mailbox
        // both call this function without adding the same id twice.
        if (tables->findPropTemplateById(r.id))
            continue;
        auto* row = new PropTemplate();
        row->id = r.id;
        row->name = r.name;
        row->description = std::string(r.name) + "的说明。";
        row->itemType = r.type;
        row->stackable = r.stackable;
        row->sellable = r.sellable;
        row->sellPrice = r.price;
        // The prefix is fixed and the ids here have two digits, so "35" becomes "pic_00035". An id
        // of another length would give a name of another length.
        row->icon = std::string("pic_000") + r.id;
        tables->pushIExcelBean("PropTemplate", row);
    }
}

// The bag of the bag's picture: 20 of 40 slots open, a mix of item kinds.
void parkBag() {
    // The bag's entries carry only template ids and counts, so the item rows they refer to go into
    // the table first.
    loadItemRows();
    auto* bag = new ItemsInfoNotify();
    bag->slotCount = 20;
    bag->maxCount = 40;
    const std::pair<const char*, int> items[] = {{"35", 12}, {"36", 3}, {"37", 1}, {"60", 25},
                                                 {"67", 5},  {"90", 1}, {"91", 1}, {"70", 2}};
    int slot = 0;
    for (const auto& [id, count] : items) {
        auto* item = new ItemInfo();
        item->templateId = id;
        item->count = count;
        // Slots are numbered from 1 in list order, so "35" lands in slot 1 and "70" in slot 8.
        // That leaves 12 of the 20 open slots empty.
        item->slot = ++slot;
        bag->items.push_back(item);
    }
    // Replaces a bag parked before. The open kinds call parkBag before they create the bag window,
    // so the contents are already waiting for it.
    Service::shareService()->removeResponseFromStack("ItemsInfoNotify");
    Service::shareService()->pushResponseToStack("ItemsInfoNotify", bag);
}

// The mailbox's first page as the server would answer it: read and unread, with and without
// attachments (an item, gold), one taken, two titles longer than their line.
void answerMailbox(MailLayer* mailbox) {
    // Called once the mailbox is on the screen, because the reply is delivered straight away at
    // the end instead of being parked for later. The attachments "36:2" and "35:5" name rows that
    // loadItemRows adds.
    loadItemRows();
    auto* reply = new GetMailResponse();
    const struct {
        const char *id, *title, *sender, *attachment;
        int kind, read, take;
    } mails[] = {{"m1", "欢迎来到知识王国", "系统", "", 1, 2, 0},
                 {"m2", "闯关奖励", "老师", "36:2", 2, 2, 2},
                 {"m3", "好友送来的金币，一份给认真答题的小同学的礼物，请收下", "小红", "gold:500", 2, 0, 1},
                 {"m4", "每周排行奖励：恭喜你在本周答题排行榜上取得了好成绩", "系统", "35:5", 2, 0, 1}};
    for (const auto& m : mails) {
        auto* mail = new MailInfo();
        mail->mailId = m.id;
        mail->title = m.title;
        mail->sender = m.sender;
        mail->content = "小同学你好！这是送给你的礼物，记得收下哦。每天坚持答题，你会越来越棒的！";
        mail->attachKind = m.kind;
        mail->attachment = m.attachment;
        mail->readState = m.read;
        mail->takeState = m.take;
        // The digit of the mail's id ends the date, so "m1" to "m4" fall on four days in a row and
        // "m4" is the newest. Only one character is taken, so the ids must stay "m" and a single
        // digit.
        mail->dateText = "2026-12-2" + std::string(1, m.id[1]);
        reply->mails.push_back(mail);
    }
    Head head(0, GetMailResponse::kNumber, 1, 0);
    Service::shareService()->excute(new Head(head), reply);
    (void)mailbox;
}

}  // namespace

// Runs for every kind: the play mode and the clock are set even when no table rows are needed. The
// kind also goes to the reward windows' own prepare, which sets up what they need.
void prepare(const std::string& kind) {
    if (kind == "help" || kind == "help_detail")
        loadHelpTopics();
    rewardscenes::prepare(kind);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It takes in "friends_empty" as well as the three kinds with players.
    if (kind.rfind("friends_", 0) == 0 || kind == "chat_popup")
        loadRolePictures();
    GameInfo* info = GameInfo::shareGameInfo();
    info->playMode = kind == "settings_guest" ? PLAY_MODE_GUEST : PLAY_MODE_FULL;
    SetUI::setNowSource(fixedNow);
}

// Tries the kinds in order and returns true at the first that matches. The reward and ranking
// windows are asked midway, so a kind they accept never reaches the branches below them. The role
// is parked before the first test and stays parked even when the result is false.
bool open(const std::string& kind, GameScene* screen) {
    // Now, after start-up has seeded the guest role.
    parkRole();
    if (kind == "settings" || kind == "settings_guest") {
        // The guest's picture shows the sound switch in its off look.
        GameInfo::shareGameInfo()->soundOn = kind == "settings_guest" ? 0 : 1;
        screen->addChild(SetUI::create(screen->getSceneID()), 1);
        return true;
    }
    if (kind == "teach_speak") {
        TeachTemplate* step = stepOf("shot-speak", 1);
        step->speech = "欢迎来到知识王国，[name]！我是你的老师，跟我一起去闯关吧。";
        step->speaker = 0;          // the left layout
        step->showTeacherName = 1;  // the teacher speaks
        startTutorial(step);
        return true;
    }
    if (kind == "teach_arrow") {
        TeachTemplate* step = stepOf("shot-arrow", 0);
        // The step refers to its target by name alone, so the backdrop must have a "gallery" with
        // a "startButton". Renaming either there means changing it here too.
        step->targetKind = 1;
        step->targetName = "gallery";
        step->componentName = "startButton";
        step->pointerKind = 0;
        step->pointerSide = 3;  // right of the button, pointing left
        step->maskRadius = 1.2;
        startTutorial(step);
        return true;
    }
    if (kind == "teach_arrowspeak") {
        TeachTemplate* step = stepOf("shot-arrowspeak", 2);
        step->targetKind = 1;
        step->targetName = "gallery";
        step->componentName = "holdButton";
        step->pointerKind = 4;  // the finger
        step->pointerSide = 3;  // right of the button
        step->speech = "[name]，按一下这个蓝色的按钮试试看！";
        step->speaker = 1;  // the right layout, the player's own figure
        step->showTeacherName = 0;
        step->eventName = "teach_next_event";
        startTutorial(step);
        return true;
    }
    if (kind == "help" || kind == "help_detail") {
        HelpUILayer* list = HelpUILayer::create(screen->getSceneID());
        screen->addChild(list, 1001);
        // The details of the second topic over the list, as a tap on it opens them.
        const std::vector<HelpTemplate*> topics = DateTemplate::shareDateTemplate()->findAllHelpTemplate();
        // The details need a second topic, which prepare loads for this kind. With fewer than two
        // topics the plain list is shown and the call still succeeds.
        if (kind == "help_detail" && topics.size() > 1)
            list->addChild(HelpDetailsLayer::create(screen->getSceneID(), topics[1]->id), 100);
        return true;
    }
    if (rewardscenes::open(kind, screen))
        return true;
    if (rankingscenes::open(kind, screen))
        return true;
    if (kind == "chat" || kind == "chat_popup") {
        // A server line with an item link and a map point, and players' lines: one long enough to
        // wrap, one with braces typed by a player.
        const struct { const char* id; const char* name; int type; const char* text; } lines[] = {
            {"", "系统", 0, "恭喜获得{wp:1,35,3,x}，快去{point:12,34}看看！"},
            {"20001", "小红", 2, "大家好，一起来答题吧！今天的题目有点难，谁能告诉我第三题为什么选B呀？"},
            {"20002", "小刚", 3, "我也写{wp:1,35,99,x}，不会变成链接"},
        };
        // The first line links to item "35", so the table needs a row with a name for it. A row
        // that is already there is left alone.
        if (!DateTemplate::shareDateTemplate()->findPropTemplateById("35")) {
            auto* flower = new PropTemplate();
            flower->id = "35";
            flower->name = "小红花";
            DateTemplate::shareDateTemplate()->pushIExcelBean("PropTemplate", flower);
        }
        for (const auto& line : lines) {
            MessageNotify message;
            message.content = line.text;
            message.senderId = line.id;
            message.senderName = line.name;
            message.senderType = line.type;
            // The lines go into the shared manager before the chat window is created, in the order
            // they should have been said.
            ChatManager::shareChatManager()->appendMsg(message);
        }
        ChatLayer* room = ChatLayer::create(screen->getSceneID());
        screen->addChild(room, 1001);
        // The popup is for the sender of the second line above; its id, name and type are repeated
        // here and have to stay the same as in that line.
        if (kind == "chat_popup")
            room->getChatUILayer()->addChild(ChatPopUpLayer::create(screen->getSceneID(), "20001", "小红", "2"), 10);
        return true;
    }
    if (kind == "friends_list" || kind == "friends_add" || kind == "friends_apply") {
        Service* service = Service::shareService();
        service->removeResponseFromStack("FriendListNotify");
        // The friend list is parked before the window is created. The fifth name is the overlong
        // one, and by its position it also gets the role type without a picture.
        service->pushResponseToStack(
            "FriendListNotify", playersBody<FriendListNotify>({{"小红", 1}, {"大熊", 0}, {"李雷", 1}, {"韩梅梅", 0}, {"新同学新同学新同学新同学新同学", 1}}));
        friendBG* window = friendBG::create(screen->getSceneID());
        screen->addChild(window, 1001);
        if (kind == "friends_add") {
            // The page's handler runs before its reply is delivered, the order in which a tap and
            // the server's answer would come.
            window->onAddFriend(nullptr);
            answer(playersBody<RecommendFriendResponse>({{"王小明", 1}, {"张三", 0}, {"赵六", 1}}),
                   RecommendFriendResponse::kNumber);
        } else if (kind == "friends_apply") {
            window->onApplyFriend(nullptr);
            answer(playersBody<GetApplyFriendListResponse>({{"路人甲", 1}, {"路人乙", 0}}), GetApplyFriendListResponse::kNumber);
        }
        return true;
    }
    if (kind == "friends_empty") {
        // No friend list yet: the empty-list note and a count of 0.
        Service::shareService()->removeResponseFromStack("FriendListNotify");
        screen->addChild(friendBG::create(screen->getSceneID()), 1001);
        return true;
    }
    if (kind == "rolestatus") {
        screen->addChild(roleStatus::create(screen->getSceneID()), 1001);
        return true;
    }
    if (kind == "bag") {
        parkBag();
        auto* bag = BaoGuoLayer::create(screen->getSceneID());
        screen->addChild(bag, 1001);
        // The equipment tab chosen, as a tap on it does.
        bag->onChangeBagClicked(bag->find<KPButton>("Button3"));
        return true;
    }
    if (kind == "bag_all") {
        parkBag();
        screen->addChild(BaoGuoLayer::create(screen->getSceneID()), 1001);
        return true;
    }
    if (kind == "bag_locked") {
        parkBag();
        auto* bag = BaoGuoLayer::create(screen->getSceneID());
        screen->addChild(bag, 1001);
        // Moves one page on from the start of the bag, towards the 20 slots that parkBag leaves
        // closed. The handler is called directly, with null in place of the button.
        bag->nextButtonClicked(nullptr);
        return true;
    }
    if (kind == "bag_detail") {
        parkBag();
        auto* bag = BaoGuoLayer::create(screen->getSceneID());
        screen->addChild(bag, 1001);
        // parkBag puts item "37" third, in slot 3, which are the two values passed here.
        // Reordering its list would part them.
        bag->addChild(TipInfoLayer::create(screen->getSceneID(), "37", 3), 1);
        return true;
    }
    if (kind == "mail_content") {
        auto* mailbox = MailLayer::create(screen->getSceneID());
        screen->addChild(mailbox, 1001);
        answerMailbox(mailbox);
        // The component's name contains the mail's id, so the lookup comes after the reply has
        // been delivered. If it finds nothing, the mailbox stays on its list.
        if (KPComponent* row = mailbox->getUILayer()->getComponentByName("button_m3"))
            mailbox->onReadClicked(row);
        return true;
    }
    if (kind == "mailbox") {
        auto* mailbox = MailLayer::create(screen->getSceneID());
        screen->addChild(mailbox, 1001);
        answerMailbox(mailbox);
        // The two newest mails marked.
        for (const char* id : {"choose_m4", "choose_m3"})
            if (KPComponent* choose = mailbox->getUILayer()->getComponentByName(id))
                mailbox->onMailSelected(choose);
        return true;
    }
    return false;
}

}  // namespace windowscenes
