#pragma once

class PushTable;

// The pushes and replies every screen handles, one named handler per body class (in
// ScenePushes.cpp). The scene base registers every screen for each of them, exclusively, in the
// table's order.
class ScenePushes {
public:
    static const PushTable& table();
};
