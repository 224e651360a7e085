/*
 * Lays out styled runs of text as wrapped lines, with a separate label for each piece, and makes
 * runs with a target tappable. Appended runs are placed at once by layoutRun and then shifted by
 * reanchor to suit the anchor and the total area. Queued runs are worked off by a timer that steps
 * through typeTick. Both ways share the line width, the downward cursor and the line count, so new
 * text continues where the last ended until reset clears them. The run lists, the current run and
 * its characters each hold a reference that has to be released.
 */
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"

#include <algorithm>
#include <cmath>

#include "app/FontTool.h"
#include "engine/base/StringObject.h"
#include "engine/render/LabelTTF.h"
#include "gameComponet/ui/parse/UIOptions.h"
#include "gameComponet/ui/parse/componet/ColorLabelObj.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/LabelString.h"

namespace {

// layoutRun compares this with the whole text of a run, so it breaks the line only as a run of its
// own, as appendEnter makes it, and not inside longer text.
const char* const kLineBreak = "/N";
const int kDescriptionWrapWidth = 1024;
const int kDescriptionFontSize = 10;
const float kLineGap = 5.f;
const float kTypeInterval = 0.01f;

// Cuts the width to a whole number, so a sum over characters can be less than the width of the
// rendered piece.
int measure(const std::string& character, const std::string& fontName, int fontSize) {
    return static_cast<int>(FontTool::shareFontTool()->getFontSize(character, fontName, fontSize).width);
}

// The first kMaxRunChars characters of a text (cut at a character boundary).
std::string capped(const std::string& text) {
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Counts UTF-8 characters by their first bytes: a continuation byte has the top bits 10
        // and is skipped. In the pair C3 A9 the first byte counts and the second does not. The cut
        // falls on the first byte of the character past the limit, so none is split.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++count > KPLabelColor::kMaxRunChars)
            return text.substr(0, i);
    }
    return text;
}

// Target, selector and tag go along with the font and colour, so the wrapped part of a tappable
// text stays tappable with the same tag.
ColorLabelObj* sameStyle(const ColorLabelObj* run, const std::string& text) {
    ColorLabelObj* next =
        ColorLabelObj::create(run->fontName, run->fontSize, text, run->color, run->target, run->selector);
    next->tag = run->tag;
    return next;
}

}  // namespace

KPLabelColor* KPLabelColor::create(float anchorX, float anchorY, int wrapWidth) {
    auto* label = new KPLabelColor();
    return engine::autoreleasedIfInitialised(label, label->initLabel(anchorX, anchorY, wrapWidth));
}

KPLabelColor* KPLabelColor::create(const rapidjson::Value& options) {
    KPLabelColor* label = create(UIOptions::number(options, "anchorPointX"),
                                 UIOptions::number(options, "anchorPointY"), kDescriptionWrapWidth);
    if (!label)
        return nullptr;
    label->setPropsForWidgetFromJsonDictionary(options);
    const int size = UIOptions::integer(options, "fontSize", kDescriptionFontSize);
    const engine::Color3B color(
        KPLabel::colorByte(static_cast<float>(UIOptions::integer(options, "colorR", 255))),
        KPLabel::colorByte(static_cast<float>(UIOptions::integer(options, "colorG", 255))),
        KPLabel::colorByte(static_cast<float>(UIOptions::integer(options, "colorB", 255))));
    label->appendLabel2(UIOptions::text(options, "text"), size, KPLabel::kDefaultFont, color, nullptr,
                        nullptr, "");
    // Kept for setText, which takes no style of its own and draws later texts with these two
    // values.
    label->defaultFontSize = size;
    label->defaultColor = color;
    return label;
}

bool KPLabelColor::initLabel(float x, float y, int width) {
    if (!engine::Node::init())
        return false;
    anchorX = x;
    anchorY = y;
    // Goes through the setter for its lower limit of 1, which the wrapping loop depends on.
    setWidth(width);
    enabled = true;
    return true;
}

