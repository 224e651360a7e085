#pragma once

#include <string>

namespace engine {
class Node;
}

// The windows the hub and its display open by class name. A window not in the table is refused
// with a warning: a tap that opens nothing says so in the log instead of failing silently.
namespace WindowCatalog {

// Makes one window for the screen of the scene id, on its start tab (0 where it has none);
// returns it autoreleased, or null when it could not be built.
using Maker = engine::Node* (*)(int sceneId, int tab);

// The maker of the class, or null when no window of that name is built.
Maker find(const std::string& windowClass);

}  // namespace WindowCatalog
