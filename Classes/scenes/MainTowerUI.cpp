/*
 * Builds the hub's display from four corner layouts and keeps their labels and pictures in step
 * with the cached role. initLayer builds the corners first, because every later step looks
 * components up in layers[], then registers the event handlers and starts two timers. Role and
 * stamina events end in resetUI, which redraws from RoleInfoManager, while chat lines go to
 * showTicker. updateTimer runs the ticker and stamina clocks; gameStateTimer takes records from
 * the queue in GameInfo and raises the mail marker. The button handlers hand their windows to
 * PopupHost, several of them after turning guests away.
 */
#include "scenes/MainTowerUI.h"

#include <cmath>

#include "app/EventManager.h"
#include "app/ZOrder.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/KPEventObj.h"
#include "app/PublicMethod.h"
#include "app/SoundManager.h"
#include "data/ChsxTemplate.h"
#include "data/DateTemplate.h"
#include "engine/base/Log.h"
#include "engine/base/RefArray.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPEllipseAction.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "gameComponet/ui/parse/componet/KPParticle.h"
#include "engine/actions/RepeatForever.h"
#include "gameComponet/ui/parse/componet/UIPicture.h"
#include "net/messages/RoleItemMessages.h"
#include "gameComponet/ui/layer/roleStatus.h"
#include "scenes/ScreenTips.h"
#include "gameComponet/ui/layer/SetUI.h"
#include "service/ChatManager.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {
// Indices into parts[] and layers[]. They follow the order of the list in declarations(), so a
// corner moved in one must be moved in the other.
enum { UPPER_LEFT = 0, UPPER_RIGHT = 1, BOTTOM_LEFT = 2, BOTTOM_RIGHT = 3 };
// Pictures the display adds beside its layouts' own sheets: heads, title icons, common frames.
const char* const kPictureSheets = "head/head.plist:head/head2.plist:commUI.plist:mainUI/titleIcon.plist";
// Both timers ask for a call every 0.02 s, at most about 50 a second.
const float kTickInterval = 0.02f;
const float kMarkerSeconds = 2.f;
}  // namespace

// The four corners, each a layout of its own that swallows what it claims, so that the map under
// the display does not hear it.
const std::vector<ScreenDeclaration>& MainTowerUI::declarations() {
    // Built on the first call and shared by every display after that. The handlers are member
    // pointers, so the list refers to no particular instance.
    static const std::vector<ScreenDeclaration> declared = [] {
        auto corner = [](const char* file, int alignment, std::vector<ScreenHandler> handlers) {
            ScreenDeclaration d;
            d.layout = file;
            d.alignment = alignment;
            d.swallowTouches = true;
            d.handlers = std::move(handlers);
            return d;
        };
        // initLayer takes entry i for corner i, so there must be at least four entries, in the
        // order of the enum.
        return std::vector<ScreenDeclaration>{
            corner("mainUI/upleft.json", align::kLeftTop, {released("head", &MainTowerUI::onHeadClicked)}),
            corner("mainUI/upright.json", align::kRightTop,
                   {released("Image_7", &MainTowerUI::onShowTiliClicked),
                    released("tiliButton", &MainTowerUI::onBuyTiliClicked),
                    released("goldButton", &MainTowerUI::onBuyGoldClicked),
                    released("diamondButton", &MainTowerUI::onBuyDiamondClicked)}),
            corner("mainUI/down.json", align::kLeftBottom, {released("chatButton", &MainTowerUI::onMsgClicked)}),
            corner("mainUI/downright.json", align::kRightBottom,
                   {released("titleButton", &MainTowerUI::onTitleButtonClicked),
                    released("bagButton", &MainTowerUI::onBagButtonClicked),
                    released("mailButton", &MainTowerUI::onMailButtonClicked),
                    released("setButton", &MainTowerUI::onSetButtonClicked),
                    released("achievementButton", &MainTowerUI::onAchievementButtonClicked),
                    released("activityButton", &MainTowerUI::onActivityButtonClicked)}),
        };
    }();
    return declared;
}

