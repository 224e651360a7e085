/*
 * Fills the achievement pages from the server's reply and the local tables. openPage builds the
 * layout, hides the template row, puts up a busy overlay and asks for the player's states;
 * responseCallBack stores the reply, takes its record pointers and calls the page's own resetUI.
 * That clears the old rows and clones the template for each new one through addRow, which also
 * ties the row's button to the details window. The pointers in achievements belong to the cached
 * reply, so they are good only while that reply stays cached.
 */
#include "gameComponet/ui/layer/AchievementLists.h"

#include "app/GameEvents.h"
#include "data/AchievementTemplate.h"
#include "data/DateTemplate.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/layer/AchievementLayer.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/RewardRules.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLoadingBar.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "net/Head.h"
#include "net/messages/AchievementMessages.h"
#include "service/Service.h"

namespace {

const int kBusyZ = 100;

// Every part of a row is in both pages' row templates.
const char* const kRowHolder = "achievement row";

template <class T>
T* part(KPComponent* row, const char* name) {
    return uifind::required<T>(row, name, kRowHolder);
}

void setText(KPComponent* row, const char* name, const std::string& text) {
    if (auto* label = part<KPLabel>(row, name))
        label->setText(text);
}

// A score of 15 shows 15.png; a score other than 10, 15 or 25 leaves the picture the template row
// came with.
void showScore(KPComponent* row, int score) {
    auto* picture = part<KPImageView>(row, "score");
    if (picture && (score == 10 || score == 15 || score == 25))
        picture->changeFrameName(std::to_string(score) + ".png");
}

}  // namespace

// The service was given this object as a listener, so it must drop it here, or a late reply would
// call into a destroyed page.
AchievementPage::~AchievementPage() {
    Service* service = Service::shareService();
    service->unRegisterAllResponse(this);
    service->removeResponseFromStack(kCacheKey);
}

// The row array has to exist before a reply can arrive, because clearRows uses it unchecked. A
// missing scroll view is tolerated: the request still goes out, and clearRows then returns null.
bool AchievementPage::openPage(int id, const char* scrollName, bool summary) {
    sceneId = id;
    rows = engine::RefArray::create();
    scrolling = false;
    buildDeclared(sceneId);
    // The summary box stays hidden until SumUpLayer::resetUI has real figures for it, so the
    // layout's own text and bar are not shown while waiting.
    if (summary)
        if (KPComponent* box = findOptional<KPComponent>("Panel_3"))
            box->setVisible(false);
    scroll = find<KPScrollView>(scrollName);
    if (scroll) {
        scroll->setClipAble(true);
        scroll->registerMoveEnvent(this, ENGINE_CALLFUNC_O(AchievementPage::onscrollMove));
        if (auto* templateRow = uifind::required<KPComponent>(scroll.get(), "Panel", declaration()->layout))
            templateRow->setVisible(false);
    }
    addChild(LoadLayer::create(sceneId), kBusyZ);
    Service* service = Service::shareService();
    // The listener is in place before the request goes out, so even an immediate reply finds it.
    service->regiseterResponse(GetAchievementsResponse::kNumber, this, false);
    service->sendGetChengJiuRequest();
    return true;
}

void AchievementPage::responseCallBack(Head* head, IMsgBody* body) {
    if (!head || head->msgNumber != GetAchievementsResponse::kNumber)
        return;
    auto* reply = dynamic_cast<GetAchievementsResponse*>(body);
    if (!reply)
        return;
    Service* service = Service::shareService();
    // Between dropping the old reply and reassigning achievements, that vector may still point at
    // the old records, so nothing may read it in these steps.
    service->removeResponseFromStack(kCacheKey);
    service->pushResponseToStack(kCacheKey, reply);
    achievements = reply->achievements.pointers();
    resetUI();
    GameEvents::fire(GameEvents::LoadClose{});
}

// Removes just the nodes addRow recorded, which keeps the template in the scroll view for the next
// round of clones. A null return tells resetUI that no rows can be built.
KPComponent* AchievementPage::clearRows() {
    if (!scroll)
        return nullptr;
    scroll->resetScrollSize();
    for (std::size_t i = 0; i < rows->count(); ++i)
        if (auto* row = dynamic_cast<engine::Node*>(rows->objectAtIndex(i)))
            row->removeFromParentAndCleanup(true);
    rows->removeAllObjects();
    auto* templateRow = uifind::required<KPComponent>(scroll.get(), "Panel", declaration()->layout);
    if (templateRow)
        templateRow->setVisible(false);
    return templateRow;
}

// Needs a scroll view, which callers have proved by getting a template from clearRows. Returns
// null if the clone fails, and then nothing has been added or registered.
KPComponent* AchievementPage::addRow(KPComponent* templateRow, int index, const std::string& buttonName,
                                     const std::string& achievementId) {
    KPComponent* row = templateRow->clone();
    if (!row)
        return nullptr;
    row->setVisible(true);
    // Rows stack downwards from the template's original place: with a template 90 high, index 0
    // sits on it and index 2 sits 180 lower.
    row->setPosition(templateRow->getOriginalPosition() -
                     engine::Vec2(0, static_cast<float>(index) * templateRow->getContentSize().height));
    scroll->addChild(row, 0, 0);
    row->setParentScroll(scroll);
    rows->addObject(row);
    if (auto* button = part<KPComponent>(row, "Button")) {
        // The handlers below are registered by name, so the button takes its row's name first; the
        // id in userTexts is what onItemClicked later reads.
        button->setName(buttonName);
        button->userTexts = {achievementId};
    }
    UILayer* ui = getUILayer();
    ui->registerReleasedEvent(buttonName, this, ENGINE_CALLFUNC_O(AchievementPage::onItemClicked));
    ui->registerPressedEvent(buttonName, this, ENGINE_CALLFUNC_O(AchievementPage::onPressed));
    return row;
}

