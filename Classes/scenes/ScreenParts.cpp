#include "scenes/ScreenParts.h"

#include "app/PublicMethod.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

namespace screenparts {

KPImageView* addBackground(engine::Node* parent, const std::string& file, int sceneId) {
    KPImageView* background = KPImageView::createImageName(file, sceneId, true);
    if (!background)
        return nullptr;
    const float scale = PublicMethod::getScale(engine::Size());
    background->setScale(scale);
    const engine::Size size = background->getSize();
    background->setPosition(engine::Vec2(size.width * scale / 2, size.height * scale / 2 +
                                                                    engine::Director::getInstance()->getVisibleOrigin().y));
    parent->addChild(background);
    return background;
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
