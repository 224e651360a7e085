/*
 * Shows the tollgate maps side by side as a strip that the finger drags sideways. initScene places
 * the maps around the current big tollgate, and moveBy adds a map at the end that comes into view,
 * drops one that has left at the other end, and stops at the first and last map. shownMaps is kept
 * in order from left to right, which the search for the end maps relies on. addTollgate marks each
 * tollgate's node with its big and small number; a touch or a ClickBuild event finds the node, and
 * onBuildSelectedClicked reads the pair and starts the game.
 */
#include "scenes/TollgateScene.h"

#include <algorithm>

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "data/SingleAnswerTemplate.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/base/RefArray.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/KPScene.h"
#include "gameComponet/sprite/SceneNode.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/VisibleRect.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "net/messages/TollgateMessages.h"
#include "scenes/NumberLayer.h"
#include "scenes/QuizRules.h"
#include "scenes/ScreenParts.h"
#include "service/RoleInfoManager.h"
#include "service/TollgateManager.h"
#include "teach/TeachManager.h"

namespace {
constexpr int kMusicOwner = 5000;
const char* const kNumberSheet = "tollgate/tollgateNumber.plist";

// The picture's number is not the role type: type 1 has picture 2. An unknown type gets the same
// picture as type 3.
std::string headOfRole(int roleType) {
    switch (roleType) {
        case 1: return "head/yuanxingtouxiang_2.png";
        case 2: return "head/yuanxingtouxiang_3.png";
        case 3: return "head/yuanxingtouxiang_1.png";
        case 4: return "head/yuanxingtouxiang_4.png";
        default: return "head/yuanxingtouxiang_1.png";
    }
}
}  // namespace

const ScreenDeclaration* TollgateScene::declaration() const {
    // Built on the first call and static, so the returned pointer stays valid.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.returnBar = returnTo(&TollgateScene::onReturnClicked);
        d.returnBarZ = zorder::kMapReturnBar;  // over the maps
        return d;
    }();
    return &declared;
}

TollgateScene* TollgateScene::create(int sceneId) {
    return created(new TollgateScene(), sceneId);
}

TollgateScene::~TollgateScene() = default;

bool TollgateScene::initScene(int id) {
    if (!GameScene::initScene(id))
        return false;
    // The maps' own sheets: they are no description file's, so the pack's list does not hold them.
    ResourceManager* resources = ResourceManager::shareResourceManager();
    for (const char* sheet :
         {"tollgate_comm.plist", "tollgate/tollgateStar.plist", "tollgateEffect/tollgateEffect.plist", kNumberSheet})
        resources->loadTmpPlistFile(sceneId, sheet, true);

    // Set before any map is placed, since moveBy takes it as the right-hand limit of the strip.
    highestBig = TollgateManager::getMaxBigTollgate();
    // The server's current big tollgate is shown within the pack's range.
    const int current = std::min(std::max(TollgateManager::findCurrentBigTollgate(), 1), std::max(highestBig, 1));
    // The loop runs to the end, so top is the highest open small tollgate, even when a lower one
    // is closed, and 1 when none is open.
    int top = 1;
    for (int s = 1; s <= TollgateManager::kSmallPerBig; ++s)
        if (TollgateManager::hasOpenSmallTollgate(current, s))
            top = s;

    // Each map starts where the one before it ends. A number out of range or a map that cannot be
    // made is skipped and leaves no gap: with current 1, map 1 stands at 0 and map 2 next to it.
    engine::Vec2 position;
    for (int big : {current - 1, current, current + 1}) {
        if (big < 1 || big > highestBig)
            continue;
        const SingleAnswerTemplate* row = QuizRules::tollgateRow(big);
        KPScene* map = row != nullptr ? addTollgate(row, position, true) : nullptr;
        if (map == nullptr)
            continue;
        position.x += extentOf(map).size.width;
    }
    // A tutorial points at tollgates where they stand: the view is not centred under it.
    SceneNode* node = TeachManager::shareTeachManager()->isTeaching()
                          ? nullptr
                          : findBuildByBuildName(std::to_string(QuizRules::tollgateLabel(current, top)));
    if (node != nullptr) {
        const engine::Rect visible = VisibleRect::getVisibleRect();
        const float midX = visible.origin.x + visible.size.width / 2.f;
        // Goes through moveBy and not straight to the positions, so maps are added as needed and a
        // tollgate near the end of the strip stays off centre rather than showing empty space.
        moveBy(engine::Vec2(midX - node->getWorldPoint().x, 0.f));
    }

    GameEvents::listen<&TollgateScene::onClickBuildEvent>(this);
    SoundManager::shareSoundManager()->playSceneBgMusic(kMusicOwner, "mus_00003.mp3", true);
    return true;
}

