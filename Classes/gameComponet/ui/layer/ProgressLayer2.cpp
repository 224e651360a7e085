/*
 * Builds the two-cloud curtain and runs its slides. initLayer loads the pictures, works out the
 * closed positions and leaves the clouds there with the bar hidden; startAction puts them outside
 * and slides them back to those positions, and endAction slides them out again. A finished slide
 * reports through the callback set for it, so callbacks must be set before the slide ends. What
 * shows depends on two switches: setPartsVisible for single parts of the layout, driven by the
 * slides, and setBarVisible for the whole layout and the bird, driven by the caller and by a full
 * bar.
 */
#include "gameComponet/ui/layer/ProgressLayer2.h"
#include "gameComponet/ui/parse/UISheetList.h"
#include "app/ZOrder.h"

#include <chrono>

#include "app/GameInfo.h"
#include "data/DateTemplate.h"
#include "data/TipsTemplate.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "gameComponet/resourceManager/TextureLoadRules.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLoadingBar.h"

namespace {

const char* const kDescription = "load/loadingUI.json";
const char* const kLeftCloud = "load/loading_yuncaizuobian.png";
const char* const kRightCloud = "load/loading_yuncaiyoubian.png";
const char* const kBirdFrame = "loading_xiaoniao.png";
const int kUILayerZOrder = zorder::kCurtainLayout;
const int kBirdZOrder = zorder::kCurtainBird;
// How far the closed clouds overlap, in unscaled picture units; the overlap on screen grows with
// the cloud scale.
const float kCloudOverlap = 400.f;
const float kEaseRate = 0.3f;

struct TipRandom {
    std::mt19937 engine;
    bool seeded = false;
};

// One state shared by all curtains, made on the first call, so a seed set before any curtain
// exists is kept.
TipRandom& tipState() {
    static TipRandom state;
    return state;
}

// A picture that cannot be loaded leaves an empty node in its place, so the slides still run
// and the curtain still calls back.
engine::Node* spriteOrEmpty(engine::Sprite* sprite) {
    return sprite ? static_cast<engine::Node*>(sprite) : engine::Node::create();
}

}  // namespace

// The qualified call runs Layer::init itself and not an override of it; initLayer runs only when
// that succeeds.
ProgressLayer2* ProgressLayer2::create() {
    auto* layer = new ProgressLayer2();
    const bool ok = layer->engine::Layer::init() && layer->initLayer();
    return engine::autoreleasedIfInitialised(layer, ok);
}

bool ProgressLayer2::initLayer() {
    leftCloud = rightCloud = nullptr;
    bar = nullptr;
    onClosedTarget = onOpenedTarget = nullptr;
    onClosedSelector = onOpenedSelector = nullptr;

    // The sheets' frames must be in the cache before the bird is created from a frame name below.
    for (const std::string& sheet : uisheets::of(kDescription))
        TextureLoadRules::addSpriteFramesWithFileWithPixFormate(sheet);

    // The curtain's pictures belong to no screen: they must outlive every release.
    GameInfo* info = GameInfo::shareGameInfo();
    info->registerWidgetImages = 0;
    uiLayer = UIParser::shareUIParser()->parseUIWithFile(kDescription, align::kCentre);
    info->registerWidgetImages = 1;
    addChild(uiLayer, kUILayerZOrder);

    bar = uiLayer->find<KPLoadingBar>("ProgressBar");
    image = uiLayer->find<KPImageView>("Image_6");
    tipLabel = uiLayer->find<KPLabel>("Label_5");
    // A part the layout lacks stays null, and the later uses of the bar, picture and tip label
    // test for that. The parts stay hidden until the clouds have closed.
    if (bar) {
        bar->setPercent(0);
        bar->setVisible(false);
    }
    if (image)
        image->setVisible(false);
    if (tipLabel) {
        tipLabel->setVisible(false);
        std::vector<std::string> tips;
        for (TipsTemplate* row : DateTemplate::shareDateTemplate()->findAllTipsTemplate())
            if (row)
                tips.push_back(row->text);
        // With no tips in the table, the label keeps the text the layout gave it.
        if (!tips.empty())
            tipLabel->setText(chooseTip(tips));
    }

    bird = spriteOrEmpty(engine::Sprite::createWithSpriteFrameName(kBirdFrame));
    addChild(bird, kBirdZOrder);

    engine::Director* director = engine::Director::getInstance();
    const engine::Size win = director->getWinSize();
    const float visibleWidth = director->getVisibleSize().width;
    engine::Texture2D* leftPicture = TextureLoadRules::addImageWithPixFomate(kLeftCloud);
    engine::Texture2D* rightPicture = TextureLoadRules::addImageWithPixFomate(kRightCloud);
    // Only the left picture is measured, so the right one is taken to be equally wide. A missing
    // left picture counts as width 0, which gives scale 1.
    const float pictureWidth = leftPicture ? leftPicture->getContentSize().width : 0.f;
    const float s = cloudScale(pictureWidth, visibleWidth);
    cloudScaleValue = s;

    leftCloud = spriteOrEmpty(leftPicture ? engine::Sprite::createWithTexture(leftPicture) : nullptr);
    leftCloud->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    // The left cloud hangs by its right edge and the right cloud by its left edge, each carried
    // past the middle by half the overlap. At scale 1.2 the edges lie 240 to either side of the
    // centre, an overlap of 480.
    closedLeft = engine::Vec2(win.width / 2 + kCloudOverlap / 2 * s, win.height / 2);
    leftCloud->setPosition(closedLeft);
    rightCloud = spriteOrEmpty(rightPicture ? engine::Sprite::createWithTexture(rightPicture) : nullptr);
    rightCloud->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    closedRight = engine::Vec2(win.width / 2 - kCloudOverlap / 2 * s, win.height / 2);
    rightCloud->setPosition(closedRight);
    if (s > 1.f) {
        leftCloud->setScale(s);
        rightCloud->setScale(s);
    }
    addChild(leftCloud, zorder::kContent);
    addChild(rightCloud, zorder::kContent);

    // Hides the layout as a whole, apart from the parts' own flags: after the clouds close, the
    // parts appear only if setBarVisible(true) has been called too.
    setBarVisible(false);
    return true;
}

