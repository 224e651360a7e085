#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Texture2D;
}  // namespace engine
class KPButton;
class UILayer;

namespace uitest {

// A layer for the screen beneath windows and popups: counts the touches that reach it, swallowing
// none (touch priority 0).
class Beneath : public engine::Layer {
public:
    static Beneath* create();
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

// Records the components handlers are called with (by name) and the call-back payloads.
class Recorder : public engine::Ref {
public:
    void onComponent(engine::Ref* object);
    void onObject(engine::Ref* object) { objects.push_back(object); }
    std::vector<std::string> names;
    std::vector<engine::Ref*> objects;  // not retained: look, do not keep
};

// Every UI test starts with a fresh director on a 960x640 view whose running scene is `scene`, the
// pack's font, an empty frame cache and a Java side that measures text deterministically: each
// one-byte character is half the font size wide, every other character the full size.
class UIFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static int fakeWidth(const std::string& text, int fontSize);

    // Writes the description text under 960_640/ + path in this test's folder (found through the
    // search paths) and parses it. Paths stay in the parser's cache for the run: use fresh ones.
    UILayer* parse(const std::string& path, const std::string& json, int alignment = -1);
    void writeFile(const std::string& relative, const std::string& text);
    std::string outputDir() const;

    // A sprite frame of one colour, w x h, under that name.
    void addFrame(const std::string& name, int w, int h,
                  const engine::Color4B& color = engine::Color4B::WHITE);
    // A PNG of one colour in this test's folder (found through the search paths).
    void addImageFile(const std::string& name, int w, int h);
    // A named button of the 100x50 frames "n.png"/"p.png" (made on first use) centred at (x, y):
    // it covers x - 50 .. x + 50, y - 25 .. y + 25.
    KPButton* addButton(engine::Node* parent, const std::string& name, float x, float y);

    // Frames of 1/60 s (or dt) through the director: timers, updates, the autorelease pool.
    void frames(int count, float dt = 1.f / 60.f);
    // Touches at design points (the view maps them 1:1, y up).
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    void tap(float x, float y);

    engine::Scene* scene = nullptr;
    Recorder* recorder = nullptr;
    int measured = 0;  // width requests the fake Java side answered
    // Required component lookups that failed before the test (each failure during it fails it).
    int lookupFailuresAtStart = 0;
};

// The children of `parent` of type T, in child order.
template <class T>
std::vector<T*> childrenOf(engine::Node* parent) {
    std::vector<T*> found;
    if (parent)
        for (engine::Node* child : parent->getChildren())
            if (auto* typed = dynamic_cast<T*>(child))
                found.push_back(typed);
    return found;
}

}  // namespace uitest
