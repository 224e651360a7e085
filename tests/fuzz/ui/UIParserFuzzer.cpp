// libFuzzer target: random text as a UI description file (such files can come with a downloaded
// package) built into a layer by the parser, as a screen builds it: on a 960x640 view with a few
// sprite frames in the cache and text widths measured as the Java side would. Every component is
// cloned, every name gets a release handler, the layer is tapped and dragged and runs some frames,
// one handler closes the layer mid-walk. Once the layer is freed the manager must not find it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DeviceInfo.h"
#include "app/NativeEntry.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "engine/touch/TouchDispatcher.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UILayerManager.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"

namespace {

const char* const kPath = "fuzz/fuzzed.json";
const char* const kLayerName = "fuzzed";

// Handlers of every name: the second release closes the layer, as a window's close button does.
class Handlers : public engine::Ref {
public:
    void onRelease(engine::Ref*) {
        if (++releases == 2 && layer)
            layer->removeFromParent();
    }
    UILayer* layer = nullptr;
    int releases = 0;
};

void addFrame(const std::string& name, int w, int h) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 200);
    auto* texture = new engine::Texture2D();
    texture->initWithData(pixels.data(), pixels.size(), engine::PixelFormat::RGBA8888, w, h);
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
        texture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
    texture->release();
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}

void touch(void (engine::TouchDispatcher::*handler)(int, const int[], const float[], const float[]), float x,
           float y) {
    const int id = 1;
    const float sx = x, sy = 640.f - y;
    (engine::Director::getInstance()->getTouchDispatcher()->*handler)(1, &id, &sx, &sy);
}

void collect(engine::Node* node, std::vector<KPComponent*>& out, int depth) {
    if (depth > UIParser::kMaxDepth + 2)
        std::abort();  // the parser promised a bounded depth
    for (engine::Node* child : node->getChildren()) {
        if (auto* component = dynamic_cast<KPComponent*>(child))
            out.push_back(component);
        collect(child, out, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::GLThreadQueue::shared()->markGLThread();
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::getInstance();
    view->setFrameSize(960, 640);
    director->setOpenGLView(view);
    director->setRenderer(nullptr);
    director->getTouchDispatcher()->setGLView(view);
    DeviceInfo::shareDeviceInfo()->initDevice();
    for (const char* name : {"n.png", "p.png", "d.png", "bar.png"}) addFrame(name, 40, 20);
    addFrame("big.png", 300, 300);
    // Each one-byte character half the font size wide, every other character the full size.
    engine::JavaBridge::shared()->setHostHandler([](const std::string& name, int, const std::string& value) {
        if (name != "get_font_width_event")
            return;
        const size_t sizeComma = value.rfind(',');
        const size_t fontComma = sizeComma == std::string::npos || sizeComma == 0
                                     ? std::string::npos
                                     : value.rfind(',', sizeComma - 1);
        int width = 0;
        if (fontComma != std::string::npos) {
            const int size = std::atoi(value.c_str() + sizeComma + 1);
            for (size_t i = 0; i < fontComma; ++i) {
                const unsigned char c = static_cast<unsigned char>(value[i]);
                if (c < 0x80)
                    width += size / 2;
                else if ((c & 0xC0) != 0x80)
                    width += size;
            }
        }
        gameNativeFireEvent("get_font_width_event", "", width, 0);
    });
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.f / 60.f);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    UILayerManager* manager = UILayerManager::shareUILayerManager();

    UILayer* layer = UIParser::shareUIParser()->layerFromText(kPath, text, 6);
    if (!layer || manager->findUILayerByName(kLayerName) != layer)
        std::abort();
    layer->retain();

    std::vector<KPComponent*> components;
    collect(layer, components, 0);
    auto* handlers = new Handlers();
    handlers->layer = layer;
    for (KPComponent* component : components) {
        const std::string name = component->getComponentName();
        if (layer->getComponentByName(name) == nullptr)
            std::abort();  // every built component is found by its name
        layer->registerReleasedEvent(name, handlers, ENGINE_CALLFUNC_O(Handlers::onRelease));
        component->clone();  // autoreleased
    }

    scene->addChild(layer);
    layer->addTocuhListener(-1, true);
    director->mainLoop(0.2f);  // the listener is armed after a short delay
    const float points[][2] = {{480, 320}, {100, 100}, {800, 500}, {480, 600}};
    for (const auto& p : points) {
        touch(&engine::TouchDispatcher::handleTouchesBegin, p[0], p[1]);
        touch(&engine::TouchDispatcher::handleTouchesEnd, p[0], p[1]);
    }
    touch(&engine::TouchDispatcher::handleTouchesBegin, 480, 320);
    for (int i = 1; i <= 4; ++i) touch(&engine::TouchDispatcher::handleTouchesMove, 480, 320 + 40.f * i);
    touch(&engine::TouchDispatcher::handleTouchesEnd, 480, 480);
    for (int i = 0; i < 5; ++i) director->mainLoop(1.f / 30.f);

    layer->removeFromParent();
    handlers->layer = nullptr;
    handlers->release();
    layer->release();
    engine::AutoreleasePool::getInstance()->clear();
    director->mainLoop(1.f / 60.f);
    if (manager->findUILayerByName(kLayerName) != nullptr)
        std::abort();  // a freed or departed layer stays reachable
    return 0;
}
