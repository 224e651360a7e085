/*
 * Runs the registration form, from the three texts to a new account. onSure reads the fields, has
 * checkInput judge them, keeps a copy of what it sends and raises pending; httpResponseCallBack or
 * onHttpError lowers it again. On success the copies go to GameInfo and leaveTo changes the scene,
 * while a refusal shows a tip and leaves the form usable. Once leaving is set, further presses
 * neither send nor change the scene again.
 */
#include "scenes/RegistScene.h"

#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/VisibleRect.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "gameComponet/ui/parse/componet/LabelString.h"
#include "scenes/LoginScene.h"
#include "scenes/TextFieldGroup.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

namespace {
// The order fixes the indexes of fields: onSure reads 0 as the account, 1 as the password and 2 as
// its repetition.
const char* const kFieldNames[3] = {"idField", "pwField", "reField"};

bool allowedAccountChar(const std::string& character) {
    if (character.empty())
        return false;
    // Only the first byte is examined, so checkInput also requires each character to be a single
    // byte.
    const unsigned char c = static_cast<unsigned char>(character[0]);
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
}  // namespace

const ScreenDeclaration* RegistScene::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "login/register.json";
        d.touchPriority = touchprio::kFrontLayout;
        d.background = "login/login_bg.png";
        d.backgroundOnVisibleOrigin = false;
        d.keyboardLift = 200.f;
        d.ground = engine::Color4B(85, 139, 47, 255);  // the background's own colour
        d.handlers = {touchable(kFieldNames[0]), touchable(kFieldNames[1]), touchable(kFieldNames[2]),
                      released("confirmButton", &RegistScene::onSure),
                      released("returnButton", &RegistScene::onCancel)};
        return d;
    }();
    return &declared;
}

RegistScene* RegistScene::create(int sceneId) { return created(new RegistScene(), sceneId); }

bool RegistScene::initScene(int id) {
    if (!GameScene::initScene(id))
        return false;
    const TextFieldGroup::Style style;  // 30 points, white, from the left
    for (int i = 0; i < 3; ++i) fields[i] = textFields().add(getUILayer(), kFieldNames[i], style);
    // size() measures bytes, not characters, so multi-byte text reaches the limit sooner.
    textFields().setFullRule(
        [](const KPTextField& field) { return field.getStringValue().size() >= LoginScene::kFieldByteLimit; });
    // The layout is centred; its return button keeps to the screen's left-top corner.
    if (KPComponent* back = find<KPComponent>("returnButton"))
        back->setPosition(back->getOriginalPosition() + VisibleRect::subLeftTop() -
                          UIParser::alignmentOffset(align::kCentre));
    Service::shareService()->regiseterHttpResponse(HttpService::TAG_REGIST, this);
    // A failed request has no reply of its own: the next press may send again.
    GameEvents::listen<&RegistScene::onHttpError>(this);
    return true;
}

std::string RegistScene::checkInput(const std::string& account, const std::string& password,
                                    const std::string& repeated) {
    if (account.empty())
        return "账号不能为空!";
    // The repetition is compared before the lengths, so two different texts get this message even
    // when both are too short.
    if (password != repeated)
        return "2次输入的密码不一样";
    LabelString accountChars(account);
    LabelString passwordChars(password);
    if (accountChars.getLength() < 6 || accountChars.getLength() > 12)
        return "ID长度只能是6-12位";
    if (passwordChars.getLength() < 4 || passwordChars.getLength() > 12)
        return "密码长度只能是4-12位";
    // "ab-123" passes the length check and fails here at the hyphen. The password's characters are
    // not restricted, only their number.
    for (const std::string& c : accountChars.getChars())
        if (!allowedAccountChar(c) || c.size() != 1)
            return "ID只能由数字、字母、下划线组成";
    return "";
}

void RegistScene::onSure(engine::Ref*) {
    if (pending || leaving)
        return;
    // A field the layout lacks reads as empty text, so a missing account field ends in the
    // empty-account tip instead of a null access.
    const std::string account = fields[0] ? fields[0]->getStringValue() : std::string();
    const std::string password = fields[1] ? fields[1]->getStringValue() : std::string();
    const std::string repeated = fields[2] ? fields[2]->getStringValue() : std::string();
    const std::string failed = checkInput(account, password, repeated);
    if (!failed.empty()) {
        PopupHost::showTip(failed);
        return;
    }
    // The player can go on typing while the request is under way; these copies keep the texts that
    // were really sent for the success case.
    sentAccount = account;
    sentPassword = password;
    // Raised before the send, so that an answer or error delivered during the call itself would
    // still lower it.
    pending = true;
    HttpService::sendRegist(account, password, GameInfo::shareGameInfo()->deviceId);
}

// The event is not examined: an HttpError of any request lowers the flag.
void RegistScene::onHttpError(const GameEvents::HttpError&) { pending = false; }

void RegistScene::httpResponseCallBack(int tag, HttpResponseObject* reply) {
    GameScene::httpResponseCallBack(tag, reply);
    if (!reply || tag != HttpService::TAG_REGIST)
        return;
    auto* regist = dynamic_cast<RegistHttpResponse*>(reply);
    if (!regist)
        return;
    // Lowered for each state, so after a refusal the player can correct the texts and press again.
    pending = false;
    switch (regist->state) {
        case 0: {
            GameInfo* info = GameInfo::shareGameInfo();
            // Stored before the scene change, because the login screen shows them when it opens.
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
        // Other states show no tip; the form simply accepts the next press.
        default:
            break;
    }
}

void RegistScene::onCancel(engine::Ref*) { leaveTo(SCENE_LOGIN); }

void RegistScene::leaveTo(int id) {
    if (leaving)
        return;
    // Nothing here lowers this again: the first scene change wins, whether it came from a reply or
    // from the return button.
    leaving = true;
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN, id);
}
