#pragma once

#include <string>

#include "app/GameScene.h"

namespace GameEvents {
struct HttpError;
}  // namespace GameEvents

class KPTextField;
class UILayer;

// The registration screen, scene 23: account, password and its repetition are checked here in a
// fixed order, then sent to the account server; a new account returns to the login screen with
// the account and password filled in.
class RegistScene : public GameScene {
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

    KPTextField* getField(int index) const { return fields[index]; }
    bool isRequestPending() const { return pending; }
    engine::Node* getContainer() const { return getContent(); }

protected:
    RegistScene() = default;
    const ScreenDeclaration* declaration() const override;

private:
    void leaveTo(int sceneId);

    KPTextField* fields[3] = {nullptr, nullptr, nullptr};  // account, password, repetition
    std::string sentAccount;
    std::string sentPassword;
    // A registration is on its way: a second press waits for its answer.
    bool pending = false;
    bool leaving = false;
};
