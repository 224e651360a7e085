#pragma once

#include <string>

#include "gameComponet/ui/layer/GameUILayer.h"

namespace engine {
class LayerColor;
}

// One item of the item table: its picture, name and description. Opened from the bag with the
// item's slot (with a sell button when the item may be sold, which opens the sale prompt inside
// this popup), or read-only by any screen through "ITEM_TIP_EVENT".
class TipInfoLayer : public GameUILayer {
public:
    static constexpr int kReadOnly = -1;

    static TipInfoLayer* create(int sceneId, const std::string& itemId);
    static TipInfoLayer* create(int sceneId, const std::string& itemId, int slot);
    bool initLayer(int sceneId, const std::string& itemId, int slot);

    void onSellButtonClicked(engine::Ref* sender);
    void onCancelButtonClicked(engine::Ref* sender);

    const std::string& getItemId() const { return itemId; }
    int getSlot() const { return slot; }

    // Name and description of the item, or a neutral text for an id the table does not hold.
    static std::string nameOf(const std::string& itemId);
    static std::string descriptionOf(const std::string& itemId);

private:
    TipInfoLayer() : GameUILayer(-8) {}
    const ScreenDeclaration* declaration() const override;

    int sceneId = 0;
    std::string itemId;
    int slot = kReadOnly;
    engine::LayerColor* dim = nullptr;
};
