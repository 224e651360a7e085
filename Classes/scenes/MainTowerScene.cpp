/*
 * Builds the hub: a scrolling map with buildings to tap and looping animations, under a fixed
 * display layer. A touch presses the building under it, a drag moves the map and gives up the
 * press once it passes the slop, and a release still inside the building reaches onBuildClicked.
 * Click events from elsewhere enter at the same method, which opens a popup or asks the server for
 * another scene. The press state is shared by the touch methods, and releasePress is the one place
 * that undoes it. The frame sheets and the map must be ready before the scroll range and the
 * animations are set up.
 */
#include "scenes/MainTowerScene.h"

#include <cmath>

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SoundManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/KPScene.h"
#include "gameComponet/sprite/SceneNode.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/parse/VisibleRect.h"
#include "scenes/GameMap.h"
#include "scenes/MainTowerUI.h"
#include "scenes/ScreenTips.h"
#include "scenes/SingleLayer.h"
#include "service/Service.h"

namespace {

const char* const kMusic = "mus_00002.mp3";
const char* const kTapSound = "sou_00001.wav";
const float kPressScale = 1.05f;

struct Building {
    const char* name;
    const char* sheet;   // the press glow's sheet, or null
    const char* prefix;  // the glow's frame prefix
};

// A building without a sheet has no glow: b3 and b9 still grow when pressed, while b5 and b7 are
// refused by notPressable before that.
const Building kBuildings[] = {
    {"b1", "build/d_haoyouxiaowu.plist", "d_haoyouxiaowu_"},
    {"b2", "build/d_datenxuetang.plist", "d_datenxuetang_"},
    {"b3", nullptr, nullptr},
    {"b4", "build/d_jinbangtiming.plist", "d_jinbangtiming_"},
    {"b5", nullptr, nullptr},
    {"b6", "build/d_youxishangcheng.plist", "d_youxishangcheng_"},
    {"b7", nullptr, nullptr},
    {"b8", "build/d_darenleitai.plist", "d_darenleitai_"},
    {"b9", nullptr, nullptr},
};

const Building* buildingNamed(const std::string& name) {
    for (const Building& b : kBuildings)
        if (name == b.name)
            return &b;
    return nullptr;
}

bool notPressable(const std::string& name) { return name == "b5" || name == "b7"; }

struct Ambient {
    const char* sheet;
    const char* prefix;
    int frames;
    float delay;
    bool boat;
};

// Frame count times delay gives the length of one pass: bird1 takes 140 x 0.05 = 7 s, the boat 152
// x 0.08 = 12.16 s.
const Ambient kAmbient[] = {
    {"bird1/bird1.plist", "bird1_", 140, 0.05f, false},
    {"bird2/bird2.plist", "bird2_", 125, 0.05f, false},
    {"bird3/bird3.plist", "bird3_", 100, 0.05f, false},
    {"fanchuan/fanchuan.plist", "fanchuan_", 152, 0.08f, true},
};

}  // namespace

MainTowerScene* MainTowerScene::create(int sceneId) {
    return created(new MainTowerScene(), sceneId);
}

bool MainTowerScene::initScene(int id) {
    pressedBuilding = nullptr;
    if (!GameScene::initScene(id))
        return false;
    // The scene switch preloads these for the hub; a hub made without the switch's preload (a
    // direct replace) registers them here. A sheet registered already is not loaded again.
    ResourceManager* resources = ResourceManager::shareResourceManager();
    for (const Building& b : kBuildings)
        if (b.sheet)
            resources->loadTmpPlistFile(sceneId, b.sheet, true);
    for (const Ambient& a : kAmbient) resources->loadTmpPlistFile(sceneId, a.sheet, true);

    mapContainer = engine::Layer::create();
    addChild(mapContainer, zorder::kContent);
    gameMap = GameMap::create(sceneId);
    mapContainer->addChild(gameMap, zorder::kContent);
    // Needs both the container and the map, since it places the one by the size of the other.
    setMapScale(GameInfo::shareGameInfo()->scaleFactor);

    display = MainTowerUI::create(sceneId);
    addChild(display, zorder::kHubDisplay);
    SoundManager::shareSoundManager()->playSceneBgMusic(sceneId, kMusic, true);

    // The grey look matches onBuildClicked, where b2 is the building that skips the guest check.
    // Change both together.
    if (GameInfo::shareGameInfo()->playMode == PLAY_MODE_GUEST && gameMap->getKPScene())
        for (SceneNode* building : gameMap->getKPScene()->getSceneNodesByData("1"))
            if (building->getName() != "b2")
                building->setGray(true);

    GameEvents::listen<&MainTowerScene::onButtonClickEvent>(this);
    // Comes after the sheets and the map: it looks the frames up by name and centres the sprites
    // by the map's size.
    startAmbient();
    engine::log("main tower: built (play mode %d)", GameInfo::shareGameInfo()->playMode);
    return true;
}

MainTowerScene::~MainTowerScene() { SoundManager::shareSoundManager()->stopBgMusic(); }

