/*
 * Holds two screens that lead to a challenge game: a map of eight buildings to pan and tap, and
 * the list of small tollgates inside the chosen building. The choice travels through GameInfo: the
 * map writes bigTollgate, the list reads it and writes smallTollgate and singleMode before the
 * answer scene opens. Touches and GameEvents taps end in the same handlers, so the same lock and
 * stamina checks apply to both. TollgateManager decides what is open, and guests are spared the
 * stamina check.
 */
#include "scenes/SchoolScene.h"

#include <algorithm>

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "data/DateTemplate.h"
#include "data/SingleAnswerTemplate.h"
#include "data/TlTemplate.h"
#include "engine/base/Log.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/KPScene.h"
#include "gameComponet/sprite/SceneNode.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/VisibleRect.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "net/messages/TollgateMessages.h"
#include "scenes/NumberLayer.h"
#include "scenes/QuizRules.h"
#include "scenes/ScreenParts.h"
#include "service/RoleInfoManager.h"
#include "service/TollgateManager.h"

namespace {
constexpr int kBuildings = 8;
const char* const kPowerFile = "smallTollgate/power.json";
const char* const kSchoolFile = "smallTollgate/school.json";
// Indexed by big tollgate minus 1, in step with kLevelNames below.
const char* const kTitles[kBuildings] = {"drcg_yeywz.png", "drcg_xxwz.png", "drcg_czwz.png", "drcg_gzwz.png",
                                         "drcg_dxwz.png",  "drcg_yjswz.png", "drcg_bswz.png", "drcg_bshwz.png"};
// The levels' names, written by the game over the title pictures.
const char* const kLevelNames[kBuildings] = {"幼儿园", "小学", "初中", "高中", "大学", "研究生", "博士", "博士后"};

// The list's tollgates wear the chain map's looks: open, exam, locked, the star and the numbers.
const char* const kTollgateSheets[] = {"tollgate_comm.plist", "tollgate/tollgate_map.plist",
                                       "tollgate/tollgateStar.plist", "tollgate/tollgateNumber.plist"};
// Two rows of five, so that every tollgate of a level shows at once on any screen.
constexpr int kPerRow = 5;
constexpr float kColumnStep = 150.f;
// Two entries serve two rows of kPerRow, so resetUI can place at most ten tollgates; more would
// index past the end.
const float kRowY[] = {350.f, 170.f};  // design y of the rows' centres

// The tollgate's number between its two end pictures, centred on (0, 0).
engine::Node* numberPlate(int n) {
    engine::Node* plate = engine::Node::create();
    KPImageView* before = KPImageView::createWithFrameName("tollgate_di.png");
    KPImageView* after = KPImageView::createWithFrameName("tollgate_ke.png");
    NumberLayer* number = NumberLayer::create(n, "tollgate_", "tollgate/tollgateNumber.plist", "");
    // w1 is where the number starts and w2 where the closing picture starts, both counted from the
    // plate's left edge. Widths of 30, 20 and 30 give w1 30, w2 50 and a total of 80, so the
    // pieces begin at -40, -10 and 10. A missing piece counts as 0 wide and the others close up.
    const int w1 = before != nullptr ? static_cast<int>(before->getTextureSize().width) : 0;
    const int w2 = w1 + (number != nullptr ? number->getWidth() : 0);
    const int total = w2 + (after != nullptr ? static_cast<int>(after->getTextureSize().width) : 0);
    const float left = -static_cast<float>(total / 2);
    if (before != nullptr) {
        // Anchored at the middle of its left edge, so the x given is where the piece begins.
        before->setAnchPoint(engine::Vec2(0.f, 0.5f));
        before->setPosition(engine::Vec2(left, 0.f));
        plate->addChild(before);
    }
    if (number != nullptr) {
        number->setAnchPoint(engine::Vec2(0.f, 0.5f));
        number->setPoint(engine::Vec2(left + static_cast<float>(w1), 0.f));
        plate->addChild(number);
    }
    if (after != nullptr) {
        after->setAnchPoint(engine::Vec2(0.f, 0.5f));
        after->setPosition(engine::Vec2(left + static_cast<float>(w2), 0.f));
        plate->addChild(after);
    }
    return plate;
}

// "b" + n with n 1 to 8 gives n; any other name 0.
int buildingNumber(const std::string& name) {
    if (name.size() < 2 || name[0] != 'b')
        return 0;
    const int n = QuizRules::toInt(name.substr(1));
    // The number is written back and compared with the text, so "b3" gives 3, while "b03" and "b9"
    // give 0.
    return n >= 1 && n <= kBuildings && name.substr(1) == std::to_string(n) ? n : 0;
}
}  // namespace

