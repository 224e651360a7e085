#pragma once

#include <cstdint>
#include <string>

#include "gameComponet/ui/layer/GameUILayer.h"

class UILayer;

// The settings window: the music and sound switches (kept in the save), the player's information
// page, leaving for the start menu, and a clock kept from the save's play-time keys. Guests get the
// layout without the information page.
class SetUI : public GameUILayer {
public:
    // The hub display adds it to itself at z 1.
    static SetUI* create(int sceneId);
    bool initLayer(int sceneId);

    void onClose(engine::Ref* sender);
    void onMusic(engine::Ref* sender);
    void onSound(engine::Ref* sender);
    void onPlayerInfo(engine::Ref* sender);
    void onPlayerExit(engine::Ref* sender);
    void setTime(float elapsed);

    // The player-information page of the configuration reply with the role id as its "uid";
    // "" while the configuration has not arrived.
    static std::string playerInfoAddress(const std::string& page, const std::string& roleId);
    // The clock text: (now + timeCount - lastTime) as the time of day, "HH:MM:SS".
    static std::string clockText(int64_t now, int64_t timeCount, int64_t lastTime);
    // What leaving does to the save's play-time keys: timeCount += now - lastTime, lastTime = now.
    static void recordLeaving(int64_t now);

    // Where "now" comes from (seconds since 1970, UTC); null goes back to the system clock. For
    // hosts that need a fixed clock in their pictures.
    static void setNowSource(int64_t (*source)());

private:
    SetUI() = default;
    const ScreenDeclaration* declaration() const override;

    // The off look greys the track and moves knob and label to the other side; the on look
    // puts them back. Distances are measured from where they stand now.
    void showSwitch(const std::string& track, const std::string& knob, const std::string& label, bool on);

    int sceneId = 0;
    UILayer* ui = nullptr;  // the declared layout
};
