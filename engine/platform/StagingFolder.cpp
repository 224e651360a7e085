/*
 * Installs staged files by building a complete replacement tree beside the destination and
 * swapping the two by rename. After reset() the caller fills the folder; commit() then checks for
 * clashes, links the present destination into a ".new" tree, moves the staged files over it,
 * renames it ".ready" and has swapIn() exchange it with the destination by way of ".old". Those
 * suffixes are the record of progress that recover() reads on the next start, so their meaning and
 * the order of the renames must change together.
 */
#include "engine/platform/StagingFolder.h"

#include <utility>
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

// Needed before parent_path() or a suffix is applied: the parent of "files/data/" is "files/data",
// while that of "files/data" is "files". A lone "/" is kept.
fs::path withoutSlash(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    return fs::path(trimmed);
}

// One hook for the whole process; while it is empty, renamePath uses the real rename.
StagingFolder::Rename& renameHook() {
    static StagingFolder::Rename hook;
    return hook;
}

void renamePath(const fs::path& from, const fs::path& to, std::error_code& error) {
    if (renameHook())
        renameHook()(from, to, error);
    else
        fs::rename(from, to, error);
}

// Looks at the link itself, so a link whose target is gone still counts as present.
bool present(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

void removeTree(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error)
        log("StagingFolder: cannot remove %s: %s", path.c_str(), error.message().c_str());
}

struct Move {
    fs::path from;
    fs::path relative;
    bool folder;
};

}  // namespace

// With destination "files/data" and name "stage", path_ becomes "files/stage/" and beside(".old")
// gives "files/stage.old".
StagingFolder::StagingFolder(const std::string& destination, const std::string& name)
    : destination_(withSlash(destination)) {
    fs::path parent = withoutSlash(destination_).parent_path();
    if (parent.empty())
        parent = ".";
    path_ = withSlash((parent / name).string());
}

void StagingFolder::setRenameForTesting(Rename rename) { renameHook() = std::move(rename); }

fs::path StagingFolder::beside(const char* suffix) const {
    return fs::path(withoutSlash(path_).string() + suffix);
}

bool StagingFolder::reset() {
    discard();
    std::error_code error;
    // create_directories answers false for a folder that already exists, so leftovers that
    // discard() could not remove make the reset fail.
    return fs::create_directories(path_, error) && !error;
}

void StagingFolder::discard() { removeTree(withoutSlash(path_)); }

