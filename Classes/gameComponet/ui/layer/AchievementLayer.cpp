/*
 * Runs the achievements window and the details popup that lies over it. The window builds its
 * shade, declared layout and a separate button layout, then opens the summary; tab taps go through
 * openTab, which updates the button looks, drops the old page and adds the new one. The two
 * classes share no pointers: the popup fires AchievementBg when it opens and when it is confirmed,
 * and the window answers by hiding or showing its own shade. The window has to be registered as a
 * listener for that to work, which initLayer does last.
 */
#include "gameComponet/ui/layer/AchievementLayer.h"

#include "app/EventManager.h"
#include "app/PublicMethod.h"
#include "app/SoundManager.h"
#include "data/AchievementTemplate.h"
#include "data/DateTemplate.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/layer/AchievementLists.h"
#include "gameComponet/ui/layer/RewardRules.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "scenes/ScreenParts.h"
#include "service/RoleInfoManager.h"

namespace {

// Alpha out of 255, so the black shade covers the screen at about half strength.
const int kDimOpacity = 128;
const char* const kButtonsFile = "achievementUI/achievementButton.json";
const char* const kPopUpLayout = "achievementUI/achievementPopUp.json";

// Ties a tab to its button and picture names in the button layout, and to the sprite frames the
// picture shows when idle and when selected.
struct TabLook {
    const char* button;
    const char* picture;
    const char* frame;
    const char* selectedFrame;
};
// By tab value 1 to 4.
const TabLook kTabs[] = {{"zj_Button", "jinkuangPic", "jinkuang.png", "jinkuang-1.png"},
                         {"zh_Button", "zhPic", "zonghe.png", "zonghe-1.png"},
                         {"answer_Button", "answerPic", "dati.png", "dati-1.png"},
                         {"pet_Button", "petPic", "chongwu.png", "chongwu.png"}};

// Tab 2 reads index 1. A value outside 1 to 4 falls back to the last row, so 0 reads index 3 and
// the index never leaves the table.
const TabLook& lookOf(int tab) {
    return kTabs[(tab >= 1 && tab <= 4 ? tab : 4) - 1];
}

// Adds a black, half-transparent layer of the window's size at ground level. The parent node takes
// it as a child; the returned pointer is for callers that want to toggle it later.
engine::LayerColor* addShade(engine::Node* onto) {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity), size.width, size.height);
    onto->addChild(shade, zorder::kGround);
    return shade;
}

}  // namespace

const ScreenDeclaration* AchievementLayer::declaration() const {
    // Filled on the first call and kept for the program's life, so the returned pointer stays
    // valid and is shared by all windows of this class.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "achievementUI/achievementBG.json";
        d.touchPriority = touchprio::kFrontLayout;
        d.handlers = {released("closeButton", &AchievementLayer::onCloseButtonClicked)};
        return d;
    }();
    return &declared;
}

AchievementLayer* AchievementLayer::create(int sceneId) {
    auto* window = new AchievementLayer();
    // The && keeps initLayer from running when the base init fails.
    return engine::autoreleasedIfInitialised(window, window->init() && window->initLayer(sceneId));
}

// Undoes the registrations of initLayer, so that neither events nor button releases reach a
// destroyed window. The button layout is null when creation failed before initLayer got to it.
AchievementLayer::~AchievementLayer() {
    EventManager::shareEventManager()->unregisterEvent(this);
    if (buttons)
        buttons->clearAllRegister();
}

// The order matters: the button layout must exist before its callbacks are registered and before
// onSumUp, which looks up the tab's button and picture in it.
bool AchievementLayer::initLayer(int id) {
    sceneId = id;
    currentTab = kNoTab;
    shade = addShade(this);
    buildDeclared(sceneId);
    screenparts::loadSheetsOf(sceneId, kButtonsFile);
    buttons = UIParser::shareUIParser()->parseUIWithFile(kButtonsFile, align::kCentre);
    buttons->addTocuhListener(touchprio::kOverlay, false);
    addChild(buttons.get());

    // The player's head in its frame.
    if (KPComponent* frame = findOptional<KPComponent>("rolePicBg")) {
        // A head found among the loaded sprite frames is used from there; otherwise it is created
        // as an image by name. An empty name leaves the frame without a picture.
        const std::string head = PublicMethod::getRoleFriendHeadBIGByType(RoleInfoManager::getRoleType());
        KPImageView* picture = nullptr;
        if (!head.empty())
            picture = engine::SpriteFrameCache::getInstance()->spriteFrameByName(head)
                          ? KPImageView::createWithFrameName(head)
                          : KPImageView::createImageName(head, sceneId, true);
        if (picture && frame->getParent()) {
            // The picture becomes a sibling of the frame, so the frame's position can be used
            // unchanged, and the z order one higher puts it on top.
            picture->setPosition(frame->getPosition());
            picture->setScale(0.9f);
            frame->getParent()->addChild(picture, frame->getZOrder() + 1);
        }
    }
    if (auto* points = findOptional<KPLabel>("point_Label"))
        points->setText(std::to_string(RoleInfoManager::getAchievementScore()));

    // The pet page is not offered.
    for (const char* name : {"petPic", "pet_Button", "pet_Caption"})
        if (auto* c = uifind::optional<KPComponent>(buttons.get(), name))
            c->setVisible(false);
    buttons->registerReleasedEvent("zj_Button", this, ENGINE_CALLFUNC_O(AchievementLayer::onSumUp));
    buttons->registerReleasedEvent("zh_Button", this, ENGINE_CALLFUNC_O(AchievementLayer::onComprehensive));
    buttons->registerReleasedEvent("answer_Button", this, ENGINE_CALLFUNC_O(AchievementLayer::onAnswer));

    // Opens the first page the same way a tap does, including the tab sound. currentTab is still
    // kNoTab here, so openTab does not take it for a repeated tap.
    onSumUp(nullptr);
    GameEvents::listen<&AchievementLayer::onBgEvent>(this);
    return true;
}

