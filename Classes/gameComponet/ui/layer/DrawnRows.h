#pragma once

#include <string>
#include <vector>

#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"

namespace drawnrows {

// Takes down what one drawing of a list built: the release handlers it bound on the layout (so a
// stale name cannot fire into a rebuilt list) and the nodes it added. A null layout unbinds nothing.
inline void clear(UILayer* ui, std::vector<std::string>& bound, std::vector<KPComponent*>& nodes) {
    if (ui)
        for (const std::string& name : bound) ui->removeReleasedRegister(name);
    bound.clear();
    for (KPComponent* node : nodes) node->removeFromParentAndCleanup(true);
    nodes.clear();
}

}  // namespace drawnrows
