#include "scenes/MainTowerUI.h"

#include <cmath>

#include "app/EventManager.h"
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
#include "gameComponet/ui/parse/UIParser.h"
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
enum { UPPER_LEFT = 0, UPPER_RIGHT = 1, BOTTOM_LEFT = 2, BOTTOM_RIGHT = 3 };
const char* const kFiles[4] = {"mainUI/upleft.json", "mainUI/upright.json", "mainUI/down.json",
                               "mainUI/downright.json"};
const int kAlignments[4] = {1, 7, 3, 9};
const float kTickInterval = 0.02f;
const float kMarkerSeconds = 2.f;
}  // namespace

MainTowerUI* MainTowerUI::create(int sceneId) {
    auto* layer = new MainTowerUI();
    if (!layer->initLayer(sceneId)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MainTowerUI::initLayer(int id) {
    if (!engine::Layer::init())
        return false;
    sceneId = id;
    tickerTimer = -1.f;
    countdown = 0.f;
    refreshPictures = new engine::RefArray();
    ResourceManager::shareResourceManager()->loadTmpPlistFile(
        sceneId, "mainUI/mainUI.plist:head/head.plist:head/head2.plist:commUI.plist:mainUI/titleIcon.plist", true);
    for (int i = 0; i < 4; ++i) {
        layers[i] = UIParser::shareUIParser()->parseUIWithFile(kFiles[i], kAlignments[i]);
        if (!layers[i])
            continue;
        layers[i]->addTocuhListener(-1, true);
        addChild(layers[i]);
        if (i == UPPER_RIGHT) {
            if (KPComponent* time = layers[i]->getComponentByName("timeLabel")) {
                time->setVisible(false);
                setText(UPPER_RIGHT, "timeLabel", "");
            }
            layers[i]->registerReleasedEvent("Image_7", this, ENGINE_CALLFUNC_O(MainTowerUI::onShowTiliClicked));
            layers[i]->registerReleasedEvent("tiliButton", this, ENGINE_CALLFUNC_O(MainTowerUI::onBuyTiliClicked));
            layers[i]->registerReleasedEvent("goldButton", this, ENGINE_CALLFUNC_O(MainTowerUI::onBuyGoldClicked));
            layers[i]->registerReleasedEvent("diamondButton", this,
                                             ENGINE_CALLFUNC_O(MainTowerUI::onBuyDiamondClicked));
        }
        if (i == BOTTOM_LEFT)
            layers[i]->registerReleasedEvent("chatButton", this, ENGINE_CALLFUNC_O(MainTowerUI::onMsgClicked));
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

MainTowerUI::~MainTowerUI() {
    if (refreshPictures)
        refreshPictures->release();
    if (mailMarker)
        mailMarker->release();
    EventManager::shareEventManager()->unregisterEvent(this);
}

std::string MainTowerUI::text(int layer, const std::string& component) const {
    auto* label = layers[layer] ? dynamic_cast<KPLabel*>(layers[layer]->getComponentByName(component)) : nullptr;
    return label ? label->getTxt() : std::string();
}

void MainTowerUI::setText(int layer, const std::string& component, const std::string& value) {
    if (auto* label = layers[layer] ? dynamic_cast<KPLabel*>(layers[layer]->getComponentByName(component)) : nullptr)
        label->setText(value);
}

void MainTowerUI::setMsgBgVisible(bool visible) {
    if (!layers[BOTTOM_LEFT])
        return;
    for (const char* name : {"Image_7", "noticeLabel"})
        if (KPComponent* c = layers[BOTTOM_LEFT]->getComponentByName(name))
            c->setVisible(visible);
}

void MainTowerUI::resetUI() {
    for (engine::Ref* picture : *refreshPictures)
        if (auto* node = dynamic_cast<engine::Node*>(picture))
            node->removeFromParentAndCleanup(true);
    refreshPictures->removeAllObjects();

    // Without a role (none cached yet) the display shows its empty fields and no pictures.
    RoleInfo* role = RoleInfoManager::getRoleInfo();
    UILayer* upperLeft = layers[UPPER_LEFT];
    if (upperLeft && role) {
        KPComponent* portrait = upperLeft->getComponentByName("portraitBG");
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
            refreshPictures->addObject(head);
        }
    }
    setText(UPPER_LEFT, "nameLabel", role ? role->roleName : std::string());

    if (upperLeft) {
        KPComponent* titleBg = upperLeft->getComponentByName("title_iconBG");
        if (titleBg)
            titleBg->setVisible(false);
        const ChsxTemplate* title = nullptr;
        if (role)
            for (ChsxTemplate* row : DateTemplate::shareDateTemplate()->findAllChsxTemplate())
                if (row && row->id == role->chengHao) {
                    title = row;
                    break;
                }
        if (title && titleBg) {
            titleBg->setVisible(true);
            const std::string frame = title->icon + ".png";
            engine::log("........%s", frame.c_str());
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
    setText(UPPER_LEFT, "achievementLabel", std::to_string(role ? role->achievementScore : 0));
    setText(UPPER_RIGHT, "strengthLabel", std::to_string(role ? role->tili : 0));
    setText(UPPER_RIGHT, "goldLabel", std::to_string(role ? role->gold : 0));
    setText(UPPER_RIGHT, "diamondLabel", std::to_string(role ? role->diamond : 0));
    if (layers[BOTTOM_LEFT])
        if (KPComponent* notice = layers[BOTTOM_LEFT]->getComponentByName("noticeLabel"))
            notice->setVisible(false);

    if (upperLeft)
        upperLeft->registerReleasedEvent("head", this, ENGINE_CALLFUNC_O(MainTowerUI::onHeadClicked));
    if (UILayer* br = layers[BOTTOM_RIGHT]) {
        br->registerReleasedEvent("titleButton", this, ENGINE_CALLFUNC_O(MainTowerUI::onTitleButtonClicked));
        br->registerReleasedEvent("bagButton", this, ENGINE_CALLFUNC_O(MainTowerUI::onBagButtonClicked));
        br->registerReleasedEvent("mailButton", this, ENGINE_CALLFUNC_O(MainTowerUI::onMailButtonClicked));
        br->registerReleasedEvent("setButton", this, ENGINE_CALLFUNC_O(MainTowerUI::onSetButtonClicked));
        br->registerReleasedEvent("achievementButton", this,
                                  ENGINE_CALLFUNC_O(MainTowerUI::onAchievementButtonClicked));
        br->registerReleasedEvent("activityButton", this, ENGINE_CALLFUNC_O(MainTowerUI::onActivityButtonClicked));
    }
    GameEvents::listen<&MainTowerUI::addGoldFinished>(this);
}

void MainTowerUI::onHeadClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00002.wav");
    if (ScreenTips::refuseGuest())
        return;
    PopupHost::open(this, roleStatus::create(sceneId), PopupHost::kOnOpener);
}

void MainTowerUI::onShowTiliClicked(engine::Ref*) {
    KPComponent* time = layers[UPPER_RIGHT] ? layers[UPPER_RIGHT]->getComponentByName("timeLabel") : nullptr;
    if (!time)
        return;
    time->setVisible(!time->isVisible());
    if (time->isVisible())
        Service::shareService()->sendQueryTiliRequest();
}

void MainTowerUI::onBuyTiliClicked(engine::Ref*) { PopupHost::openLater("BuyTiliUI", PopupHost::kRaisedOnOpener); }

// The shop's gold and diamond pages lead to payments; a guest has no account to charge or credit.
// Gold and diamonds open the shop in guest play too, as stamina does.
void MainTowerUI::onBuyGoldClicked(engine::Ref*) { PopupHost::openLater("ShoopUI", PopupHost::kRaisedOnOpener, 1); }

void MainTowerUI::onBuyDiamondClicked(engine::Ref*) { PopupHost::openLater("ShoopUI", PopupHost::kRaisedOnOpener, 2); }

void MainTowerUI::onMsgClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    if (!ScreenTips::refuseGuest())
        PopupHost::openLater("ChatLayer", PopupHost::kRaisedOnOpener);
}

void MainTowerUI::onTitleButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    if (!ScreenTips::refuseGuest())
        PopupHost::openLater("TitleLayer", PopupHost::kOnOpener);
}

void MainTowerUI::onBagButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    if (!ScreenTips::refuseGuest())
        PopupHost::openLater("BaoGuoLayer", PopupHost::kOnOpener);
}

void MainTowerUI::onMailButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    if (ScreenTips::refuseGuest())
        return;
    PopupHost::openLater("MailLayer", PopupHost::kOnOpener);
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

void MainTowerUI::onRoleInfoFlush(const GameEvents::RoleInfoFlush&) {
    resetUI();
    GameEvents::fire(GameEvents::LoadClose{});
}

void MainTowerUI::onMsgReceive(const GameEvents::MsgUpdate& message) {
    // The markup of the text is shown as it is.
    if (message.line)
        showTicker(message.line->senderName, message.line->content);
}

void MainTowerUI::showTicker(const std::string& senderName, const std::string& line) {
    UILayer* layer = layers[BOTTOM_LEFT];
    if (!layer)
        return;
    setMsgBgVisible(true);
    if (auto* clip = dynamic_cast<KPPanel*>(layer->getComponentByName("Panel_12")))
        clip->setClipAble(true);
    auto* notice = dynamic_cast<KPLabelColor*>(layer->getComponentByName("noticeLabel"));
    if (notice) {
        notice->reset();
        notice->setNoLine(true);
        notice->setWidth(600);
        notice->appendLabel2(senderName + ":", 23, "Helvetica-Bold", engine::Color3B(255, 255, 0));
        notice->appendLabel2(line, 23, "Helvetica-Bold", engine::Color3B(255, 255, 255));
    }
    tickerTimer = 0.f;
}

void MainTowerUI::onTiliEvent(const GameEvents::Tili& tili) {
    if (!layers[UPPER_RIGHT])
        return;
    countdown = static_cast<float>(tili.secondsLeft);
    if (RoleInfo* role = RoleInfoManager::getRoleInfo())
        role->tili = tili.tili;
    resetUI();
}

void MainTowerUI::addGoldFinished(const GameEvents::AddGold&) {
    setText(UPPER_RIGHT, "goldLabel", std::to_string(RoleInfoManager::getGold()));
    setText(UPPER_RIGHT, "diamondLabel", std::to_string(RoleInfoManager::getDiamond()));
}

void MainTowerUI::updateTimer(float dt) {
    if (tickerTimer != -1.f) {
        tickerTimer += dt;
        if (tickerTimer >= kTickerSeconds) {
            setMsgBgVisible(false);
            tickerTimer = -1.f;
        }
    }
    if (countdown > 0.f) {
        countdown -= dt;
        if (countdown < 0.f) {
            countdown = 0.f;
            Service::shareService()->sendQueryTiliRequest();
        }
        setText(UPPER_RIGHT, "timeLabel", PublicMethod::getLeftTime(static_cast<long>(countdown)));
    }
}

void MainTowerUI::gameStateTimer(float) {
    engine::RefArray* states = GameInfo::shareGameInfo()->gameStateList;
    if (!states || states->empty())
        return;
    auto* record = dynamic_cast<KPEventObj*>(states->objectAtIndex(0));
    const bool mail = record && record->type == 1 && record->intValue == 1;
    states->removeObjectAtIndex(0);
    if (mail)
        onGameStateEvent();
}

void MainTowerUI::removeMailMarker() {
    if (!mailMarker)
        return;
    mailMarker->removeFromParentAndCleanup(true);
    mailMarker->release();
    mailMarker = nullptr;
}

void MainTowerUI::onGameStateEvent() {
    KPComponent* mail = layers[BOTTOM_RIGHT] ? layers[BOTTOM_RIGHT]->getComponentByName("mailButton") : nullptr;
    if (!mail)
        return;
    const engine::Vec2 centre = mail->getWorldPoint();
    const float radius = mail->getSize().width / 2 + 5;
    removeMailMarker();
    KPParticle* marker = KPParticle::create(sceneId, "particle/weiraoxingxing_particles.plist");
    if (!marker)
        return;
    mailMarker = marker;
    mailMarker->retain();
    addChild(mailMarker, 1);
    // Once round the button every 2 s.
    mailMarker->runAction(
        engine::RepeatForever::create(KPEllipseAction::actionWithDuration(kMarkerSeconds, centre, radius, 0.f)));
}
