#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace GameEvents {
struct FontWidth;
}  // namespace GameEvents

// Text width as the Java side measures it, asked and answered within one call.
class FontTool : public engine::Ref {
public:
    // Made with the game; listens to "get_font_width_event" for the whole game.
    static FontTool* shareFontTool();

    // Width in pixels (height 0). Without an answer the previous answer's width is returned.
    engine::Size getFontSize(const std::string& text, const std::string& fontName, int fontSize);
    void onGetFontSizeCallBack(const GameEvents::FontWidth& answer);

    int getLastWidth() const { return lastWidth; }

private:
    friend class GameContext;
    FontTool() = default;
    int lastWidth = 0;
};
