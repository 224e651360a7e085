/*
 * Resolves a text to the current screen or to one visible component by searching the live layers.
 * findNamedTarget tries the screen first when the text has no slash, then gathers the matching
 * components and accepts one only if those that show share a layer name. Its checks run in a fixed
 * order, and the first to fail writes its reason to why and leaves kind at kNone. Nothing is kept
 * between calls, so a caller that waits for a target simply asks again.
 */
#include "app/NamedTargets.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <typeinfo>
#include <vector>

#include "app/GameScene.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UILayerManager.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"

namespace {

// Walks up to the root, because a node's own flag can be set while a hidden parent keeps it off
// the screen. A null node counts as shown.
bool shownAllTheWayUp(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

// Goes depth first with parents before their children, so the first entry in out is the first
// match in tree order. The starting node itself is not tested, and the search continues below a
// match, so nested components of one name are all collected.
void collectNamed(engine::Node* node, const std::string& name, std::vector<KPComponent*>& out) {
    for (engine::Node* child : node->getChildren()) {
        auto* component = dynamic_cast<KPComponent*>(child);
        if (component && component->getComponentName() == name)
            out.push_back(component);
        collectNamed(child, name, out);
    }
}

// The middle of the render node's drawn rectangle, in world (design) points.
engine::Vec2 centreOnScreen(KPComponent* component) {
    engine::Node* node = component->getRendNode();
    if (!node)
        node = component;
    const engine::Size size = node->getContentSize();
    // All four corners are converted, since on a rotated or mirrored node any of them can be the
    // outermost. With x values 10, 50, 20 and 60, left is 10 and right is 60, which puts the
    // centre at 35.
    const engine::Vec2 corners[] = {
        node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({size.width, 0}),
        node->convertToWorldSpace({0, size.height}), node->convertToWorldSpace({size.width, size.height})};
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const engine::Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    return {(left + right) / 2, (bottom + top) / 2};
}

bool isSceneId(const std::string& name, int id) {
    // Six digits at most keep atoi within the range of int. Leading zeros pass, so "020" matches
    // the id 20.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos || name.size() > 6)
        return false;
    return std::atoi(name.c_str()) == id;
}

}  // namespace

std::string screenClassName(const GameScene* screen) {
    if (!screen)
        return "";
    const char* mangled = typeid(*screen).name();
    int status = 0;
    // Given no buffer, __cxa_demangle allocates the text with malloc, so it must go back through
    // free, after the copy into name. If demangling fails the mangled name is returned instead,
    // and free accepts the null pointer.
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

NamedTarget findNamedTarget(const std::string& target) {
    NamedTarget found;
    const size_t slash = target.find('/');
    // Only the first slash splits: "A/B/C" means the name "B/C" in layer "A". A text such as "/B"
    // leaves the layer empty, which searches every listed layer but skips the screen check below.
    const std::string layerName = slash == std::string::npos ? "" : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty()) {
        found.why = "no name after the layer";
        return found;
    }

    GameScene* current = SceneManager::shareSceneManager()->getCurrentGameScene();
    const std::string currentName = screenClassName(current);
    // Without a screen of the game's (a test program's own scene) there is no root layer to ask.
    const bool switching = current && MainScene::shareMainScene()->isSwitching();
    if (slash == std::string::npos && current &&
        (name == currentName || isSceneId(name, current->getSceneID()))) {
        if (!switching) {
            found.kind = NamedTarget::kScreen;
            return found;
        }
        found.why = "the switch to " + currentName + " is still under way";
        return found;
    }

    // Newest layer of a name first; layers of different names that both show one are ambiguous.
    std::vector<UILayer*> layers = UILayerManager::shareUILayerManager()->listedLayers();
    std::reverse(layers.begin(), layers.end());
    KPComponent* chosen = nullptr;
    UILayer* chosenLayer = nullptr;
    std::set<std::string> showingIn, hiddenIn;
    for (UILayer* layer : layers) {
        if (!layerName.empty() && layer->getLayerName() != layerName)
            continue;
        std::vector<KPComponent*> named;
        collectNamed(layer, name, named);
        for (KPComponent* component : named) {
            if (!layer->isRunning() || !shownAllTheWayUp(component)) {
                // Hidden matches are remembered only to explain a failure; they are never chosen
                // and cause no ambiguity.
                hiddenIn.insert(layer->getLayerName());
                continue;
            }
            showingIn.insert(layer->getLayerName());
            // The first match that shows is kept, so with several in layers of one name the newest
            // layer wins.
            if (!chosen) {
                chosen = component;
                chosenLayer = layer;
            }
        }
    }
    auto list = [](const std::set<std::string>& names) {
        std::string text;
        for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
        return text;
    };
    if (!chosen) {
        found.why =
            "no visible component '" + name + "'" + (layerName.empty() ? "" : " in layer " + layerName);
        if (!hiddenIn.empty())
            found.why += " (hidden in " + list(hiddenIn) + ")";
        found.why += "; the screen is " + (current ? currentName : std::string("none yet"));
        return found;
    }
    // The set counts layer names, not components: two matches in layers that are both called "A"
    // give a size of 1 and pass.
    if (showingIn.size() > 1) {
        found.why = "'" + name + "' shows in the layers " + list(showingIn) + ": say which, LAYER/" + name;
        return found;
    }
    // Coming after the search, this reason tells the caller that the target exists and only the
    // switch holds it back.
    if (switching) {
        found.why = "'" + target + "' shows, but a scene switch is under way";
        return found;
    }
    if (!chosenLayer->isTouchRegistered() || !chosenLayer->isEnable()) {
        found.why =
            "'" + target + "' shows, but its layer " + chosenLayer->getLayerName() + " takes no touches yet";
        return found;
    }
    found.kind = NamedTarget::kComponent;
    found.centre = centreOnScreen(chosen);
    return found;
}
