#include "scenes/CreateRoleScene.h"

#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/parse/MyArmature/RoleSprite.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "gameComponet/ui/parse/componet/LabelString.h"
#include "gameComponet/ui/parse/componet/UIPicture.h"
#include "net/messages/SessionMessages.h"
#include "scenes/KeyboardLift.h"
#include "scenes/ScreenParts.h"
#include "service/Service.h"

namespace {
const char* const kSheet = "createRole/creatRole.plist";
const char* const kBackground = "createRole/cjrw_bg.jpg";
const char* const kLayout = "createRole/createRole.json";
const float kKeyboardLift = 300.f;
const float kFigureScale = 1.6f;
}  // namespace

CreateRoleScene* CreateRoleScene::create(int sceneId) {
    auto* scene = new CreateRoleScene();
    if (!scene->initScene(sceneId)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

int CreateRoleScene::nameMeasure(const std::string& text) {
    LabelString chars(text);
    return chars.getEnCount() + 2 * chars.getCnyCount();
}

bool CreateRoleScene::initScene(int id) {
    selectedButton = nullptr;
    roleType = 0;
    if (!GameScene::initScene(id))
        return false;
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, kSheet, true);
    // The return bar's button.
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, "smallTollgate/return.plist", true);
    addChild(engine::LayerColor::create(engine::Color4B(141, 110, 99, 255)), -1);
    container = engine::Layer::create();
    container->retain();
    keyboard = new KeyboardLift(container, kKeyboardLift);
    addChild(container);
    if (engine::Sprite* background = UIPicture::spriteFromFile(kBackground)) {
        const float scale = PublicMethod::getScale(engine::Size());
        background->setScale(scale);
        const engine::Size size = background->getContentSize();
        background->setPosition(engine::Vec2(size.width * scale / 2, size.height * scale / 2));
        container->addChild(background);
    }
    ui = UIParser::shareUIParser()->parseUIWithFile(kLayout, 6);
    if (ui) {
        ui->addTocuhListener(-1, false);
        container->addChild(ui);
        for (const char* name : {"role", "roleIntroduce"}) {
            if (KPComponent* placeholder = ui->getComponentByName(name)) {
                placeholder->setVisible(false);
                (std::string(name) == "role" ? rolePoint : introducePoint) = placeholder->getPosition();
            }
        }
        nameField = dynamic_cast<KPTextField*>(ui->getComponentByName("roleName"));
        if (nameField) {
            ui->registerReleasedEvent("roleName", nullptr, nullptr);
            nameField->setDelegate(this);
            nameField->setText("");
            nameField->setFontSize(20);
            nameField->setTextColor(255, 153, 0);
            nameField->setTextHorizontalAlignment(1);
        }
        if (KPComponent* ownReturn = ui->getComponentByName("returnButton"))
            ownReturn->setVisible(false);
        createButton = dynamic_cast<KPButton*>(ui->getComponentByName("createButton"));
    }
    screenparts::addReturnBar(this, this, ENGINE_CALLFUNC_O(CreateRoleScene::onReturn));
    if (ui) {
        ui->registerReleasedEvent("createButton", this, ENGINE_CALLFUNC_O(CreateRoleScene::onCreate));
        for (const char* name : {"role1Button", "role2Button", "role3Button", "role4Button"})
            ui->registerReleasedEvent(name, this, ENGINE_CALLFUNC_O(CreateRoleScene::onRoleSelected));
    }
    listenFor<CreateRoleResponse>([this](CreateRoleResponse& reply) { onCreateReply(reply.result); });
    // After the scene base has shown it: the refusal is told once.
    listenFor<ErrorNotify>([this](ErrorNotify&) { noticeSeen = true; });
    if (ui)
        onRoleSelected(ui->getComponentByName("role1Button"));
    return true;
}

CreateRoleScene::~CreateRoleScene() {
    delete keyboard;
    if (container)
        container->release();
    engine::TextureCache::getInstance()->removeTextureForKey(kBackground);
    Service::shareService()->unRegisterAllResponse(this);
}

void CreateRoleScene::onRoleSelected(engine::Ref* sender) {
    auto* button = dynamic_cast<KPButton*>(sender);
    if (!button || !ui)
        return;
    const std::string name = button->getComponentName();
    const int type = name.size() > 4 ? name[4] - '0' : 0;
    if (type < 1 || type > 4)
        return;
    if (selectedButton)
        selectedButton->setScale(1.0f);
    selectedButton = button;
    selectedButton->setScale(1.2f);
    if (figure) {
        figure->removeFromParentAndCleanup(true);
        figure = nullptr;
    }
    if (introduction) {
        introduction->removeFromParentAndCleanup(true);
        introduction = nullptr;
    }
    roleType = type;
    introduction = KPImageView::createWithFrameName(PublicMethod::getRoleIntrodeuceByType(type));
    figure = PublicMethod::createRoleActionByType(sceneId, type);
    if (figure) {
        figure->setScale(kFigureScale);
        figure->setPoint(rolePoint);
        ui->addChild(figure, -1);
    }
    if (introduction) {
        introduction->setPosition(introducePoint);
        ui->addChild(introduction, 0);
    }
}

void CreateRoleScene::setCreating(bool value) {
    creating = value;
    if (createButton)
        createButton->setEnable(!value);
}

void CreateRoleScene::onCreate(engine::Ref*) {
    if (creating || leaving)
        return;
    const std::string name = nameField ? nameField->getStringValue() : std::string();
    if (name.empty()) {
        PopupHost::showTip("角色名不能为空");
        return;
    }
    noticeSeen = false;
    unschedule(ENGINE_SCHEDULE(CreateRoleScene::refusalNotice));
    setCreating(true);
    Service::shareService()->sendCreateRoleRequest(name, roleType);
}

void CreateRoleScene::onCreateReply(int result) {
    engine::log("创建角色应答");
    if (!creating)
        return;
    if (result == 0) {
        // The hub comes with the server's enter-scene push; the button stays off until then.
        Service::shareService()->sendChangeSceneRequest(SCENE_MAIN_TOWER);
        return;
    }
    setCreating(false);
    // The server's notice follows its refusal; without one the player is still told.
    scheduleOnce(ENGINE_SCHEDULE(CreateRoleScene::refusalNotice), kRefusalNoticeWait);
}

void CreateRoleScene::refusalNotice(float) {
    if (!noticeSeen)
        PopupHost::showTip("创建角色失败,请换个名字再试");
}

void CreateRoleScene::onReturn(engine::Ref*) {
    if (leaving)
        return;
    leaving = true;
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_LOGIN);
}

bool CreateRoleScene::onTextFieldAttachWithIME(engine::TextFieldTTF* sender) {
    if (keyboard)
        keyboard->opened(sender);
    return false;
}

bool CreateRoleScene::onTextFieldDetachWithIME(engine::TextFieldTTF* sender) {
    if (keyboard)
        keyboard->closed(sender);
    return false;
}

bool CreateRoleScene::onTextFieldInsertText(engine::TextFieldTTF*, const char*, size_t) {
    return nameField && nameMeasure(nameField->getStringValue()) > kNameMeasureLimit;
}

bool CreateRoleScene::onTextFieldDeleteBackward(engine::TextFieldTTF*, const char*, size_t) { return false; }