// --- the school map ----------------------------------------------------------------------

const ScreenDeclaration* SchoolScene::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.returnBar = returnTo(&SchoolScene::onReturnClicked);
        return d;
    }();
    return &declared;
}

SchoolScene* SchoolScene::create(int sceneId) {
    return created(new SchoolScene(), sceneId);
}

SchoolScene::~SchoolScene() {
    SoundManager::shareSoundManager()->stopBgMusic();
}

bool SchoolScene::initScene(int id) {
    if (!GameScene::initScene(id))
        return false;
    // The map's own sheet: it is no description file's, so the pack's list does not hold it.
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, "bigtollgate.plist", true);
    container = engine::Layer::create();
    addChild(container);
    map = KPScene::create("bigtollgate.json", sceneId);
    if (map != nullptr)
        container->addChild(map);
    // A scale factor that is not above 0 would hide or mirror the map, so 1 stands in for it.
    const float scale = GameInfo::shareGameInfo()->scaleFactor > 0.f ? GameInfo::shareGameInfo()->scaleFactor : 1.f;
    // Needs the container and map in place: it measures the ground picture and sets the bounds
    // that each later pan is held to.
    setMapScale(scale);

    for (int n = 1; n <= kBuildings; ++n) {
        SceneNode* building = map != nullptr ? map->findNodeByName("b" + std::to_string(n)) : nullptr;
        // The grey look is also the lock itself: onBuildSelectedClicked asks the node, not
        // TollgateManager, whether it may be entered.
        if (building != nullptr && !TollgateManager::hasOpenBigTollgate(n))
            building->setGray(true);
    }
    SoundManager::shareSoundManager()->playSceneBgMusic(sceneId, "mus_00003.mp3", true);
    GameEvents::listen<&SchoolScene::onClickBuildEvent>(this);
    return true;
}

void SchoolScene::setMapScale(float scale) {
    container->setScale(scale);
    // Back to zero first, so an earlier pan doesn't enter the measurement, and the final
    // moveMapPos can give its delta as a position.
    container->setPosition(engine::Vec2::ZERO);
    // "bg1" is preferred and "bg" is the fallback. With neither, the rectangle is empty, the
    // extent comes out as 0 and the map stays put.
    SceneNode* ground = map != nullptr ? map->findNodeByName("bg1") : nullptr;
    if (ground == nullptr && map != nullptr)
        ground = map->findNodeByName("bg");
    // The map's picture as the screen shows it: the container scales it about the container's
    // centre, so both its place and its size change with the scale.
    const engine::Rect picture = ground != nullptr ? ground->getWorldRect() : engine::Rect();
    // A picture 1000 wide at x 0 and scale 1.2 becomes 1200 wide with its left edge at -100.
    const engine::Size size(picture.size.width * scale, picture.size.height * scale);
    const engine::Vec2 corner = picture.origin + engine::Vec2(picture.size.width - size.width,
                                                              picture.size.height - size.height) / 2.f;
    // Bounds against the visible rect, not the window: where the screen crops the design frame
    // (a 4:3 tablet cuts its sides), a map bounded by the window would leave its ends outside.
    const engine::Rect visible = VisibleRect::getVisibleRect();
    // The container position at which the picture's left and lower edges meet those of the visible
    // rect. It is the upper limit of a pan, and upper minus extent is the lower one. With the
    // picture above and a visible rect 800 wide from x 0, x may run from 100 down to -300.
    upper = visible.origin - corner;
    // A map smaller than the screen does not pan at all.
    extent = engine::Size(std::max(0.f, size.width - visible.size.width), std::max(0.f, size.height - visible.size.height));
    // Starts at the map's left end, 100 units above its lower edge, or less where the map has no
    // such room.
    moveMapPos(engine::Vec2(upper.x, upper.y - 100.f), true);
}

