#pragma once

#include <string>

#include "gameComponet/ui/layer/GameUILayer.h"

// The item detail popup, opened by the popup host on "ITEM_TIP_EVENT": the item's name and
// description, closed by its confirm button.
class TipInfoLayer : public GameUILayer {
public:
    static TipInfoLayer* create(int sceneId, const std::string& itemId);
    void onConfirm(engine::Ref* sender);
    const std::string& getItemId() const { return itemId; }

    // "name：description" of the item, or a neutral text for an id the table does not hold.
    static std::string detailText(const std::string& itemId);

private:
    TipInfoLayer() = default;
    std::string itemId;
};