// Drops every reference the label still holds, including the one to a run that was being typed at
// the time.
KPLabelColor::~KPLabelColor() {
    clearRuns();
    if (currentRun)
        currentRun->release();
    if (currentChars)
        currentChars->release();
}

void KPLabelColor::clearRuns() {
    for (ColorLabelObj* run : runs) run->release();
    runs.clear();
    for (ColorLabelObj* run : pendingRuns) run->release();
    pendingRuns.clear();
}

void KPLabelColor::setWidth(int width) {
    // A width of 0 or less fits no character on any line: every piece would be empty and the text
    // would wrap for ever.
    wrapWidth = std::max(1, width);
}

void KPLabelColor::appendLabel2(const std::string& text, int fontSize, const std::string& fontName,
                                const engine::Color3B& color, engine::Ref* target,
                                engine::SEL_CallFuncO selector, const std::string& tag) {
    // Empty text adds no run and no line, so the area stays as it was.
    if (text.empty())
        return;
    ColorLabelObj* run = ColorLabelObj::create(fontName, fontSize, capped(text), color, target, selector);
    // Set before the layout, because sameStyle copies the tag to the runs made for overflow.
    run->tag = tag;
    layoutRun(run);
    // Every piece is shifted again, not just the new one, since the added text may have changed
    // the area that the offsets come from.
    reanchor();
}

void KPLabelColor::appendLabel2(const std::string& text, int fontSize, const std::string& fontName,
                                const engine::Color3B& color) {
    appendLabel2(text, fontSize, fontName, color, nullptr, nullptr, "");
}

// Only the size matters here: it is how far the cursor steps down. Nothing is drawn, so font name
// and colour are placeholders.
void KPLabelColor::appendEnter(int fontSize) {
    appendLabel2(kLineBreak, fontSize, "", engine::Color3B::WHITE);
}

// Makes the label for one piece and ties it to its run. If the label cannot be made the run keeps
// no label, which is why the code that measures or moves pieces tests for one.
void KPLabelColor::placePiece(ColorLabelObj* run, const std::string& text, const engine::Vec2& shadowOffset,
                              const engine::Vec2& at) {
    engine::LabelTTF* piece =
        engine::LabelTTF::create(text, run->fontName, static_cast<float>(run->fontSize));
    if (!piece)
        return;
    piece->enableShadow(engine::Size(shadowOffset.x, shadowOffset.y), 0.5f, 0.8f);
    piece->setColor(run->color);
    // The top left corner is the anchor, so the given point is where the piece begins and lines
    // grow downwards from it.
    piece->setAnchorPoint(engine::Vec2(0.f, 1.f));
    piece->setPosition(at);
    // Holds the place before any anchoring; reanchor works from it and not from the label's
    // current position.
    run->position = at;
    addChild(piece);
    run->setLabel(piece);
}

