/*
 * Turns a window's class name into the function that builds it, so that callers can open windows
 * by name without including every window's header. The small make functions give each window's own
 * create the common Maker signature, the table pairs them with names, and find walks the table in
 * order. A lookup builds nothing: the window exists only once the caller runs the maker it got
 * back.
 */
#include "gameComponet/ui/layer/WindowCatalog.h"

#include <cstring>

#include "gameComponet/ui/layer/AchievementLayer.h"
#include "gameComponet/ui/layer/ActivityUILayer.h"
#include "gameComponet/ui/layer/TitleLayer.h"
#include "gameComponet/ui/layer/BaoGuoLayer.h"
#include "gameComponet/ui/layer/MailLayer.h"
#include "gameComponet/ui/layer/chat/ChatLayer.h"
#include "gameComponet/ui/layer/friendBG.h"
#include "gameComponet/ui/layer/ranking/Ranking.h"
#include "gameComponet/ui/layer/BuyTiliUI.h"
#include "gameComponet/ui/layer/ShoopUI.h"

namespace {

// The achievements, titles and activities windows open on their own first page.
engine::Node* makeAchievementLayer(int sceneId, int) { return AchievementLayer::create(sceneId); }
engine::Node* makeTitleLayer(int sceneId, int) { return TitleLayer::create(sceneId); }
engine::Node* makeActivityUILayer(int sceneId, int) { return ActivityUILayer::create(sceneId); }

engine::Node* makeBaoGuoLayer(int sceneId, int) { return BaoGuoLayer::create(sceneId); }
engine::Node* makeMailLayer(int sceneId, int) { return MailLayer::create(sceneId); }
engine::Node* makeRanking(int sceneId, int) { return Ranking::create(sceneId); }
engine::Node* makeChatLayer(int sceneId, int) { return ChatLayer::create(sceneId); }

// Of the make functions here, this one alone hands the start tab on; the others leave it unnamed
// and drop it.
engine::Node* makeShoopUI(int sceneId, int tab) { return ShoopUI::create(sceneId, tab); }
engine::Node* makeBuyTiliUI(int sceneId, int) { return BuyTiliUI::create(sceneId); }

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
    {"BaoGuoLayer", &makeBaoGuoLayer},
    {"MailLayer", &makeMailLayer},
    {"Ranking", &makeRanking},
    {"ChatLayer", &makeChatLayer},
    {"friendBG", &friendBG::make},
    {"ShoopUI", &makeShoopUI},
    {"BuyTiliUI", &makeBuyTiliUI},
};

}  // namespace

WindowCatalog::Maker WindowCatalog::find(const std::string& windowClass) {
    // The match is exact and case-sensitive: "MailLayer" is found, "mailLayer" runs off the end
    // and gives null. The maker is tested first, so a row without one is never a match, whatever
    // name is asked for.
    for (const Entry& entry : kWindows)
        if (entry.make && windowClass == entry.windowClass)
            return entry.make;
    return nullptr;
}
