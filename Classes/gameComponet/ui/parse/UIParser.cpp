/*
 * Builds a layer in three steps: the text comes from the cache or the file, the JSON is parsed,
 * and build walks "widgetTree" downwards, making a component per node and hanging it on its
 * parent. The layer is made before the walk because each component is created with it at hand. The
 * shift for the alignment code comes last and is applied even when the tree is missing.
 */
#include "gameComponet/ui/parse/UIParser.h"

#include "app/GameContext.h"

#include "app/FileManager.h"
#include "app/KPJsonTool.h"
#include "app/PublicMethod.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/parse/UIKindTable.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIOptions.h"
#include "gameComponet/ui/parse/VisibleRect.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"

UIParser* UIParser::shareUIParser() {
    return GameContext::current().uiParser();
}

std::string UIParser::layerNameForPath(const std::string& path) {
    // Only a base name after a folder loses its ".json"; a bare path names the layer as it is.
    if (path.find('/') == std::string::npos)
        return path;
    const std::string base = UIOptions::lastPathPart(path);
    // ".json" is five characters; a shorter base name has nothing to cut.
    return base.size() >= 5 ? base.substr(0, base.size() - 5) : base;
}

// Codes 1 to 3 run down the left edge and 7 to 9 down the right one; between them the order is
// top, bottom, centre, so 5 is not the centre.
engine::Vec2 UIParser::alignmentOffset(int alignment) {
    switch (alignment) {
        case 1:
            return VisibleRect::subLeftTop();
        case 2:
            return VisibleRect::subLeft();
        case 3:
            return VisibleRect::subLeftBottom();
        case 4:
            return VisibleRect::subTop();
        case 5:
            return VisibleRect::subBottom();
        case 6:
            return VisibleRect::subCenter();
        case 7:
            return VisibleRect::subRightTop();
        case 8:
            return VisibleRect::subRight();
        case 9:
            return VisibleRect::subRightBottom();
        case 10: {
            // Half the size difference, without the visible origin that code 6 includes: a visible
            // size of 1136x640 gives (88, 0).
            const engine::Vec2 win = VisibleRect::subWinSize();
            return engine::Vec2(win.x / 2, win.y / 2);
        }
        default:
            return engine::Vec2::ZERO;
    }
}

const std::string& UIParser::parseJsonFile(const std::string& path) {
    auto it = textCache.find(path);
    if (it == textCache.end()) {
        CachedText entry;
        entry.text = FileManager::readJsonFile(PublicMethod::getUIJSONFileName() + path);
        textCacheBytes += entry.text.size();
        it = textCache.emplace(path, std::move(entry)).first;
        // A few dozen entries: a walk for the oldest costs less than keeping a second index.
        while (textCacheBytes > kTextCacheBytes && textCache.size() > 1) {
            // The entry just read still has lastUse 0 and would count as the oldest, so the walk
            // skips it. Because one entry always stays, a text larger than the whole limit is
            // still kept, alone.
            auto oldest = textCache.end();
            for (auto e = textCache.begin(); e != textCache.end(); ++e) {
                if (e != it && (oldest == textCache.end() || e->second.lastUse < oldest->second.lastUse))
                    oldest = e;
            }
            // The size is taken off before the erase, which ends the entry; erasing from a map
            // leaves the iterator to the new entry valid.
            textCacheBytes -= oldest->second.text.size();
            textCache.erase(oldest);
        }
    }
    // Counting up before storing gives each use its own number, so no two used entries tie for the
    // oldest.
    it->second.lastUse = ++textCacheClock;
    return it->second.text;
}

UILayer* UIParser::parseUIWithFile(const std::string& path, int alignment) {
    engine::log("parseUIWithFile:%s", path.c_str());
    return layerFromText(path, parseJsonFile(path), alignment);
}

UILayer* UIParser::layerFromText(const std::string& path, const std::string& text, int alignment) {
    UILayer* layer = UILayer::create(layerNameForPath(path));
    // The tree below is only a reference, so json is a local that lives until the walk is over.
    const KPJsonTool json(text);
    const rapidjson::Value& tree = UIOptions::member(json.getDocument(), "widgetTree");
    if (tree.IsObject()) {
        KPComponent* root = widgetFromJsonDictionary(tree, layer);
        // Creation is handed the layer, so a component may come back with a parent already; only
        // one without a parent is added.
        if (root && !root->getParent())
            layer->addChild(root);
    } else {
        engine::logWarning("parseUIWithFile: %s has no widgetTree", path.c_str());
    }
    layer->setPosition(alignmentOffset(alignment));
    return layer;
}

KPComponent* UIParser::widgetFromJsonDictionary(const rapidjson::Value& node, UILayer* layer) {
    return build(node, layer, 0);
}

// Works depth first. A node whose kind is unknown or whose creation gives null takes its whole
// subtree with it, while its siblings are still built.
KPComponent* UIParser::build(const rapidjson::Value& node, UILayer* layer, int depth) {
    const std::string classname = UIOptions::text(node, "classname");
    const rapidjson::Value& options = UIOptions::member(node, "options");
    engine::log("parse name:%s", UIOptions::text(options, "name").c_str());
    const UIKind* kind = UIKindTable::shared()->find(classname);
    KPComponent* component = kind ? kind->create(options, layer) : nullptr;
    if (!component)
        return nullptr;
    const rapidjson::Value& children = UIOptions::member(node, "children");
    if (!children.IsArray())
        return component;
    // The root is depth 0, so nodes at depth 48 are built but their children are not; this bounds
    // the recursion for deeply nested files.
    if (depth >= kMaxDepth && !children.Empty()) {
        engine::logWarning("parse: children below level %d of %s are left out", kMaxDepth, classname.c_str());
        return component;
    }
    for (const rapidjson::Value& child : children.GetArray()) {
        KPComponent* built = build(child, layer, depth + 1);
        if (built && !built->getParent())
            component->addChild(built);
    }
    return component;
}

// Drops the pointers only; the layers themselves are neither released nor removed from their
// parents.
void UIParser::clearStackUILayer() {
    layerStack.clear();
}
