/*
 * Shows a named picture through one child node, either a plain sprite or a nine-slice, and lays
 * components out in a row. Each creator of a picture view makes an empty view, sets any nine-slice
 * fields and then calls one of the two init methods, which note the source and let showImage build
 * the child. Flip, opacity and anchor calls act on that child, so they have an effect only once a
 * picture exists. The row panel retains its components and rebuilds its layer whenever a component
 * is added or the anchor changes.
 */
#include "gameComponet/ui/parse/componet/KPImageView.h"

#include <cmath>

#include "app/GameInfo.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/UIOptions.h"
#include "gameComponet/ui/parse/componet/UIPicture.h"

// Common first step of the creators and of clone: a view with no picture yet. Callers test the
// result for null before they set it up.
KPImageView* KPImageView::make() {
    auto* view = new KPImageView();
    return engine::autoreleasedIfInitialised(view, view->engine::Node::init());
}

KPImageView* KPImageView::create(const rapidjson::Value& options) {
    KPImageView* view = make();
    if (!view)
        return nullptr;
    view->setPropsForWidgetFromJsonDictionary(options);
    const std::string name = UIOptions::imageName(options, "fileName", "fileNameData");
    engine::log("KPImageView path:%s,index:%d", name.c_str(), 0);
    // A name known to the frame cache is taken as a sheet frame; anything else is treated as a
    // file, under scene 0 and without registration.
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name)) {
        engine::log("imagName path enter");
        view->initView(name);
    } else {
        engine::log("image enter");
        view->initViewWithImageName(name, 0, false);
    }
    // Flips and anchor belong to the picture node, so they can be applied only after the picture
    // has been built.
    view->setFlipX(UIOptions::boolean(options, "flipX"));
    view->setFlipY(UIOptions::boolean(options, "flipY"));
    view->setAnchPoint(view->anchor);
    return view;
}

KPImageView* KPImageView::createImageName(const std::string& file, int sceneId, bool registerImage) {
    KPImageView* view = make();
    if (view)
        view->initViewWithImageName(file, sceneId, registerImage);
    return view;
}

KPImageView* KPImageView::createWithFrameName(const std::string& frameName) {
    KPImageView* view = make();
    if (view)
        view->initView(frameName);
    return view;
}

// Has to run before the init call, because showImage reads these fields to choose the nine-slice
// form. The size is cut to whole units: 120.7 by 40.2 is kept as 120 by 40.
void KPImageView::setNineSlice(const engine::Rect& capInsets, const engine::Size& size) {
    scale9Enabled = true;
    capInsetsX = capInsets.origin.x;
    capInsetsY = capInsets.origin.y;
    capInsetsWidth = capInsets.size.width;
    capInsetsHeight = capInsets.size.height;
    scale9Width = static_cast<int>(size.width);
    scale9Height = static_cast<int>(size.height);
}

KPImageView* KPImageView::create(const std::string& frameName, const engine::Rect& capInsets,
                                 const engine::Size& size) {
    KPImageView* view = make();
    if (!view)
        return nullptr;
    view->setNineSlice(capInsets, size);
    view->initView(frameName);
    return view;
}

KPImageView* KPImageView::createWithImageName(int sceneId, const std::string& file,
                                              const engine::Rect& capInsets, const engine::Size& size) {
    KPImageView* view = make();
    if (!view)
        return nullptr;
    view->setNineSlice(capInsets, size);
    view->initViewWithImageName(file, sceneId, true);
    return view;
}

// The pointers hold no reference of their own, so they are cleared once the parent has let the
// nodes go.
void KPImageView::removePicture() {
    if (sprite)
        sprite->removeFromParentAndCleanup(true);
    if (nineSlice)
        nineSlice->removeFromParentAndCleanup(true);
    sprite = nullptr;
    nineSlice = nullptr;
}

// Callers pass at most one non-null picture. The old one goes first, and if the new one is null
// the view is left empty. Flip, anchor and opacity sit on the node being replaced and are not
// carried over here.
void KPImageView::showPicture(engine::Sprite* plain, engine::Scale9Sprite* nine) {
    removePicture();
    sprite = plain;
    nineSlice = nine;
    if (sprite)
        addChild(sprite);
    if (nineSlice)
        addChild(nineSlice);
}

void KPImageView::showImage(const std::string& name) {
    if (scale9Enabled)
        showPicture(nullptr, nineSliceOf(name, getCapInsets(),
                                         engine::Size(static_cast<float>(scale9Width),
                                                      static_cast<float>(scale9Height))));
    else
        showPicture(fromFile ? UIPicture::spriteFromFile(name) : UIPicture::spriteFromFrame(name), nullptr);
}

