/*
 * Builds a row of digit sprites once, at creation, and then only shifts it sideways. The sprites
 * sit in a batch node inside a container layer, and the container is what moves when the anchor
 * changes, so the component's own position stays as the caller set it. The row's width is summed
 * while the sprites are placed, which is why the anchor is applied last. There is no way to change
 * the number afterwards; another one needs a new object.
 */
#include "gameComponet/ui/parse/componet/KPNumber.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/scene/Layer.h"
#include "gameComponet/ui/parse/componet/UIPicture.h"

KPNumber* KPNumber::create(int number, const std::string& prefix, const std::string& sheet,
                           const std::string& leadFrame) {
    auto* row = new KPNumber();
    return engine::autoreleasedIfInitialised(row, row->initNumber(number, prefix, sheet, leadFrame));
}

bool KPNumber::initNumber(int number, const std::string& prefix, const std::string& sheet,
                          const std::string& leadFrame) {
    if (!engine::Node::init())
        return false;
    enabled = true;
    container = engine::Layer::create();
    addChild(container);
    // Only the last dot counts: "ui/num.plist" gives "ui/num.png", and a name without a dot just
    // gets ".png" added.
    const size_t dot = sheet.rfind('.');
    const std::string texture = (dot == std::string::npos ? sheet : sheet.substr(0, dot)) + ".png";
    engine::Node* batch = engine::SpriteBatchNode::create(texture);
    if (!batch) {
        engine::log("KPNumber: no texture %s", texture.c_str());
        // A plain node takes the batch's place so that the rest of the layout still has a parent
        // to add to.
        batch = engine::Node::create();
    }
    container->addChild(batch);

    // The longest 32-bit value, -2147483648, takes 11 characters and the terminator, so 16 is
    // enough.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", number);
    int x = 0;
    // A missing frame is skipped without leaving a gap. For -12 with pictures 10, 20 and 20 wide,
    // the sprites land at x 0, 10 and 30 and the width becomes 50. Height comes from the last
    // digit placed, never from the leading picture.
    auto place = [&](const std::string& frame, bool isDigit) {
        engine::Sprite* picture = UIPicture::spriteFromFrame(prefix + frame + ".png");
        if (!picture)
            return;
        picture->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        picture->setPosition(engine::Vec2(static_cast<float>(x), 0.f));
        batch->addChild(picture);
        const engine::Size size = picture->getContentSize();
        x += static_cast<int>(size.width * picture->getScaleX());
        if (isDigit)
            height = static_cast<int>(size.height * picture->getScaleY());
    };
    if (!leadFrame.empty())
        place(leadFrame, false);
    for (const char* c = digits; *c; ++c) place(std::string(1, *c), true);
    width = x;
    setAnchPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

// Only x values of exactly 0, 0.5 and 1 move the row; any other is stored and leaves it where it
// was. Halving is in whole pixels, so a width of 75 shifts by -37.
void KPNumber::setAnchPoint(const engine::Vec2& point) {
    rowAnchor = point;
    if (point.x == 0.f)
        container->setPosition(engine::Vec2::ZERO);
    else if (point.x == 0.5f)
        container->setPosition(engine::Vec2(static_cast<float>(-(width / 2)), 0.f));
    else if (point.x == 1.f)
        container->setPosition(engine::Vec2(static_cast<float>(-width), 0.f));
}

engine::Size KPNumber::getSize() {
    return engine::Size(static_cast<float>(width), static_cast<float>(height));
}
