/*
 * Builds a two-part review from the answered questions held in GameInfo: a scrolling list of rows
 * and a text view for the chosen row. Everything goes through resetUI, which removes the nodes it
 * built last time and makes new ones from two hidden layout templates. A tap does not rebuild
 * directly; it stores the row's index and starts a short timer, whose callback calls resetUI with
 * that index. The list's scroll callbacks keep a flag that makes taps count only while the list is
 * not being dragged.
 */
#include "scenes/ZhiShiHuiGuScene.h"

#include <algorithm>
#include <cstdio>

#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "engine/base/RefArray.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "scenes/Question.h"
#include "scenes/ScreenParts.h"

namespace {
const char* const kFont = "Helvetica-Bold";
constexpr int kContentWidth = 340;
const char* const kLayout = "zhishihuigu/question.json";
}  // namespace

const ScreenDeclaration* ZhiShiHuiGuScene::declaration() const {
    // Filled once, on the first call, and static, so the returned pointer stays valid after the
    // call.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = kLayout;
        d.background = "answer/teach_bg.png";
        d.backgroundShade = 180;
        d.returnBar = returnTo(&ZhiShiHuiGuScene::onReturn);
        return d;
    }();
    return &declared;
}

ZhiShiHuiGuScene* ZhiShiHuiGuScene::create(int sceneId) {
    return created(new ZhiShiHuiGuScene(), sceneId);
}

ZhiShiHuiGuScene::~ZhiShiHuiGuScene() = default;

bool ZhiShiHuiGuScene::initScene(int id) {
    // The base class has to succeed first, because the lookups below search the screen it sets up.
    if (!GameScene::initScene(id))
        return false;
    questionList = find<KPScrollView>("qidScrollView");
    if (questionList != nullptr) {
        questionList->registerMoveEnvent(this, ENGINE_CALLFUNC_O(ZhiShiHuiGuScene::onScrollMoved));
        questionList->registerTouchEndEvent(this, ENGINE_CALLFUNC_O(ZhiShiHuiGuScene::onScrollEnd));
    }
    contentView = find<KPScrollView>("contentScrollView");
    if (contentView != nullptr)
        contentView->setClipAble(true);
    // The first question starts out selected. With no answered questions, index 0 matches no row
    // and the text view stays empty.
    resetUI(GameInfo::shareGameInfo()->answeredQuestions, 0);
    return true;
}

