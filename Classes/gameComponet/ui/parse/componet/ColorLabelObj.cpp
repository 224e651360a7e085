/*
 * Creates autoreleased text runs and manages the one reference a run holds, that on its label.
 */
#include "gameComponet/ui/parse/componet/ColorLabelObj.h"

#include "engine/render/LabelTTF.h"

ColorLabelObj* ColorLabelObj::create(const std::string& fontName, int fontSize, const std::string& text,
                                     const engine::Color3B& color) {
    return create(fontName, fontSize, text, color, nullptr, nullptr);
}

// The target is stored without being retained, so it has to outlive any call made through this
// run.
ColorLabelObj* ColorLabelObj::create(const std::string& fontName, int fontSize, const std::string& text,
                                     const engine::Color3B& color, engine::Ref* target,
                                     engine::SEL_CallFuncO selector) {
    auto* run = new ColorLabelObj();
    run->fontName = fontName;
    run->fontSize = fontSize;
    run->text = text;
    run->color = color;
    run->target = target;
    run->selector = selector;
    run->autorelease();
    return run;
}

// Gives back the reference taken by setLabel; a run that was never laid out has none.
ColorLabelObj::~ColorLabelObj() {
    if (label)
        label->release();
}

void ColorLabelObj::setLabel(engine::LabelTTF* value) {
    engine::assignRetained(label, value);
}
