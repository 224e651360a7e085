#pragma once

#include <string>
#include <vector>

// Texture and temporary sheet names whose release waits for the next frame's drain.
class ReleaseResourceStack {
public:
    static ReleaseResourceStack* shareReleaseResourceStack();

    void pushReleaseImageName(const std::string& name);
    void pushReleasePlistName(const std::string& name);
    void removeImageNameInList(const std::string& name);
    void removePlistNameInList(const std::string& name);
    bool isInImageNameList(const std::string& name) const;
    bool isInPlistNameList(const std::string& name) const;
    // Releases every pushed image, then every pushed sheet, and forgets them.
    void check();

private:
    friend class GameContext;
    ReleaseResourceStack() = default;

    std::vector<std::string> releaseImageNames;
    std::vector<std::string> releaseSheetNames;
};