// Reads back the row id that addTollgate stored as the map's first text; 0 for a null or unmarked
// map.
int TollgateScene::bigOf(const KPScene* map) {
    return map != nullptr && !map->userTexts.empty() ? QuizRules::toInt(map->userTexts.front()) : 0;
}

// The node "bg1" stands for the whole map's extent, in world coordinates, so the result changes as
// the map moves. An empty rect comes back when there is none.
engine::Rect TollgateScene::extentOf(const KPScene* map) {
    SceneNode* ground = map != nullptr ? map->findNodeByName("bg1") : nullptr;
    return ground != nullptr ? ground->getWorldRect() : engine::Rect();
}

std::size_t TollgateScene::shownMapCount() const {
    return shownMaps->count();
}

// Null when the row, its map name, the map file or the "bg1" node is missing; nothing is then
// added to the screen or to shownMaps. append says at which end of the strip the map goes, and it
// must agree with the position given, or the order of shownMaps no longer matches the screen.
KPScene* TollgateScene::addTollgate(const SingleAnswerTemplate* row, const engine::Vec2& position, bool append) {
    if (row == nullptr || row->mapName.empty())
        return nullptr;
    const std::string file = "tollgate/" + row->mapName + ".json";
    std::string prefix = "tollgate";
    const std::vector<std::string> pieces = PublicMethod::splite(row->mapName, '/');
    // The folders of the map name become the prefix, without the last piece: "a/b" gives the file
    // "tollgate/a/b.json" and the prefix "tollgate/a".
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) prefix += "/" + pieces[i];
    KPScene* map = KPScene::create(file, sceneId, prefix);
    if (map == nullptr || map->findNodeByName("bg1") == nullptr) {
        engine::logWarning("TollgateScene: no map %s", file.c_str());
        return nullptr;
    }
    map->setPosition(position);
    // The map's identity from here on, for bigOf and findSceneByBigTollgate.
    map->userTexts.push_back(row->id);
    addChild(map, zorder::kMapPage);
    if (append)
        shownMaps->addObject(map);
    else
        shownMaps->insertObject(map, 0);

    const int big = QuizRules::toInt(row->id);
    for (int small = 1; small <= TollgateManager::kSmallPerBig; ++small) {
        const int k = QuizRules::tollgateLabel(big, small);
        // The map ties a node to a tollgate by its data, the label number as text. A tollgate
        // without such a node is left out, and only the first of several is used.
        const std::vector<SceneNode*> found = map->getSceneNodesByData(std::to_string(k));
        if (found.empty())
            continue;
        SceneNode* node = found.front();
        // The pair onBuildSelectedClicked asks for; a node without it answers a tap with the sound
        // alone. Closed tollgates get it too and are turned away there.
        node->userInts = {big, small};
        const engine::Vec2 at = node->getPoint();
        if (TollgateManager::hasOpenSmallTollgate(big, small)) {
            // The last small tollgate of each big one has its own picture and a glow; the glow is
            // added only if both sprite and animation could be made.
            if (small == TollgateManager::kSmallPerBig) {
                node->changeFrameNames({"tollgate_kaoshicaise.png"});
                engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("tollgateEffect_1.png");
                engine::Animate* play = PublicMethod::createCCAnimation("tollgateEffect_", 1, 8, 0.1f, -1);
                if (glow != nullptr && play != nullptr) {
                    glow->runAction(play);
                    glow->setPosition(at);
                    map->addChild(glow, node->getZOrder());
                }
            } else {
                node->changeFrameNames({"tollgate_huangseanniu.png"});
            }
            // An open tollgate may have no record yet and then counts as 0 stars.
            const GuanKa* record = TollgateManager::findGuanKaByBigAndSmall(big, small);
            const int stars = record != nullptr ? QuizRules::clampStars(record->star) : 0;
            engine::log("TollgateScene: tollgate %d open, %d stars", k, stars);
            float w = 0.f;
            engine::Node* row = screenparts::starRow(stars, w);
            // The row is centred on the tollgate: its first star's centre sits half a row left.
            if (stars > 0)
                row->setPosition(at + engine::Vec2(-w / 2.f * static_cast<float>(stars - 1) - 5.f, 10.f));
            map->addChild(row, node->getZOrder() + 1);
            // A newly opened tollgate also carries the player's head, one level above the stars.
            if (TollgateManager::isNewOpenTollgate(big, small)) {
                if (KPImageView* head = KPImageView::createImageName(headOfRole(RoleInfoManager::getRoleType()),
                                                                    sceneId, true)) {
                    head->setPosition(at + engine::Vec2(50.f, 50.f));
                    map->addChild(head, node->getZOrder() + 2);
                }
            }
        }
        // The number label is made for closed tollgates as well, from up to three parts in a row
        // on one parent node.
        engine::Node* label = engine::Node::create();
        KPImageView* before = KPImageView::createWithFrameName("tollgate_di.png");
        KPImageView* after = KPImageView::createWithFrameName("tollgate_ke.png");
        NumberLayer* number = NumberLayer::create(k, "tollgate_", kNumberSheet, "");
        // w1 and w2 are the left edges of the second and third part. Widths of 20, 36 and 20 put
        // them at 20 and 56, with a total of 76, so the label starts 38 left of the tollgate. A
        // missing part counts as 0 and the others close up.
        const int w1 = before != nullptr ? static_cast<int>(before->getTextureSize().width) : 0;
        const int w2 = w1 + (number != nullptr ? number->getWidth() : 0);
        const int total = w2 + (after != nullptr ? static_cast<int>(after->getTextureSize().width) : 0);
        if (before != nullptr) {
            before->setAnchPoint(engine::Vec2(0.f, 0.5f));
            before->setPosition(engine::Vec2(0.f, 0.f));
            label->addChild(before);
        }
        if (number != nullptr) {
            number->setAnchPoint(engine::Vec2(0.f, 0.5f));
            number->setPoint(engine::Vec2(static_cast<float>(w1), 0.f));
            label->addChild(number);
        }
        if (after != nullptr) {
            after->setAnchPoint(engine::Vec2(0.f, 0.5f));
            after->setPosition(engine::Vec2(static_cast<float>(w2), 0.f));
            label->addChild(after);
        }
        label->setPosition(at - engine::Vec2(static_cast<float>(total / 2), node->getSize().height / 2.f));
        map->addChild(label, node->getZOrder());
    }
    return map;
}