void ZhiShiHuiGuScene::resetUI(const std::vector<AnsweredQuestion>& questions, int selected) {
    // Rows and the text block are all recorded in builtNodes, so this takes down exactly what the
    // previous call built and leaves the layout's own templates in place.
    for (engine::Ref* node : *builtNodes) static_cast<engine::Node*>(node)->removeFromParentAndCleanup(true);
    builtNodes->removeAllObjects();
    // The button sat inside one of the rows just removed, so the pointer is cleared before the
    // early return below and cannot outlive its row.
    selectedButton = nullptr;
    if (questionList == nullptr || contentView == nullptr)
        return;
    // Read before the scroll size is reset and put back at the end, so choosing a question far
    // down the list does not jump back to the top.
    const engine::Vec2 keptOffset = questionList->getOffset();
    questionList->resetScrollSize();
    contentView->resetScrollSize();
    questionList->setClipAble(true);

    KPComponent* item = uifind::required<KPPanel>(questionList, "qidPanel", kLayout);
    if (item != nullptr) {
        // The layout's row is only a pattern: it stays hidden, and each copy has to be made
        // visible again below.
        item->setVisible(false);
        const engine::Vec2 origin = item->getOriginalPosition();
        const float height = item->getContentSize().height;
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const Question* question = questions[i].question;
            if (question == nullptr)
                continue;
            KPComponent* copy = item->clone();
            if (copy == nullptr)
                break;
            // The index in the answered list, not a count of rows built, drives the name, number,
            // position and selection. An entry without a question is skipped but keeps its place:
            // if entry 1 has none, entry 2 is still numbered 003 and sits two row heights below
            // the template.
            const int index = static_cast<int>(i);
            copy->setName(std::to_string(index));
            copy->setPosition(origin - engine::Vec2(0.f, static_cast<float>(index) * height));
            copy->setVisible(true);
            if (auto* button = uifind::required<KPButton>(copy, "qidButton", kLayout)) {
                const std::string name = "Button" + std::to_string(index);
                // The name carries the index so that each button is unique and the release handler
                // registered under that name below belongs to this row alone.
                button->setName(name);
                // onSelected reads the index back from here, and the text view reads the two
                // userTexts: first the numbered question, then its explanation.
                button->userInts.assign(1, index);
                button->userTexts = {std::to_string(index + 1) + "." + question->text, question->explanation};
                if (index == selected) {
                    button->revertNormalAndPressImage();
                    selectedButton = button;
                }
                getUILayer()->registerReleasedEvent(name, this, ENGINE_CALLFUNC_O(ZhiShiHuiGuScene::onSelected));
            }
            if (auto* number = uifind::required<KPLabel>(copy, "qidberLabel", kLayout)) {
                char text[16];
                // Padded to three digits: index 0 gives 001 and index 11 gives 012.
                std::snprintf(text, sizeof text, "%03d", index + 1);
                number->setText(std::string("第") + text + "题");
            }
            // Only a wrong answer swaps the picture; a right one keeps the icon that the layout
            // gave the row.
            if (questions[i].chosenAnswer != question->rightAnswer) {
                if (auto* icon = uifind::required<KPImageView>(copy, "iconImage", kLayout))
                    icon->changeFrameName("zhishihuigu-cuowuchacha.png");
            }
            questionList->addChildWithSize(copy, item->getZOrder(), 0, copy->getContentSize());
            builtNodes->addObject(copy);
        }
    }

    KPComponent* title = uifind::required<KPLabel>(contentView, "title_Label", kLayout);
    // The text comes from the selected button rather than from the questions, so an index that
    // matched no row leaves nothing to show and the title template is merely hidden.
    if (title != nullptr && selectedButton != nullptr && selectedButton->userTexts.size() >= 2) {
        title->setVisible(false);
        KPLabelColor* text = KPLabelColor::create(0.f, 1.f, kContentWidth);
        if (text != nullptr) {
            // The hidden title lends its position and z-order to the text block that takes its
            // place.
            text->setPosition(title->getOriginalPosition());
            text->setVisible(true);
            text->reset();
            text->setWidth(kContentWidth);
            const engine::Color3B white(255, 255, 255);
            text->appendLabel2(selectedButton->userTexts[0], 23, kFont, white);
            text->appendEnter(23);
            text->appendEnter(23);
            text->appendLabel2("详解:", 23, kFont, white);
            text->appendEnter(23);
            // The explanation marks its line breaks with "/N"; each piece between the marks is
            // written on its own line.
            for (const std::string& piece : PublicMethod::splite(selectedButton->userTexts[1], std::string("/N"))) {
                text->appendLabel2(piece, 23, kFont, white);
                text->appendEnter(23);
            }
            contentView->addChild(text, title->getZOrder(), 0);
            builtNodes->addObject(text);
            contentView->appendScrollSize(engine::Size(0.f, 30.f));
        }
    } else if (title != nullptr) {
        title->setVisible(false);
    }
    // Comes after the rows are added, since the scroll size was reset above and grows again as
    // they go in.
    questionList->setOffset(keptOffset);
    questionList->setLastOffset();
}

void ZhiShiHuiGuScene::onSelected(engine::Ref* sender) {
    auto* button = dynamic_cast<KPComponent*>(sender);
    // A release that ends a drag of the list is not a choice, so it is dropped while the scroll
    // flag is set.
    if (scrolling == 1 || button == nullptr || button->userInts.empty())
        return;
    selectedIndex = button->userInts.front();
    // Rebuilding here would remove the very button whose release is still being handled, so the
    // work waits for a timer.
    scheduleOnce(ENGINE_SCHEDULE(ZhiShiHuiGuScene::onResetTimer), 0.02f);
}

void ZhiShiHuiGuScene::onScrollMoved(engine::Ref*) {
    scrolling = 1;
}

void ZhiShiHuiGuScene::onScrollEnd(engine::Ref*) {
    scrolling = 0;
}

void ZhiShiHuiGuScene::onResetTimer(float) {
    // Takes the answers afresh from GameInfo, so the rebuild shows the list as it stands when the
    // timer fires.
    const std::vector<AnsweredQuestion> questions = GameInfo::shareGameInfo()->answeredQuestions;
    resetUI(questions, selectedIndex);
}

void ZhiShiHuiGuScene::onReturn(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_POP, SCENE_TRANSITION_FADE, sceneId);
}

void ZhiShiHuiGuScene::onReturnClicked(engine::Ref*) {
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_POP, SCENE_TRANSITION_FADE, sceneId);
}

void ZhiShiHuiGuScene::onSureClicked(engine::Ref*) {
    resetUI(GameInfo::shareGameInfo()->answeredQuestions, 0);
}
