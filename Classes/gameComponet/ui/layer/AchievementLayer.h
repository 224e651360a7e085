#pragma once

#include <string>

#include "app/GameEvents.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/ui/layer/GameUILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"

namespace engine {
class LayerColor;
}
class KPButton;
class KPImageView;
class UILayer;

// The achievements window: the player's head and achievement score beside tabs of achievement
// lists (the summary, the comprehensive and the answering page). Exactly one page exists at a
// time; a tab switch builds the new page, which asks the server again.
class AchievementLayer : public GameUILayer {
public:
    enum Tab { kNoTab = 0, kSumUp = 1, kComprehensive = 2, kAnswer = 3, kPet = 4 };

    // Created by the hub's display with the hub's scene id, on the current screen.
    static AchievementLayer* create(int sceneId);
    bool initLayer(int sceneId);

    void changeButtonStateShow(int tab);
    void releaseLayer();
    void setBgVisible(bool visible);

    void onCloseButtonClicked(engine::Ref* sender);
    void onSumUp(engine::Ref* sender);
    void onComprehensive(engine::Ref* sender);
    void onAnswer(engine::Ref* sender);
    void onBgEvent(const GameEvents::AchievementBg& event);

    int getCurrentTab() const { return currentTab; }
    engine::Node* getPage() const { return page.get(); }
    UILayer* getButtonLayer() const { return buttons.get(); }
    engine::LayerColor* getShade() const { return shade.get(); }

private:
    AchievementLayer() = default;
    ~AchievementLayer() override;
    const ScreenDeclaration* declaration() const override;
    void openTab(int tab);

    int sceneId = 0;
    engine::RefPtr<engine::LayerColor> shade;
    engine::RefPtr<UILayer> buttons;  // the tab buttons' layout
    int currentTab = kNoTab;
    engine::RefPtr<engine::Node> page;  // the current tab's page, a child of the window
    engine::RefPtr<KPButton> selectedButton;
    engine::RefPtr<KPImageView> selectedPicture;
};

// An achievement's name, description and rewards over the page that opened it; its own shade
// darkens the screen meanwhile.
class AchievementDetailsLayer : public GameUILayer {
public:
    static AchievementDetailsLayer* create(int sceneId, const std::string& achievementId);
    bool initLayer(int sceneId, const std::string& achievementId);

    void onSureButtonClicked(engine::Ref* sender);
    void onItemClicked(engine::Ref* sender);

    // The reward panels laid out, left to right.
    int getPanelCount() const { return panelCount; }

private:
    AchievementDetailsLayer() : GameUILayer(touchprio::kOverlay) {}
    const ScreenDeclaration* declaration() const override;

    int sceneId = 0;
    std::string achievementId;
    int panelCount = 0;
};
