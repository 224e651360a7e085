#pragma once

#include <string>

#include "engine/base/Geometry.h"

class GameScene;

// What a scripted input names, found in the running game: a component of a live UI layer ("NAME"
// in any layer, "LAYER/NAME" in the layers of that name) or a screen (the class name of the
// current screen, "LoginScene", or its scene id, "20"). The host's --script taps and waits by
// these names, so that a layout change moves the taps with the buttons. GL thread only.
struct NamedTarget {
    enum Kind {
        kNone,       // nothing of that name is showing; `why` says what was looked at
        kComponent,  // a visible component; `centre` is the middle of its rectangle on screen
        kScreen,     // the current screen, with no switch under way
    };
    Kind kind = kNone;
    engine::Vec2 centre;  // design points, origin bottom left
    std::string why;
};

// A component counts when it and every node above it are visible, its layer is in the running
// tree and takes touches, and no scene switch is under way (the curtain would take the tap). Two
// visible components of one name in layers of different names are ambiguous (kNone, and `why`
// names the layers) until the line says which layer.
NamedTarget findNamedTarget(const std::string& name);

// The class name of a screen as findNamedTarget matches it ("" for null).
std::string screenClassName(const GameScene* screen);
