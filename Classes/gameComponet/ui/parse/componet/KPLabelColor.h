#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Selectors.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"

class ColorLabelObj;
class LabelString;

// The rich label: runs of text, each in its own font, size and colour, wrapped at a fixed width one
// character at a time with the widths the Java side measures (FontTool), every piece with a drop
// shadow, the whole block placed by an anchor. Clickable runs call their target with their tag.
class KPLabelColor : public KPComponent {
public:
    // Texts longer than this many characters are cut before they are measured: each character costs a
    // call to the Java side.
    static constexpr int kMaxRunChars = 2000;

    static KPLabelColor* create(float anchorX, float anchorY, int wrapWidth);
    static KPLabelColor* create(const rapidjson::Value& options);
    ~KPLabelColor() override;

    // Applies to runs appended afterwards; held to at least 1 pixel.
    void setWidth(int width);
    int getWidth() const { return wrapWidth; }
    void appendLabel2(const std::string& text, int fontSize, const std::string& fontName,
                      const engine::Color3B& color, engine::Ref* target, engine::SEL_CallFuncO selector,
                      const std::string& tag);
    void appendLabel2(const std::string& text, int fontSize, const std::string& fontName,
                      const engine::Color3B& color);
    void appendEnter(int fontSize);
    // Mode 1 shows the text at once in the default size and colour, mode 2 types it out.
    void setText(const std::string& text, int mode);
    void reset();
    void setNoLine(bool value) { noLine = value; }
    engine::Size getAreaSize() const;
    void changeAreaSize(const engine::Size& size) { fixedAreaSize = size; }
    int getLineNum() const { return lineCount; }
    float getLastLineWidth() const;
    const std::string& getTxt() const { return lastText; }
    int getDefaultFontSize() const { return defaultFontSize; }
    const engine::Color3B& getDefaultColor() const { return defaultColor; }
    const std::vector<ColorLabelObj*>& getRuns() const { return runs; }

    KPComponent* clone() override;
    bool onTouchPressed(const engine::Vec2& point, bool hit) override;
    void onTouchReleased(const engine::Vec2& point) override;
    void onEnter() override;
    void onExit() override;

private:
    KPLabelColor() = default;
    bool initLabel(float anchorX, float anchorY, int wrapWidth);
    void layoutRun(ColorLabelObj* run);
    void placePiece(ColorLabelObj* run, const std::string& text, const engine::Vec2& shadowOffset,
                    const engine::Vec2& at);
    void reanchor();
    float lineHeight(int line, int fontSize) const;
    bool visibleToRoot() const;
    void typeTick(float dt);
    void armTypewriter();
    void clearRuns();

    float anchorX = 0.f, anchorY = 0.f;
    int defaultFontSize = 0;
    engine::Color3B defaultColor = engine::Color3B::BLACK;
    std::vector<ColorLabelObj*> runs;  // retained
    int wrapWidth = 1;
    float lineWidth = 0.f;
    float cursorY = 0.f;
    float penX = 0.f;
    int lineCount = 0;
    engine::Size fixedAreaSize;
    // The typewriter (setText mode 2).
    std::vector<ColorLabelObj*> pendingRuns;  // retained
    int typeStep = 0;
    ColorLabelObj* currentRun = nullptr;
    LabelString* currentChars = nullptr;
    int charIndex = 0;
    int typedWidth = 0;
    std::string overflowText;
    std::string typedText;
    std::string lastText;
    bool noLine = false;
};