void KPLabelColor::layoutRun(ColorLabelObj* first) {
    // One piece per line; the overflow of a line continues as a run of the same style.
    ColorLabelObj* run = first;
    while (run) {
        // A break takes no label but is kept in the list with the number of the line it ends, so
        // that getAreaSize can count that line at the break's font size, the same amount the
        // cursor moves here.
        if (run->text == kLineBreak) {
            lineWidth = 0.f;
            cursorY -= static_cast<float>(run->fontSize);
            penX = 0.f;
            run->isLineBreak = true;
            run->retain();
            runs.push_back(run);
            run->lineNumber = lineCount;
            ++lineCount;
            return;
        }
        LabelString characters(run->text);
        int fitted = 0;
        bool overflow = false;
        std::string fittedText, overflowText;
        for (const std::string& character : characters.getChars()) {
            // Tests the width before the character is added, so a line may run over by part of a
            // character. With a wrap width of 100 and characters 30 wide, the widths seen are 0,
            // 30, 60 and 90, so four fit and the fifth sees 120 and overflows. An empty line thus
            // takes at least one character, which keeps the loop moving forward.
            if (!overflow && lineWidth + static_cast<float>(fitted) <= static_cast<float>(wrapWidth)) {
                fitted += measure(character, run->fontName, run->fontSize);
                fittedText += character;
            } else {
                overflow = true;
                overflowText += character;
            }
        }
        placePiece(run, fittedText, engine::Vec2(1.f, -1.f), engine::Vec2(penX, cursorY));
        // The list's own reference, given back by clearRuns.
        run->retain();
        runs.push_back(run);
        if (lineCount == 0)
            lineCount = 1;
        run->lineNumber = lineCount;
        const engine::Size rendered = run->label ? run->label->getContentSize() : engine::Size::ZERO;
        if (overflow) {
            lineWidth = 0.f;
            // The gap is part of the step: a piece 24.6 high moves the cursor down by 24 + 5 = 29.
            // The run is already in the list with its line number, as lineHeight needs.
            cursorY -= std::trunc(fittedText.empty() ? lineHeight(run->lineNumber, run->fontSize)
                                                     : rendered.height) +
                       kLineGap;
            penX = 0.f;
            ++lineCount;
        } else {
            // Two widths are kept: the measured one decides the wrapping, the rendered one places
            // the next piece directly after this one.
            lineWidth += static_cast<float>(fitted);
            penX += rendered.width;
        }
        // With noLine set the overflow is not laid out, so one run gives at most one piece.
        if (noLine || overflowText.empty())
            return;
        run = sameStyle(run, overflowText);
    }
}

float KPLabelColor::lineHeight(int line, int fontSize) const {
    // An empty piece (the line was already full) has no height: the step down is the line's own,
    // or the lines would pile onto each other.
    float tallest = 0.f;
    for (const ColorLabelObj* run : runs)
        if (run->lineNumber == line && run->label)
            tallest = std::max(tallest, run->label->getContentSize().height);
    return tallest > 0.f ? tallest : static_cast<float>(fontSize);
}

// A fixed size wins only if both of its sides are non-zero. Otherwise the width is the full wrap
// width as soon as there is more than one line, and the heights are added up line by line.
engine::Size KPLabelColor::getAreaSize() const {
    if (fixedAreaSize.width != 0.f && fixedAreaSize.height != 0.f)
        return fixedAreaSize;
    engine::Size area;
    if (lineCount > 1)
        area.width = static_cast<float>(wrapWidth);
    for (int line = 1; line <= lineCount; ++line) {
        float height = 0.f;
        for (const ColorLabelObj* run : runs) {
            if (run->lineNumber != line)
                continue;
            // A break sets the line's height by itself, whatever text came before it, in step with
            // the cursor move in layoutRun.
            if (run->isLineBreak) {
                height = static_cast<float>(run->fontSize);
                break;
            }
            const engine::Size rendered = run->label ? run->label->getContentSize() : engine::Size::ZERO;
            if (rendered.height > height)
                height = std::trunc(rendered.height + kLineGap);
            // A single line is as wide as its pieces, cut to whole units after each: two pieces of
            // 10.6 give 10 and then 20.
            if (lineCount == 1)
                area.width = std::trunc(area.width + rendered.width);
        }
        area.height += height;
    }
    return area;
}

// Gives 0 right after a line break, as the count has then moved to a line that has no runs yet.
float KPLabelColor::getLastLineWidth() const {
    float width = 0.f;
    for (const ColorLabelObj* run : runs)
        if (run->lineNumber == lineCount && run->label)
            width += run->label->getContentSize().width;
    return width;
}

// Shifts each piece from its stored layout position, so calling it again does not add up offsets.
// For a 200 by 50 area with both anchors 0.5, a piece laid out at (0, 0) goes to (-100, 25). With
// anchorY 1 the text hangs below the origin, and with values other than 0.5 and 1 it is raised by
// the full height.
void KPLabelColor::reanchor() {
    const engine::Size area = getAreaSize();
    const float hw = area.width / 2, hh = area.height / 2;
    for (ColorLabelObj* run : runs) {
        if (run->isLineBreak || !run->label)
            continue;
        const engine::Vec2 p = run->position;
        engine::Vec2 at = p;
        if (anchorX == 0.5f) {
            at.x = p.x - hw;
            at.y = anchorY == 0.5f ? p.y + hh : anchorY == 1.f ? p.y : p.y + area.height;
        } else if (anchorX == 0.f) {
            at.y = anchorY == 0.5f ? p.y + hh : anchorY == 1.f ? p.y : p.y + area.height;
        }
        run->label->setPosition(at);
    }
}