void SchoolScene::moveMapPos(engine::Vec2 delta, bool vertical) {
    // A drag passes false and moves the map sideways only; the y clamp below still applies.
    if (!vertical)
        delta.y = 0.f;
    engine::Vec2 target = container->getPosition() + delta;
    // With an extent of 0 both limits are the same, and the map is pinned to upper whatever the
    // delta.
    target.x = std::min(upper.x, std::max(upper.x - extent.width, target.x));
    target.y = std::min(upper.y, std::max(upper.y - extent.height, target.y));
    container->setPosition(target);
}

SceneNode* SchoolScene::findBuildByBuildName(const std::string& name) const {
    if (map == nullptr)
        return nullptr;
    // Only nodes whose data is "1" count as buildings, the same set that onTouchBegan tests. An
    // unknown name gives null, which onBuildSelectedClicked accepts.
    for (SceneNode* node : map->getSceneNodesByData("1"))
        if (node->getName() == name)
            return node;
    return nullptr;
}

engine::Rect SchoolScene::hitRect(SceneNode* node) const {
    engine::Rect rect = node->getRectByName("size");
    // A node without a usable "size" rectangle is hit by its whole world rectangle instead.
    if (rect.size.width <= 0.f || rect.size.height <= 0.f)
        return node->getWorldRect();
    // The "size" rectangle is relative to its node, so it is moved to the node's world point
    // before it is grown.
    rect.origin = rect.origin + node->getWorldPoint();
    const float s = container->getScale();
    // Grows the rectangle about its own centre to match the container's scale: 100 wide at scale
    // 1.2 gains 20 and starts 10 further left.
    const float growW = rect.size.width * (s - 1.f), growH = rect.size.height * (s - 1.f);
    rect.origin = rect.origin - engine::Vec2(growW / 2.f, growH / 2.f);
    rect.size = engine::Size(rect.size.width + growW, rect.size.height + growH);
    return rect;
}

bool SchoolScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // start stays where the finger came down, to tell a tap from a drag, while current follows it
    // from event to event.
    current = start = touch->getLocation();
    selected = nullptr;
    if (map != nullptr) {
        for (SceneNode* node : map->getSceneNodesByData("1")) {
            if (hitRect(node).containsPoint(current)) {
                // The first match wins where buildings overlap, so the order of the map's nodes
                // decides.
                selected = node;
                // The enlarged look marks the press; onTouchMoved or onTouchEnded sets it back to
                // 1 when the selection ends.
                node->setNodeScale(1.1f);
                break;
            }
        }
    }
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    // The touch is claimed even off the buildings, so the map can be dragged from any point.
    return true;
}

void SchoolScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    moveMapPos(at - current, false);
    current = at;
    // Measured from the starting point, not from the last event, so a slow drag adds up: six moves
    // of 2 units in one direction make 12 and drop the selection.
    if (selected != nullptr && start.distance(at) > 10.f) {
        selected->setNodeScale(1.f);
        selected = nullptr;
    }
}

void SchoolScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (selected == nullptr)
        return;
    SceneNode* node = selected;
    // Cleared before the handler runs, since that may replace the scene.
    selected = nullptr;
    // Back to normal size before the test below, so the release is judged against the building as
    // it normally stands.
    node->setNodeScale(1.f);
    if (hitRect(node).containsPoint(touch->getLocation()))
        onBuildSelectedClicked(node);
}

void SchoolScene::onBuildSelectedClicked(SceneNode* node) {
    if (node == nullptr)
        return;
    if (node->isGray()) {
        PopupHost::showTip("未解锁");
        return;
    }
    const int big = buildingNumber(node->getName());
    engine::log("SchoolScene on build clicked:%s", node->getName().c_str());
    // A node that counts as a building but isn't named b1 to b8 leads nowhere.
    if (big == 0)
        return;
    // Set ahead of the scene change, because the list scene picks its title and tollgates by this
    // value while it is set up.
    GameInfo::shareGameInfo()->bigTollgate = big;
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_SMALL_TOLLGATE);
}

void SchoolScene::onClickBuildEvent(const GameEvents::ClickBuild& tap) {
    // The event carries only the part after the "b": target "3" finds the building "b3".
    onBuildSelectedClicked(findBuildByBuildName("b" + tap.target));
}

void SchoolScene::onReturnClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    const bool guest = GameInfo::shareGameInfo()->playMode == PLAY_MODE_GUEST;
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             guest ? SCENE_MODEL_SELECT : SCENE_MAIN_TOWER);
}

// --- the small tollgate list -------------------------------------------------------------

const ScreenDeclaration* SmallTollgateScene::declaration() const {
    // Its two description files stand over the list and its own background, so they are built in
    // order at set-up; the declaration holds the background and the return bar.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.background = "smallTollgate/drcg_xgkbg.jpg";
        d.backgroundOnVisibleOrigin = false;
        d.returnBar = returnTo(&SmallTollgateScene::onReturnClicked);
        return d;
    }();
    return &declared;
}

SmallTollgateScene* SmallTollgateScene::create(int sceneId) {
    return created(new SmallTollgateScene(), sceneId);
}

SmallTollgateScene::~SmallTollgateScene() {
    SoundManager::shareSoundManager()->stopBgMusic();
}