// A drag that starts on a row also ends in a release. The press clears this flag, a move of the
// list sets it, and onItemClicked ignores the release while it is set, so scrolling does not open
// details.
void AchievementPage::onscrollMove(engine::Ref*) { scrolling = true; }

void AchievementPage::onPressed(engine::Ref*) { scrolling = false; }

void AchievementPage::onItemClicked(engine::Ref* sender) {
    auto* button = dynamic_cast<KPComponent*>(sender);
    // A summary row whose achievement the tables lack carries no id and opens nothing.
    if (scrolling || !button || button->userTexts.empty() || button->userTexts[0].empty())
        return;
    if (AchievementDetailsLayer* details = AchievementDetailsLayer::create(sceneId, button->userTexts[0]))
        addChild(details);
}

// ---- one page of the table ----

const ScreenDeclaration* PublicAchievementLayer::declaration() const {
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "achievementUI/zhAchievement.json";
        d.touchPriority = touchprio::kFrontLayout;
        return d;
    }();
    return &declared;
}

PublicAchievementLayer* PublicAchievementLayer::create(int sceneId, int page) {
    auto* layer = new PublicAchievementLayer();
    // The page number is set before openPage asks for data, since resetUI picks the table rows by
    // it.
    layer->page = page;
    return engine::autoreleasedIfInitialised(layer, layer->init() && layer->openPage(sceneId, "zj_ScrollView", false));
}

void PublicAchievementLayer::resetUI() {
    KPComponent* templateRow = clearRows();
    if (!templateRow)
        return;
    int i = 0;
    for (const AchievementTemplate* def : DateTemplate::shareDateTemplate()->getAchievementTemplateByType(page)) {
        if (!def)
            continue;
        KPComponent* row = addRow(templateRow, i, "Achievement" + std::to_string(i + 1), def->id);
        // The index moves on even when the clone failed, which leaves that place blank, while a
        // null table entry takes no place at all.
        ++i;
        if (!row)
            continue;
        showScore(row, def->score);
        const std::string target = rewardrules::targetText(*def);
        const Achievement* state = rewardrules::findState(achievements, def->id);
        // An achievement the server sent no record for counts as progress 0, so a target of 50
        // reads "0/50".
        const int progress = state ? state->progress : 0;
        if (auto* bar = part<KPLoadingBar>(row, "ProgressBar"))
            bar->setPercent(rewardrules::progressPercent(progress, target));
        setText(row, "progress_Label", std::to_string(progress) + "/" + target);
        // State 1 is the reached state here; with another state, or no record, the sign and both
        // score parts are disabled.
        if (!state || state->state != 1)
            for (const char* name : {"sign", "scorePic", "score"})
                if (auto* c = part<KPComponent>(row, name))
                    c->setEnable(false);
        setText(row, "title", def->name);
    }
}

// ---- the summary ----

const ScreenDeclaration* SumUpLayer::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "achievementUI/zj_achievement.json";
        d.touchPriority = touchprio::kFrontLayout;
        return d;
    }();
    return &declared;
}

SumUpLayer* SumUpLayer::create(int sceneId) {
    auto* layer = new SumUpLayer();
    return engine::autoreleasedIfInitialised(layer, layer->init() && layer->openPage(sceneId, "ScrollView_5", true));
}

void SumUpLayer::resetUI() {
    KPComponent* templateRow = clearRows();
    const std::vector<AchievementTemplate*> all = DateTemplate::shareDateTemplate()->findAllAchievementTemplate();
    const std::vector<const Achievement*> done = rewardrules::reached(achievements);
    const std::string total = std::to_string(all.size());
    KPComponent* box = findOptional<KPComponent>("Panel_3");
    // The totals are filled before the template check, so they appear even when no rows can be
    // built.
    if (box) {
        // An empty table gives 0 instead of dividing by zero; 12 reached of 48 gives 25.
        if (auto* bar = part<KPLoadingBar>(box, "ProgressBar_12"))
            bar->setPercent(all.empty() ? 0.f : static_cast<float>(done.size()) * 100.f / static_cast<float>(all.size()));
        setText(box, "cj_Label", std::to_string(done.size()) + "/" + total);
        box->setVisible(true);
    }
    if (!templateRow)
        return;
    // The last four reached, the newest at the top.
    const int n = static_cast<int>(done.size());
    int r = 0;
    // Walks back from the end of done, while r counts places from the top. With 6 reached, k runs
    // 5, 4, 3, 2 in places 0 to 3; with 2 reached, only 1 and 0 are visited, and with none the
    // loop is skipped.
    for (int k = n - 1; k >= 0 && k >= n - 4; --k, ++r) {
        const AchievementTemplate* def = nullptr;
        for (const AchievementTemplate* candidate : all)
            if (candidate && candidate->id == done[k]->achievementId) {
                def = candidate;
                break;
            }
        // The button name comes from k, the position in done, and not from the place on screen. An
        // empty id marks a row without a table entry.
        KPComponent* row = addRow(templateRow, r, "Achievement" + std::to_string(k), def ? def->id : std::string());
        if (!row)
            continue;
        if (!def) {
            // Reached on the server but unknown to this pack: a row saying so, opening nothing.
            engine::logWarning("achievements: no table row for %s", done[k]->achievementId.c_str());
            setText(row, "title", "未知成就");
            setText(row, "content", "");
            continue;
        }
        engine::log("titleName %s", def->name.c_str());
        setText(row, "title", def->name);
        setText(row, "content", def->description);
        showScore(row, def->score);
    }
}
