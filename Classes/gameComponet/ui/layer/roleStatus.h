#pragma once

#include <string>
#include <vector>

#include "gameComponet/ui/layer/GameUILayer.h"

class UILayer;

// The role status window: a role's name, figure, answer counts, scores and the right-answer rate
// of each question category. It shows the queried player parked under "GetFriendInfoResponse"
// when there is one, else the player's own role, and drops that parked answer when it goes, so the
// next window opened from the hub shows the own role again.
class roleStatus : public GameUILayer {
public:
    static constexpr int kTouchPriority = touchprio::kOverlay;
    static constexpr const char* kQueriedRoleKey = "GetFriendInfoResponse";

    // The creator adds it (the hub display at zorder::kDisplayWindow, the scene base at kPopupHost).
    static roleStatus* create(int sceneId);
    bool initLayer(int sceneId);

    void onClose(engine::Ref* sender);

    // The rate of one "category,answered,right" entry split at ",": right * 100 / answered
    // (integer division) and "%"; "0%" when the entry has no usable answered count.
    static std::string getString(const std::vector<std::string>& entry);
    // right * 100 / answered and "%", "0%" for no answers.
    static std::string rateText(int right, int answered);

private:
    roleStatus() : GameUILayer(kTouchPriority) {}
    ~roleStatus() override;
    const ScreenDeclaration* declaration() const override;

    void showCategories(const std::string& classInfo);
    void setLabel(const std::string& name, const std::string& text);
    // Puts the caption left of the right-aligned value and the icon 105 further left.
    void placeBeside(const std::string& value, const std::string& caption, const std::string& icon);

    int sceneId = 0;
    UILayer* ui = nullptr;  // the declared layout
};
