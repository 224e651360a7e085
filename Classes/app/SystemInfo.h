#pragma once

#include <string>
#include <vector>

class VersionTemplate;

// Chooses the resource search paths at start-up from the packaged and the downloaded version
// tables. GL thread only.
class SystemInfo {
public:
    // Created on first use, which chooses the search paths.
    static SystemInfo* shareSystemInfo();

    void init();
    // Adds the root and its six sub-folders to the engine's search paths.
    void appendSearchPath(const std::string& root);

    // The roots to search, in order. A packaged game version greater (as a byte string) than
    // the downloaded one leaves the downloaded root out; otherwise, and whenever either table is
    // missing, the downloaded root comes first.
    static std::vector<std::string> chooseRoots(const VersionTemplate* packaged,
                                                const VersionTemplate* downloaded,
                                                const std::string& downloadedRoot,
                                                const std::string& packagedRoot);
    // The root and its sub-folders, in search order.
    static std::vector<std::string> searchPathsForRoot(const std::string& root);

    void setSystemScale(float scale) { systemScale = scale; }
    float getSystemScale() const { return systemScale; }
    bool checkNetWrok() const { return true; }
    void printLog(const std::string&) {}

private:
    friend class GameContext;
    SystemInfo() = default;
    int initialised = 0;
    float systemScale = 0.f;
};