float ProgressLayer2::cloudScale(float pictureWidth, float visibleWidth) {
    const float span = 2.f * pictureWidth - kCloudOverlap;
    // Written as a negated test so that a NaN width ends here as well. Example of the normal case:
    // pictures 1000 wide span 2 x 1000 - 400 = 1600, so a visible width of 1920 gives 1.2, and a
    // width of 1280 gives 0.8, which is held to 1.
    if (!(span > 0.f)) {
        engine::logWarning("curtain: cloud picture %.0f wide cannot cover the screen; scale kept at 1",
                           pictureWidth);
        return 1.f;
    }
    const float s = visibleWidth / span;
    return s > 1.f ? s : 1.f;
}

std::mt19937& ProgressLayer2::tipRandom() {
    TipRandom& state = tipState();
    if (!state.seeded) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        state.engine.seed(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
        state.seeded = true;
    }
    return state.engine;
}

// Marking the state seeded keeps tipRandom from replacing this seed with the time.
void ProgressLayer2::seedTipRandom(uint32_t seed) {
    TipRandom& state = tipState();
    state.engine.seed(seed);
    state.seeded = true;
}

std::string ProgressLayer2::chooseTip(const std::vector<std::string>& tips) {
    if (tips.empty())
        return std::string();
    // Both bounds are inclusive, hence size - 1; for an empty list that would wrap to a huge
    // index, which the check above prevents.
    std::uniform_int_distribution<std::size_t> pick(0, tips.size() - 1);
    return tips[pick(tipRandom())];
}

// The target is kept as a plain pointer and not retained, so it must still be alive when the slide
// ends; the same holds for setCallBack2.
void ProgressLayer2::setCallBack(engine::Ref* target, engine::SEL_CallFuncO selector) {
    onClosedTarget = target;
    onClosedSelector = selector;
}

void ProgressLayer2::setCallBack2(engine::Ref* target, engine::SEL_CallFuncO selector) {
    onOpenedTarget = target;
    onOpenedSelector = selector;
}

// Earlier slides are stopped first, so a restart never leaves two moves pulling at one cloud. Both
// moves last equally long, so only the left cloud's sequence carries the callback and it comes
// once.
void ProgressLayer2::startAction() {
    leftCloud->stopAllActions();
    rightCloud->stopAllActions();
    leftCloud->setPosition(closedLeft + engine::Vec2(-kSlideDistance, 0));
    rightCloud->setPosition(closedRight + engine::Vec2(kSlideDistance, 0));
    leftCloud->runAction(engine::Sequence::create(
        {engine::EaseIn::create(engine::MoveTo::create(kSlideSeconds, closedLeft), kEaseRate),
         engine::CallFuncN::create(this, ENGINE_CALLFUNC_N(ProgressLayer2::onMoveInFinished))}));
    rightCloud->runAction(engine::EaseIn::create(engine::MoveTo::create(kSlideSeconds, closedRight), kEaseRate));
}

// The parts are switched on before the callback, so its code finds them already visible and may
// change them.
void ProgressLayer2::onMoveInFinished(engine::Node*) {
    setPartsVisible(true);
    if (onClosedTarget && onClosedSelector)
        (onClosedTarget->*onClosedSelector)(nullptr);
}

// The clouds leave from wherever they are. Called while they are still closing, this cancels that
// slide together with its closed callback, and only the opened one follows.
void ProgressLayer2::endAction() {
    setPartsVisible(false);
    leftCloud->stopAllActions();
    rightCloud->stopAllActions();
    leftCloud->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kSlideSeconds, closedLeft + engine::Vec2(-kSlideDistance, 0)),
         engine::CallFuncN::create(this, ENGINE_CALLFUNC_N(ProgressLayer2::onMoveOutFinished))}));
    rightCloud->runAction(engine::MoveTo::create(kSlideSeconds, closedRight + engine::Vec2(kSlideDistance, 0)));
}

void ProgressLayer2::onMoveOutFinished(engine::Node*) {
    if (onOpenedTarget && onOpenedSelector)
        (onOpenedTarget->*onOpenedSelector)(nullptr);
}

void ProgressLayer2::setPartsVisible(bool visible) {
    if (bar)
        bar->setVisible(visible);
    if (tipLabel)
        tipLabel->setVisible(visible);
    if (image)
        image->setVisible(visible);
}

void ProgressLayer2::setBarVisible(bool visible) {
    if (uiLayer)
        uiLayer->setVisible(visible);
    if (bird)
        bird->setVisible(visible);
}

// Moves the bird along with the bar: at 25 percent of a bar 400 long it stands 100 to the right of
// the bar's world point. Reaching 100 hides layout and bird; a lower value later does not show
// them again, that takes setBarVisible(true).
void ProgressLayer2::setBarPercent(float percent) {
    if (!bar)
        return;
    bar->setPercent(percent);
    const engine::Vec2 point = bar->getWorldPoint() + engine::Vec2(percent / 100.f * bar->getLength(), 0);
    if (percent >= 100.f)
        setBarVisible(false);
    // The point is in world space, while the bird is a child of the curtain and not of the layout,
    // so it is converted first.
    if (bird)
        bird->setPosition(convertToNodeSpace(point));
}
