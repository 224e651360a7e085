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

using uitest::Beneath;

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

using uitest::childrenOf;

}  // namespace windowtest
