/*
 * Shows progress in one of two forms, chosen by kind when the layer is built. The download kind
 * gets a background, a logo and a bar with a percent text; any other kind gets a plain white cover
 * over the whole window. The unused form's pointer stays null, and the setters test it: the
 * opacity calls act on the cover, the percent and visibility calls on the bar. A caller may
 * therefore use either set of calls on either form.
 */
#include "gameComponet/ui/layer/ProgressLayer.h"
#include "app/ZOrder.h"

#include <algorithm>
#include <cmath>

#include "app/PublicMethod.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/resourceManager/TextureLoadRules.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/VisibleRect.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLoadingBar.h"

namespace {
const char* const kBackground = "download/beijing.png";
const char* const kLogo = "download/jiazaiyemian-logo.png";
const char* const kSheet = "progress.plist";
const char* const kBarFrame = "jindutiaodikuang.png";
const char* const kBarImage = "jindutiao1.png";
const int kLogoZOrder = zorder::kProgressLogo;
}  // namespace

// The names registered here are the ones initProgressLayer loads, so a picture changed in one
// place must be changed in both; they share the constants above for that reason.
void ProgressLayer::registerDownloadPictures(int sceneId) {
    ResourceManager* registry = ResourceManager::shareResourceManager();
    registry->addImage(sceneId, kBackground, false);
    registry->addImage(sceneId, kLogo, false);
    registry->addPlistFile(sceneId, kSheet);
}

ProgressLayer* ProgressLayer::create(int kind) {
    auto* layer = new ProgressLayer();
    // Only the base layer's init can fail the creation. A picture that does not load leaves the
    // layer usable without it.
    if (!layer->engine::Layer::init())
        return engine::autoreleasedIfInitialised(layer, false);
    layer->initProgressLayer(kind);
    return engine::autoreleasedIfInitialised(layer, true);
}

ProgressLayer::~ProgressLayer() {
    releaseResource();
}

void ProgressLayer::initProgressLayer(int kind) {
    cover = nullptr;
    engine::Director* director = engine::Director::getInstance();
    // The cover takes the full window size, while the download form below is placed by the visible
    // area, whose origin need not be zero.
    if (kind != kDownloadKind) {
        bar = nullptr;
        const engine::Size win = director->getWinSize();
        cover = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), win.width, win.height);
        addChild(cover);
        return;
    }
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();

    engine::Size backgroundSize;
    if (engine::Sprite* background = engine::Sprite::create(kBackground)) {
        background->setScale(PublicMethod::getScale(visible));
        background->setPosition(engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2));
        // This is the picture's own size, before scaling. Further down it only tells whether the
        // background loaded: without one the text and bar are centred on x 0.
        backgroundSize = background->getContentSize();
        addChild(background);
    }
    if (engine::Sprite* logo = engine::Sprite::create(kLogo)) {
        const engine::Size size = logo->getContentSize();
        // The logo's centre lies one full logo width from the left edge and one height from the
        // top. A 200 by 80 logo thus leaves gaps of 100 and 40.
        logo->setPosition(engine::Vec2(origin.x + size.width, origin.y + visible.height - size.height));
        addChild(logo, kLogoZOrder);
    }

    bar = nullptr;
    // The frame picture below is created by its sprite frame name, so the sheet has to be loaded
    // first.
    TextureLoadRules::addSpriteFramesWithFileWithPixFormate(kSheet);
    // Under the middle of the background, which stands at the middle of the visible screen: half
    // the picture's width on a 960-wide screen, and still the middle on a wider one.
    const float middle = backgroundSize.width > 0 ? origin.x + visible.width / 2 : 0.f;
    const engine::Vec2 labelPoint(middle, VisibleRect::subBottom().y + 100);

    uiLayer = UILayer::create("progressLayer");
    addChild(uiLayer);
    label = KPLabel::create(KPLabel::kDefaultFont, KPLabel::kDefaultFontSize, "");
    label->setPosition(labelPoint);
    label->setTextColor(19, 69, 139);
    uiLayer->addChild(label);

    KPImageView* frame = KPImageView::createWithFrameName(kBarFrame);
    // The bar's centre is half the frame's height plus 20 above the text's: a frame 40 high puts
    // it 40 higher. Frame and bar share this point so that they stay aligned.
    const engine::Vec2 barPoint = labelPoint + engine::Vec2(0, frame->getSize().height / 2 + 20);
    frame->setPosition(barPoint);
    uiLayer->addChild(frame);

    bar = KPLoadingBar::create(kBarImage);
    if (bar) {
        bar->setPosition(barPoint);
        bar->setPercent(0);
        uiLayer->addChild(bar);
    }
}

void ProgressLayer::setOpacity(float opacity) {
    if (!cover)
        return;
    // NaN and values out of range would wrap in the byte; hold them to the byte's range.
    const float whole = std::isnan(opacity) ? 0.f : std::trunc(opacity);
    // Fractions are cut before the clamp: 127.9 gives 127, 300 gives 255 and -5 gives 0.
    cover->setOpacity(static_cast<uint8_t>(std::min(255.f, std::max(0.f, whole))));
}

float ProgressLayer::getOpacity() const {
    return cover ? static_cast<float>(cover->getOpacity()) : 0.f;
}

// The bar decides for the whole group: when it could not be created, text and frame keep their
// visibility too.
void ProgressLayer::setBarVisible(bool visible) {
    if (!bar)
        return;
    bar->setVisible(visible);
    if (label)
        label->setVisible(visible);
    if (uiLayer)
        uiLayer->setVisible(visible);
}

void ProgressLayer::setPercent(int percent) {
    if (!bar)
        return;
    // The number is passed on as given, without a clamp, and the text shows the same number, so
    // callers should keep it within 0 to 100.
    bar->setPercent(static_cast<float>(percent));
    if (label)
        label->setText(percentText(percent));
}

std::string ProgressLayer::percentText(int percent) {
    return "正在更新.. " + std::to_string(percent) + "%";
}
