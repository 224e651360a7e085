/*
 * Builds an animated overlay from two layout halves and then opens the duel scene. initScene
 * places everything outside the window and starts the slides; the end of each half's slide calls
 * arrived, and the second of these starts the chain onMoveFinished, delayTimeMethod,
 * onScaleFinished and onFinished. Where a picture needed to go on is missing, the chain jumps
 * straight to onFinished, so the duel still opens. onFinished can therefore be reached by several
 * ways and counts its calls to act just once.
 */
#include "scenes/OnLineFightingCGScene2.h"
#include "scenes/OnLineFightingScene.h"

#include <algorithm>

#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/ZOrder.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "scenes/OnLineFightingCGScene1.h"
#include "service/RoleInfoManager.h"

namespace {
constexpr float kSlide = 500.f;

const char* const kLeftFile = "onlineAnswerCG2/left.json";
const char* const kRightFile = "onlineAnswerCG2/right.json";

// The panel "p" of a half, taken out of its layout.
engine::RefPtr<KPComponent> takeHalf(UILayer* layout, const char* file) {
    engine::RefPtr<KPComponent> half = uifind::required<KPComponent>(layout, "p", file);
    // The half is held by the RefPtr before it leaves its parent, which may have held the last
    // other reference. Passing false detaches it without the cleanup, since it is put to use
    // again.
    if (half)
        half->removeFromParentAndCleanup(false);
    return half;
}

// Frame and label are both placed on the box's own origin, so moving the box moves the two
// together. Either may be missing without harm to the other.
engine::Node* nameBox(const std::string& name, const engine::Vec2& at) {
    engine::Layer* box = engine::Layer::create();
    box->setPosition(at);
    if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("duizhanxuanren-mingzidikuang.png"))
        box->addChild(frame, 0);
    if (KPLabel* label = KPLabel::create("Helvetica-Bold", 30, name))
        box->addChild(label, 1);
    return box;
}
}  // namespace

OnLineFightingCGScene2* OnLineFightingCGScene2::create(int sceneId, const std::string& rivalName) {
    auto* overlay = new OnLineFightingCGScene2();
    return engine::autoreleasedIfInitialised(overlay, overlay->initScene(sceneId, rivalName));
}

int OnLineFightingCGScene2::getFighterType() { return OnLineFightingCGScene1::getFighterType(); }

const char* OnLineFightingCGScene2::backgroundFrame(int roleType) {
    switch (roleType) {
        case 1: return "duizhanbeijingzuobiannvhai.png";
        case 2: return "duizhanbeijingnanhai.png";
        case 3: return "duizhanbeijingnvhai.png";
        case 4: return "duizhanbeijingzuobiannanhai.png";
        default: return "";
    }
}

