/*
 * Builds the parts of a screen from a declaration and takes them apart again, and offers the
 * helpers that screens call directly. The build runs from the shade through the optional sliding
 * container and the sheets to the background, layout and return bar. Once the container exists,
 * content() points to it, so the steps after it land inside it. The undo unbinds handlers and
 * stops the slide before it drops its references.
 */
#include "scenes/ScreenParts.h"

#include "app/PublicMethod.h"
#include "engine/scene/Layer.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/UISheetList.h"
#include "scenes/KeyboardLift.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

namespace {
const char* const kReturnBarFile = "smallTollgate/return.json";
}  // namespace

ScreenParts::ScreenParts() = default;

// A screen may already have called undo(); the layer, container and lift pointers are null by then
// and their steps are skipped.
ScreenParts::~ScreenParts() { undo(); }

void ScreenParts::build(engine::Node* onto, engine::Ref* target, int sceneId, const ScreenDeclaration& d) {
    host = onto;
    // The shade goes on the host, so it stays still when the container slides.
    if (d.shade > 0)
        screenparts::addShade(host, d.shade, zorder::kGround);
    if (d.keyboardLift > 0.f) {
        // The ground shows where the lifted container no longer covers the window.
        host->addChild(engine::LayerColor::create(d.ground), zorder::kGround);
        // Must exist before the background and layout are added, since content() falls back to the
        // host while it is null.
        container = engine::Layer::create();
        host->addChild(container.get(), zorder::kContent);
        lift.reset(new KeyboardLift(container.get(), d.keyboardLift));
        fields.setLift(lift.get());
    }
    // Sheets are loaded before the layout is parsed, so that its pictures can be found by frame
    // name.
    if (!d.layout.empty())
        screenparts::loadSheetsOf(sceneId, d.layout);
    if (d.returnBar)
        screenparts::loadSheetsOf(sceneId, kReturnBarFile);
    if (!d.background.empty())
        screenparts::addBackground(content(), d.background, sceneId, zorder::kContent, d.backgroundOnVisibleOrigin);
    if (d.backgroundShade > 0)
        screenparts::addShade(content(), d.backgroundShade, zorder::kContent);
    if (!d.layout.empty()) {
        ui = UIParser::shareUIParser()->parseUIWithFile(d.layout, d.alignment);
        ui->addTocuhListener(d.touchPriority, d.swallowTouches);
        content()->addChild(ui.get());
        for (const ScreenHandler& h : d.handlers) {
            // Any kind other than kPressed is bound as a release. A release entry without a call
            // is registered with no target either.
            if (h.kind == ScreenHandler::kPressed)
                ui->registerPressedEvent(h.component, target, h.call);
            else
                ui->registerReleasedEvent(h.component, h.call ? target : nullptr, h.call);
        }
    }
    // Added to the host rather than content(), so the return button keeps its place while the
    // keyboard lifts the rest.
    if (d.returnBar)
        back = screenparts::addReturnBar(host, target, d.returnBar, d.returnBarZ);
}

void ScreenParts::undo() {
    // The fields were given a plain pointer to the lift, so they let go before the lift is
    // destroyed below.
    fields.detach();
    if (container)
        container->stopAllActions();  // a pending slide would reach the lift
    lift.reset();
    // Handlers are cleared while this object still holds the layer, because they refer to a target
    // that may be about to go.
    if (ui)
        ui->clearAllRegister();
    if (back)
        back->clearAllRegister();
    ui.reset();
    back.reset();
    container.reset();
}

namespace screenparts {

// Each star starts where the last one ended: with a width of 20, three stars stand at x 0, 20 and
// 40. A missing picture ends the row early, and a count of zero or less gives an empty node.
engine::Node* starRow(int stars, float& starWidth) {
    engine::Node* row = engine::Node::create();
    float x = 0.f;
    starWidth = 0.f;
    for (int n = 0; n < stars; ++n) {
        KPImageView* star = KPImageView::createWithFrameName("tollgateStar_8.png");
        if (star == nullptr)
            break;
        starWidth = star->getTextureSize().width;
        star->setPosition(engine::Vec2(x, 0.f));
        x += starWidth;
        row->addChild(star);
    }
    return row;
}

void loadSheetsOf(int sceneId, const std::string& file) {
    const std::string sheets = uisheets::joined(file);
    if (!sheets.empty())
        ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, sheets, true);
}

KPImageView* addBackground(engine::Node* parent, const std::string& file, int sceneId, int z, bool onVisibleOrigin) {
    KPImageView* background = KPImageView::createImageName(file, sceneId, true);
    if (!background)
        return nullptr;
    // Before the window's scale is known the picture stands at its own size.
    const float scale = PublicMethod::getScale(engine::Size()) > 0.f ? PublicMethod::getScale(engine::Size()) : 1.f;
    background->setScale(scale);
    const engine::Size size = background->getSize();
    const float originY = onVisibleOrigin ? engine::Director::getInstance()->getVisibleOrigin().y : 0.f;
    // Half the scaled size puts the middle of the picture there: 1000 by 600 at scale 1.2 gives
    // (600, 360), with the origin's height added to y.
    background->setPosition(engine::Vec2(size.width * scale / 2, size.height * scale / 2 + originY));
    parent->addChild(background, z);
    return background;
}

void addShade(engine::Node* parent, unsigned char opacity, int z) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    parent->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, opacity), win.width, win.height), z);
}

// `priority` reaches only the parser; touches are taken at touchprio::kScreen whatever its value.
UILayer* addScreenLayer(engine::Node* parent, const std::string& file, int priority, const std::string& emptyName) {
    UILayer* layer = UIParser::shareUIParser()->parseUIWithFile(file, priority);
    if (layer == nullptr)
        layer = UILayer::create(emptyName);
    layer->addTocuhListener(touchprio::kScreen, false);
    parent->addChild(layer);
    return layer;
}

UILayer* addReturnBar(engine::Node* parent, engine::Ref* target, engine::SEL_CallFuncO selector, int z) {
    UILayer* back = UIParser::shareUIParser()->parseUIWithFile(kReturnBarFile, align::kLeftTop);
    if (!back)
        return nullptr;
    back->addTocuhListener(touchprio::kScreen, false);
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
    // The same reply may come through here twice. Comparing pointers leaves it in place then,
    // while a different reply first removes the old entry so that one stays under the key.
    if (service->findHttpResponseInStack(key) != reply) {
        service->removeHttpResponseFromStack(key);
        service->pushHttpResponseToStack(key, reply);
    }
    return list;
}

// With B at x 300, C at 500 and B 200 wide, the middle is 400: one panel starts at 400, two at
// 300, three at 200, a whole width to the left. Other counts start at A, and a missing panel gives
// (0, 0).
engine::Vec2 answerRowStart(KPComponent* a, KPComponent* b, KPComponent* c, int count) {
    if (a == nullptr || b == nullptr || c == nullptr)
        return engine::Vec2();
    const engine::Vec2 bPos = b->getOriginalPosition(), cPos = c->getOriginalPosition();
    const engine::Vec2 middle((bPos.x + cPos.x) / 2.f, bPos.y);
    switch (count) {
        case 1: return middle;
        case 2: return bPos;
        case 3: return middle - engine::Vec2(b->getContentSize().width, 0.f);
        default: return a->getOriginalPosition();
    }
}

}  // namespace screenparts
