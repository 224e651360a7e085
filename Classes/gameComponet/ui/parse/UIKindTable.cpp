/*
 * Describes the component kinds a layout may contain: for each class name, a function that creates
 * the component from its JSON options, the keys it accepts with their value types, and the keys
 * that name pictures. The constructor registers the built-in kinds in one shared table, and
 * registerKind can add or replace others. Callers look a kind up with find, get the rule for a key
 * from ruleFor and test a value against the rule's type with holds, while typeName words that type
 * for a message.
 */
#include "gameComponet/ui/parse/UIKindTable.h"

#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIOptions.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPLoadingBar.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "gameComponet/ui/parse/componet/KPTextButton.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"

namespace {

using T = UIValueType;

// Button and TextButton share these keys, since a Button with a caption is created as a text
// button and needs the same text and colour options.
std::vector<UIKeyRule> buttonKeys() {
    return {{"normal", T::Text},        {"normalData", T::PathData},
            {"pressed", T::Text},       {"pressedData", T::PathData},
            {"disabled", T::Text},      {"disabledData", T::PathData},
            {"text", T::Text},          {"flipX", T::Boolean},
            {"flipY", T::Boolean},      {"textColorR", T::Integer},
            {"textColorG", T::Integer}, {"textColorB", T::Integer},
            {"fontSize", T::Integer}};
}

// Each entry pairs the key of a picture's name with the key of its path data, and says where the
// picture is looked for; for buttons that is a sprite frame.
std::vector<UIPictureKey> buttonPictures() {
    return {{"normal", "normalData", UIPictureSource::Frame},
            {"pressed", "pressedData", UIPictureSource::Frame},
            {"disabled", "disabledData", UIPictureSource::Frame}};
}

std::vector<UIKeyRule> labelKeys() {
    return {{"text", T::Text},      {"fontSize", T::Integer}, {"colorR", T::Integer}, {"colorG", T::Integer},
            {"colorB", T::Integer}, {"flipX", T::Boolean},    {"flipY", T::Boolean}};
}

}  // namespace

// The table is created on the first call and not deleted, so pointers to it stay valid until the
// process ends.
UIKindTable* UIKindTable::shared() {
    static UIKindTable* table = new UIKindTable();
    return table;
}

UIKindTable::UIKindTable() {
    // These keys are accepted for each kind in addition to its own list; ruleFor falls back to
    // them.
    common = {{"tag", T::Integer},
              {"touchAble", T::Boolean},
              {"name", T::Text},
              {"x", T::Number},
              {"y", T::Number},
              {"scaleX", T::Number},
              {"scaleY", T::Number},
              {"rotation", T::Number},
              {"visible", T::Boolean},
              {"ZOrder", T::Integer},
              {"scale9Enable", T::Boolean},
              {"scale9Width", T::Integer},
              {"scale9Height", T::Integer},
              {"capInsetsX", T::Number},
              {"capInsetsY", T::Number},
              {"capInsetsWidth", T::Number},
              {"capInsetsHeight", T::Number},
              {"anchorPointX", T::Number},
              {"anchorPointY", T::Number}};

    registerKind({"Button",
                  [](const rapidjson::Value& o, UILayer*) -> KPComponent* {
                      // A caption makes it a text button.
                      if (!UIOptions::text(o, "text").empty())
                          return KPTextButton::create(o);
                      return KPButton::create(o, 0);
                  },
                  buttonKeys(), buttonPictures()});
    registerKind({"TextButton",
                  [](const rapidjson::Value& o, UILayer*) -> KPComponent* { return KPTextButton::create(o); },
                  buttonKeys(), buttonPictures()});
    registerKind({"Label",
                  [](const rapidjson::Value& o, UILayer*) -> KPComponent* {
                      // A touchable label needs a different class from a plain one, so the option
                      // decides before anything is created.
                      if (UIOptions::boolean(o, "touchAble"))
                          return KPLabelColor::create(o);
                      return KPLabel::create(o);
                  },
                  labelKeys(),
                  {}});
    registerKind({"Panel",
                  [](const rapidjson::Value& o, UILayer*) -> KPComponent* {
                      // As with labels, touchAble picks the class: KPButtonPanel when it is set,
                      // KPPanel otherwise.
                      if (UIOptions::boolean(o, "touchAble"))
                          return KPButtonPanel::create(o);
                      return KPPanel::create(o);
                  },
                  {{"width", T::Number}, {"height", T::Number}, {"clipAble", T::Boolean}},
                  {}});
    // The one creator here that uses the layer: a scroll view also has to be made known to the
    // layer that holds it. Without a layer the view is still created, just not added there.
    registerKind({"ScrollView",
                  [](const rapidjson::Value& o, UILayer* layer) -> KPComponent* {
                      KPScrollView* scroll = KPScrollView::create(o);
                      if (scroll && layer)
                          layer->addScrollView(scroll);
                      return scroll;
                  },
                  {{"width", T::Number}, {"height", T::Number}},
                  {}});
    // The picture may be a sprite frame or a file, unlike a button's, which is a frame, or a
    // loading bar's, which is a file.
    registerKind(
        {"ImageView",
         [](const rapidjson::Value& o, UILayer*) -> KPComponent* { return KPImageView::create(o); },
         {{"fileName", T::Text}, {"fileNameData", T::PathData}, {"flipX", T::Boolean}, {"flipY", T::Boolean}},
         {{"fileName", "fileNameData", UIPictureSource::FrameOrFile}}});
    // Width and height are integers here but plain numbers for Panel, so a width of 100.5 passes
    // holds for a panel and fails for a loading bar.
    registerKind({"LoadingBar",
                  [](const rapidjson::Value& o, UILayer*) -> KPComponent* { return KPLoadingBar::create(o); },
                  {{"texture", T::Text},
                   {"textureData", T::PathData},
                   {"width", T::Integer},
                   {"height", T::Integer},
                   {"direction", T::Integer},
                   {"percent", T::Integer}},
                  {{"texture", "textureData", UIPictureSource::File}}});
    registerKind({"TextField",
                  [](const rapidjson::Value& o, UILayer*) -> KPComponent* { return KPTextField::create(o); },
                  {{"placeHolder", T::Text},
                   {"text", T::Text},
                   {"fontSize", T::Integer},
                   {"colorR", T::Integer},
                   {"colorG", T::Integer},
                   {"colorB", T::Integer},
                   {"width", T::Number},
                   {"height", T::Number},
                   {"touchSizeWidth", T::Number},
                   {"touchSizeHeight", T::Number}},
                  {}});
}