bool OnLineFightingCGScene2::initScene(int id, const std::string& name) {
    if (!GameScene::initScene(id))
        return false;
    rivalName = name;
    // The duel is about to open: nothing of the screen beneath (its return bar, a random match,
    // a row's challenge) may start under the overlay.
    setTouchEnabled(false);
    setTouchPriority(touchprio::kOverlay);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // These sheets have to be in before any frame is looked up by name, including those used by
    // the later steps of the chain.
    ResourceManager* resources = ResourceManager::shareResourceManager();
    for (const char* sheet : {"huo/vs_effect1.plist", "huo/vs_effect2.plist", "onlineAnswerCG2/onlineAnswerCG2.plist",
                              "onlineAnswer/onLineAnswer.plist"})
        resources->loadTmpPlistFile(sceneId, sheet, true);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float s = PublicMethod::getScale(win);
    if (KPImageView* bg = KPImageView::createImageName("onlineAnswerCG2/onlineCg2_bg.png", sceneId, true)) {
        const engine::Size size = bg->getSize();
        // The largest of three scales covers the window both ways. With s 1, a window of 960 by
        // 640 and a picture of 800 by 600 the choices are 1, 1.2 and about 1.07, so 1.2 is used.
        // The inner max keeps a zero size out of the division.
        const float cover = std::max({s, win.width / std::max(1.f, size.width), win.height / std::max(1.f, size.height)});
        bg->setScale(cover);
        bg->setPosition(engine::Vec2(win.width / 2, win.height / 2));
        addChild(bg, 0);
    }
    UIParser* parser = UIParser::shareUIParser();
    left = takeHalf(parser->parseUIWithFile(kLeftFile, align::kLeft), kLeftFile);
    right = takeHalf(parser->parseUIWithFile(kRightFile, align::kRight), kRightFile);
    // The scene still counts as initialised here. The duel is opened by the scheduler and not from
    // within initScene, and none of the slides is started.
    if (!left || !right) {
        engine::logWarning("OnLineFightingCGScene2: a half of the overlay is missing, the duel opens at once");
        scheduleOnce(ENGINE_SCHEDULE(OnLineFightingCGScene2::onTimerFinished), 0.f);
        return true;
    }
    addChild(left, 1);
    addChild(right, 1);
    // The halves are first put in their resting places, because the dots inside them are measured
    // in world positions just below. They are moved out of sight only after that.
    left->setPosition(engine::Vec2(0, 0));
    right->setPosition(engine::Vec2(win.width, 0));
    KPComponent* leftDot = uifind::required<KPComponent>(left.get(), "dian", kLeftFile);
    KPComponent* rightDot = uifind::required<KPComponent>(right.get(), "dian", kRightFile);
    if (leftDot && rightDot) {
        // Half the gap between the two dots: with the dots at 400 and 560, d is 80, so the left
        // triangle moves 80 to the right and the right one 80 to the left.
        const float d = (rightDot->getParent()->convertToWorldSpace(rightDot->getPosition()).x -
                         leftDot->getParent()->convertToWorldSpace(leftDot->getPosition()).x) / 2;
        if (auto* tri = uifind::required<KPComponent>(left.get(), "leftTrilateralImage", kLeftFile))
            tri->setPosition(tri->getPosition() + engine::Vec2(d, 0));
        if (auto* tri = uifind::required<KPComponent>(right.get(), "rightTrilateralImage", kRightFile))
            tri->setPosition(tri->getPosition() - engine::Vec2(d, 0));
    }
    // Each half starts one window width from its rest. In a window 960 wide the left one goes from
    // -960 to 0 and the right one from 1920 to 960.
    left->setPosition(engine::Vec2(-win.width, 0));
    right->setPosition(engine::Vec2(2 * win.width, 0));

    leftRole = uifind::required<KPComponent>(left.get(), "leftRolePanel", kLeftFile);
    rightRole = uifind::required<KPComponent>(right.get(), "rightRolePanel", kRightFile);
    const int ownType = RoleInfoManager::getRoleType();
    const int rivalType = getFighterType();
    engine::Size own, rival;
    // Puts a role's picture on its panel and reports the picture's unscaled size, from which the
    // name boxes are placed later. Without a panel or a picture, size is left as it was.
    auto portrait = [&](KPComponent* panel, int roleType, bool mirrored, engine::Size& size) {
        const std::string path = OnLineFightingCGScene1::versusPicture(roleType);
        KPImageView* picture = path.empty() ? nullptr : KPImageView::createImageName(path, sceneId, true);
        if (!panel || !picture)
            return;
        size = picture->getSize();
        // The height takes the same factor as the scale: a picture 500 high is drawn 600 high with
        // its middle at 300, so it stands on the panel's base line.
        picture->setPosition(engine::Vec2(size.width / 2, size.height / 2 * 1.2f));
        picture->setScaleX(mirrored ? -1.2f : 1.2f);
        picture->setScaleY(1.2f);
        panel->addChild(picture, panel->getZOrder());
    };
    portrait(leftRole, ownType, false, own);
    portrait(rightRole, rivalType, true, rival);
    // An empty frame name, given for a role type outside 1 to 4, skips the change.
    if (auto* bg = uifind::required<KPImageView>(left.get(), "leftBG", kLeftFile))
        if (*backgroundFrame(ownType))
            bg->changeFrameName(backgroundFrame(ownType));
    if (auto* bg = uifind::required<KPImageView>(right.get(), "rightBG", kRightFile))
        if (*backgroundFrame(rivalType))
            bg->changeFrameName(backgroundFrame(rivalType));
    // Each role panel is shifted 500 outwards from its original position, and the MoveBy of the
    // same length below brings it back exactly there. Changing one distance without the other
    // would leave it off its place.
    if (leftRole)
        leftRole->setPositionNoSetOriginalPosition(leftRole->getOriginalPosition() - engine::Vec2(kSlide, 0));
    if (rightRole)
        rightRole->setPositionNoSetOriginalPosition(rightRole->getOriginalPosition() + engine::Vec2(kSlide, 0));

    // The slide takes 0.5 s, then the half draws back 10 and returns in 0.2 s each, so arrived is
    // called after 0.9 s. The right half mirrors this with the same times.
    left->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.5f, engine::Vec2(0, 0)), engine::MoveTo::create(0.2f, engine::Vec2(-10, 0)),
         engine::MoveTo::create(0.2f, engine::Vec2(0, 0)), engine::CallFunc::create([this] { arrived(); })}));
    right->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.5f, engine::Vec2(win.width, 0)),
         engine::MoveTo::create(0.2f, engine::Vec2(win.width + 10, 0)),
         engine::MoveTo::create(0.2f, engine::Vec2(win.width, 0)), engine::CallFunc::create([this] { arrived(); })}));
    // The 0.4 s wait and the 0.5 s move end at 0.9 s too, together with the halves.
    for (KPComponent* panel : {leftRole.get(), rightRole.get()})
        if (panel)
            panel->runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.4f),
                 engine::MoveBy::create(0.5f, engine::Vec2(panel == leftRole ? kSlide : -kSlide, 0))}));

    const engine::Vec2 vo = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    // The start already has the coming 500 taken off. With the visible area starting at 0 and a
    // portrait 400 wide, the box starts at -70 and ends at 430, 30 beyond the portrait's width.
    // The rival's box is the mirror image, measured from the right edge.
    engine::Node* ownBox = nameBox(RoleInfoManager::getRoleName(),
                                   engine::Vec2(vo.x + own.width - kSlide + 30, vo.y + own.height / 2));
    engine::Node* rivalBox =
        nameBox(rivalName, engine::Vec2(vo.x + vs.width - rival.width + kSlide - 30, vo.y + rival.height / 2));
    addChild(ownBox, 100);
    addChild(rivalBox, 100);
    ownBox->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.8f), engine::MoveBy::create(0.5f, engine::Vec2(kSlide, 0))}));
    rivalBox->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.8f), engine::MoveBy::create(0.5f, engine::Vec2(-kSlide, 0))}));
    return true;
}