KPScene* TollgateScene::findFirst() const {
    return static_cast<KPScene*>(shownMaps->objectAtIndex(0));
}

KPScene* TollgateScene::findLast() const {
    return static_cast<KPScene*>(shownMaps->lastObject());
}

// Compares the id as text, so a row id written "07" is not found by 7.
KPScene* TollgateScene::findSceneByBigTollgate(int big) const {
    for (engine::Ref* object : *shownMaps) {
        auto* map = static_cast<KPScene*>(object);
        if (!map->userTexts.empty() && map->userTexts.front() == std::to_string(big))
            return map;
    }
    return nullptr;
}

// Searches only the maps now in the strip; a tollgate on another map gives null.
SceneNode* TollgateScene::findBuildByBuildName(const std::string& data) const {
    for (engine::Ref* object : *shownMaps) {
        const std::vector<SceneNode*> found = static_cast<KPScene*>(object)->getSceneNodesByData(data);
        if (!found.empty())
            return found.front();
    }
    return nullptr;
}

void TollgateScene::removeKPScene(KPScene* map) {
    if (map == nullptr)
        return;
    // The touched node may lie inside this map, and onTouchEnded would then use a node that is
    // gone.
    selectedNode = nullptr;
    map->removeFromParentAndCleanup(true);
    shownMaps->removeObject(map);
}

void TollgateScene::addKPScenePoint(const engine::Vec2& delta) {
    for (engine::Ref* object : *shownMaps) {
        auto* map = static_cast<KPScene*>(object);
        map->setPosition(map->getPosition() + delta);
    }
}

