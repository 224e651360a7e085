#pragma once

#include <string>

#include "gameComponet/ui/layer/GameUILayer.h"

// The challenge confirmation the arena lobby opens for a player's row: the player's head and name,
// "是否发起挑战?", confirm and cancel. Confirming sends the challenge and tells the lobby one is
// pending; cancelling only closes.
class OnLineAnswerLayer : public GameUILayer {
public:
    static OnLineAnswerLayer* create(int sceneId, const std::string& roleId, int source, int roleType,
                                     const std::string& name);
    bool initLayer(int sceneId, const std::string& roleId, int source, int roleType, const std::string& name);

    void onSendFightClicked(engine::Ref* sender);
    void onCancelClicked(engine::Ref* sender);

    const std::string& getRoleId() const { return roleId; }
    int getSource() const { return source; }
    int getRoleType() const { return roleType; }

    static constexpr const char* kQuestion = "是否发起挑战?";

protected:
    const ScreenDeclaration* declaration() const override;

private:
    OnLineAnswerLayer() = default;
    void close();

    std::string roleId;
    int source = 0;
    int roleType = 0;
    bool closing = false;
};
