#include "gameComponet/ui/layer/NetWorkLayer.h"

#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "service/NetWorkFlowManager.h"

namespace {

const int kCentre = 6;
const int kMessageWidth = 200;
const float kMessageShiftLeft = 8.f;

}  // namespace

int NetWorkLayer::live = 0;

NetWorkLayer* NetWorkLayer::create(int sceneId) {
    auto* box = new NetWorkLayer();
    if (!box->initBox(sceneId)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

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
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, kSheet, true);
    uiLayer = UIParser::shareUIParser()->parseUIWithFile(kFile, kCentre);
    uiLayer->addTocuhListener(kUIPriority, false);
    addChild(uiLayer, 0, 0);
    uiLayer->registerReleasedEvent("confirmButton", this, ENGINE_CALLFUNC_O(NetWorkLayer::onSureClicked));
    if (auto* label = dynamic_cast<KPLabelColor*>(uiLayer->getComponentByName("promptLabel"))) {
        label->setWidth(kMessageWidth);
        label->setPosition(label->getPosition() - engine::Vec2(kMessageShiftLeft, 0.f));
        label->setText(kMessage, 1);
    }
    NetWorkFlowManager::shareNetWorkFlowManager()->setNetWorkStateError(kShowingState);
    return true;
}

void NetWorkLayer::onSureClicked(engine::Ref*) {
    NetWorkFlowManager::shareNetWorkFlowManager()->setNetWorkStateOk();
    removeFromParentAndCleanup(true);
}