MainTowerUI::MainTowerUI() = default;

// Handlers were registered with this object as the receiver. Without this call an event fired
// later would reach a destroyed display.
MainTowerUI::~MainTowerUI() { EventManager::shareEventManager()->unregisterEvent(this); }

MainTowerUI* MainTowerUI::create(int sceneId) {
    auto* layer = new MainTowerUI();
    return engine::autoreleasedIfInitialised(layer, layer->initLayer(sceneId));
}

// The order matters: the picture list and the corners must exist before resetUI runs, and the
// timers start only once the display has been filled in.
bool MainTowerUI::initLayer(int id) {
    if (!engine::Layer::init())
        return false;
    sceneId = id;
    tickerTimer = -1.f;
    countdown = 0.f;
    // resetUI walks this list without a null check, so it has to be created before the first call.
    refreshPictures = engine::RefArray::create();
    for (int i = 0; i < 4; ++i) {
        parts[i].build(this, this, sceneId, declarations()[i]);
        layers[i] = parts[i].layout();
    }
    // Loaded before resetUI, which looks its frames up in the cache. A head that is not found
    // there falls back to an image file, but a title icon that is not found is left out.
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, kPictureSheets, true);
    // The stamina countdown starts hidden and empty; onShowTiliClicked toggles it, and updateTimer
    // writes its text even while it is hidden.
    if (KPComponent* time = layers[UPPER_RIGHT]->find<KPComponent>("timeLabel")) {
        time->setVisible(false);
        setText(UPPER_RIGHT, "timeLabel", "");
    }
    setMsgBgVisible(false);
    resetUI();
    GameEvents::listen<&MainTowerUI::onRoleInfoFlush>(this);
    GameEvents::listen<&MainTowerUI::onMsgReceive>(this);
    schedule(ENGINE_SCHEDULE(MainTowerUI::updateTimer), kTickInterval);
    GameEvents::listen<&MainTowerUI::onTiliEvent>(this);
    schedule(ENGINE_SCHEDULE(MainTowerUI::gameStateTimer), kTickInterval);
    return true;
}


std::string MainTowerUI::text(int layer, const std::string& component) const {
    auto* label = layers[layer] ? layers[layer]->find<KPLabel>(component) : nullptr;
    return label ? label->getTxt() : std::string();
}

// A corner that was not built, or a label that is not in it, makes this do nothing. resetUI relies
// on that and calls it without checking the corners first.
void MainTowerUI::setText(int layer, const std::string& component, const std::string& value) {
    if (auto* label = layers[layer] ? layers[layer]->find<KPLabel>(component) : nullptr)
        label->setText(value);
}

// Shows or hides the ticker's picture and text together. This "Image_7" belongs to the bottom left
// layout; the one that onShowTiliClicked answers to is in the upper right.
void MainTowerUI::setMsgBgVisible(bool visible) {
    if (!layers[BOTTOM_LEFT])
        return;
    for (const char* name : {"Image_7", "noticeLabel"})
        if (KPComponent* c = layers[BOTTOM_LEFT]->find<KPComponent>(name))
            c->setVisible(visible);
}