void OnLineFightingCGScene2::arrived() {
    // Both halves call in; the mark comes once, whichever arrives last and even in the same frame.
    if (++arrivals == 2)
        onMoveFinished();
}

void OnLineFightingCGScene2::onMoveFinished() {
    auto* leftDot = uifind::optional<KPComponent>(left.get(), "dian");
    auto* rightDot = uifind::optional<KPComponent>(right.get(), "dian");
    // The window's middle serves when a dot is missing. Otherwise the mark takes the place midway
    // between the dots, which are hidden for it; dots at x 470 and 490 give 480.
    engine::Vec2 mid(engine::Director::getInstance()->getWinSize().width / 2,
                     engine::Director::getInstance()->getWinSize().height / 2);
    if (leftDot && rightDot) {
        leftDot->setVisible(false);
        rightDot->setVisible(false);
        mid = (leftDot->getParent()->convertToWorldSpace(leftDot->getPosition()) +
               rightDot->getParent()->convertToWorldSpace(rightDot->getPosition())) * 0.5f;
    }
    vsMark = engine::Sprite::createWithSpriteFrameName("duizhanVS.png");
    // The two steps that follow use vsMark without asking whether it exists, so without the mark
    // the chain must end here.
    if (!vsMark) {
        onFinished();
        return;
    }
    vsMark->setScale(3.0f);
    vsMark->setPosition(mid);
    vsMark->setVisible(false);
    addChild(vsMark, 100);
    // The wait runs on the scene itself, as the mark is still hidden. With 0.9 s for the slide,
    // 0.3 s here, 0.2 s for the shrinking and about 1.6 s for the burst, the duel opens after
    // about 3 s.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3f), engine::CallFunc::create([this] { delayTimeMethod(); })}));
}

void OnLineFightingCGScene2::delayTimeMethod() {
    vsMark->setVisible(true);
    // The mark was made three times its size, so this shrinks it to normal while it is in sight.
    vsMark->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 1.0f), engine::CallFunc::create([this] { onScaleFinished(); })}));
}

void OnLineFightingCGScene2::onScaleFinished() {
    // The flames lie one step below the mark and repeat until the scene goes; the burst lies one
    // step above it. Flames without an animation stay as a still picture and hold nothing up.
    if (engine::Sprite* flames = engine::Sprite::createWithSpriteFrameName("vs_effect2_1.png")) {
        flames->setPosition(vsMark->getPosition());
        addChild(flames, vsMark->getZOrder() - 1);
        if (engine::Animate* play = PublicMethod::createCCAnimation("vs_effect2_", 1, 8, 0.1f, 1))
            flames->runAction(engine::RepeatForever::create(play));
    }
    engine::Sprite* burst = engine::Sprite::createWithSpriteFrameName("vs_effect1_1.png");
    engine::Animate* play = PublicMethod::createCCAnimation("vs_effect1_", 1, 8, 0.1f, 2);
    // Only the burst leads on to the duel, so if its picture or its animation is missing
    // onFinished is called at once.
    if (burst && play) {
        burst->setPosition(vsMark->getPosition());
        addChild(burst, vsMark->getZOrder() + 1);
        burst->runAction(engine::Sequence::create({play, engine::CallFunc::create([this] { onFinished(); })}));
    } else {
        onFinished();
    }
}

void OnLineFightingCGScene2::onTimerFinished(float) { onFinished(); }

void OnLineFightingCGScene2::onFinished() {
    // The duel opens once, whatever called last.
    if (finishedCount++ > 0)
        return;
    SceneManager* manager = SceneManager::shareSceneManager();
    GameScene* current = manager->getCurrentGameScene();
    if (current && current->getSceneID() == SCENE_ONLINE_FIGHTING) {
        // A new duel over a finished one takes its place; popping it returns where the old one would.
        // The old one must leave the challenge just cached for the new one in place.
        if (auto* old = dynamic_cast<OnLineFightingScene*>(current))
            old->setCacheMark(false);
        // The mark has to be cleared before this change, since the old duel's destructor reads it
        // to decide whether to drop the cached challenge.
        manager->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_FADE, SCENE_ONLINE_FIGHTING);
        return;
    }
    manager->changeSceneWithAction(SCENE_CHANGE_PUSH, SCENE_TRANSITION_FADE, SCENE_ONLINE_FIGHTING);
}