bool StagingFolder::buildNewTree(const fs::path& tree) {
    std::error_code error;
    fs::create_directories(tree, error);
    if (error) {
        log("StagingFolder: cannot create %s: %s", tree.c_str(), error.message().c_str());
        return false;
    }
    const fs::path destination = withoutSlash(destination_);
    if (!present(destination))
        return true;
    // Links cost no room and leave the old files as they are: a staged file later replaces the
    // link, never the bytes the old tree still shows.
    fs::recursive_directory_iterator walk(destination, error), end;
    for (; !error && walk != end; walk.increment(error)) {
        const fs::path target = tree / walk->path().lexically_relative(destination);
        // Asks for the link's own status, so a link is copied as a link and what it points at is
        // not pulled into the tree.
        const fs::file_status status = walk->symlink_status(error);
        if (error)
            break;
        if (fs::is_symlink(status)) {
            fs::copy_symlink(walk->path(), target, error);
        } else if (fs::is_directory(status)) {
            fs::create_directory(target, error);
        } else if (fs::is_regular_file(status)) {
            fs::create_hard_link(walk->path(), target, error);
            // A file system may refuse hard links; a full copy then takes the link's place, and
            // only its failure counts.
            if (error) {
                error.clear();
                fs::copy_file(walk->path(), target, error);
            }
        }
        if (error) {
            log("StagingFolder: cannot carry %s over: %s", target.c_str(), error.message().c_str());
            return false;
        }
    }
    // A failed step also ends the walk, so it must be told from a normal end here; otherwise a
    // partial tree would pass as complete.
    if (error) {
        log("StagingFolder: cannot read %s: %s", destination.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool StagingFolder::swapIn(const fs::path& ready) {
    const fs::path destination = withoutSlash(destination_);
    const fs::path old = beside(".old");
    std::error_code error;
    const bool hadOld = present(destination);
    if (hadOld) {
        removeTree(old);  // left by an earlier run; the old tree at the destination is the one to keep
        renamePath(destination, old, error);
        if (error) {
            log("StagingFolder: cannot move %s aside: %s", destination.c_str(), error.message().c_str());
            // The ready tree must go, as recover() would otherwise install a commit that was
            // reported as failed.
            removeTree(ready);
            return false;
        }
    }
    renamePath(ready, destination, error);
    if (error) {
        log("StagingFolder: cannot move %s into place: %s", ready.c_str(), error.message().c_str());
        if (hadOld) {
            std::error_code undo;
            renamePath(old, destination, undo);
            if (undo)
                log("StagingFolder: cannot put %s back: %s", destination.c_str(), undo.message().c_str());
        }
        // With nothing at the destination the ready tree stays, for the next start's recovery.
        if (present(destination))
            removeTree(ready);
        return false;
    }
    // Until the second rename has succeeded the old tree is the copy to go back to, so it is
    // dropped no earlier.
    removeTree(old);
    return true;
}

bool StagingFolder::commit() {
    const fs::path staging = withoutSlash(path_);
    const fs::path destination = withoutSlash(destination_);
    std::error_code error;
    // Every move is planned and checked first, so that a clash costs nothing but the check.
    // Folders come before what they hold (the walk is pre-order).
    std::vector<Move> moves;
    fs::recursive_directory_iterator walk(staging, error), end;
    for (; !error && walk != end; walk.increment(error)) {
        // A link to a folder counts as a file here and is later moved as a link.
        const bool folder = walk->is_directory(error) && !walk->is_symlink(error);
        if (error)
            break;
        const fs::path relative = walk->path().lexically_relative(staging);
        const fs::path target = destination / relative;
        std::error_code missing;  // a target that does not exist yet is no clash
        const fs::file_status there = fs::status(target, missing);
        if (fs::exists(there) && fs::is_directory(there) != folder) {
            log("StagingFolder: %s would replace a %s", target.c_str(), folder ? "file" : "folder");
            return false;
        }
        moves.push_back({walk->path(), relative, folder});
    }
    if (error) {
        log("StagingFolder: cannot read %s: %s", path_.c_str(), error.message().c_str());
        return false;
    }

    const fs::path tree = beside(".new");
    removeTree(tree);
    if (!buildNewTree(tree)) {
        removeTree(tree);
        return false;
    }
    // From the first rename on, staged files live in the new tree, so a failure drops them with it
    // and a retry has to stage them again. Creating a folder that was carried over already is no
    // error.
    for (const Move& move : moves) {
        const fs::path target = tree / move.relative;
        if (move.folder) {
            fs::create_directory(target, error);
        } else {
            renamePath(move.from, target, error);  // replaces the carried-over file in one step
        }
        if (error) {
            log("StagingFolder: cannot move %s: %s", target.c_str(), error.message().c_str());
            removeTree(tree);
            return false;
        }
    }
    // From here on a complete new tree exists, under a name the recovery trusts.
    const fs::path ready = beside(".ready");
    // A folder cannot be renamed onto one that still has content, so a stale ready tree would
    // block the mark.
    removeTree(ready);
    renamePath(tree, ready, error);
    if (error) {
        log("StagingFolder: cannot mark %s ready: %s", tree.c_str(), error.message().c_str());
        removeTree(tree);
        return false;
    }
    if (!swapIn(ready))
        return false;
    discard();
    return true;
}

void StagingFolder::recover() {
    const fs::path destination = withoutSlash(destination_);
    const fs::path ready = beside(".ready");
    const fs::path old = beside(".old");
    // A ready tree is complete, so it wins over the old one, whether the process died before or
    // after the destination was moved aside.
    if (present(ready)) {
        log("StagingFolder: finishing the install cut at %s", destination.c_str());
        swapIn(ready);
    } else if (!present(destination) && present(old)) {
        log("StagingFolder: putting %s back", destination.c_str());
        std::error_code error;
        renamePath(old, destination, error);
        if (error)
            log("StagingFolder: cannot put %s back: %s", destination.c_str(), error.message().c_str());
    }
    // The spare trees are dropped only once something stands at the destination; if the renames
    // above failed, they stay for another attempt.
    if (present(destination)) {
        removeTree(old);
        removeTree(ready);
    }
    // This tree was never marked complete, so it is thrown away and not installed.
    removeTree(beside(".new"));
    discard();
}

}  // namespace engine
