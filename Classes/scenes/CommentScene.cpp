/*
 * Shows the teacher's report on a big tollgate and leaves at the first completed tap. initScene
 * fills every label once from the player's stored results, so nothing here waits for a reply. The
 * final score it keeps decides the stamp and sound and later, in nextSceneId, where the tap leads.
 * onEnter and onExit register and remove the scene as a touch listener as a pair.
 */
#include "scenes/CommentScene.h"

#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "data/SingleAnswerTemplate.h"
#include "engine/scene/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "scenes/QuizRules.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"
#include "service/TollgateManager.h"

namespace {
const char* const kLayout = "comment/comment.json";
}  // namespace

const ScreenDeclaration* CommentScene::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = kLayout;
        d.background = "comment/qmpy_bg.jpg";
        d.backgroundOnVisibleOrigin = false;
        return d;
    }();
    return &declared;
}

CommentScene* CommentScene::create(int sceneId) {
    return created(new CommentScene(), sceneId);
}

CommentScene::~CommentScene() {
    // Stops every effect that is playing, so the sound started in initScene does not run on into
    // the next scene.
    SoundManager::shareSoundManager()->stopAllEffect();
}

bool CommentScene::initScene(int id) {
    // Not the shared set-up: no message layer, no popup host, and no server push handled while the
    // report shows (an enter-scene push must not take the player away from it).
    if (!initDeclaredOnly(id))
        return false;
    GameInfo* info = GameInfo::shareGameInfo();

    const int big = info->bigTollgate;
    if (auto* panel = find<KPPanel>("teacherPanel")) {
        const char* file = info->secondTeacher == 0 ? "head/pic_0021.png" : "head/pic_0023.png";
        if (KPImageView* head = KPImageView::createImageName(file, sceneId, true)) {
            const engine::Size size = panel->getContentSize();
            // The head is centred across the panel and raised by half its own height. With the
            // panel at (100, 50), 200 wide, and a picture 300 high, it lands at (200, 200). It is
            // added beside the panel, not inside it, hence the panel's position in the sum.
            head->setPosition(panel->getPosition() +
                              engine::Vec2(size.width / 2.f, head->getTextureSize().height / 2.f));
            panel->getParent()->addChild(head, panel->getZOrder());
        }
    }
    // Kept in a member because nextSceneId needs it again when the player taps.
    finalScore = TollgateManager::getFinalScore(big);
    if (finalScore > 0) {
        SoundManager::shareSoundManager()->playEffect("sou_00017.wav");
    } else {
        if (auto* stamp = find<KPImageView>("stampImage"))
            stamp->changeFrameName("siye.png");
        SoundManager::shareSoundManager()->playEffect("sou_00015.mp3");
    }
    auto setText = [&](const char* name, const std::string& text) {
        if (auto* label = find<KPLabel>(name))
            label->setText(text);
    };
    const SingleAnswerTemplate* row = QuizRules::tollgateRow(big);
    setText("finalScoreLabel", std::to_string(finalScore));
    setText("averageScoreLabel", std::to_string(TollgateManager::getAvageScore(big)));
    // rightRate takes right and wrong counts, while the service gives right and total. The wrong
    // count is the difference: 50 answered with 40 right passes 40 and 10.
    setText("accuracyLabel", std::to_string(QuizRules::rightRate(RoleInfoManager::getUpgradeAnswerRightCount(),
                                                                 RoleInfoManager::getUpgradeAnswerCount() -
                                                                     RoleInfoManager::getUpgradeAnswerRightCount())) +
                                 "%");
    setText("goldLabel", std::to_string(TollgateManager::getMoneyCountByBigIndex(big)));
    setText("expLabel", "0");
    setText("teacherName", row != nullptr ? row->teacherName : "");

    // The comment follows the stars of the last small tollgate, the scale its four texts are keyed by.
    comment = QuizRules::commentIndex(TollgateManager::getFinalStar(big));
    if (auto* say = find<KPLabelColor>("teacherSayLabel")) {
        say->setWidth(800);
        if (row != nullptr) {
            // Pointers avoid copying all four strings when a single one is shown.
            const std::string* texts[] = {&row->comment0, &row->comment1, &row->comment2, &row->comment3};
            say->setText(*texts[comment], 1);
        }
    }
    return true;
}

int CommentScene::nextSceneId() const {
    const int big = GameInfo::shareGameInfo()->bigTollgate;
    // Both conditions are needed for the hub: the last big tollgate with a final score of 0 still
    // leads back to the map.
    return big == TollgateManager::getMaxBigTollgate() && finalScore > 0 ? SCENE_MAIN_TOWER : SCENE_TOLLGATE;
}

void CommentScene::onEnter() {
    // Calls the engine's layer directly and passes over GameScene's own onEnter; onExit does the
    // same, so the two must be changed together.
    engine::Layer::onEnter();
    if (engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher()) {
        // Over the layout: a tap anywhere leaves, and nothing under the report hears it.
        dispatcher->addTargetedDelegate(this, touchprio::kWindowModal, true);
        touchRegistered = true;
    }
}

void CommentScene::onExit() {
    // Removes only what onEnter really added, and clears the flag so a second exit does nothing.
    if (touchRegistered) {
        touchRegistered = false;
        if (engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher())
            dispatcher->removeDelegate(this);
    }
    engine::Layer::onExit();
}

bool CommentScene::onTouchBegan(engine::Touch*, engine::Event*) {
    // Claiming the touch is what makes the dispatcher deliver its end to onTouchEnded.
    return true;
}

void CommentScene::onTouchEnded(engine::Touch*, engine::Event*) {
    // Further taps during the curtain transition must not start a second scene change.
    if (leaving)
        return;
    leaving = true;
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             nextSceneId());
}