// Insets and size are parameters rather than read from the fields, so that changeCapInset can try
// other values through the same path. Null is passed on when the picture cannot be made.
engine::Scale9Sprite* KPImageView::nineSliceOf(const std::string& frameName, const engine::Rect& insets,
                                               const engine::Size& size) const {
    engine::Scale9Sprite* nine =
        fromFile ? UIPicture::nineSliceFromFile(frameName) : UIPicture::nineSliceFromFrame(frameName);
    if (nine) {
        nine->setCapInsets(insets);
        nine->setPreferredSize(size);
    }
    return nine;
}

void KPImageView::initView(const std::string& frameName) {
    // Set before showImage, which picks the frame or the file loader by this flag.
    fromFile = false;
    enabled = true;
    imageName = frameName;
    showImage(frameName);
    canCancelPressed = true;
}

void KPImageView::initViewWithImageName(const std::string& file, int id, bool registerImage) {
    sceneId = id;
    fromFile = true;
    enabled = true;
    // Registration needs both the caller's request and the global setting, and is done before the
    // picture is loaded.
    if (registerImage && GameInfo::shareGameInfo()->registerWidgetImages)
        ResourceManager::shareResourceManager()->addImage(sceneId, file, true);
    imageName = file;
    showImage(file);
    canCancelPressed = true;
}

void KPImageView::changeFrameName(const std::string& frameName) {
    imageName = frameName;
    // showImage and nineSliceOf choose their loader by fromFile, so it is changed just for the
    // length of this call.
    const bool wasFile = fromFile;
    // The new picture is always a frame; the flag keeps saying how the view was first made.
    fromFile = false;
    showImage(frameName);
    fromFile = wasFile;
}

void KPImageView::changeCapInset(const engine::Rect& capInsets, const engine::Size& size) {
    // A plain picture, or none at all, is left untouched, so this never switches a view to
    // nine-slice.
    if (!nineSlice)
        return;
    showPicture(nullptr, nineSliceOf(imageName, capInsets, size));
}

void KPImageView::changeCCScale9Size(const engine::Size& size) {
    if (nineSlice)
        nineSlice->setPreferredSize(size);
}

engine::Size KPImageView::getCCScale9Size() const {
    return nineSlice ? nineSlice->getPreferredSize() : engine::Size::ZERO;
}

// A plain sprite has its own flip flag, while a nine-slice is mirrored by a negative scale. Taking
// the magnitude first makes repeated calls harmless: a scale of -1.5 flipped again stays -1.5, and
// unflipped becomes 1.5. isFlipX reads the sign back.
void KPImageView::setFlipX(bool flip) {
    if (sprite) {
        sprite->setFlipX(flip);
    } else if (nineSlice) {
        const float scale = std::fabs(nineSlice->getScaleX());
        nineSlice->setScaleX(flip ? -scale : scale);
    }
}

void KPImageView::setFlipY(bool flip) {
    if (sprite) {
        sprite->setFlipY(flip);
    } else if (nineSlice) {
        const float scale = std::fabs(nineSlice->getScaleY());
        nineSlice->setScaleY(flip ? -scale : scale);
    }
}

bool KPImageView::isFlipX() const {
    return sprite ? sprite->isFlipX() : (nineSlice && nineSlice->getScaleX() < 0);
}

bool KPImageView::isFlipY() const {
    return sprite ? sprite->isFlipY() : (nineSlice && nineSlice->getScaleY() < 0);
}

void KPImageView::setOpacity(uint8_t opacity) {
    if (engine::Node* node = getRendNode())
        node->setOpacity(opacity);
}

float KPImageView::getOpacity() const {
    // The cast gives both branches a common type, since the two picture classes are unrelated
    // pointer types to the conditional operator. With no picture the opacity is reported as 0.
    const engine::Node* node = sprite ? static_cast<engine::Node*>(sprite) : nineSlice;
    return node ? static_cast<float>(node->getOpacity()) : 0.f;
}

void KPImageView::runOpacityAction(float duration, uint8_t opacity) {
    if (engine::Node* node = getRendNode())
        node->runAction(engine::FadeTo::create(duration, opacity));
}

// With no picture node nothing is retained and the call-back is not made. The target is held as a
// bare pointer, so it has to outlive the fade.
void KPImageView::runOpacityAction(float duration, uint8_t opacity, engine::Ref* target,
                                   engine::SEL_CallFuncO selector) {
    engine::Node* node = getRendNode();
    if (!node)
        return;
    // The view is kept alive by the action until the call-back has run.
    retain();
    auto* done = engine::CallFuncN::create([this, target, selector](engine::Node*) {
        if (target && selector)
            (target->*selector)(this);
        // Balances the retain above and comes last, as it may drop the final reference to the
        // view.
        release();
    });
    // The sequence runs the call-back after the fade has finished.
    node->runAction(engine::Sequence::create({engine::FadeTo::create(duration, opacity), done}));
}

