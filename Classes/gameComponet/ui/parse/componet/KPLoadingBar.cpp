/*
 * Shows a picture cut or stretched to a percentage of its full length, held at one end. Both
 * factories and clone() load the picture through makeBar(), add it as a child and finish with
 * setPercent(), which needs the picture and a positive length. Length and direction also decide
 * where the component sits, so they have to be known before setPosition() turns the centre into
 * the fixed end. When no picture loads, bar stays null and percentages are only remembered.
 */
#include "gameComponet/ui/parse/componet/KPLoadingBar.h"

#include "app/GameInfo.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/UIOptions.h"
#include "gameComponet/ui/parse/componet/UIPicture.h"

// Width, height and direction are stored before initBar() because placeBar() reads them there. The
// width and height from the options last only for a nine-slice bar; a plain sprite replaces them
// with its own image size in makeBar().
KPLoadingBar* KPLoadingBar::create(const rapidjson::Value& options) {
    auto* bar = new KPLoadingBar();
    if (!bar->engine::Node::init())
        return engine::autoreleasedIfInitialised(bar, false);
    bar->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    bar->setPropsForWidgetFromJsonDictionary(options);
    const std::string name = UIOptions::imageName(options, "texture", "textureData");
    engine::log("load bar...%s,---%s", name.c_str(), name.c_str());
    bar->length = static_cast<float>(UIOptions::integer(options, "width"));
    bar->barHeight = static_cast<float>(UIOptions::integer(options, "height"));
    bar->setDirection(UIOptions::integer(options, "direction"));
    bar->initBar(name);
    bar->setPercent(static_cast<float>(UIOptions::integer(options, "percent")));
    return engine::autoreleasedIfInitialised(bar, true);
}

KPLoadingBar* KPLoadingBar::create(const std::string& file) {
    auto* bar = new KPLoadingBar();
    if (!bar->engine::Node::init())
        return engine::autoreleasedIfInitialised(bar, false);
    bar->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    bar->enabled = true;
    bar->initBarWithImageName(file);
    bar->setDirection(0);
    bar->setPercent(0);
    return engine::autoreleasedIfInitialised(bar, true);
}

bool KPLoadingBar::makeBar(const std::string& file, bool nineSliced) {
    // The pointer is not retained, so it is cleared once the old picture leaves its parent. A
    // failed load below then leaves null rather than a dangling pointer.
    if (bar)
        bar->removeFromParentAndCleanup(true);
    bar = nullptr;
    if (nineSliced) {
        engine::Scale9Sprite* nine = UIPicture::nineSliceFromFile(file);
        if (!nine)
            return false;
        nine->setCapInsets(getCapInsets());
        nine->setPreferredSize(
            engine::Size(static_cast<float>(scale9Width), static_cast<float>(scale9Height)));
        bar = nine;
    } else {
        engine::Sprite* sprite = UIPicture::spriteFromFile(file);
        if (!sprite)
            return false;
        // A plain sprite is cropped rather than stretched, so its full length has to be the
        // image's own width.
        length = sprite->getContentSize().width;
        barHeight = sprite->getContentSize().height;
        bar = sprite;
    }
    return true;
}

void KPLoadingBar::placeBar() {
    bar->setAnchorPoint(direction == 1 ? engine::Vec2(1.f, 0.5f) : engine::Vec2(0.f, 0.5f));
    bar->setPosition(engine::Vec2::ZERO);
    // Applies the stored centre again, since an earlier setPosition() may have run before the
    // length was known.
    setPosition(centre);
    addChild(bar);
}

void KPLoadingBar::initBar(const std::string& file) {
    textureName = file;
    engine::log("3");
    // Registration comes before loading and does not depend on whether the load succeeds.
    if (GameInfo::shareGameInfo()->registerWidgetImages)
        ResourceManager::shareResourceManager()->addImage(
            SceneManager::shareSceneManager()->lastCreatedSceneId, file, true);
    engine::log("4");
    if (makeBar(file, scale9Enabled))
        placeBar();
}

// Unlike initBar(), this registers nothing, ignores scale9Enabled and anchors the picture at its
// left end whatever the direction.
void KPLoadingBar::initBarWithImageName(const std::string& file) {
    textureName = file;
    if (!makeBar(file, false))
        return;
    bar->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    setPosition(centre);
    addChild(bar);
}

void KPLoadingBar::setPercent(float value) {
    percent = value;
    if (!bar || value < 0.f || value > 100.f || length <= 0.f)
        return;
    // With a length of 200, 25 percent shows 50. Both 0 and 100 are accepted.
    const float shown = length * value / 100.f;
    if (auto* nine = dynamic_cast<engine::Scale9Sprite*>(bar)) {
        engine::log("1");
        nine->setPreferredSize(engine::Size(shown, barHeight));
        engine::log("2");
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(bar)) {
        sprite->setTextureRect(engine::Rect(0.f, 0.f, shown, barHeight));
    }
}

// For a length of 200 and a centre at x 300, direction 0 puts the component at 200 and direction 1
// at 400. The unshifted centre is kept so that the shift can be worked out again for a new length.
void KPLoadingBar::setPosition(const engine::Vec2& point) {
    centre = point;
    const float half = length / 2.f;
    KPComponent::setPosition(direction == 1 ? point + engine::Vec2(half, 0.f)
                                            : point - engine::Vec2(half, 0.f));
}

engine::Vec2 KPLoadingBar::getBarPosPoint() const {
    return getPosition() + engine::Vec2(length * percent / 100.f, 0.f);
}

engine::Node* KPLoadingBar::getRendNode() {
    return bar;
}

KPComponent* KPLoadingBar::clone() {
    auto* copy = new KPLoadingBar();
    if (!copy->engine::Node::init())
        return engine::autoreleasedIfInitialised(copy, false);
    copy->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    copyTo(copy);
    copy->direction = direction;
    copy->length = length;
    copy->barHeight = barHeight;
    // Loads a picture of its own for the copy from textureName, after direction and size are in
    // place.
    copy->initBar(textureName);
    copy->setPercent(percent);
    return engine::autoreleasedIfInitialised(copy, true);
}