void MainTowerScene::onEnter() {
    GameScene::onEnter();
    SoundManager::shareSoundManager()->playSceneBgMusic(sceneId, kMusic, true);
}

void MainTowerScene::setMapScale(float scale) {
    mapContainer->setPosition(engine::Vec2::ZERO);
    scrollOrigin = engine::Vec2::ZERO;
    const engine::Size map = gameMap->getMapSize();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Held at 0: a map narrower or lower than the screen does not scroll at all (a negative range
    // would let a drag throw it off the screen).
    scrollRange.width = std::max(0.f, map.width - visible.width - 1);
    scrollRange.height = std::max(0.f, map.height * scale - window.height);
    // Starts in the middle of the map: 2000 wide on a 960 wide screen gives a range of 2000 - 960
    // - 1 = 1039 and x = -519.5. The range has to be set first, because moveMapPos clamps to it.
    moveMapPos(engine::Vec2(-(scrollOrigin.x + scrollRange.width / 2), 0));
}

// Keeps the container between the origin and the origin less the range on both axes. With a range
// of 1039 a drag towards x = -1100 stops at -1039; with a range of 0 that axis does not move.
void MainTowerScene::moveMapPos(const engine::Vec2& delta) {
    const engine::Vec2 at = mapContainer->getPosition();
    float x = at.x + delta.x;
    if (x > scrollOrigin.x)
        x = scrollOrigin.x;
    else if (x < scrollOrigin.x - scrollRange.width)
        x = scrollOrigin.x - scrollRange.width;
    float y = at.y;
    if (y > scrollOrigin.y)
        y = scrollOrigin.y;
    else if (y < scrollOrigin.y - scrollRange.height)
        y = scrollOrigin.y - scrollRange.height;
    mapContainer->setPosition(engine::Vec2(x, y));
}

void MainTowerScene::moveToBegin() { mapContainer->setPosition(engine::Vec2::ZERO); }

void MainTowerScene::moveToEnd() { mapContainer->setPosition(engine::Vec2(scrollOrigin.x - scrollRange.width, 0)); }

// Buildings are the map's nodes whose data is "1". Gives null without a map or a match, so callers
// must test the result.
SceneNode* MainTowerScene::findBuildByBuildName(const std::string& name) const {
    if (!gameMap || !gameMap->getKPScene())
        return nullptr;
    for (SceneNode* building : gameMap->getKPScene()->getSceneNodesByData("1"))
        if (building->getName() == name)
            return building;
    return nullptr;
}

// Takes the name without its "b": "8" finds "b8". The map is moved first, so a position read from
// the returned node already fits the new scroll.
SceneNode* MainTowerScene::findTeachBuilding(const std::string& name) {
    if (liesAtTheEnd(name))
        moveToEnd();
    else
        moveToBegin();
    return findBuildByBuildName("b" + name);
}

// The building's "size" rectangle in world coordinates, enlarged about its own centre by the
// container's scale. At scale 1.2 a width of 100 becomes 120, and the left edge moves 10 to the
// left.
engine::Rect MainTowerScene::hitRect(SceneNode* building) const {
    engine::Rect r = building->getRectByName("size");
    const engine::Vec2 world = building->getWorldPoint();
    r.origin.x += world.x;
    r.origin.y += world.y;
    const float s = mapContainer->getScale();
    const float grownW = r.size.width * s - r.size.width, grownH = r.size.height * s - r.size.height;
    r.origin.x -= grownW / 2;
    r.origin.y -= grownH / 2;
    r.size.width *= s;
    r.size.height *= s;
    return r;
}

void MainTowerScene::removeGlow() {
    if (!glow)
        return;
    glow->removeFromParentAndCleanup(true);
    // Emptied as well as removed, so that a second call finds nothing to do.
    glow.reset();
}

void MainTowerScene::pressBuilding(SceneNode* building) {
    // Set before the glow is tried: a building without a glow, or whose first frame is missing,
    // still grows and can still be clicked.
    pressedBuilding = building;
    building->setNodeScale(kPressScale);
    const Building* look = buildingNamed(building->getName());
    if (!look || !look->prefix || !building->getParent())
        return;
    engine::SpriteFrame* first =
        engine::SpriteFrameCache::getInstance()->spriteFrameByName(std::string(look->prefix) + "1.png");
    if (!first)
        return;
    glow = engine::Sprite::createWithSpriteFrame(first);
    glow->setPosition(building->getPoint());
    // A sibling one step below the building, at the same point and scale, so the glow shows around
    // it and not over it.
    building->getParent()->addChild(glow, building->getZOrder() - 1);
    glow->setScale(kPressScale);
    if (engine::Animate* shine = PublicMethod::createCCAnimation(look->prefix, 1, 4, 0.2f, -1))
        glow->runAction(shine);
}

// Harmless when nothing is pressed, so each touch may begin with it, and a drag may call it again
// on every move past the slop.
void MainTowerScene::releasePress() {
    if (pressedBuilding)
        pressedBuilding->setNodeScale(1.f);
    pressedBuilding = nullptr;
    removeGlow();
}

bool MainTowerScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    lastTouch = downTouch = point;
    releasePress();
    SceneNode* hit = nullptr;
    // Where rectangles overlap, the first building in the map's order takes the touch.
    if (gameMap && gameMap->getKPScene())
        for (SceneNode* building : gameMap->getKPScene()->getSceneNodesByData("1"))
            if (hitRect(building).containsPoint(point)) {
                hit = building;
                break;
            }
    // These two give no sound and no press, but the touch is still claimed, so a drag of the map
    // can start on them.
    if (hit && notPressable(hit->getName()))
        return true;
    if (hit)
        pressBuilding(hit);
    SoundManager::shareSoundManager()->playEffect(kTapSound);
    return true;
}

void MainTowerScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    moveMapPos(point - lastTouch);
    lastTouch = point;
    // Measured from where the finger went down, not from the last move, so a slow drag of many
    // tiny steps also ends the press. Coming back to the building does not restore it.
    if (point.distance(downTouch) > kTapSlop)
        releasePress();
}

void MainTowerScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    SceneNode* building = pressedBuilding;
    if (building) {
        // The rectangle is worked out anew, since small moves within the slop have shifted the map
        // and the building with it.
        if (hitRect(building).containsPoint(touch->getLocation()))
            onBuildClicked(building);
    }
    releasePress();
}

// Skips the touch checks, but the rules of onBuildClicked, such as the refusal of guests, still
// apply.
void MainTowerScene::onButtonClickEvent(const GameEvents::ClickBuild& tap) {
    if (SceneNode* building = findBuildByBuildName("b" + tap.target))
        onBuildClicked(building);
}

void MainTowerScene::onBuildClicked(SceneNode* building) {
    if (!building)
        return;
    const std::string name = building->getName();
    engine::log("on build clicked:%s", name.c_str());
    // Leaves before the guest check, so a guest who taps b9 is not refused, just ignored.
    if (name == "b9")
        return;
    // The name is tested first, so refuseGuest is not even called for b2, the building open to
    // guests.
    if (name != "b2" && ScreenTips::refuseGuest())
        return;
    if (name == "b1")
        PopupHost::openLater("friendBG", PopupHost::kOnScene);
    else if (name == "b2") {
        PopupHost::open(this, SingleLayer::create(sceneId), PopupHost::kOnScene);
    }
    else if (name == "b4")
        PopupHost::openLater("Ranking", PopupHost::kOnScene);
    else if (name == "b6")
        PopupHost::openLater("ShoopUI", PopupHost::kOnScene, 0);
    else if (name == "b8") {
        // This scene change waits on the server, so the busy sign goes up before the request is
        // sent.
        ScreenTips::showBusy(this, sceneId, zorder::kBusyOverHub);
        Service::shareService()->sendChangeSceneRequest(2);
    }
}

// Hides the boat for the pause after its pass; onFanchuanMoveFinished2 shows it again just before
// the next one. The cast also lets a null sender pass without effect.
void MainTowerScene::onFanchuanMoveFinished(engine::Ref* boat) {
    if (auto* node = dynamic_cast<engine::Node*>(boat))
        node->setVisible(false);
}

void MainTowerScene::onFanchuanMoveFinished2(engine::Ref* boat) {
    if (auto* node = dynamic_cast<engine::Node*>(boat))
        node->setVisible(true);
}

void MainTowerScene::startAmbient() {
    const engine::Size map = gameMap->getMapSize();
    const engine::Vec2 centre = engine::Vec2(map.width / 2, map.height / 2) + VisibleRect::subLeftBottom();
    for (const Ambient& a : kAmbient) {
        engine::SpriteFrame* first =
            engine::SpriteFrameCache::getInstance()->spriteFrameByName(std::string(a.prefix) + "1.png");
        engine::Animate* flight = PublicMethod::createCCAnimation(a.prefix, 1, a.frames, a.delay, 1);
        // A missing sheet costs only its own animation; the others still start.
        if (!first || !flight)
            continue;
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(first);
        sprite->setPosition(centre);
        // Added to the map's container and not to the screen, so the animations scroll with the
        // map.
        mapContainer->addChild(sprite, zorder::kMapAmbient);
        engine::Sequence* round;
        // One round of the boat is 12.16 s of sailing, 5 s hidden, then visible again. Without the
        // last step it would stay hidden in every later round.
        if (a.boat)
            round = engine::Sequence::create(
                {flight, engine::CallFuncN::create([this](engine::Node* n) { onFanchuanMoveFinished(n); }),
                 engine::DelayTime::create(5.f),
                 engine::CallFuncN::create([this](engine::Node* n) { onFanchuanMoveFinished2(n); })});
        else
            round = engine::Sequence::create({flight, engine::DelayTime::create(5.f)});
        sprite->runAction(engine::RepeatForever::create(round));
    }
}
