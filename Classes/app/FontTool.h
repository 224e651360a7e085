#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

// Text width as the Java side measures it, asked and answered within one call.
class FontTool : public engine::Ref {
public:
    // Created on first use; listens to "get_font_width_event" for the whole run.
    static FontTool* shareFontTool();

    // Width in pixels (height 0). Without an answer the previous answer's width is returned.
    engine::Size getFontSize(const std::string& text, const std::string& fontName, int fontSize);
    void onGetFontSizeCallBack(engine::Ref* event);

    int getLastWidth() const { return lastWidth; }

private:
    friend class GameContext;
    FontTool() = default;
    int lastWidth = 0;
};