bool SmallTollgateScene::initScene(int id) {
    if (!GameScene::initScene(id))
        return false;
    GameInfo* info = GameInfo::shareGameInfo();
    // Both files' sheets are loaded before the parser builds the layouts and before the title is
    // looked up by frame name.
    screenparts::loadSheetsOf(sceneId, kPowerFile);
    screenparts::loadSheetsOf(sceneId, kSchoolFile);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // A layer without a description file: it holds the list and takes the release handlers that
    // resetUI registers by tollgate name.
    listLayer = UILayer::create("SmallTollgateScene");
    listLayer->addTocuhListener(touchprio::kScreen, false);
    list = KPScrollView::create(win.width, 900.f);
    if (list != nullptr) {
        list->setClipAble(true);
        list->resetScrollSize();
        list->setPosition(engine::Vec2::ZERO);
        list->setDirection(1);
        listLayer->addChild(list);
        listLayer->addScrollView(list);
        list->registerMoveEnvent(this, ENGINE_CALLFUNC_O(SmallTollgateScene::onScrollMoved));
        list->registerTouchEndEvent(this, ENGINE_CALLFUNC_O(SmallTollgateScene::onScrollEnd));
    }
    addChild(listLayer, zorder::kMapLayout);

    UIParser* parser = UIParser::shareUIParser();
    if (UILayer* power = parser->parseUIWithFile(kPowerFile, align::kRightTop)) {
        addChild(power, zorder::kMapPage);
        // A guest's stamina is not shown, and powerLabel is not looked up, so showStamina has to
        // cope with null when a role push arrives.
        if (info->playMode == PLAY_MODE_GUEST) {
            power->setVisible(false);
        } else {
            powerLabel = uifind::required<KPLabel>(power, "powerLabel", kPowerFile);
            showStamina();
        }
    }
    if (UILayer* school = parser->parseUIWithFile(kSchoolFile, align::kCentre)) {
        addChild(school, zorder::kMapLayout);
        if (auto* place = uifind::required<KPImageView>(school, "schoolImage", kSchoolFile)) {
            // This picture only marks a place: it is hidden, and the title takes over its
            // position, parent and order.
            place->setVisible(false);
            const int big = info->bigTollgate;
            // A big tollgate outside the eight levels has no title.
            if (big >= 1 && big <= kBuildings) {
                if (KPImageView* title = KPImageView::createWithFrameName(kTitles[big - 1])) {
                    title->setPosition(place->getPosition());
                    place->getParent()->addChild(title, place->getZOrder());
                    if (engine::LabelTTF* name = engine::LabelTTF::create(kLevelNames[big - 1], "Helvetica-Bold", 30)) {
                        name->setPosition(place->getPosition() + engine::Vec2(0.f, -6.f));
                        // One order above the title picture, so the name is drawn over it.
                        place->getParent()->addChild(name, place->getZOrder() + 1);
                    }
                }
            }
        }
    }
    // Must come before the search for item "1" below, since this call creates it.
    resetUI();
    SoundManager::shareSoundManager()->playSceneBgMusic(sceneId, "mus_00003.mp3", true);
    GameEvents::listen<&SmallTollgateScene::onSelectSmallEvent>(this);
    // Stamina bought from the list's prompt comes with the role push.
    GameEvents::listen<&SmallTollgateScene::onRoleInfo>(this);
    if (list != nullptr) {
        // The first tollgate's world position is stored in tutorialPoint once the items are in
        // their places.
        if (KPComponent* first = list->getComponentByName("1"))
            info->tutorialPoint = first->getWorldPoint();
    }
    return true;
}

void SmallTollgateScene::resetUI() {
    const int big = GameInfo::shareGameInfo()->bigTollgate;
    // No such level: nothing to list.
    if (list == nullptr || listLayer == nullptr || big < 1 || big > kBuildings)
        return;
    ResourceManager* resources = ResourceManager::shareResourceManager();
    for (const char* sheet : kTollgateSheets) resources->loadTmpPlistFile(sceneId, sheet, true);
    // Rows in the design frame's place on the screen, whatever its shape.
    const engine::Rect shown = VisibleRect::getVisibleRect();
    const float middle = shown.getMidX();
    // Items are added without removing earlier ones, so a second call on the same scene would list
    // them twice.
    for (int small = 1; small <= TollgateManager::kSmallPerBig; ++small) {
        const bool open = TollgateManager::hasOpenSmallTollgate(big, small);
        // The last small tollgate of a level is its exam and has its own open and locked pictures.
        const bool exam = small == TollgateManager::kSmallPerBig;
        const char* look = open ? (exam ? "tollgate_kaoshicaise.png" : "tollgate_huangseanniu.png")
                                : (exam ? "tollgate_kaoshisuo.png" : "tollgate_suo.png");
        KPButton* item = KPButton::create(look);
        // A missing picture leaves its cell empty; the other tollgates keep their places, as the
        // cell follows from the number.
        if (item == nullptr)
            continue;
        // Tollgate 7 gets column 1 and row 1, so it stands 150 left of the middle and, from -320 +
        // 170, 150 below the visible rect's mid-height.
        const int column = (small - 1) % kPerRow, row = (small - 1) / kPerRow;
        const engine::Vec2 at(middle + static_cast<float>(column - kPerRow / 2) * kColumnStep,
                              shown.getMidY() - 320.f + kRowY[row]);
        const std::string name = std::to_string(small);
        // The name is the key for the release handler here and for onSelectSmallEvent, while
        // userInts carries the same number to onSelected.
        item->setName(name);
        item->userInts = {small};
        item->setPosition(at);
        list->addChild(item, 1, 0);
        item->setParentScroll(list);
        listLayer->registerReleasedEvent(name, this, ENGINE_CALLFUNC_O(SmallTollgateScene::onSelected));
        const float half = item->getSize().height / 2.f;
        if (engine::Node* plate = numberPlate(small)) {
            // The plate is centred on the button's lower edge, half the button's height below its
            // middle.
            plate->setPosition(at - engine::Vec2(0.f, half));
            list->addChild(plate, 2, 0);
        }
        // A locked tollgate isn't looked up and shows no stars, nor does an open one without a
        // record.
        const GuanKa* record = open ? TollgateManager::findGuanKaByBigAndSmall(big, small) : nullptr;
        const int stars = record != nullptr ? QuizRules::clampStars(record->star) : 0;
        // The stars stand over the tollgate like a crown, as on the chain map.
        float w = 0.f;
        engine::Node* crown = screenparts::starRow(stars, w);
        // starRow fills w, and the row moves left by half of w for each star after the first: with
        // w 40, three stars shift it by 40 and one star by 0. The max keeps a row of no stars from
        // shifting to the right.
        crown->setPosition(at + engine::Vec2(-w / 2.f * static_cast<float>(std::max(stars - 1, 0)), 10.f));
        list->addChild(crown, 2, 0);
        items.push_back(item);
    }
}

