#pragma once

#include <string>

#include "gameComponet/ui/layer/GameUILayer.h"

namespace GameEvents {
struct SomeOneFightClose;
}

// The incoming-challenge prompt, opened by the popup host on "SOME_ONE_FIGHT_EVENT": the
// challenger's head and name, accept and refuse. It tells the server the notice arrived and always
// answers exactly once: accept, refuse, the refusal after 10 s, or a refusal when a newer challenge
// or a scene switch closes it.
class SomeOneFightLayer : public GameUILayer {
public:
    static constexpr float kAnswerSeconds = 10.f;

    static SomeOneFightLayer* create(int sceneId, const std::string& roleId, const std::string& name,
                                     int roleType, int value);
    bool initLayer(int sceneId, const std::string& roleId, const std::string& name, int roleType, int value);
    ~SomeOneFightLayer() override;

    void onExit() override;
    void onAcceptClicked(engine::Ref* sender);
    void onRefuseClicked(engine::Ref* sender);
    void onTimer(float dt);
    void onCloseEvent(const GameEvents::SomeOneFightClose& event);

    // No prompt over a running duel, its result or a duel that is opening: the challenge is
    // refused at once instead.
    static bool opensOverScene(int sceneId);
    static void refuseUnshown(const std::string& challengerId);

    const std::string& getChallengerRoleId() const { return roleId; }
    const std::string& getChallengerName() const { return challengerName; }
    int getChallengerRoleType() const { return roleType; }
    int getValue() const { return value; }
    float getRemaining() const { return remaining; }
    bool hasAnswered() const { return answered; }

    static constexpr const char* kPromptText = "向你发起挑战!";

protected:
    const ScreenDeclaration* declaration() const override;

private:
    SomeOneFightLayer() = default;
    // Sends the one answer (0 accept, -1 refuse) and closes.
    void answer(int reply);

    int sceneId = 0;
    std::string roleId;
    std::string challengerName;
    int roleType = 0;
    int value = 0;
    float remaining = kAnswerSeconds;
    bool answered = false;
};
