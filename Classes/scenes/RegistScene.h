#pragma once

#include <string>

#include "app/GameScene.h"
#include "engine/render/TextFieldDelegate.h"

namespace GameEvents {
struct HttpError;
}  // namespace GameEvents

class KPTextField;
class KeyboardLift;
class UILayer;

// The registration screen, scene 23: account, password and its repetition are checked here in a
// fixed order, then sent to the account server; a new account returns to the login screen with
// the account and password filled in.
class RegistScene : public GameScene, public engine::TextFieldDelegate {
public:
    static RegistScene* create(int sceneId);
    bool initScene(int sceneId) override;

    // The text of the first check the three texts fail, or "" when all pass.
    static std::string checkInput(const std::string& account, const std::string& password,
                                  const std::string& repeated);

    void onSure(engine::Ref* sender);
    void onCancel(engine::Ref* sender);
    void onHttpError(const GameEvents::HttpError& event);
    void httpResponseCallBack(int tag, HttpResponseObject* reply) override;

    bool onTextFieldAttachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, size_t length) override;
    bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* text, size_t length) override;

    KPTextField* getField(int index) const { return fields[index]; }
    bool isRequestPending() const { return pending; }
    engine::Node* getContainer() const { return container; }

protected:
    RegistScene() = default;
    ~RegistScene() override;

private:
    KPTextField* fieldOf(engine::TextFieldTTF* sender) const;
    void leaveTo(int sceneId);

    engine::Node* container = nullptr;
    KeyboardLift* keyboard = nullptr;  // owned
    UILayer* ui = nullptr;
    KPTextField* fields[3] = {nullptr, nullptr, nullptr};  // account, password, repetition
    std::string sentAccount;
    std::string sentPassword;
    // A registration is on its way: a second press waits for its answer.
    bool pending = false;
    bool leaving = false;
};
