#include "gameComponet/ui/layer/ProgressLayer.h"

#include <algorithm>
#include <string>

#include "app/PublicMethod.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "gameComponet/ui/parse/VisibleRect.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLoadingBar.h"
#include "gameComponet/ui/parse/componet/UIPicture.h"

namespace {
const char* const kBackground = "download/beijing.png";
const char* const kLogo = "download/jiazaiyemian-logo.png";
const char* const kBar = "jindutiao1.png";
const char* const kBarFrame = "jindutiaodikuang.png";
const float kBarY = 70.f;  // above the visible bottom, in design points
}  // namespace

ProgressLayer* ProgressLayer::create(int kind) {
    auto* layer = new ProgressLayer();
    if (!layer->initWithKind(kind)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ProgressLayer::initWithKind(int layerKind) {
    if (!engine::Layer::init())
        return false;
    kind = layerKind;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);

    if (engine::Sprite* background = UIPicture::spriteFromFile(kBackground)) {
        background->setScale(PublicMethod::getScale(visible));
        background->setPosition(centre);
        addChild(background, 0);
    }
    if (engine::Sprite* logo = UIPicture::spriteFromFile(kLogo)) {
        logo->setAnchorPoint(engine::Vec2(0.f, 1.f));
        logo->setPosition(engine::Vec2(origin.x + 24, origin.y + visible.height - 20));
        addChild(logo, 1);
    }

    const engine::Vec2 barCentre(centre.x, origin.y + kBarY);
    frame = UIPicture::spriteFromFrameOrFile(kBarFrame);
    if (frame) {
        frame->setPosition(barCentre);
        addChild(frame, 2);
    }
    bar = KPLoadingBar::create(std::string(kBar));
    if (bar) {
        bar->setPosition(barCentre);
        addChild(bar, 3);
    }
    text = KPLabel::create("Helvetica-Bold", 20, "");
    text->setTextColor(19, 69, 139);
    text->setPosition(engine::Vec2(barCentre.x, barCentre.y + 34));
    addChild(text, 4);
    setPercent(0);
    return true;
}

void ProgressLayer::setBarVisible(bool visible) {
    if (frame)
        frame->setVisible(visible);
    if (bar)
        bar->setVisible(visible);
    text->setVisible(visible);
}

bool ProgressLayer::isBarVisible() const { return text->isVisible(); }

void ProgressLayer::setPercent(int value) {
    percent = std::max(0, std::min(100, value));
    if (bar)
        bar->setPercent(static_cast<float>(percent));
    text->setText("正在更新.. " + std::to_string(percent) + "%");
}
