/*
 * Drives the queued tutorials as a small state machine on the head of the queue. Each check makes
 * at most one move: a waiting step is shown, a showing one is left alone, and a finished one gives
 * way to the next step or, after the last, drops its group. An overlay reports through onNext,
 * which only marks the state, so the advance itself happens in a later check.
 */
#include "teach/TeachManager.h"
#include "engine/base/RefPtr.h"

#include "app/GameContext.h"

#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "data/DateTemplate.h"
#include "data/TeachGroupTemplate.h"
#include "data/TeachTemplate.h"
#include "engine/base/Log.h"
#include "net/GameSocket.h"
#include "teach/ArrowLayer.h"
#include "teach/ArrowSpeakLayer.h"
#include "teach/SpeakLayer.h"
#include "teach/TeachInterface.h"

TeachObj* TeachObj::create(TeachGroupTemplate* group) {
    auto* teach = new TeachObj();
    teach->group = group;
    teach->autorelease();
    return teach;
}

TeachManager* TeachManager::shareTeachManager() {
    return GameContext::current().teachManager();
}

TeachManager::TeachManager() = default;

TeachManager::~TeachManager() {
    forgetShowing();
}

void TeachManager::appendTeach(const std::string& groupId) {
    TeachGroupTemplate* group = DateTemplate::shareDateTemplate()->findTeachGroupTemplateById(groupId);
    if (!group) {
        engine::logWarning("tutorial: no group %s", groupId.c_str());
        return;
    }
    queue.addObject(TeachObj::create(group));
}

TeachObj* TeachManager::findNext() const {
    return static_cast<TeachObj*>(queue.objectAtIndex(0));
}

void TeachManager::removeTeach(TeachObj* teach) {
    queue.removeObject(teach);
}

void TeachManager::clear() {
    queue.removeAllObjects();
}

void TeachManager::reset() {
    clear();
    // The overlay has to leave the screen before forgetShowing drops the reference that finds it.
    if (showing)
        showing->removeFromParentAndCleanup(true);
    forgetShowing();
}

TeachTemplate* TeachManager::getCurrentTeachTemplate() const {
    TeachObj* head = findNext();
    if (!head || !head->group)
        return nullptr;
    const std::vector<std::string>& steps = head->group->stepIds;
    if (head->stepIndex < 0 || head->stepIndex >= static_cast<int>(steps.size()))
        return nullptr;
    return DateTemplate::shareDateTemplate()->findTeachTemplateById(steps[head->stepIndex]);
}

void TeachManager::check(float) {
    TeachObj* head = findNext();
    if (!head)
        return;
    switch (head->state) {
        case TeachObj::kFinished:
            // The size is cast to int before the subtraction. With three steps the group goes at
            // index 2; with none, 0 >= -1 drops it, where an unsigned 0 - 1 would wrap to a huge
            // value.
            if (head->stepIndex >= static_cast<int>(head->group->stepIds.size()) - 1) {
                // The queue may hold the last reference, so head is not used after this.
                removeTeach(head);
            } else {
                ++head->stepIndex;
                head->state = TeachObj::kWaiting;
            }
            return;
        case TeachObj::kShowing:
            return;
        default:
            if (GameSocket::shareGameSocket()->isDispatchHeld())
                return;  // a scene change is under way: the step shows on the new screen
            showStep(head);
    }
}

void TeachManager::showStep(TeachObj* head) {
    TeachTemplate* step = getCurrentTeachTemplate();
    GameScene* scene = SceneManager::shareSceneManager()->getCurrentGameScene();
    MainScene* root = MainScene::shareMainScene();
    // The state stays kWaiting, so the next check tries again.
    if (!scene || !root)
        return;
    if (!step) {
        // A step the tables do not hold cannot be shown: it counts as done.
        engine::logWarning("tutorial: group %s has no step row at %d", head->group->id.c_str(), head->stepIndex);
        // Only the step is given up: the next check moves on to the group's following step.
        head->state = TeachObj::kFinished;
        return;
    }
    if (GameInfo::shareGameInfo()->challengeAccepted && head->group->id != kDuelGroup)
        return;  // not over a duel; the next check tries again
    const int sceneId = scene->getSceneID();
    TeachInterface* overlay = nullptr;
    switch (step->overlayKind) {
        case 0:
            overlay = ArrowLayer::create(sceneId);
            break;
        case 1:
            overlay = SpeakLayer::create(sceneId);
            break;
        case 2:
            overlay = ArrowSpeakLayer::create(sceneId);
            break;
        default:
            break;
    }
    // A row with an unknown kind is skipped like a missing one, so it cannot block the queue.
    if (!overlay) {
        engine::logWarning("tutorial: step %s has no overlay of kind %d", step->id.c_str(), step->overlayKind);
        head->state = TeachObj::kFinished;
        return;
    }
    // Registered before the overlay goes on screen, so that a report from it has someone to reach.
    overlay->registerFinishedEvent(this, ENGINE_CALLFUNC_O(TeachManager::onNext));
    root->addChild(overlay, kOverlayZ);
    showing = overlay;
    showingFor = head;
    head->state = TeachObj::kShowing;
}

void TeachManager::forgetShowing() {
    showing.reset();
    showingFor.reset();
}

void TeachManager::onNext(engine::Ref* sender) {
    auto* overlay = dynamic_cast<TeachInterface*>(sender);
    if (!overlay)
        return;
    // Kept alive until the end of this call: removing it may drop its last reference.
    const engine::RefPtr<TeachInterface> keep(overlay);
    overlay->removeFromParentAndCleanup(true);
    TeachObj* head = findNext();
    // After clear and a new appendTeach, a tap on the old overlay removes it, but the head is no
    // longer showingFor, so the new group is not marked finished. Because showingFor is retained,
    // a new TeachObj cannot turn up at the old one's address and match by chance.
    if (overlay == showing && head && head == showingFor && head->state == TeachObj::kShowing)
        setNext();
    // A newer step's overlay may have taken the place of this one; its reference must then stay.
    if (overlay == showing)
        forgetShowing();
}

void TeachManager::setNext() {
    // An empty queue is left alone; the step index moves only in check.
    if (TeachObj* head = findNext())
        head->state = TeachObj::kFinished;
}
