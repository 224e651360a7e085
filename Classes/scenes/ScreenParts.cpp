#include "scenes/ScreenParts.h"

#include "app/PublicMethod.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

namespace screenparts {

KPImageView* addBackground(engine::Node* parent, const std::string& file, int sceneId, int z) {
    KPImageView* background = KPImageView::createImageName(file, sceneId, true);
    if (!background)
        return nullptr;
    // Before the window's scale is known the picture stands at its own size.
    const float scale = PublicMethod::getScale(engine::Size()) > 0.f ? PublicMethod::getScale(engine::Size()) : 1.f;
    background->setScale(scale);
    const engine::Size size = background->getSize();
    background->setPosition(engine::Vec2(size.width * scale / 2, size.height * scale / 2 +
                                                                    engine::Director::getInstance()->getVisibleOrigin().y));
    parent->addChild(background, z);
    return background;
}

void addShade(engine::Node* parent, unsigned char opacity, int z) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    parent->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, opacity), win.width, win.height), z);
}

UILayer* addScreenLayer(engine::Node* parent, const std::string& file, int priority, const std::string& emptyName) {
    UILayer* layer = UIParser::shareUIParser()->parseUIWithFile(file, priority);
    if (layer == nullptr)
        layer = UILayer::create(emptyName);
    layer->addTocuhListener(-1, false);
    parent->addChild(layer);
    return layer;
}

UILayer* addReturnBar(engine::Node* parent, engine::Ref* target, engine::SEL_CallFuncO selector, int z) {
    UILayer* back = UIParser::shareUIParser()->parseUIWithFile("smallTollgate/return.json", 1);
    if (!back)
        return nullptr;
    back->addTocuhListener(-1, false);
    parent->addChild(back, z);
    back->registerReleasedEvent("returnButton", target, selector);
    return back;
}

ServerListResponse* keepServerList(int tag, HttpResponseObject* reply) {
    if (!reply || tag != HttpService::TAG_SERVER_LIST)
        return nullptr;
    auto* list = dynamic_cast<ServerListResponse*>(reply);
    if (!list)
        return nullptr;
    engine::log("获取服务器列表应答");
    const char* const key = "SERVER_LIST";
    Service* service = Service::shareService();
    if (service->findHttpResponseInStack(key) != reply) {
        service->removeHttpResponseFromStack(key);
        service->pushHttpResponseToStack(key, reply);
    }
    return list;
}

}  // namespace screenparts
