#include "engine/platform/StagingFolder.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

struct Move {
    fs::path from;
    fs::path to;
    bool folder;
};

}  // namespace

StagingFolder::StagingFolder(const std::string& destination, const std::string& name)
    : destination_(withSlash(destination)), path_(withSlash(destination_ + name)) {}

bool StagingFolder::reset() {
    discard();
    std::error_code error;
    return fs::create_directories(path_, error) && !error;
}

void StagingFolder::discard() {
    std::error_code error;
    fs::remove_all(path_, error);
    if (error)
        log("StagingFolder: cannot remove %s: %s", path_.c_str(), error.message().c_str());
}

bool StagingFolder::commit() {
    const fs::path staging(path_);
    const fs::path destination(destination_);
    std::error_code error;
    // Every move is planned and checked first, so that a clash leaves the destination untouched.
    // Folders come before what they hold (the walk is pre-order).
    std::vector<Move> moves;
    fs::recursive_directory_iterator walk(staging, error), end;
    for (; !error && walk != end; walk.increment(error)) {
        const bool folder = walk->is_directory(error) && !walk->is_symlink(error);
        if (error)
            break;
        const fs::path target = destination / walk->path().lexically_relative(staging);
        std::error_code missing;  // a target that does not exist yet is no clash
        const fs::file_status there = fs::status(target, missing);
        if (fs::exists(there) && fs::is_directory(there) != folder) {
            log("StagingFolder: %s would replace a %s", target.c_str(), folder ? "file" : "folder");
            return false;
        }
        moves.push_back({walk->path(), target, folder});
    }
    if (error) {
        log("StagingFolder: cannot read %s: %s", path_.c_str(), error.message().c_str());
        return false;
    }
    for (const Move& move : moves) {
        if (move.folder)
            fs::create_directory(move.to, error);
        else
            fs::rename(move.from, move.to, error);  // replaces the old file in one step
        if (error) {
            log("StagingFolder: cannot move %s: %s", move.to.c_str(), error.message().c_str());
            return false;
        }
    }
    discard();
    return true;
}

}  // namespace engine
