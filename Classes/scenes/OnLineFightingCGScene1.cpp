#include "scenes/OnLineFightingCGScene1.h"

#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "data/DateTemplate.h"
#include "data/RoleTemplate.h"
#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "net/messages/DuelMessages.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {
constexpr float kPortraitInset = 200.f;
}  // namespace

OnLineFightingCGScene1* OnLineFightingCGScene1::create(int sceneId) {
    return created(new OnLineFightingCGScene1(), sceneId);
}

int OnLineFightingCGScene1::getFighterType() {
    auto* notify =
        dynamic_cast<GameMultiAnswerNotify*>(Service::shareService()->findResponseInStack("GameMultiAnswerNotify"));
    return notify ? notify->rivalRoleType : 0;
}

// An unknown role and a row with an empty portrait both give an empty path, which callers take as
// no picture to show.
std::string OnLineFightingCGScene1::versusPicture(int roleType) {
    RoleTemplate* row = DateTemplate::shareDateTemplate()->getRolePicTemplateByType(roleType);
    return row && !row->versusPortrait.empty() ? "head/" + row->versusPortrait : std::string();
}

bool OnLineFightingCGScene1::initScene(int id) {
    if (!GameScene::initScene(id))
        return false;
    // The sheet has to be loaded before the sprites below are asked for by frame name.
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, "onlineAnswerCg1/onlineAnswerCg1.plist", true);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float s = PublicMethod::getScale(win);
    const engine::Vec2 centre(win.width / 2, win.height / 2);

    upper = engine::Sprite::createWithSpriteFrameName("online_beijing1.png");
    lower = engine::Sprite::createWithSpriteFrameName("online_beijing2.png");
    // Both halves are needed for the animated way. With one missing, onMoveFinished is not called,
    // so the mark and divider stay hidden and the portraits stay transparent until the duel opens.
    if (upper && lower) {
        // The halves cover the width of any window.
        const float cover = std::max(s, win.width / upper->getContentSize().width);
        upper->setScale(cover);
        lower->setScale(cover);
        // Each half rests half its scaled height from the centre, so their edges meet there: a
        // picture 400 high at scale 1.5 rests 300 above or below.
        const engine::Vec2 p1 = centre + engine::Vec2(0, upper->getContentSize().height * cover / 2);
        const engine::Vec2 p2 = centre - engine::Vec2(0, lower->getContentSize().height * cover / 2);
        upper->setPosition(p1 + engine::Vec2(0, 1000));
        lower->setPosition(p2 - engine::Vec2(0, 1000));
        addChild(upper, 0);
        addChild(lower, 0);
        // Only the upper half carries the callback. Both moves take the same 0.2 s, and a second
        // callback would run the portrait step twice.
        upper->runAction(engine::Sequence::create(
            {engine::EaseIn::create(engine::MoveTo::create(0.2f, p1), 0.2f),
             engine::CallFunc::create([this] { onMoveFinished(); })}));
        lower->runAction(engine::EaseIn::create(engine::MoveTo::create(0.2f, p2), 0.2f));
    } else {
        // Without its pictures the intro still leads on to the duel.
        scheduleOnce(ENGINE_SCHEDULE(OnLineFightingCGScene1::onTimer), 1.7f);
    }
    divider = engine::Sprite::createWithSpriteFrameName("fenlanxian.png");
    if (divider) {
        divider->setScaleX(std::max(s, win.width / divider->getContentSize().width));
        divider->setScaleY(s);
        divider->setPosition(centre);
        divider->setVisible(false);
        addChild(divider, 3);
    }
    vsMark = engine::Sprite::createWithSpriteFrameName("vs.png");
    if (vsMark) {
        vsMark->setScale(s);
        vsMark->setPosition(centre);
        vsMark->setVisible(false);
        addChild(vsMark, 4);
    }

    // The portraits' panels fit the visible part of the window (a long phone crops the height).
    const float panelHeight = engine::Director::getInstance()->getVisibleSize().height * 2 / 5;
    // Builds one portrait inside its own clipping panel and writes its resting place to rest for
    // onMoveFinished. A null result means that side stays empty.
    auto portrait = [&](int roleType, bool mirrored, float restX, float panelY, engine::Vec2& rest) {
        const std::string path = versusPicture(roleType);
        if (path.empty())
            return static_cast<engine::Sprite*>(nullptr);
        ResourceManager::shareResourceManager()->addImage(sceneId, path, true);
        engine::Sprite* sprite = engine::Sprite::create(path);
        if (!sprite)
            return sprite;
        KPPanel* clip = KPPanel::create();
        clip->setContentSize(engine::Size(win.width, panelHeight));
        clip->setClipAble(true);
        clip->setPosition(engine::Vec2(0, panelY));
        addChild(clip, 2);
        // A tall portrait is fitted to its panel, standing on the panel's lower quarter line.
        const float fit = std::min(1.f, panelHeight * 0.95f / std::max(1.f, sprite->getContentSize().height));
        sprite->setScale(fit);
        if (mirrored)
            sprite->setScaleX(-fit);
        rest = engine::Vec2(restX, panelHeight / 2);
        // The start is one window width to the side. In a window 960 wide the player's portrait
        // starts at 1160 and rests at 200; the rival's starts at -200 and rests at 760.
        sprite->setPosition(rest + engine::Vec2(mirrored ? win.width : -win.width, 0));
        // onMoveFinished fades the portrait in during the slide, so it has to begin fully
        // transparent.
        sprite->setOpacity(0);
        clip->addChild(sprite, 0);
        return sprite;
    };
    // The player's panel is placed one panel height below the rival's, which starts at half the
    // window height.
    ownPortrait = portrait(RoleInfoManager::getRoleType(), true, kPortraitInset, win.height / 2 - panelHeight, ownRest);
    rivalPortrait = portrait(getFighterType(), false, win.width - kPortraitInset, win.height / 2, rivalRest);
    if (auto* notify = dynamic_cast<GameMultiAnswerNotify*>(
            Service::shareService()->findResponseInStack("GameMultiAnswerNotify")))
        GameInfo::shareGameInfo()->fighterName = notify->rivalName;
    if (getFighterType() == 0)
        engine::logWarning("OnLineFightingCGScene1: no accepted challenge cached, the rival's side stays empty");
    return true;
}

