#pragma once

#include <vector>

#include "gameComponet/ui/layer/GameUILayer.h"

namespace engine {
class LayerColor;
}
namespace GameEvents {
struct BgLayer;
}
class KPButton;
class KPComponent;
class KPScrollView;

// The bag window: the items in pages of 18 slots side by side, five type tabs, page buttons and a
// counter, and the purse. Slots beyond the open count are drawn locked; a lock opens the expansion
// prompt, an item its detail popup. It redraws on every bag change.
class BaoGuoLayer : public GameUILayer {
public:
    static BaoGuoLayer* create(int sceneId);
    bool initLayer(int sceneId);
    ~BaoGuoLayer() override;

    void resetUI(int filter, int page);
    void setBgVisible(bool visible);

    void onCloseButtonClicked(engine::Ref* sender);
    void onChangeBagClicked(engine::Ref* sender);
    void preButtonClicked(engine::Ref* sender);
    void nextButtonClicked(engine::Ref* sender);
    void onItemClicked(engine::Ref* sender);
    void onAddBoxClicked(engine::Ref* sender);
    void onPressed(engine::Ref* sender);
    void onscrollMove(engine::Ref* sender);
    void onPageChanged(engine::Ref* sender);
    void onItemFlush(engine::Ref* sender);
    void onBgEvent(const GameEvents::BgLayer& event);
    void addBoxFish(engine::Ref* sender);
    void addBoxDefeated(engine::Ref* sender);
    void showPurse(engine::Ref* sender);

    int getFilter() const { return filter; }
    int getCurrentPage() const { return currentPage; }
    int getPageTotal() const { return pageTotal; }
    bool isDimVisible() const;

private:
    BaoGuoLayer() = default;
    const ScreenDeclaration* declaration() const override;
    void showCounter();
    void clearPages();

    int sceneId = 0;
    KPScrollView* list = nullptr;
    std::vector<KPComponent*> pages;  // the page panels, held by the scroll view
    std::vector<std::string> registered;  // names bound on the layout for this drawing
    engine::LayerColor* dim = nullptr;
    KPButton* currentTab = nullptr;
    bool scrolling = false;
    bool stay = false;
    int filter = -1;
    int currentPage = 1;
    int pageTotal = 1;
};