// Moves the selected look from the old tab to the new one. It must run before currentTab changes,
// since that still names the tab to reset: going from 1 to 2 puts "jinkuang.png" back on the old
// picture and "zonghe-1.png" on the new one. Tabs outside kSumUp to kAnswer, kPet among them, are
// ignored.
void AchievementLayer::changeButtonStateShow(int tab) {
    if (tab < kSumUp || tab > kAnswer)
        return;
    auto* button = uifind::required<KPButton>(buttons.get(), lookOf(tab).button, kButtonsFile);
    auto* picture = uifind::required<KPImageView>(buttons.get(), lookOf(tab).picture, kButtonsFile);
    // The same revert call is made on the button being left and on the one being entered, so the
    // calls have to stay paired for the normal and pressed images to match the selection.
    if (selectedButton && selectedPicture) {
        selectedPicture->changeFrameName(lookOf(currentTab).frame);
        selectedButton->revertNormalAndPressImage();
    } else if (tab != kSumUp) {
        return;  // the window always starts on the summary
    }
    if (button)
        button->revertNormalAndPressImage();
    if (picture)
        picture->changeFrameName(lookOf(tab).selectedFrame);
    selectedButton = button;
    selectedPicture = picture;
}

// Takes the page out of the window and drops the reference to it. Clearing the pointer makes a
// second call harmless.
void AchievementLayer::releaseLayer() {
    if (page) {
        page->removeFromParentAndCleanup(true);
        page = nullptr;
    }
}

void AchievementLayer::setBgVisible(bool visible) {
    if (shade)
        shade->setVisible(visible);
}

// A tap on the open tab plays the sound but keeps its page, which avoids building it and asking
// the server again. Otherwise the looks change first, while currentTab still holds the old tab,
// and the old page goes before the new one is added.
void AchievementLayer::openTab(int tab) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    if (tab == currentTab)
        return;
    changeButtonStateShow(tab);
    releaseLayer();
    if (tab == kSumUp)
        page = SumUpLayer::create(sceneId);
    else
        page = PublicAchievementLayer::create(sceneId, tab == kComprehensive ? 0 : 1);
    if (page)
        addChild(page);
    currentTab = tab;
}

void AchievementLayer::onSumUp(engine::Ref*) { openTab(kSumUp); }
void AchievementLayer::onComprehensive(engine::Ref*) { openTab(kComprehensive); }
void AchievementLayer::onAnswer(engine::Ref*) { openTab(kAnswer); }

void AchievementLayer::onCloseButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    removeFromParentAndCleanup(true);
}

// The popup sends 1 when it opens and 0 when it is confirmed. Hiding the window's shade in between
// keeps two shades from darkening the screen twice.
void AchievementLayer::onBgEvent(const GameEvents::AchievementBg& event) {
    setBgVisible(event.shown == 0);
}

// ---- the details popup ----

const ScreenDeclaration* AchievementDetailsLayer::declaration() const {
    // Built once and shared, like the window's declaration.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "achievementUI/achievementPopUp.json";
        d.touchPriority = touchprio::kOverlay;
        d.handlers = {released("onSure_Button", &AchievementDetailsLayer::onSureButtonClicked)};
        return d;
    }();
    return &declared;
}

AchievementDetailsLayer* AchievementDetailsLayer::create(int sceneId, const std::string& achievementId) {
    auto* popup = new AchievementDetailsLayer();
    return engine::autoreleasedIfInitialised(popup, popup->init() && popup->initLayer(sceneId, achievementId));
}

