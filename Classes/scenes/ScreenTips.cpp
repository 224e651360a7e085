#include "scenes/ScreenTips.h"

#include "app/EventManager.h"
#include "app/KPEventObj.h"
#include "engine/base/Log.h"

namespace {
std::string& last() {
    static std::string text;
    return text;
}
}  // namespace

void ScreenTips::showTip(const std::string& text) {
    last() = text;
    engine::log("tip: %s", text.c_str());
    KPEventObj* tip = KPEventObj::create();
    tip->type = 0;
    tip->value = text;
    EventManager::shareEventManager()->fireEventWithObj("TIP_INFO_EVENT", tip);
}

const std::string& ScreenTips::lastTip() { return last(); }
