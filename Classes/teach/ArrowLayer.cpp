/*
 * Points the player at the current step's target and turns a touch there into the target's own
 * action. A timer polls for the target; once it is found, the mask and pointer are built around
 * the stored point and the polling stops. From then on a touch inside the halo fires the component
 * or the game event and reports the step through onNext. Touches do nothing while the search runs,
 * and a search that runs out of time reports the step without having shown a pointer.
 */
#include "teach/ArrowLayer.h"
#include "scenes/ScreenParts.h"
#include "engine/base/RefPtr.h"

#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/SceneManager.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/SceneNode.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UILayerManager.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "net/GameSocket.h"
#include "scenes/TollgateScene.h"
#include "teach/TeachMapScene.h"
#include "teach/TeachMaskLayer.h"

namespace {

const float kBob = 5.f;
const float kBobTime = 0.5f;

// The second move undoes the first, so the sprite is back at its start after each one-second cycle
// and does not drift.
engine::Action* bobbing(const engine::Vec2& first) {
    return engine::RepeatForever::create(engine::Sequence::createWithTwoActions(
        engine::MoveBy::create(kBobTime, first), engine::MoveBy::create(kBobTime, -first)));
}

}  // namespace

ArrowLayer* ArrowLayer::create(int sceneId) {
    const TeachTemplate* current = currentStep();
    return current ? start(new ArrowLayer(), *current, sceneId) : nullptr;
}

bool ArrowLayer::initLayer(int id) {
    sceneId = id;
    waiting = true;
    // Nothing is searched for here, so a fresh overlay has no mask and no pointer until a timer
    // call finds the target.
    schedule(ENGINE_SCHEDULE(ArrowLayer::waitTimer), kSearchInterval);
    return true;
}

bool ArrowLayer::findTarget(engine::Vec2& point) const {
    switch (step.targetKind) {
        case 1: {
            UILayer* layer = UILayerManager::shareUILayerManager()->findUILayerByName(step.targetName);
            // Polled until it is built: not there yet is no fault.
            auto* component = uifind::optional<KPComponent>(layer, step.componentName);
            if (!component)
                return false;  // the layer or its component is not built yet
            point = component->getWorldPoint();
            return true;
        }
        case 2: {
            // While dispatch is held for a scene change the current map may be about to go, so no
            // building is looked up. The time still counts towards the limit.
            if (GameSocket::shareGameSocket()->isDispatchHeld())
                return false;
            GameScene* scene = SceneManager::shareSceneManager()->getCurrentGameScene();
            SceneNode* building = nullptr;
            if (auto* map = dynamic_cast<TeachMapScene*>(scene)) {
                building = map->findTeachBuilding(step.targetName);
            } else if (auto* tollgates = dynamic_cast<TollgateScene*>(scene)) {
                building = tollgates->findBuildByBuildName(step.targetName);
            } else {
                point = engine::Vec2::ZERO;  // no map on this screen
                return true;
            }
            if (!building)
                return false;
            point = building->getWorldPoint();
            return true;
        }
        case 3:
            point = GameInfo::shareGameInfo()->tutorialPoint;
            return true;
        // Any other kind counts as found at the origin on the first try, so it does not run into
        // the time limit.
        default:
            point = engine::Vec2::ZERO;
            return true;
    }
}

void ArrowLayer::waitTimer(float dt) {
    if (!waiting)
        return;
    waited += dt;
    engine::Vec2 point;
    // The search comes before the limit test, so a target that turns up on the very call that
    // reaches 5 seconds is still used.
    if (!findTarget(point)) {
        if (waited >= kTargetWait) {
            engine::logWarning("tutorial: step %s found no target %s/%s; it is given up", step.id.c_str(),
                               step.targetName.c_str(), step.componentName.c_str());
            // All state is settled before onNext, because its call-back may take this overlay
            // away; no member is touched afterwards. The composite overlay registers no call-back
            // here and reads givenUp instead.
            waiting = false;
            givenUp = true;
            unschedule(ENGINE_SCHEDULE(ArrowLayer::waitTimer));
            onNext(this);
        }
        return;
    }
    target = point;
    // The pointer's frames are in the sheet of the speech layouts.
    screenparts::loadSheetsOf(sceneId, "teach/newPlayDirectLeft.json");
    showPointer();
    waiting = false;
    unschedule(ENGINE_SCHEDULE(ArrowLayer::waitTimer));
}

