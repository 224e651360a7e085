#pragma once

#include <string>

namespace engine {

// A folder inside a destination folder where new content is assembled whole before it moves into
// place, so that readers of the destination never see half of it. Moving is a rename of every file,
// which needs both on the same file system: hence the staging folder lives inside the destination.
class StagingFolder {
public:
    // `destination` with or without a trailing "/"; `name` is one path step (not created yet).
    StagingFolder(const std::string& destination, const std::string& name);

    // The staging folder, ending in "/".
    const std::string& path() const { return path_; }

    // Removes what an earlier attempt left and creates the folder empty.
    bool reset();
    // Moves every staged file to the same place under the destination, replacing files there and
    // creating missing folders, then removes the staging folder. Nothing moves when a staged file
    // would replace a folder (or a staged folder a file) of the destination: false.
    bool commit();
    // Removes the staging folder and what it holds (links are removed, never followed).
    void discard();

private:
    std::string destination_;
    std::string path_;
};

}  // namespace engine
