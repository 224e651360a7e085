#include "gameComponet/ui/layer/HelpUILayer.h"

#include "app/SoundManager.h"
#include "data/DateTemplate.h"
#include "data/HelpTemplate.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/parse/MyArmature/RoleSprite.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"

namespace {

const int kCentre = 6;
const int kTeacherRole = 5;
const int kTextWidth = 400;
const int kTextSize = 20;
const int kDetailsZ = 100;

void setLabel(KPComponent* component, const std::string& text) {
    if (auto* label = dynamic_cast<KPLabel*>(component))
        label->setText(text);
}

}  // namespace

HelpUILayer* HelpUILayer::create(int sceneId) {
    auto* window = new HelpUILayer();
    if (!window->init() || !window->initLayer(sceneId)) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

void HelpUILayer::addTeacher(UILayer* ui, int sceneId) {
    KPComponent* stage = ui ? ui->getComponentByName("teacherPanel") : nullptr;
    if (!stage || !stage->getParent())
        return;
    RoleSprite* teacher = RoleSprite::create(sceneId, kTeacherRole);
    teacher->standin();
    teacher->setScale(1.0f);
    teacher->setFlpx(true);
    const engine::Vec2 at = stage->getPosition();
    teacher->setPoint(engine::Vec2(at.x + stage->getContentSize().width / 2, at.y));
    stage->getParent()->addChild(teacher);
}

bool HelpUILayer::initLayer(int id) {
    sceneId = id;
    moved = false;
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, "help/help.plist", true);
    ui = UIParser::shareUIParser()->parseUIWithFile("help/list.json", kCentre);
    ui->addTocuhListener(kUITouchPriority, false);
    addChild(ui);
    scroll = dynamic_cast<KPScrollView*>(ui->getComponentByName("ScrollView"));
    if (scroll) {
        scroll->resetScrollSize();
        scroll->setClipAble(true);
        scroll->registerMoveEnvent(this, ENGINE_CALLFUNC_O(HelpUILayer::onMoved));
    }
    resetUI();
    addTeacher(ui, sceneId);
    ui->registerReleasedEvent("closeButton", this, ENGINE_CALLFUNC_O(HelpUILayer::onClose));
    return true;
}

void HelpUILayer::resetUI() {
    KPComponent* templateRow = ui->getComponentByName("listPanel");
    if (!templateRow || !scroll)
        return;
    templateRow->setVisible(false);
    const float step = templateRow->getContentSize().height;
    const std::vector<HelpTemplate*> topics = DateTemplate::shareDateTemplate()->findAllHelpTemplate();
    int index = 0;
    for (HelpTemplate* topic : topics) {
        if (!topic)
            continue;
        KPComponent* row = templateRow->clone();
        if (!row)
            continue;
        const std::string name = std::to_string(index + 1);
        row->setName(name);
        row->userTexts = {topic->id};
        row->setVisible(true);
        setLabel(row->getComponentByName("titleLabel"), topic->title);
        row->setPosition(templateRow->getOriginalPosition() - engine::Vec2(0, static_cast<float>(index) * step));
        scroll->addChild(row, 0, 0);
        row->setParentScroll(scroll);
        ui->registerReleasedEvent(name, this, ENGINE_CALLFUNC_O(HelpUILayer::onSelected));
        ui->registerPressedEvent(name, this, ENGINE_CALLFUNC_O(HelpUILayer::onPressed));
        ++index;
    }
}

void HelpUILayer::onPressed(engine::Ref*) {
    moved = false;
}

void HelpUILayer::onMoved(engine::Ref*) {
    moved = true;
}

void HelpUILayer::onSelected(engine::Ref* sender) {
    auto* row = dynamic_cast<KPComponent*>(sender);
    if (moved || !row || row->userTexts.empty())
        return;
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    if (HelpDetailsLayer* details = HelpDetailsLayer::create(sceneId, row->userTexts[0]))
        addChild(details, kDetailsZ);
}

void HelpUILayer::onClose(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    removeFromParentAndCleanup(true);
}

HelpDetailsLayer* HelpDetailsLayer::create(int sceneId, const std::string& topicId) {
    // A topic without a row still opens, with an empty title and text.
    const HelpTemplate* topic = DateTemplate::shareDateTemplate()->findAllHelpTemplate(topicId);
    if (!topic)
        engine::logWarning("help: no topic %s", topicId.c_str());
    auto* window = new HelpDetailsLayer();
    if (!window->init()) {
        delete window;
        return nullptr;
    }
    window->initLayer(sceneId, topic ? topic->title : std::string(), topic ? topic->body : std::string());
    window->autorelease();
    return window;
}

void HelpDetailsLayer::initLayer(int sceneId, const std::string& title, const std::string& text) {
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, "help/help.plist", true);
    ui = UIParser::shareUIParser()->parseUIWithFile("help/conment.json", kCentre);
    // Swallowing: a tap on the close button of the uppermost details window must not close the
    // ones stacked beneath it as well (their buttons lie at the same place).
    ui->addTocuhListener(kUITouchPriority, true);
    addChild(ui);
    ui->registerReleasedEvent("closeButton", this, ENGINE_CALLFUNC_O(HelpDetailsLayer::onClose));
    if (KPComponent* confirm = ui->getComponentByName("confirmButton"))
        confirm->setVisible(false);
    auto* scroll = dynamic_cast<KPScrollView*>(ui->getComponentByName("ScrollView"));
    if (scroll) {
        scroll->resetScrollSize();
        scroll->setClipAble(true);
    }
    setLabel(ui->getComponentByName("titleLabel"), title);
    if (auto* body = dynamic_cast<KPLabelColor*>(ui->getComponentByName("conmentLabel"))) {
        body->retain();
        body->removeFromParentAndCleanup(false);
        body->setText("", 1);
        body->setWidth(kTextWidth);
        body->appendLabel2(text, kTextSize, "Helvetica-Bold", engine::Color3B(255, 255, 255));
        if (scroll)
            scroll->addChild(body, 0, 0);
        body->release();
    }
    HelpUILayer::addTeacher(ui, sceneId);
}

void HelpDetailsLayer::onClose(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    removeFromParentAndCleanup(true);
}
