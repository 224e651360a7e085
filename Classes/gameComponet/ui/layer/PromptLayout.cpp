/*
 * Builds a message window inside the caller's node: a half-transparent black cover first, then the
 * layout above it. The window node holds both, so the returned pointer and `background` are only
 * valid while they stay in it.
 */
#include "gameComponet/ui/layer/PromptLayout.h"

#include "engine/base/Color.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "app/ZOrder.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "scenes/ScreenParts.h"

namespace {

const int kDimOpacity = 128;
const int kMessageWidth = 300;
const int kMessageFontSize = 30;

}  // namespace

UILayer* PromptLayout::build(engine::Node* window, int sceneId, int uiPriority, const std::string& message,
                             engine::Ref* target, engine::SEL_CallFuncO onConfirm, engine::Node** background) {
    engine::Node* cover = engine::Node::create();
    // Added before the layout: with the same z-order, the later child is drawn on top.
    window->addChild(cover);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    cover->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity), win.width, win.height),
                    zorder::kGround);
    if (background)
        *background = cover;

    // Sheets are loaded before the parse, which needs their pictures.
    screenparts::loadSheetsOf(sceneId, kFile);
    UILayer* ui = UIParser::shareUIParser()->parseUIWithFile(kFile, align::kCentre);
    ui->addTocuhListener(uiPriority, false);
    window->addChild(ui);
    ui->registerReleasedEvent("confirmButton", target, onConfirm);

    if (auto* label = ui->find<KPLabelColor>("Label_2")) {
        label->setWidth(kMessageWidth);
        // Clears the layout's own text, because the message is appended and not set.
        label->setText("", 1);
        label->appendLabel2(message, kMessageFontSize, "Helvetica-Bold", engine::Color3B(255, 255, 255));
    }
    return ui;
}