// Redraws everything from the cached role, so it can be called again after any change to it.
// Pictures added by the previous call are taken out first; otherwise each refresh would stack
// another head and title icon on the old ones.
void MainTowerUI::resetUI() {
    for (engine::Ref* picture : *refreshPictures)
        if (auto* node = dynamic_cast<engine::Node*>(picture))
            node->removeFromParentAndCleanup(true);
    refreshPictures->removeAllObjects();

    // Without a role (none cached yet) the display shows its empty fields and no pictures.
    RoleInfo* role = RoleInfoManager::getRoleInfo();
    UILayer* upperLeft = layers[UPPER_LEFT];
    // The head is added as a sibling of "portraitBG", one z-order above it, so both positions are
    // in the same parent's coordinates. An empty head name, or a layout without the portrait,
    // leaves the head out.
    if (upperLeft && role) {
        KPComponent* portrait = upperLeft->find<KPComponent>("portraitBG");
        const std::string headName = PublicMethod::getMapRoleHead(role->roleType);
        KPImageView* head = nullptr;
        if (!headName.empty())
            head = engine::SpriteFrameCache::getInstance()->spriteFrameByName(headName)
                       ? KPImageView::createWithFrameName(headName)
                       : KPImageView::createImageName(headName, sceneId, true);
        if (head && portrait && portrait->getParent()) {
            head->setName("head");
            head->setPosition(portrait->getPosition() + engine::Vec2(1, 6));
            portrait->getParent()->addChild(head, portrait->getZOrder() + 1);
            // Anything added to the layouts here must also go into this list, or the next reset
            // will not remove it.
            refreshPictures->addObject(head);
        }
    }
    setText(UPPER_LEFT, "nameLabel", role ? role->roleName : std::string());

    if (upperLeft) {
        // Hidden first and shown again only when a title row matches, so a role whose title is
        // gone does not keep the old background.
        KPComponent* titleBg = upperLeft->find<KPComponent>("title_iconBG");
        if (titleBg)
            titleBg->setVisible(false);
        const ChsxTemplate* title = nullptr;
        if (role)
            for (ChsxTemplate* row : DateTemplate::shareDateTemplate()->findAllChsxTemplate())
                if (row && row->id == role->chengHao) {
                    // The first row whose id equals the role's chengHao wins. With no match, title
                    // stays null and the label is cleared below.
                    title = row;
                    break;
                }
        if (title && titleBg) {
            titleBg->setVisible(true);
            const std::string frame = title->icon + ".png";
            engine::log("........%s", frame.c_str());
            // A missing frame costs only the icon: the background and the title's name are still
            // shown.
            if (engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame) && titleBg->getParent()) {
                KPImageView* icon = KPImageView::createWithFrameName(frame);
                icon->setPosition(titleBg->getPosition());
                icon->setScale(0.4f);
                titleBg->getParent()->addChild(icon, titleBg->getZOrder() + 1);
                refreshPictures->addObject(icon);
            }
            setText(UPPER_LEFT, "titleLabel", title->name);
        } else {
            setText(UPPER_LEFT, "titleLabel", "");
        }
    }
    // Without a role the four numbers read "0", whereas the name and title are empty.
    setText(UPPER_LEFT, "achievementLabel", std::to_string(role ? role->achievementScore : 0));
    setText(UPPER_RIGHT, "strengthLabel", std::to_string(role ? role->tili : 0));
    setText(UPPER_RIGHT, "goldLabel", std::to_string(role ? role->gold : 0));
    setText(UPPER_RIGHT, "diamondLabel", std::to_string(role ? role->diamond : 0));
    if (layers[BOTTOM_LEFT])
        if (KPComponent* notice = layers[BOTTOM_LEFT]->find<KPComponent>("noticeLabel"))
            notice->setVisible(false);

    GameEvents::listen<&MainTowerUI::addGoldFinished>(this);
}

// The sound plays before the guest check, so a refused tap is still heard. refuseGuest returning
// true means the handler must stop.
void MainTowerUI::onHeadClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00002.wav");
    if (ScreenTips::refuseGuest())
        return;
    PopupHost::open(this, roleStatus::create(sceneId), PopupHost::kOnOpener);
}

void MainTowerUI::onShowTiliClicked(engine::Ref*) {
    KPComponent* time = layers[UPPER_RIGHT] ? layers[UPPER_RIGHT]->find<KPComponent>("timeLabel") : nullptr;
    if (!time)
        return;
    // Each tap flips the label. Only the tap that reveals it sends a query, so hiding it causes no
    // traffic.
    time->setVisible(!time->isVisible());
    if (time->isVisible())
        Service::shareService()->sendQueryTiliRequest();
}

