#include "gameComponet/ui/layer/WindowCatalog.h"

#include <cstring>

#include "gameComponet/ui/layer/AchievementLayer.h"
#include "gameComponet/ui/layer/ActivityUILayer.h"
#include "gameComponet/ui/layer/TitleLayer.h"

namespace {

// The achievements, titles and activities windows open on their own first page.
engine::Node* makeAchievementLayer(int sceneId, int) { return AchievementLayer::create(sceneId); }
engine::Node* makeTitleLayer(int sceneId, int) { return TitleLayer::create(sceneId); }
engine::Node* makeActivityUILayer(int sceneId, int) { return ActivityUILayer::create(sceneId); }

struct Entry {
    const char* windowClass;
    WindowCatalog::Maker make;
};

// One row a window: its class name as the openers ask for it, and its maker.
const Entry kWindows[] = {
    {"", nullptr},  // keeps the table non-empty while no window is listed
    {"AchievementLayer", &makeAchievementLayer},
    {"TitleLayer", &makeTitleLayer},
    {"ActivityUILayer", &makeActivityUILayer},
};

}  // namespace

WindowCatalog::Maker WindowCatalog::find(const std::string& windowClass) {
    for (const Entry& entry : kWindows)
        if (entry.make && windowClass == entry.windowClass)
            return entry.make;
    return nullptr;
}
