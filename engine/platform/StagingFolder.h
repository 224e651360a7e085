#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace engine {

// A folder beside a destination folder where new content is assembled whole before it goes into
// place, so that readers of the destination never see half of it, nor a mix of old and new.
//
// Commit builds a complete new tree (the destination's files, linked or copied, with the staged
// files over them), marks it ready with one rename, and swaps it for the destination with two more:
// destination -> "<name>.old", ready tree -> destination. Every failure before the swap leaves the
// destination untouched; a failure inside it puts the old tree back. A process killed at any step
// leaves either the old or the new tree complete, which recover() puts back in place on the next
// start. Renames need both on the same file system: hence the folders live beside the destination.
// Nothing else may write into the destination while a commit runs: such a write would land in the
// old tree, which the swap then drops.
class StagingFolder {
public:
    // `destination` with or without a trailing "/"; `name` is one path step, made beside the
    // destination (not created yet).
    StagingFolder(const std::string& destination, const std::string& name);

    // The staging folder, ending in "/".
    const std::string& path() const { return path_; }

    // Removes what an earlier attempt left and creates the folder empty.
    bool reset();
    // Puts every staged file at the same place under the destination, replacing files there and
    // creating missing folders, keeping the destination's other files, then removes the staging
    // folder. False, with the destination as it was, when a staged file would replace a folder (or
    // a staged folder a file) of the destination, or when any step fails.
    bool commit();
    // Removes the staging folder and what it holds (links are removed, never followed).
    void discard();

    // On start, before the destination is read: completes a swap that a killed process cut (the new
    // tree when it was ready, else the old one goes back), and removes what such a commit left.
    void recover();

    // Every rename the commit and the recovery make goes through this (tests make one fail).
    using Rename = std::function<void(const std::filesystem::path& from, const std::filesystem::path& to,
                                      std::error_code& error)>;
    static void setRenameForTesting(Rename rename);

private:
    std::filesystem::path beside(const char* suffix) const;
    bool buildNewTree(const std::filesystem::path& tree);
    bool swapIn(const std::filesystem::path& ready);

    std::string destination_;
    std::string path_;
};

}  // namespace engine