void MainTowerUI::onBuyTiliClicked(engine::Ref*) { PopupHost::openLater("BuyTiliUI", PopupHost::kRaisedOnOpener, 0, this); }

// The shop's gold and diamond pages lead to payments; a guest has no account to charge or credit.
// Gold and diamonds open the shop in guest play too, as stamina does.
void MainTowerUI::onBuyGoldClicked(engine::Ref*) { PopupHost::openLater("ShoopUI", PopupHost::kRaisedOnOpener, 1, this); }

// Opens the same window as the gold button and differs only in the number passed, 2 instead of 1.
void MainTowerUI::onBuyDiamondClicked(engine::Ref*) { PopupHost::openLater("ShoopUI", PopupHost::kRaisedOnOpener, 2, this); }

void MainTowerUI::onMsgClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    if (!ScreenTips::refuseGuest())
        PopupHost::openLater("ChatLayer", PopupHost::kRaisedOnOpener, 0, this);
}

void MainTowerUI::onTitleButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    if (!ScreenTips::refuseGuest())
        PopupHost::openLater("TitleLayer", PopupHost::kOnOpener, 0, this);
}

void MainTowerUI::onBagButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    if (!ScreenTips::refuseGuest())
        PopupHost::openLater("BaoGuoLayer", PopupHost::kOnOpener, 0, this);
}

// A guest is refused before the marker is touched, so it stays up; for other players, opening the
// mail clears it.
void MainTowerUI::onMailButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    if (ScreenTips::refuseGuest())
        return;
    PopupHost::openLater("MailLayer", PopupHost::kOnOpener, 0, this);
    removeMailMarker();
}

void MainTowerUI::onSetButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    PopupHost::open(this, SetUI::create(sceneId), PopupHost::kOnOpener);
}

void MainTowerUI::onAchievementButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    if (!ScreenTips::refuseGuest())
        PopupHost::openLater("AchievementLayer", PopupHost::kOnScene);
}

void MainTowerUI::onActivityButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    if (!ScreenTips::refuseGuest())
        PopupHost::openLater("ActivityUILayer", PopupHost::kOnScene);
}

// LoadClose is fired after the redraw, so whoever reacts to it finds the display already showing
// the new role.
void MainTowerUI::onRoleInfoFlush(const GameEvents::RoleInfoFlush&) {
    resetUI();
    GameEvents::fire(GameEvents::LoadClose{});
}

void MainTowerUI::onMsgReceive(const GameEvents::MsgUpdate& message) {
    // The markup of the text is shown as it is.
    if (message.line)
        showTicker(message.line->senderName, message.line->content);
}

// A new line replaces the one on show and restarts its time. With kTickerSeconds at 5, a line at 0
// s followed by another at 3 s hides the ticker at about 8 s, not at 5 s.
void MainTowerUI::showTicker(const std::string& senderName, const std::string& line) {
    UILayer* layer = layers[BOTTOM_LEFT];
    if (!layer)
        return;
    setMsgBgVisible(true);
    if (auto* clip = layer->find<KPPanel>("Panel_12"))
        clip->setClipAble(true);
    auto* notice = layer->find<KPLabelColor>("noticeLabel");
    if (notice) {
        // Clears the previous message; the two appends below would otherwise add to it.
        notice->reset();
        notice->setNoLine(true);
        notice->setWidth(600);
        notice->appendLabel2(senderName + ":", 23, "Helvetica-Bold", engine::Color3B(255, 255, 0));
        notice->appendLabel2(line, 23, "Helvetica-Bold", engine::Color3B(255, 255, 255));
    }
    // Zero starts the clock in updateTimer. It is set even if the label was not found, so the
    // background shown above is still hidden in time.
    tickerTimer = 0.f;
}

