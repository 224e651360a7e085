#pragma once

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/scene/Layer.h"

class GameScene;
class KPComponent;
class SceneManager;
class UILayer;
struct RoleInfo;

namespace windowtest {

// Counts the touches that reach the screen beneath the windows.
class Beneath : public engine::Layer {
public:
    static Beneath* create();
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

// A real screen of the scene switch on the root layer, with the pack on the search paths and a
// layer beneath everything that counts the touches reaching it.
class WindowFixture : public uitest::UIFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    GameScene* screen() const;
    // Long enough for the UI layers' touch registration (0.1 s).
    void settle() { frames(10); }
    // The label text of a component, "" when it is missing or no label.
    static std::string textOf(UILayer* ui, const std::string& name);
    // Parks a role under "ROLE_INFO" (the cache owns it).
    static RoleInfo* parkOwnRole(const std::string& name);

    SceneManager* manager = nullptr;
    Beneath* beneath = nullptr;
};

template <class T>
std::vector<T*> childrenOf(engine::Node* parent) {
    std::vector<T*> found;
    if (parent)
        for (engine::Node* child : parent->getChildren())
            if (auto* typed = dynamic_cast<T*>(child))
                found.push_back(typed);
    return found;
}

}  // namespace windowtest
