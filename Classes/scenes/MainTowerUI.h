#pragma once

#include <string>
#include <vector>

#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "scenes/ScreenParts.h"

namespace GameEvents {
struct AddGold;
struct MsgUpdate;
struct RoleInfoFlush;
struct Tili;
}  // namespace GameEvents

class UILayer;

// The hub's heads-up display: the player's head, name, title and scores, stamina with its
// countdown, gold and diamonds, a ticker of the newest chat line, the mail marker, and the
// buttons of the windows around the hub.
class MainTowerUI : public engine::Layer {
public:
    static constexpr float kTickerSeconds = 5.f;

    static MainTowerUI* create(int sceneId);
    bool initLayer(int sceneId);

    void resetUI();
    void setMsgBgVisible(bool visible);
    // The ticker: "name:" in yellow, then the text in white; hidden again 5 s after the newest.
    void showTicker(const std::string& senderName, const std::string& text);

    void onHeadClicked(engine::Ref* sender);
    void onShowTiliClicked(engine::Ref* sender);
    void onBuyTiliClicked(engine::Ref* sender);
    void onBuyGoldClicked(engine::Ref* sender);
    void onBuyDiamondClicked(engine::Ref* sender);
    void onMsgClicked(engine::Ref* sender);
    void onTitleButtonClicked(engine::Ref* sender);
    void onBagButtonClicked(engine::Ref* sender);
    void onMailButtonClicked(engine::Ref* sender);
    void onSetButtonClicked(engine::Ref* sender);
    void onAchievementButtonClicked(engine::Ref* sender);
    void onActivityButtonClicked(engine::Ref* sender);

    void onRoleInfoFlush(const GameEvents::RoleInfoFlush& event);
    void onMsgReceive(const GameEvents::MsgUpdate& message);
    void onTiliEvent(const GameEvents::Tili& tili);
    void addGoldFinished(const GameEvents::AddGold& event);
    void updateTimer(float dt);
    void gameStateTimer(float dt);
    void onGameStateEvent();

    UILayer* getLayer(int index) const { return layers[index]; }  // upper left, upper right, bottom left, bottom right
    float getCountdown() const { return countdown; }
    void setCountdown(float seconds) { countdown = seconds; }
    float getTickerTimer() const { return tickerTimer; }
    engine::Node* getMailMarker() const { return mailMarker.get(); }
    engine::RefArray* getRefreshPictures() const { return refreshPictures.get(); }

protected:
    MainTowerUI();
    ~MainTowerUI() override;

private:
    std::string text(int layer, const std::string& component) const;
    void setText(int layer, const std::string& component, const std::string& value);
    void removeMailMarker();
    // Upper left, upper right, bottom left, bottom right.
    static const std::vector<ScreenDeclaration>& declarations();

    int sceneId = 0;
    ScreenParts parts[4];
    UILayer* layers[4] = {nullptr, nullptr, nullptr, nullptr};
    engine::RefPtr<engine::RefArray> refreshPictures;
    float tickerTimer = -1.f;
    float countdown = 0.f;
    engine::RefPtr<engine::Node> mailMarker;  // the particle layer, a child of the display while set
};
