#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <string>
#include <vector>

class KPComponent;
class UILayer;

// The JSON type a description key must hold.
enum class UIValueType { Integer, Number, Boolean, Text, PathData };

struct UIKeyRule {
    std::string key;
    UIValueType type;
};

// How a picture named by a description node is looked up.
enum class UIPictureSource {
    Frame,        // a sprite frame of a sheet the screen loaded before parsing
    FrameOrFile,  // such a frame, else an image file of the pack
    File,         // an image file of the pack
};

// A picture named by a plain key (a text) or by the "path" of a data object.
struct UIPictureKey {
    std::string plainKey;
    std::string dataKey;
    UIPictureSource source;
};

// One "classname" of the description files: how its component is made from the node's options (the
// layer receives scroll views met on the way), the keys it reads besides the common ones, and the
// pictures it names. The pack check reads the same table.
struct UIKind {
    std::string classname;
    std::function<KPComponent*(const rapidjson::Value& options, UILayer* layer)> create;
    std::vector<UIKeyRule> keys;
    std::vector<UIPictureKey> pictures;
};

// The kinds the parser makes. Names not in the table ("CheckBox", "LabelAtlas", "TextArea", "Slider"
// and any other) are left out together with their subtrees.
class UIKindTable {
public:
    static UIKindTable* shared();

    // A kind of the same classname is replaced.
    void registerKind(UIKind kind);
    const UIKind* find(const std::string& classname) const;
    std::vector<std::string> classnames() const;
    // The keys every kind reads through the component base.
    const std::vector<UIKeyRule>& commonKeys() const { return common; }
    // The rule for a key of the kind (its own or common); null for a key no kind reads.
    const UIKeyRule* ruleFor(const UIKind& kind, const std::string& key) const;

    static bool holds(const rapidjson::Value& value, UIValueType type);
    static const char* typeName(UIValueType type);

private:
    UIKindTable();
    std::vector<UIKind> kinds;
    std::vector<UIKeyRule> common;
};