void ArrowLayer::showPointer() {
    const int kind = step.pointerKind;
    const bool finger = kind == 4 || kind == 5;
    // Kinds 0 and 4 scale the halo by the row; 2 and 5 point without darkening; 3 darkens only.
    // Kinds the tables are not expected to hold are drawn as kind 0.
    const bool ownHalo = !(kind == 2 || kind == 3 || kind == 5);
    const bool maskShown = !(kind == 2 || kind == 5);
    const bool pointerShown = kind != 3;
    // Created even when it is hidden: its halo defines the click area, and its width sets the
    // pointer's distance from the target.
    mask = TeachMaskLayer::create(target, ownHalo ? static_cast<float>(step.maskRadius) : 1.f);
    mask->setVisible(maskShown);
    addChild(mask);

    pointer = engine::Sprite::createWithSpriteFrameName(finger ? "teach_shouzhi.png" : "teach_jiantou.png");
    // An empty sprite stands in for a missing frame, so the code below can use the pointer without
    // a null check.
    if (!pointer)
        pointer = engine::Sprite::create();
    pointer->setVisible(pointerShown);
    pointer->setRotation(static_cast<float>(step.pointerRotation));

    const engine::Size size = pointer->getContentSize();
    const float maskWidth = mask->getSize().width;
    // Half of each size puts the two edge to edge. A pointer 60 wide and 40 high beside a mask 100
    // wide gives offX 30 + 50 = 80 and offY 20 + 50 = 70; the mask's width serves both axes.
    const float offX = size.width / 2 + maskWidth / 2;
    const float offY = size.height / 2 + maskWidth / 2;
    // Sides 1 to 4 are below, above, right and left of the target. The first bob leads away from
    // the target in each case, so the pointer does not dip into the lit area. Sides 1 and 2, and
    // an arrow on side 3, replace the rotation taken from the row.
    switch (step.pointerSide) {
        case 1:
            pointer->setPosition(target - engine::Vec2(0, offY));
            pointer->setRotation(270);
            pointer->runAction(bobbing(engine::Vec2(0, -kBob)));
            break;
        case 2:
            pointer->setPosition(target + engine::Vec2(0, offY));
            pointer->setRotation(90);
            pointer->runAction(bobbing(engine::Vec2(0, kBob)));
            break;
        case 3:
            // A finger is placed half its height lower than an arrow would be, here and on side 4.
            pointer->setPosition(target + engine::Vec2(offX, finger ? -size.height / 2 : 0));
            if (!finger)
                pointer->setRotation(180);
            pointer->runAction(bobbing(engine::Vec2(kBob, 0)));
            break;
        case 4:
            pointer->setPosition(target - engine::Vec2(offX, finger ? size.height / 2 : 0));
            if (finger)
                pointer->setFlipX(true);
            pointer->runAction(bobbing(engine::Vec2(-kBob, 0)));
            break;
        default:
            break;
    }
    addChild(pointer, zorder::kOverlayFigure);
}

bool ArrowLayer::checkClicked(const engine::Vec2& point) const {
    // Without a mask the target has not been placed yet, so no point can hit it.
    if (!mask || !mask->getHalo())
        return false;
    const engine::Size size = mask->getHalo()->getContentSize();
    // A halo of 100 by 100 around (300, 200) covers x 250 to 350 and y 150 to 250.
    const engine::Rect area(target.x - size.width / 2, target.y - size.height / 2, size.width, size.height);
    return area.containsPoint(point);
}

void ArrowLayer::handleTouch(const engine::Vec2& point) {
    if (waiting || hasFinished() || !checkClicked(point))
        return;
    if (step.targetKind == 1) {
        // Found again: the layer may have gone since the arrow was placed.
        if (UILayer* layer = UILayerManager::shareUILayerManager()->findUILayerByName(step.targetName))
            layer->fireReleasedByName(step.componentName);
    } else if (!step.eventName.empty()) {
        GameEvents::fireTeachTap(step.eventName, step.eventValue);
    }
    // Reached even when the layer has gone or the event name is empty, so a missing action cannot
    // hold the tutorial up. It comes after the action, which therefore runs while this step is
    // still unreported.
    onNext(this);
}

bool ArrowLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::RefPtr<ArrowLayer> keep(this);  // a step's action may take the overlay away
    handleTouch(touch->getLocation());
    return true;
}
