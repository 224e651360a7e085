#pragma once

// The start-up download screen. Building it loads the version table, every time.
class DownLoadScene {
public:
    static void loadData();
};