// A class name that is already registered is replaced in place and keeps its position in
// classnames. Since find returns a pointer into the table, a pointer obtained earlier then shows
// the new kind.
void UIKindTable::registerKind(UIKind kind) {
    for (UIKind& existing : kinds) {
        if (existing.classname == kind.classname) {
            existing = std::move(kind);
            return;
        }
    }
    kinds.push_back(std::move(kind));
}

// The comparison is exact, including case, and an unknown class name gives null, which the caller
// has to check.
const UIKind* UIKindTable::find(const std::string& classname) const {
    for (const UIKind& kind : kinds)
        if (kind.classname == classname)
            return &kind;
    return nullptr;
}

std::vector<std::string> UIKindTable::classnames() const {
    std::vector<std::string> names;
    for (const UIKind& kind : kinds) names.push_back(kind.classname);
    return names;
}

// The kind's own rules are searched first, so a kind can give a common key another type. Null
// means that neither list knows the key.
const UIKeyRule* UIKindTable::ruleFor(const UIKind& kind, const std::string& key) const {
    for (const UIKeyRule& rule : kind.keys)
        if (rule.key == key)
            return &rule;
    for (const UIKeyRule& rule : common)
        if (rule.key == key)
            return &rule;
    return nullptr;
}

// Integer is strict: 12 passes but 12.0 does not, nor does a whole number too large for a 32-bit
// int. Number takes all of these.
bool UIKindTable::holds(const rapidjson::Value& value, UIValueType type) {
    switch (type) {
        case T::Integer:
            return value.IsInt();
        case T::Number:
            return value.IsNumber();
        case T::Boolean:
            return value.IsBool();
        case T::Text:
            return value.IsString();
        case T::PathData:
            // The object test must come first, because the path can only be looked up in an
            // object. {"path": "a.png"} passes, while {"path": 3} and the bare text "a.png" do
            // not.
            return value.IsObject() && UIOptions::member(value, "path").IsString();
    }
    // Reached only by a type the switch does not name, which no value satisfies.
    return false;
}

// Each phrase carries its own article so that it can follow a word such as "needs" in a message.
// The results are string literals, so the caller may keep the pointer and must not free it.
const char* UIKindTable::typeName(UIValueType type) {
    switch (type) {
        case T::Integer:
            return "an integer";
        case T::Number:
            return "a number";
        case T::Boolean:
            return "a boolean";
        case T::Text:
            return "a text";
        case T::PathData:
            return "an object with a text \"path\"";
    }
    return "?";
}
