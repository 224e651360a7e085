#pragma once

#include <cstdint>
#include <string>

#include "gameComponet/ui/layer/GameUILayer.h"

class UILayer;

// The settings window: music and sound switches kept in the save, the player's information
// page, leaving the game for the start menu, and a clock from the save's play-time keys.
class SetUI : public GameUILayer {
public:
    static SetUI* create(int sceneId);
    bool initLayer(int sceneId);

    void onClose(engine::Ref* sender);
    void onMusic(engine::Ref* sender);
    void onSound(engine::Ref* sender);
    void onPlayerInfo(engine::Ref* sender);
    void onPlayerExit(engine::Ref* sender);
    void setTime(float dt);

    // The clock text of t seconds into a day: "%02d:%02d:%02d".
    static std::string clockText(int64_t seconds);
    // The player-information address for a role id (percent-encoded).
    static std::string playerInfoUrl(const std::string& page, const std::string& roleId);
    // Seconds since 1970; tests set a clock of their own (null restores the real one).
    static void setClockForTests(int64_t (*clock)());

    UILayer* getUILayer() const { return ui; }

protected:
    SetUI() = default;

private:
    // The off or on look of a switch (track "<prefix>ButtonBG", knob "<prefix>Button", label
    // "<prefix>ONLabel").
    void showSwitch(const std::string& prefix, bool on);

    int sceneId = 0;
    UILayer* ui = nullptr;
};
