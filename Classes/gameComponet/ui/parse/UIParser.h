#pragma once

#include <rapidjson/document.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class KPComponent;
class UILayer;

// Turns UI description files ("960_640/" + folder/base.json) into named UI layers shifted by an
// alignment code. A file's text is read once per run (textCache); the JSON is parsed anew each time.
class UIParser : public engine::Ref {
public:
    // Node levels below the root that are built; deeper subtrees are left out (with a log line).
    static constexpr int kMaxDepth = 48;

    static UIParser* shareUIParser();

    // A new layer (autoreleased, registered under its name, never null); a file that cannot be read
    // or parsed gives a layer without components.
    UILayer* parseUIWithFile(const std::string& path, int alignment);
    // What parseUIWithFile does once it has the text: the pack check and the fuzz target build
    // layers from texts that must not go through the run-long cache.
    UILayer* layerFromText(const std::string& path, const std::string& text, int alignment);
    // The file's text through the cache (empty texts are cached too).
    const std::string& parseJsonFile(const std::string& path);
    // The component of one node with its subtree; null for a left-out kind.
    KPComponent* widgetFromJsonDictionary(const rapidjson::Value& node, UILayer* layer);
    void clearStackUILayer();

    // "setUI/set.json" gives "set": the text after the last "/" with its last five characters (".json")
    // cut; a base name shorter than that is used whole, and so is a path without "/".
    static std::string layerNameForPath(const std::string& path);
    // Where an alignment code puts a layer (unknown codes: (0, 0)).
    static engine::Vec2 alignmentOffset(int alignment);
    bool isCached(const std::string& path) const { return textCache.count(path) != 0; }
    // Forgets every text read, so the next parse reads the file again (new search paths).
    void clearTextCache() { textCache.clear(); }

private:
    friend class GameContext;
    UIParser() = default;
    KPComponent* build(const rapidjson::Value& node, UILayer* layer, int depth);

    std::map<std::string, std::string> textCache;
    std::vector<UILayer*> layerStack;
};
