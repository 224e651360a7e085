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
// alignment code. A file's text is read once and kept (textCache, bounded in bytes: the least recently
// used text goes first); the JSON is parsed anew each time.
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
    // Bytes of text the cache keeps; the pack's description files together take about half of it.
    static constexpr std::size_t kTextCacheBytes = 1024 * 1024;
    // The file's text through the cache (empty texts are cached too). The reference holds until the
    // next call, which may let the text go.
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
    void clearTextCache() {
        textCache.clear();
        textCacheBytes = 0;
    }
    std::size_t textCacheSize() const { return textCacheBytes; }

private:
    friend class GameContext;
    UIParser() = default;
    KPComponent* build(const rapidjson::Value& node, UILayer* layer, int depth);

    struct CachedText {
        std::string text;
        unsigned long long lastUse = 0;
    };
    std::map<std::string, CachedText> textCache;
    std::size_t textCacheBytes = 0;
    unsigned long long textCacheClock = 0;
    std::vector<UILayer*> layerStack;
};