engine::Node* KPImageView::getRendNode() {
    return sprite ? static_cast<engine::Node*>(sprite) : nineSlice;
}

// A hit is recorded in pressState, but the result is false either way. The state starts at 0,
// becomes 1 on a hit, and 2 on release or cancel whether or not a press came first.
bool KPImageView::onTouchPressed(const engine::Vec2&, bool hit) {
    if (hit)
        pressState = 1;
    return false;
}

void KPImageView::onTouchReleased(const engine::Vec2&) {
    pressState = 2;
}

void KPImageView::onTouchCancelled() {
    pressState = 2;
}

void KPImageView::setEnable(bool enable) {
    // Repeating the current state does no work, so the grey look is changed only on a real switch.
    // A nine-slice changes its flag but not its look.
    if (enable == enabled)
        return;
    enabled = enable;
    if (sprite)
        UIPicture::setGrey(sprite, !enable);
}

void KPImageView::setAnchPoint(const engine::Vec2& point) {
    if (engine::Node* node = getRendNode())
        node->setAnchorPoint(point);
}

engine::Size KPImageView::getSize() {
    // A sprite reports the size of its texture region, so scaling the sprite does not alter the
    // result.
    if (sprite)
        return sprite->getTextureRect().size;
    return nineSlice ? nineSlice->getContentSize() : engine::Size::ZERO;
}

engine::Size KPImageView::getTextureSize() {
    return getSize();
}

KPComponent* KPImageView::clone() {
    KPImageView* copy = make();
    if (!copy)
        return nullptr;
    // Comes before the picture is built, because showImage reads the base's nine-slice fields. The
    // flips and anchor follow afterwards, since they need the copy's picture node.
    copyTo(copy);
    if (fromFile)
        copy->initViewWithImageName(imageName, sceneId, true);
    else
        copy->initView(imageName);
    copy->setFlipX(isFlipX());
    copy->setFlipY(isFlipY());
    if (engine::Node* node = getRendNode())
        copy->setAnchPoint(node->getAnchorPoint());
    copy->canCancelPressed = canCancelPressed;
    return copy;
}

// --- KPImagePanel

KPImagePanel* KPImagePanel::create() {
    auto* panel = new KPImagePanel();
    return engine::autoreleasedIfInitialised(panel, panel->engine::Node::init());
}

KPImagePanel::~KPImagePanel() {
    // Gives back the reference apendComponent took for each entry.
    for (KPComponent* component : components) component->release();
}

void KPImagePanel::apendComponent(KPComponent* component) {
    if (!component)
        return;
    // This reference keeps the component alive while updateAnch takes it out of one row layer and
    // puts it into the next.
    component->retain();
    components.push_back(component);
    updateAnch();
}

void KPImagePanel::setAnchPoint(const engine::Vec2& point) {
    rowAnchor = point;
    updateAnch();
}

// Rebuilds the whole row from the component list. It runs on an append or an anchor change, so a
// component that changes width later does not shift its neighbours until one of those happens.
void KPImagePanel::updateAnch() {
    if (rowLayer)
        rowLayer->removeFromParentAndCleanup(true);
    rowLayer = engine::Layer::create();
    addChild(rowLayer);
    float x = 0.f;
    for (KPComponent* component : components) {
        // A node can have one parent only, so it leaves its old one first; its running actions are
        // kept because no cleanup is asked for.
        component->removeFromParentAndCleanup(false);
        component->setAnchPoint(engine::Vec2(0.f, 0.5f));
        rowLayer->addChild(component);
        component->setPosition(engine::Vec2(x, 0.f));
        // x is both the next free position and, in the end, the row's width. Widths of 40 and 60
        // go to 0 and 40 and leave 100, so a centred row's layer sits at -50 and a right-aligned
        // one at -100.
        x += component->getSize().width;
    }
    // The comparisons are exact: a horizontal anchor other than 0.5 or 1 is laid out as
    // left-aligned.
    if (rowAnchor.x == 0.5f)
        rowLayer->setPosition(engine::Vec2(-x / 2, 0.f));
    else if (rowAnchor.x == 1.f)
        rowLayer->setPosition(engine::Vec2(-x, 0.f));
    else
        rowLayer->setPosition(engine::Vec2::ZERO);
}
