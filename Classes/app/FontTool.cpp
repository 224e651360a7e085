/*
 * Measures text by sending an event to the Java side and handing back the width that the answer
 * event left in lastWidth. GameContext registers the callback when it builds the tool, so the
 * answer can arrive while getFontSize is still running.
 */
#include "app/FontTool.h"

#include "app/GameContext.h"
#include "app/GameEvents.h"
#include "app/JNIEvent.h"
#include "app/KPEventObj.h"
#include "engine/base/Log.h"

FontTool* FontTool::shareFontTool() {
    return GameContext::current().fontTool();
}

engine::Size FontTool::getFontSize(const std::string& text, const std::string& fontName, int fontSize) {
    engine::log("getFontSize eneter");
    auto* request = new KPEventObj();
    // For example "Hi", "Arial" and 24 travel as "Hi,Arial,24".
    request->value = text + "," + fontName + "," + std::to_string(fontSize);
    // The Java side answers through the native entry before this call returns.
    JNIEvent::fireEventToAndroid("get_font_width_event", request);
    request->release();
    engine::log("getFontSize leave");
    return engine::Size(static_cast<float>(lastWidth), 0.f);
}

void FontTool::onGetFontSizeCallBack(const GameEvents::FontWidth& answer) {
    engine::log("onGetFontSizeCallBack enter");
    lastWidth = answer.width;
    engine::log("onGetFontSizeCallBack leave");
}
