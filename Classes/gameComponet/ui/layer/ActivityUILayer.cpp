/*
 * Builds the activities panel and shows one copy of the layout's Panel_10 entry. create runs init
 * and then initLayer, which prepares the scroll view and swaps the entry for a clone; the close
 * button's release removes the panel from its parent.
 */
#include "gameComponet/ui/layer/ActivityUILayer.h"

#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"

const ScreenDeclaration* ActivityUILayer::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "activityUI/activitiesUI.json";
        d.touchPriority = touchprio::kFrontLayout;
        d.shade = 128;
        d.handlers = {released("closeButton", &ActivityUILayer::onCloseButtonClicked)};
        return d;
    }();
    return &declared;
}

ActivityUILayer* ActivityUILayer::create(int sceneId) {
    auto* panel = new ActivityUILayer();
    return engine::autoreleasedIfInitialised(panel, panel->init() && panel->initLayer(sceneId));
}

bool ActivityUILayer::initLayer(int sceneId) {
    buildDeclared(sceneId);
    if (auto* scroll = findOptional<KPScrollView>("ScrollView")) {
        scroll->resetScrollSize();
        scroll->setClipAble(true);
    }
    KPComponent* entry = findOptional<KPComponent>("Panel_10");
    // The parent is needed to hold the clone, so an entry without one is left as it is.
    if (entry && entry->getParent()) {
        entry->setVisible(false);
        if (KPComponent* copy = entry->clone()) {
            // Position and z order are taken from the hidden original, so the clone fills exactly
            // its place.
            copy->setPosition(entry->getPosition());
            copy->setVisible(true);
            entry->getParent()->addChild(copy, entry->getZOrder());
        }
    }
    return true;
}

void ActivityUILayer::onCloseButtonClicked(engine::Ref*) {
    removeFromParentAndCleanup(true);
}