// The new stamina is written into the cached role before resetUI, because resetUI reads
// "strengthLabel" from that role. Without the upper right corner the event is dropped whole, and
// neither the countdown nor the role changes.
void MainTowerUI::onTiliEvent(const GameEvents::Tili& tili) {
    if (!layers[UPPER_RIGHT])
        return;
    countdown = static_cast<float>(tili.secondsLeft);
    if (RoleInfo* role = RoleInfoManager::getRoleInfo())
        role->tili = tili.tili;
    resetUI();
}

// Updates only the two money labels from the cache, sparing the removal and rebuilding of pictures
// that resetUI would do.
void MainTowerUI::addGoldFinished(const GameEvents::AddGold&) {
    setText(UPPER_RIGHT, "goldLabel", std::to_string(RoleInfoManager::getGold()));
    setText(UPPER_RIGHT, "diamondLabel", std::to_string(RoleInfoManager::getDiamond()));
}

// Runs two independent clocks: the ticker counts up from 0 to kTickerSeconds, the stamina
// countdown runs down to 0.
void MainTowerUI::updateTimer(float dt) {
    // -1 marks an idle ticker. The exact comparison holds because that value is only ever
    // assigned, while a running clock starts at 0 and grows.
    if (tickerTimer != -1.f) {
        tickerTimer += dt;
        if (tickerTimer >= kTickerSeconds) {
            setMsgBgVisible(false);
            tickerTimer = -1.f;
        }
    }
    if (countdown > 0.f) {
        countdown -= dt;
        // Passing zero asks the server once: with 0.01 s left and a dt of 0.02 the result is
        // -0.01, which is clamped to 0, and later ticks skip this block until a new countdown is
        // set.
        if (countdown < 0.f) {
            countdown = 0.f;
            Service::shareService()->sendQueryTiliRequest();
        }
        // The cast drops the fraction, so 59.98 s left is passed on as 59.
        setText(UPPER_RIGHT, "timeLabel", PublicMethod::getLeftTime(static_cast<long>(countdown)));
    }
}

// Takes one record per tick from the front of the shared list, so three waiting records need three
// ticks. Only type 1 with intValue 1 raises the mail marker; other records are removed without
// effect.
void MainTowerUI::gameStateTimer(float) {
    engine::RefArray* states = GameInfo::shareGameInfo()->gameStateList;
    if (!states || states->empty())
        return;
    auto* record = dynamic_cast<KPEventObj*>(states->objectAtIndex(0));
    // Worked out before the removal below, since the record may not outlive its place in the list.
    const bool mail = record && record->type == 1 && record->intValue == 1;
    states->removeObjectAtIndex(0);
    if (mail)
        onGameStateEvent();
}

void MainTowerUI::removeMailMarker() {
    if (!mailMarker)
        return;
    mailMarker->removeFromParentAndCleanup(true);
    mailMarker.reset();
}

// Puts a particle on a circle round the mail button, 5 points outside half its width: a button 80
// wide gives a radius of 45. The centre is a world point but the marker is a child of this layer,
// so the two agree only while the layer sits unscaled at the world origin.
void MainTowerUI::onGameStateEvent() {
    KPComponent* mail = layers[BOTTOM_RIGHT] ? layers[BOTTOM_RIGHT]->find<KPComponent>("mailButton") : nullptr;
    if (!mail)
        return;
    const engine::Vec2 centre = mail->getWorldPoint();
    const float radius = mail->getSize().width / 2 + 5;
    // Keeps at most one marker, however many mail records arrive. The old one goes before the new
    // one is created, so a failed creation leaves none.
    removeMailMarker();
    KPParticle* marker = KPParticle::create(sceneId, "particle/weiraoxingxing_particles.plist");
    if (!marker)
        return;
    mailMarker = marker;
    addChild(marker, zorder::kDisplayWindow);
    // Once round the button every 2 s.
    mailMarker->runAction(
        engine::RepeatForever::create(KPEllipseAction::actionWithDuration(kMarkerSeconds, centre, radius, 0.f)));
}
