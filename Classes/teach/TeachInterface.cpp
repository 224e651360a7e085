/*
 * Ties the overlays to the tutorial engine: the current step is read from TeachManager, and a
 * step's end goes back through one stored call-back.
 */
#include "teach/TeachInterface.h"

#include "teach/TeachManager.h"

const TeachTemplate* TeachInterface::currentStep() {
    return TeachManager::shareTeachManager()->getCurrentTeachTemplate();
}

void TeachInterface::registerFinishedEvent(engine::Ref* target, engine::SEL_CallFuncO selector) {
    finishedTarget = target;
    finishedSelector = selector;
}

void TeachInterface::onNext(engine::Ref* sender) {
    if (finished)
        return;
    // Set before the call, so a call-back that leads back here is not called again.
    finished = true;
    if (finishedTarget && finishedSelector)
        (finishedTarget->*finishedSelector)(sender);
}