// Returns the label to its state before any text: children, runs, typing step and cursor are
// cleared. Wrap width, anchors and default style stay, so new text is laid out like the old.
void KPLabelColor::reset() {
    removeAllChildrenWithCleanup(true);
    clearRuns();
    if (currentRun)
        currentRun->release();
    currentRun = nullptr;
    if (currentChars)
        currentChars->release();
    currentChars = nullptr;
    // Stops a half-typed run from going on; the next timer tick then starts from the queue.
    typeStep = 0;
    lineWidth = 0.f;
    cursorY = 0.f;
    penX = 0.f;
    lineCount = 0;
}

// Mode 1 lays the text out at once and mode 2 queues it for the typewriter. Other modes, and empty
// text, just leave the label cleared.
void KPLabelColor::setText(const std::string& text, int mode) {
    reset();
    if (mode == 1) {
        appendLabel2(text, defaultFontSize, KPLabel::kDefaultFont, defaultColor, nullptr, nullptr, "");
    } else if (mode == 2 && !text.empty()) {
        ColorLabelObj* run =
            ColorLabelObj::create(KPLabel::kDefaultFont, defaultFontSize, capped(text), defaultColor);
        run->retain();
        pendingRuns.push_back(run);
        // Has no effect while the label is outside the running tree; onEnter arms the timer later.
        armTypewriter();
    }
    lastText = text;
}

KPComponent* KPLabelColor::clone() {
    KPLabelColor* copy = create(anchorX, anchorY, wrapWidth);
    if (!copy)
        return nullptr;
    copyTo(copy);
    // Lets a later setText on the copy draw in the same style as on this label.
    copy->defaultFontSize = defaultFontSize;
    copy->defaultColor = defaultColor;
    return copy;
}

