#include "scenes/RegistScene.h"

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/VisibleRect.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "gameComponet/ui/parse/componet/LabelString.h"
#include "scenes/LoginScene.h"
#include "scenes/KeyboardLift.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

namespace {
const char* const kSheet = "login/login.plist";
const char* const kBackground = "login/login_bg.png";
const char* const kLayout = "login/register.json";
const char* const kFieldNames[3] = {"idField", "pwField", "reField"};
const float kKeyboardLift = 200.f;

bool allowedAccountChar(const std::string& character) {
    if (character.empty())
        return false;
    const unsigned char c = static_cast<unsigned char>(character[0]);
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
}  // namespace

RegistScene* RegistScene::create(int sceneId) {
    auto* scene = new RegistScene();
    if (!scene->initScene(sceneId)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool RegistScene::initScene(int id) {
    if (!GameScene::initScene(id))
        return false;
    addChild(engine::LayerColor::create(engine::Color4B(85, 139, 47, 255)), -1);
    container = engine::Layer::create();
    container->retain();
    keyboard = new KeyboardLift(container, kKeyboardLift);
    addChild(container);
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, kSheet, true);
    if (KPImageView* background = KPImageView::createImageName(kBackground, sceneId, true)) {
        const float scale = PublicMethod::getScale(engine::Size());
        background->setScale(scale);
        const engine::Size size = background->getSize();
        background->setPosition(engine::Vec2(size.width * scale / 2, size.height * scale / 2));
        container->addChild(background);
    }
    ui = UIParser::shareUIParser()->parseUIWithFile(kLayout, 6);
    if (ui) {
        ui->addTocuhListener(-3, false);
        container->addChild(ui);
        for (int i = 0; i < 3; ++i) {
            fields[i] = dynamic_cast<KPTextField*>(ui->getComponentByName(kFieldNames[i]));
            if (!fields[i])
                continue;
            ui->registerReleasedEvent(kFieldNames[i], nullptr, nullptr);
            fields[i]->setDelegate(this);
            fields[i]->setText("");
            fields[i]->setFontSize(30);
            fields[i]->setTextColor(255, 255, 255);
            fields[i]->setTextHorizontalAlignment(0);
        }
        // The layout is centred; its return button keeps to the screen's left-top corner.
        if (KPComponent* back = ui->getComponentByName("returnButton"))
            back->setPosition(back->getOriginalPosition() + VisibleRect::subLeftTop() -
                              UIParser::alignmentOffset(6));
        ui->registerReleasedEvent("confirmButton", this, ENGINE_CALLFUNC_O(RegistScene::onSure));
        ui->registerReleasedEvent("returnButton", this, ENGINE_CALLFUNC_O(RegistScene::onCancel));
    }
    Service::shareService()->regiseterHttpResponse(HttpService::TAG_REGIST, this);
    // A failed request has no reply of its own: the next press may send again.
    GameEvents::listen<&RegistScene::onHttpError>(this);
    return true;
}

RegistScene::~RegistScene() {
    delete keyboard;
    if (container)
        container->release();
    Service::shareService()->unRegisterAllHttpResponse(this);
    EventManager::shareEventManager()->unregisterEvent(this);
}

std::string RegistScene::checkInput(const std::string& account, const std::string& password,
                                    const std::string& repeated) {
    if (account.empty())
        return "账号不能为空!";
    if (password != repeated)
        return "2次输入的密码不一样";
    LabelString accountChars(account);
    LabelString passwordChars(password);
    if (accountChars.getLength() < 6 || accountChars.getLength() > 12)
        return "ID长度只能是6-12位";
    if (passwordChars.getLength() < 4 || passwordChars.getLength() > 12)
        return "密码长度只能是4-12位";
    for (const std::string& c : accountChars.getChars())
        if (!allowedAccountChar(c) || c.size() != 1)
            return "ID只能由数字、字母、下划线组成";
    return "";
}

void RegistScene::onSure(engine::Ref*) {
    if (pending || leaving)
        return;
    const std::string account = fields[0] ? fields[0]->getStringValue() : std::string();
    const std::string password = fields[1] ? fields[1]->getStringValue() : std::string();
    const std::string repeated = fields[2] ? fields[2]->getStringValue() : std::string();
    const std::string failed = checkInput(account, password, repeated);
    if (!failed.empty()) {
        PopupHost::showTip(failed);
        return;
    }
    sentAccount = account;
    sentPassword = password;
    pending = true;
    HttpService::sendRegist(account, password, GameInfo::shareGameInfo()->deviceId);
}

void RegistScene::onHttpError(const GameEvents::HttpError&) { pending = false; }

void RegistScene::httpResponseCallBack(int tag, HttpResponseObject* reply) {
    GameScene::httpResponseCallBack(tag, reply);
    if (!reply || tag != HttpService::TAG_REGIST)
        return;
    auto* regist = dynamic_cast<RegistHttpResponse*>(reply);
    if (!regist)
        return;
    pending = false;
    switch (regist->state) {
        case 0: {
            GameInfo* info = GameInfo::shareGameInfo();
            info->account = sentAccount;
            info->password = sentPassword;
            leaveTo(SCENE_LOGIN);
            break;
        }
        case -1:
            PopupHost::showTip("账号已经被占用");
            break;
        case -2:
            PopupHost::showTip("账号长度错误");
            break;
        case -3:
            PopupHost::showTip("密码长度错误");
            break;
        default:
            break;
    }
}

void RegistScene::onCancel(engine::Ref*) { leaveTo(SCENE_LOGIN); }

void RegistScene::leaveTo(int id) {
    if (leaving)
        return;
    leaving = true;
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN, id);
}

KPTextField* RegistScene::fieldOf(engine::TextFieldTTF* sender) const {
    for (KPTextField* field : fields)
        if (field && field->getTxtField() == sender)
            return field;
    return nullptr;
}

bool RegistScene::onTextFieldAttachWithIME(engine::TextFieldTTF* sender) {
    if (keyboard)
        keyboard->opened(sender);
    return false;
}

bool RegistScene::onTextFieldDetachWithIME(engine::TextFieldTTF* sender) {
    if (keyboard)
        keyboard->closed(sender);
    return false;
}

bool RegistScene::onTextFieldInsertText(engine::TextFieldTTF* sender, const char*, size_t) {
    KPTextField* field = fieldOf(sender);
    return field && field->getStringValue().size() >= LoginScene::kFieldByteLimit;
}

bool RegistScene::onTextFieldDeleteBackward(engine::TextFieldTTF*, const char*, size_t) { return false; }
