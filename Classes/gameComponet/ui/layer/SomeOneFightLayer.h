#pragma once

#include <string>

#include "gameComponet/ui/layer/GameUILayer.h"

// The incoming-challenge prompt, opened by the popup host on "SOME_ONE_FIGHT_EVENT". So far it names
// the challenger and closes on its confirm button: accepting and refusing come with the duel screens.
class SomeOneFightLayer : public GameUILayer {
public:
    static SomeOneFightLayer* create(int sceneId, const std::string& roleId, const std::string& name,
                                     int roleType, int value);
    void onConfirm(engine::Ref* sender);

    const std::string& getChallengerRoleId() const { return roleId; }
    const std::string& getChallengerName() const { return challengerName; }
    int getChallengerRoleType() const { return roleType; }
    int getValue() const { return value; }

private:
    SomeOneFightLayer() = default;

    std::string roleId;
    std::string challengerName;
    int roleType = 0;
    int value = 0;
};