// Fills the popup from the template row with the given id, then clones the layout's "Panel" once
// per reward. An unknown id is logged and still opens the popup, with a blank name and description
// and no reward panels.
bool AchievementDetailsLayer::initLayer(int id, const std::string& achievement) {
    sceneId = id;
    achievementId = achievement;
    addShade(this);
    buildDeclared(sceneId);
    UILayer* ui = getUILayer();

    const AchievementTemplate* row = nullptr;
    for (const AchievementTemplate* candidate : DateTemplate::shareDateTemplate()->findAllAchievementTemplate())
        if (candidate && candidate->id == achievementId) {
            row = candidate;
            break;
        }
    if (!row)
        engine::logWarning("achievement details: no achievement %s", achievementId.c_str());

    if (auto* name = findOptional<KPLabel>("achievementName"))
        name->setText(row ? row->name : std::string());
    if (auto* text = findOptional<KPLabelColor>("describe_Label2")) {
        text->setWidth(360);
        text->setText(row ? row->description : std::string(), 1);
    }

    KPComponent* slot = findOptional<KPComponent>("Panel");
    if (row && slot && !row->rewardKinds.empty()) {
        // The slot serves as a pattern for the copies, so it is hidden itself and each copy is
        // made visible explicitly.
        slot->setVisible(false);
        const engine::Vec2 origin = slot->getPosition();
        const float width = slot->getContentSize().width;
        int jItem = 0;
        for (const rewardrules::RewardPanel& reward : rewardrules::rewardPanels(*row)) {
            // A failed clone is skipped without raising panelCount, so it leaves no gap in the
            // row.
            KPComponent* copy = slot->clone();
            if (!copy)
                continue;
            switch (reward.kind) {
                case rewardrules::RewardPanel::kTitle: copy->setName("titlePanel"); break;
                // Items are numbered among themselves: the first is "daoju0" and the next
                // "daoju1", whatever other rewards stand between them.
                case rewardrules::RewardPanel::kItem: copy->setName("daoju" + std::to_string(jItem++)); break;
                case rewardrules::RewardPanel::kGold: copy->setName("jinbi"); break;
                case rewardrules::RewardPanel::kCrystal: copy->setName("shuijin"); break;
            }
            // Panels stand side by side, one slot width apart: with a width of 100, the third copy
            // sits 200 to the right of the slot.
            copy->setPosition(origin + engine::Vec2(static_cast<float>(panelCount) * width, 0));
            copy->setVisible(true);
            ui->addChild(copy);
            // Searched inside the copy, because the clones share the same child names and a search
            // from the whole layout could find another panel's box.
            auto* box = uifind::required<KPComponent>(copy, "goldBox", kPopUpLayout);
            KPImageView* picture = nullptr;
            if (reward.kind == rewardrules::RewardPanel::kTitle) {
                // A title picture is used only if its sprite frame is loaded; without it the panel
                // keeps its texts and shows no picture.
                if (engine::SpriteFrameCache::getInstance()->spriteFrameByName(reward.picture))
                    picture = KPImageView::createWithFrameName(reward.picture);
                if (picture)
                    picture->setScale(0.7f);
            } else {
                picture = KPImageView::createImageName(reward.picture, sceneId, true);
                if (picture)
                    picture->setScale(reward.kind == rewardrules::RewardPanel::kItem ? 0.7f : 1.3f);
            }
            if (picture && box && box->getParent()) {
                picture->setPosition(box->getPosition());
                box->getParent()->addChild(picture, box->getZOrder() + 1);
                // The reward id serves as the picture's component name. The release callback is
                // registered under that name, and onItemClicked reads it back to tell which item
                // was tapped, so the name must be set before registering.
                if (reward.kind == rewardrules::RewardPanel::kItem) {
                    picture->setName(reward.id);
                    picture->setBeTouchAble(true);
                    ui->registerReleasedEvent(reward.id, this, ENGINE_CALLFUNC_O(AchievementDetailsLayer::onItemClicked));
                }
            }
            // A reward without a count text has its number label hidden.
            if (auto* count = uifind::required<KPLabel>(copy, "goldNum", kPopUpLayout)) {
                count->setText(reward.countText);
                count->setVisible(!reward.countText.empty());
            }
            if (auto* name = uifind::required<KPLabel>(copy, "goldName", kPopUpLayout))
                name->setText(reward.name);
            ++panelCount;
        }
    }
    // Tells the window to hide its shade now that the popup's own is up; onSureButtonClicked sends
    // the matching 0.
    GameEvents::fire(GameEvents::AchievementBg{1});
    return true;
}

// The sender's component name is the reward id given in initLayer, and it is passed on for the
// item tip. A sender of another type is ignored.
void AchievementDetailsLayer::onItemClicked(engine::Ref* sender) {
    if (auto* item = dynamic_cast<KPComponent*>(sender))
        GameEvents::fire(GameEvents::ItemTip{item->getComponentName()});
}

// Removal comes last because it may release the final reference to the popup, after which no
// member may be touched.
void AchievementDetailsLayer::onSureButtonClicked(engine::Ref*) {
    GameEvents::fire(GameEvents::AchievementBg{0});
    removeFromParentAndCleanup(true);
}