void SmallTollgateScene::showStamina() {
    if (powerLabel == nullptr)
        return;
    // Shows the current value over the maximum, as in "35/100"; without a template row the maximum
    // reads 0.
    const TlTemplate* row = DateTemplate::shareDateTemplate()->findTiliTemplate();
    powerLabel->setText(std::to_string(RoleInfoManager::getTili()) + "/" +
                        std::to_string(row != nullptr ? row->maxStamina : 0));
}

void SmallTollgateScene::onRoleInfo(const GameEvents::RoleInfoFlush&) { showStamina(); }

void SmallTollgateScene::onSelected(engine::Ref* sender) {
    auto* item = dynamic_cast<KPComponent*>(sender);
    // A release while the list is scrolling is not taken as a choice.
    if (scrolling != 0 || item == nullptr || item->userInts.empty())
        return;
    const int small = item->userInts.front();
    GameInfo* info = GameInfo::shareGameInfo();
    if (small < 1 || small > TollgateManager::kSmallPerBig)
        return;
    // Asked again at the press instead of trusting the picture, so the answer is the present state
    // and not the one from when the list was built.
    if (!TollgateManager::hasOpenSmallTollgate(info->bigTollgate, small)) {
        PopupHost::showTip("未解锁");
        return;
    }
    // Guests skip the whole check, so a missing row stops only the other players. The stamina is
    // compared here, not spent.
    if (info->playMode != PLAY_MODE_GUEST) {
        const SingleAnswerTemplate* row = QuizRules::tollgateRow(info->bigTollgate);
        if (row == nullptr) {
            // No cost is known for this level: nothing to buy, and the game does not start.
            PopupHost::showTip("体力不足，不能答题!");
            return;
        }
        // Short of stamina: offered the purchase, as on the chain map and the result screen.
        if (RoleInfoManager::getTili() < row->staminaCost) {
            QuizRules::staminaShort(this, sceneId);
            return;
        }
    }
    // Written only after the checks have passed, so a refused tap leaves GameInfo as it was.
    info->smallTollgate = small;
    info->singleMode = 1;
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_ANSWER);
}

void SmallTollgateScene::onSelectSmallEvent(const GameEvents::SelectSmall& tap) {
    if (list == nullptr)
        return;
    // The target is the tollgate's number as text, matching the names given in resetUI; an unknown
    // one is ignored.
    if (KPComponent* item = list->getComponentByName(tap.target))
        onSelected(item);
}

void SmallTollgateScene::onReturnClicked(engine::Ref*) {
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_SCHOOL);
}