// A node's own flag says nothing about its ancestors, so a label under a hidden panel is found out
// only by walking up.
bool KPLabelColor::visibleToRoot() const {
    for (const engine::Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

// Text without a target claims the press too; whether a selector is called is decided on release.
bool KPLabelColor::onTouchPressed(const engine::Vec2& point, bool) {
    if (!visibleToRoot())
        return false;
    for (const ColorLabelObj* run : runs)
        if (!run->isLineBreak && hitTestNode(run->label, point))
            return true;
    return false;
}

void KPLabelColor::onTouchReleased(const engine::Vec2& point) {
    if (!visibleToRoot())
        return;
    // A row of a list is tapped only where the list shows it: a clipped part lies under other
    // components.
    if (isInScrollView() && (!getParentScroll() || !getParentScroll()->isInLayerArea(point)))
        return;
    for (ColorLabelObj* run : runs) {
        if (run->isLineBreak || !run->target || !run->selector || !hitTestNode(run->label, point))
            continue;
        // The call-back may reset or remove this label, which would free the run and the label
        // itself. The target and selector are copied out, and both objects are retained until the
        // call has returned.
        engine::Ref* target = run->target;
        const engine::SEL_CallFuncO selector = run->selector;
        run->retain();
        retain();
        (target->*selector)(engine::StringObject::create(run->tag));
        release();
        run->release();
        // Leaving at once means one tap calls one selector, and the loop does not go on over a
        // list the call-back may have changed.
        return;
    }
}

// --- the typewriter

void KPLabelColor::onEnter() {
    KPComponent::onEnter();
    armTypewriter();
}

void KPLabelColor::onExit() {
    // The step and queue are left as they are, so typing goes on from the same place after the
    // next onEnter.
    unschedule(ENGINE_SCHEDULE(KPLabelColor::typeTick));
    KPComponent::onExit();
}

void KPLabelColor::armTypewriter() {
    // Ticks only while something is queued or being typed, and only in the running tree (a timer
    // keeps its target alive).
    if (isRunning() && (!pendingRuns.empty() || typeStep != 0))
        schedule(ENGINE_SCHEDULE(KPLabelColor::typeTick), kTypeInterval);
}

// Does one small step per tick: 1 takes a run, 2 splits it, 3 collects one character per tick, 4
// makes the label for the line, and 5 finishes and goes back to 0. A run of three characters that
// fits on one line needs eight ticks, and the ninth finds the queue empty and stops the timer.
void KPLabelColor::typeTick(float) {
    switch (typeStep) {
        case 0:
            if (pendingRuns.empty()) {
                unschedule(ENGINE_SCHEDULE(KPLabelColor::typeTick));
                return;
            }
            typeStep = 1;
            break;
        case 1:
            // The current run takes its reference before the queue's is released, so the object
            // survives the hand-over.
            engine::assignRetained(currentRun, pendingRuns.front());
            pendingRuns.front()->release();
            pendingRuns.erase(pendingRuns.begin());
            typeStep = 2;
            break;
        case 2: {
            // Also reached again for each overflow, which is split and collected as a run of its
            // own. The new object's first reference is the one currentChars holds, so it is not
            // retained again.
            LabelString* chars = new LabelString(currentRun->text);
            if (currentChars)
                currentChars->release();
            currentChars = chars;
            charIndex = 0;
            typedWidth = 0;
            overflowText.clear();
            typedText.clear();
            typeStep = 3;
            break;
        }
        case 3: {
            if (charIndex < currentChars->getLength()) {
                const std::string character = currentChars->atIndex(charIndex++);
                // A non-empty overflowText serves as the overflow mark: once one character has
                // gone over, the rest follow it in order. The width test is the same as in
                // layoutRun.
                if (overflowText.empty() &&
                    lineWidth + static_cast<float>(typedWidth) <= static_cast<float>(wrapWidth)) {
                    typedWidth += measure(character, currentRun->fontName, currentRun->fontSize);
                    typedText += character;
                } else {
                    overflowText += character;
                }
            }
            if (charIndex >= currentChars->getLength())
                typeStep = 4;
            break;
        }
        case 4: {
            ColorLabelObj* run = currentRun;
            // This reference belongs to the runs list. It also keeps the run alive below, when
            // currentRun is replaced by the overflow run.
            run->retain();
            placePiece(run, typedText, engine::Vec2(2.f, -2.f), engine::Vec2(lineWidth, cursorY));
            // reanchor is not called on this path, so the vertical anchor is applied to the piece
            // itself instead of the top anchor set by placePiece.
            if (run->label)
                run->label->setAnchorPoint(engine::Vec2(0.f, anchorY));
            runs.push_back(run);
            if (lineCount == 0)
                lineCount = 1;
            run->lineNumber = lineCount;
            if (!overflowText.empty()) {
                lineWidth = 0.f;
                cursorY -= static_cast<float>(run->fontSize);
                typedWidth = 0;
                ++lineCount;
                // The rest of the text becomes the current run and goes back to step 2, ahead of
                // anything still in the queue.
                engine::assignRetained(currentRun, sameStyle(run, overflowText));
                typeStep = 2;
            } else {
                lineWidth += static_cast<float>(typedWidth);
                typeStep = 5;
            }
            break;
        }
        case 5:
            // Centring waits for the last queued run, because the area's width is not final before
            // that. The shift starts from the stored x, so pieces centred earlier are not moved
            // twice, and their y is kept.
            if (pendingRuns.empty() && anchorX == 0.5f) {
                const float hw = getAreaSize().width / 2;
                for (ColorLabelObj* run : runs)
                    if (run->label)
                        run->label->setPosition(
                            engine::Vec2(run->position.x - hw, run->label->getPositionY()));
            }
            // The next tick either takes another run or, with the queue empty, stops the timer.
            typeStep = 0;
            break;
        default:
            typeStep = 0;
            break;
    }
}
