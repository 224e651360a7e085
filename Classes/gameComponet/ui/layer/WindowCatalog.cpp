#include "gameComponet/ui/layer/WindowCatalog.h"

#include <cstring>

#include "gameComponet/ui/layer/chat/ChatLayer.h"
#include "gameComponet/ui/layer/friendBG.h"

namespace {

engine::Node* makeChatLayer(int sceneId, int) { return ChatLayer::create(sceneId); }

struct Entry {
    const char* windowClass;
    WindowCatalog::Maker make;
};

// One row a window: its class name as the openers ask for it, and its maker.
const Entry kWindows[] = {
    {"", nullptr},  // keeps the table non-empty while no window is listed
    {"ChatLayer", &makeChatLayer},
    {"friendBG", &friendBG::make},
};

}  // namespace

WindowCatalog::Maker WindowCatalog::find(const std::string& windowClass) {
    for (const Entry& entry : kWindows)
        if (entry.make && windowClass == entry.windowClass)
            return entry.make;
    return nullptr;
}