void OnLineFightingCGScene1::onEnter() {
    GameScene::onEnter();
    if (pushedDuel) {
        // The duel was popped back onto the intro: the player is not left on a screen that takes
        // every touch and waits for a push that may never come; the arena lobby is asked for.
        if (!lobbyAsked) {
            lobbyAsked = true;
            Service::shareService()->sendChangeSceneRequest(SCENE_ONLINE_ANSWER);
        }
        return;
    }
    // Nothing beneath reacts while the intro shows.
    setTouchEnabled(false);
    setTouchPriority(touchprio::kWindowModal);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

void OnLineFightingCGScene1::onExit() {
    setTouchEnabled(false);
    GameScene::onExit();
}

// Accepting the touch is what lets the swallowing set in onEnter keep it from everything beneath.
bool OnLineFightingCGScene1::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void OnLineFightingCGScene1::onMoveFinished() {
    bool called = false;
    // The player's portrait carries the call to onMoveFinished2. Without it a plain delay of the
    // same 0.5 s takes its place, so the mark appears at the same moment.
    if (ownPortrait) {
        ownPortrait->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::MoveTo::create(0.5f, ownRest), engine::FadeIn::create(0.5f)}),
             engine::CallFunc::create([this] { onMoveFinished2(); })}));
        called = true;
    }
    if (rivalPortrait)
        rivalPortrait->runAction(
            engine::Spawn::create({engine::MoveTo::create(0.5f, rivalRest), engine::FadeIn::create(0.5f)}));
    if (!called)
        runAction(engine::Sequence::create({engine::DelayTime::create(0.5f),
                                            engine::CallFunc::create([this] { onMoveFinished2(); })}));
}

void OnLineFightingCGScene1::onMoveFinished2() {
    if (vsMark)
        vsMark->setVisible(true);
    if (divider)
        divider->setVisible(true);
    // Added to the 0.2 s of the halves and the 0.5 s of the portraits, this second gives the same
    // 1.7 s as the way without pictures.
    scheduleOnce(ENGINE_SCHEDULE(OnLineFightingCGScene1::onTimer), 1.0f);
}

void OnLineFightingCGScene1::onTimer(float) {
    // The flag is set before the scene change is asked for, so a further call cannot push a second
    // duel.
    if (pushedDuel)
        return;
    pushedDuel = true;
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_PUSH, SCENE_TRANSITION_FADE,
                                                             SCENE_ONLINE_FIGHTING);
}
