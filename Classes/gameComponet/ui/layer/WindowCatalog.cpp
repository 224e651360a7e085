#include "gameComponet/ui/layer/WindowCatalog.h"

#include <cstring>

#include "gameComponet/ui/layer/BuyTiliUI.h"
#include "gameComponet/ui/layer/ShoopUI.h"

namespace {

engine::Node* makeShoopUI(int sceneId, int tab) { return ShoopUI::create(sceneId, tab); }
engine::Node* makeBuyTiliUI(int sceneId, int) { return BuyTiliUI::create(sceneId); }

struct Entry {
    const char* windowClass;
    WindowCatalog::Maker make;
};

// One row a window: its class name as the openers ask for it, and its maker.
const Entry kWindows[] = {
    {"", nullptr},  // keeps the table non-empty while no window is listed
    {"ShoopUI", &makeShoopUI},
    {"BuyTiliUI", &makeBuyTiliUI},
};

}  // namespace

WindowCatalog::Maker WindowCatalog::find(const std::string& windowClass) {
    for (const Entry& entry : kWindows)
        if (entry.make && windowClass == entry.windowClass)
            return entry.make;
    return nullptr;
}