// Works in three steps: extend the strip on the side that would come into view, cut delta to the
// strip's ends, then move all maps by it. At most one map is added in a call, and one is dropped
// only after another was added, so the strip is never emptied here. A delta of 0 takes the
// right-hand branch.
void TollgateScene::moveBy(engine::Vec2 delta) {
    delta.y = 0.f;
    KPScene* first = findFirst();
    KPScene* last = findLast();
    if (first == nullptr || last == nullptr)
        return;
    const engine::Rect visible = VisibleRect::getVisibleRect();
    const float left = visible.getMinX(), right = visible.getMaxX();
    if (delta.x > 0.f) {
        const engine::Rect firstExtent = extentOf(first);
        const int b = bigOf(first);
        // Looks ahead by delta, before anything moves. With the view from 0 to 960, a left edge at
        // -10 and a delta of 30, the edge would reach 20, so the map before it is needed, unless
        // this is map 1.
        if (firstExtent.getMinX() + delta.x > left && b - 1 > 0) {
            KPScene* added = addTollgate(QuizRules::tollgateRow(b - 1),
                                         first->getPosition() - engine::Vec2(firstExtent.size.width, 0.f), false);
            if (added != nullptr) {
                engine::log("左侧添加一个");
                // The last map goes once its left edge would lie past the view's right side.
                if (extentOf(last).getMinX() + delta.x > right) {
                    removeKPScene(last);
                    engine::log("右侧删除一个");
                }
            }
        }
    } else {
        const engine::Rect lastExtent = extentOf(last);
        const int b = bigOf(last);
        // The mirror image of the left side, with highestBig as the limit.
        if (right > lastExtent.getMaxX() + delta.x && b + 1 <= highestBig) {
            KPScene* added = addTollgate(QuizRules::tollgateRow(b + 1),
                                         last->getPosition() + engine::Vec2(lastExtent.size.width, 0.f), true);
            if (added != nullptr) {
                engine::log("右侧添加一个");
                if (extentOf(first).getMaxX() + delta.x < left) {
                    removeKPScene(first);
                    engine::log("左侧删除一个");
                }
            }
        }
    }
    // Read again, because an end map may have been added or removed above.
    first = findFirst();
    last = findLast();
    // Stops the strip flush with the view: a left edge at -10 and a delta of 30 leave 10. On the
    // other side, a right edge at 1000, a view ending at 960 and a delta of -60 leave -40. The
    // second test sees the delta already cut by the first.
    if (delta.x > 0.f && extentOf(first).getMinX() + delta.x > left)
        delta.x = left - extentOf(first).getMinX();
    if (delta.x <= 0.f && right > extentOf(last).getMaxX() + delta.x)
        delta.x = right - extentOf(last).getMaxX();
    addKPScenePoint(delta);
}

void TollgateScene::onEnter() {
    GameScene::onEnter();
}

void TollgateScene::onExit() {
    GameScene::onExit();
}

bool TollgateScene::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    GameScene::onTouchBegan(touch, event);
    const engine::Vec2 at = touch->getLocation();
    lastTouch = at;
    selectedNode = nullptr;
    // Nodes without data are no targets. The break ends only the search in this map, so a hit in a
    // map further right replaces an earlier one.
    for (engine::Ref* object : *shownMaps) {
        for (SceneNode* node : static_cast<KPScene*>(object)->getAllSceneNodes()) {
            if (!node->getData().empty() && node->getWorldRect().containsPoint(at)) {
                selectedNode = node;
                break;
            }
        }
    }
    return true;
}

void TollgateScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    const engine::Vec2 delta = at - lastTouch;
    // Each move counts from the previous one, not from the start of the touch; without this line
    // the strip would run ahead of the finger.
    lastTouch = at;
    moveBy(engine::Vec2(delta.x, 0.f));
}

void TollgateScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The rect is read afresh, as the node moves with its map. selectedNode is null if a map was
    // removed during the drag.
    if (selectedNode != nullptr && selectedNode->getWorldRect().containsPoint(touch->getLocation()))
        onBuildSelectedClicked(selectedNode);
}

// The common end of a touch and a ClickBuild event. A closed tollgate stops here, and so does a
// player with too little stamina.
void TollgateScene::onBuildSelectedClicked(SceneNode* node) {
    if (node == nullptr)
        return;
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    if (node->userInts.size() != 2)
        return;
    GameInfo* info = GameInfo::shareGameInfo();
    info->bigTollgate = node->userInts[0];
    info->smallTollgate = node->userInts[1];
    if (!TollgateManager::hasOpenSmallTollgate(info->bigTollgate, info->smallTollgate))
        return;
    // Guests play without a stamina check. For the others the exact cost is enough: at a cost of
    // 5, 5 passes and 4 is refused.
    if (info->playMode != PLAY_MODE_GUEST) {
        const SingleAnswerTemplate* row = QuizRules::tollgateRow(info->bigTollgate);
        if (row != nullptr && RoleInfoManager::getTili() < row->staminaCost) {
            QuizRules::staminaShort(this, sceneId);
            return;
        }
    }
    // The value SingleLayer sets for challenge mode, as against 2 for free mode.
    info->singleMode = 1;
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_ANSWER);
}

// Takes the same path as a finger's tap but without a hit test, so a tollgate on a shown map can
// be chosen even while it is outside the view.
void TollgateScene::onClickBuildEvent(const GameEvents::ClickBuild& tap) {
    if (SceneNode* node = findBuildByBuildName(tap.target))
        onBuildSelectedClicked(node);
}

void TollgateScene::onReturnClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_MAIN_TOWER);
}
