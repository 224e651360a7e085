#pragma once

#include <string>
#include <vector>

#include "gameComponet/ui/layer/GameUILayer.h"

class RoleInfo;
class UILayer;

// The role status panel ("roleStatus"): a role's name, figure, answer counts, rates and scores.
// It shows the role of a player just looked up (the cached "GetFriendInfoResponse") or else the
// player's own.
class RoleStatusLayer : public GameUILayer {
public:
    static constexpr int kTouchPriority = -4;

    static RoleStatusLayer* create(int sceneId);
    bool initLayer(int sceneId);

    // The rate of an entry (category, answered, right) as right * 100 / answered + "%"; "0%" for
    // an entry without the two counts or with none answered.
    static std::string getString(const std::vector<std::string>& entry);
    // right * 100 / answered + "%", or "0%" when nothing was answered.
    static std::string rate(int right, int answered);

    void onClose(engine::Ref* sender);
    UILayer* getUILayer() const { return ui; }
    const RoleInfo* getShownRole() const { return shown; }

protected:
    RoleStatusLayer() : GameUILayer(kTouchPriority) {}
    ~RoleStatusLayer() override;

private:
    void setText(const std::string& component, const std::string& text);
    void placeCaption(const char* label, const char* caption, const char* icon);

    int sceneId = 0;
    UILayer* ui = nullptr;
    const RoleInfo* shown = nullptr;  // owned by the reply cache
};
