/*
 * Builds the connection-lost box and ties the network-wait state to its lifetime. initBox lays out
 * the declared screen, then marks the wait as showing. The confirm sets the state back to ok, and
 * so does the destruction of the last live box if the state is still the box's own.
 */
#include "gameComponet/ui/layer/NetWorkLayer.h"

#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "service/NetWorkFlowManager.h"

namespace {

const int kMessageWidth = 200;
const float kMessageShiftLeft = 8.f;

}  // namespace

int NetWorkLayer::live = 0;

const ScreenDeclaration* NetWorkLayer::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = kFile;
        d.touchPriority = kUIPriority;
        d.handlers = {released("confirmButton", &NetWorkLayer::onSureClicked)};
        return d;
    }();
    return &declared;
}

NetWorkLayer* NetWorkLayer::create(int sceneId) {
    auto* box = new NetWorkLayer();
    return engine::autoreleasedIfInitialised(box, box->initBox(sceneId));
}

// The count drops before the test, so with two boxes alive the first to go takes it from 2 to 1
// and leaves the wait on. A state other than kShowingState was set by someone else and is not
// touched.
NetWorkLayer::~NetWorkLayer() {
    --live;
    NetWorkFlowManager* flow = NetWorkFlowManager::shareNetWorkFlowManager();
    if (live == 0 && flow->getState() == kShowingState)
        flow->setNetWorkStateOk();
}

bool NetWorkLayer::initBox(int id) {
    if (!init())
        return false;
    sceneId = id;
    buildDeclared(sceneId);
    uiLayer = getUILayer();
    if (auto* label = find<KPLabelColor>("promptLabel")) {
        label->setWidth(kMessageWidth);
        label->setPosition(label->getPosition() - engine::Vec2(kMessageShiftLeft, 0.f));
        label->setText(kMessage, 1);
    }
    NetWorkFlowManager::shareNetWorkFlowManager()->setNetWorkStateError(kShowingState);
    return true;
}

// The state is reset before the removal, since the removal may destroy this box.
void NetWorkLayer::onSureClicked(engine::Ref*) {
    NetWorkFlowManager::shareNetWorkFlowManager()->setNetWorkStateOk();
    removeFromParentAndCleanup(true);
}
