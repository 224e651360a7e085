/*
 * Lets a new player pick one of four roles, enter a name and send both to the server.
 * onRoleSelected swaps the figure and introduction on show and keeps the role number, and onCreate
 * sends it with the name and starts a wait. That wait ends in one of three ways: success asks for
 * the hub scene, refusal frees the button and tells the player, and silence ends in replyTimedOut.
 * The flags creating and leaving keep a second request or a second way out from starting
 * meanwhile.
 */
#include "scenes/CreateRoleScene.h"

#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "gameComponet/sprite/parse/MyArmature/RoleSprite.h"
#include "gameComponet/ui/layer/NetWorkLayer.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "gameComponet/ui/parse/componet/LabelString.h"
#include "net/messages/SessionMessages.h"
#include "scenes/TextFieldGroup.h"
#include "service/Service.h"

namespace {
const float kFigureScale = 1.6f;
}  // namespace

const ScreenDeclaration* CreateRoleScene::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "createRole/createRole.json";
        d.background = "createRole/cjrw_bg.jpg";
        d.backgroundOnVisibleOrigin = false;
        d.returnBar = returnTo(&CreateRoleScene::onReturn);
        d.keyboardLift = 300.f;
        d.ground = engine::Color4B(141, 110, 99, 255);  // the background's own colour
        // The four role buttons share one handler, which reads the role number from the button's
        // name.
        d.handlers = {touchable("roleName"), released("createButton", &CreateRoleScene::onCreate),
                      released("role1Button", &CreateRoleScene::onRoleSelected),
                      released("role2Button", &CreateRoleScene::onRoleSelected),
                      released("role3Button", &CreateRoleScene::onRoleSelected),
                      released("role4Button", &CreateRoleScene::onRoleSelected)};
        d.pushes = {push(&CreateRoleScene::onCreateReply),
                    // The scene base has shown the notice by then: the refusal is told once.
                    push(&CreateRoleScene::onErrorNotice)};
        return d;
    }();
    return &declared;
}

CreateRoleScene* CreateRoleScene::create(int sceneId) { return created(new CreateRoleScene(), sceneId); }

int CreateRoleScene::nameMeasure(const std::string& text) {
    // Characters of the second kind count double: three of the first and two of the second measure
    // 3 + 2 * 2 = 7.
    LabelString chars(text);
    return chars.getEnCount() + 2 * chars.getCnyCount();
}

bool CreateRoleScene::initScene(int id) {
    selectedButton = nullptr;
    roleType = 0;
    if (!GameScene::initScene(id))
        return false;
    // The two placeholders only mark places in the layout. Their positions are kept for the figure
    // and introduction that onRoleSelected creates.
    for (const char* name : {"role", "roleIntroduce"}) {
        if (KPComponent* placeholder = find<KPComponent>(name)) {
            placeholder->setVisible(false);
            (std::string(name) == "role" ? rolePoint : introducePoint) = placeholder->getPosition();
        }
    }
    TextFieldGroup::Style style;
    style.fontSize = 20;
    style.red = 255, style.green = 153, style.blue = 0;
    style.alignment = 1;
    nameField = textFields().add(getUILayer(), "roleName", style);
    // Full means strictly over kNameMeasureLimit, so a name that measures exactly the limit is
    // still accepted.
    textFields().setFullRule([](const KPTextField& field) { return nameMeasure(field.getStringValue()) > kNameMeasureLimit; });
    // The return bar stands in for the layout's own return button.
    if (KPComponent* ownReturn = find<KPComponent>("returnButton"))
        ownReturn->setVisible(false);
    createButton = find<KPButton>("createButton");
    // Selecting the first role at once gives roleType a valid value before the player can press
    // create. It comes after the placeholder loop because it uses the stored positions.
    onRoleSelected(find<KPButton>("role1Button"));
    return true;
}

void CreateRoleScene::onRoleSelected(engine::Ref* sender) {
    auto* button = dynamic_cast<KPButton*>(sender);
    UILayer* ui = getUILayer();
    if (!button || !ui)
        return;
    const std::string name = button->getComponentName();
    // The fifth character is the digit: "role3Button" gives 3. Shorter names give 0 and are
    // refused below, as is anything outside 1 to 4, before the current selection is touched.
    const int type = name.size() > 4 ? name[4] - '0' : 0;
    if (type < 1 || type > 4)
        return;
    if (selectedButton)
        selectedButton->setScale(1.0f);
    selectedButton = button;
    selectedButton->setScale(1.2f);
    // Both pointers are nulled after removal because the new objects may fail to be created; the
    // next selection would otherwise remove a node that is already gone.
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
        // The figure goes beneath the layout's components, while the introduction goes on the
        // content level.
        ui->addChild(figure, zorder::kUnderLayout);
    }
    if (introduction) {
        introduction->setPosition(introducePoint);
        ui->addChild(introduction, zorder::kContent);
    }
}

void CreateRoleScene::setCreating(bool value) {
    // Flag and button change together, but the flag works even when the layout has no
    // createButton.
    creating = value;
    if (createButton)
        createButton->setEnable(!value);
}

void CreateRoleScene::onCreate(engine::Ref*) {
    if (creating || leaving)
        return;
    const std::string name = nameField ? nameField->getStringValue() : std::string();
    // An empty name is refused before any state changes, so the player can simply try again.
    if (name.empty()) {
        PopupHost::showTip("角色名不能为空");
        return;
    }
    // Clears what is left of an earlier refusal. Without this its delayed notice could appear
    // during the new attempt, or its old flag could silence the next one.
    noticeSeen = false;
    unschedule(ENGINE_SCHEDULE(CreateRoleScene::refusalNotice));
    setCreating(true);
    scheduleOnce(ENGINE_SCHEDULE(CreateRoleScene::replyTimedOut), kReplyWait);
    Service::shareService()->sendCreateRoleRequest(name, roleType);
}

void CreateRoleScene::replyTimedOut(float) {
    // The wait may already have ended; then there is nothing to report.
    if (!creating)
        return;
    setCreating(false);
    PopupHost::showTip(NetWorkLayer::kMessage);
}

void CreateRoleScene::onErrorNotice(ErrorNotify&) { noticeSeen = true; }

void CreateRoleScene::onCreateReply(CreateRoleResponse& reply) {
    const int result = reply.result;
    engine::log("创建角色应答");
    // A reply that comes after the time-out has released the button is ignored.
    if (!creating)
        return;
    unschedule(ENGINE_SCHEDULE(CreateRoleScene::replyTimedOut));
    // creating stays true after success, which keeps onCreate blocked. The time-out was cancelled
    // just above, so it cannot free the button while the hub is on its way.
    if (result == 0) {
        // The hub comes with the server's enter-scene push; the button stays off until then.
        Service::shareService()->sendChangeSceneRequest(SCENE_MAIN_TOWER);
        return;
    }
    setCreating(false);
    // The server's notice follows its refusal; without one the player is still told.
    scheduleOnce(ENGINE_SCHEDULE(CreateRoleScene::refusalNotice), kRefusalNoticeWait);
}

// Runs a little after a refusal and speaks only if onErrorNotice has not seen the server's own
// notice since the request was sent.
void CreateRoleScene::refusalNotice(float) {
    if (!noticeSeen)
        PopupHost::showTip("创建角色失败,请换个名字再试");
}

void CreateRoleScene::onReturn(engine::Ref*) {
    if (leaving)
        return;
    // Set before the change starts, so neither another return nor a create request gets through
    // during the transition.
    leaving = true;
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_LOGIN);
}
