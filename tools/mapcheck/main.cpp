// mapcheck: every frame, sheet and picture that the pack's map-scene and character files name is
// in the pack. Map files are read with the map's own node reader, character files with the
// character reader, sheets with the engine's property-list reader.
//   mapcheck PACK_ROOT        (the packaged hd/ folder); exit 0 when nothing is missing
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "app/PublicMethod.h"
#include "app/SystemInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/PropertyList.h"
#include "gameComponet/sprite/SceneNodeData.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataAction.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataComponent.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataComponents.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataSprite.h"

namespace fs = std::filesystem;

namespace {

// Set once in main before any check runs; find() depends on it, and with an empty list every
// lookup fails.
std::vector<std::string> roots;  // the game's search folders of the pack, in order
int problems = 0;

// Reports and counts but does not stop the run, so one run lists the problems of all files. The
// count decides the exit code in main. It returns void, which lets the void checks leave with
// "return problem(...)".
void problem(const std::string& file, const std::string& what) {
    std::fprintf(stderr, "mapcheck: %s: %s\n", file.c_str(), what.c_str());
    ++problems;
}

// Tries the folders in their order and returns the first hit, so a file in an earlier folder hides
// one of the same name in a later folder. An empty result means the name is in none of them.
std::string find(const std::string& name) {
    for (const std::string& r : roots)
        if (fs::is_regular_file(fs::path(r) / name))
            return (fs::path(r) / name).string();
    return "";
}

// Frame names of a sheet, cached; false when the sheet or its texture is missing.
bool sheetFrames(const std::string& sheet, std::set<std::string>*& out) {
    // Only successful reads are stored, so a missing sheet is looked up again for each node or
    // action that names it. The pointer handed out through out stays valid while the cache grows,
    // because std::map does not move its elements on insertion.
    static std::map<std::string, std::set<std::string>> cache;
    auto it = cache.find(sheet);
    if (it == cache.end()) {
        const std::string path = find(sheet);
        if (path.empty())
            return false;
        engine::Dictionary* dict = engine::PropertyList::readDictionary(path);
        engine::Dictionary* frames = dict ? dict->getDictionary("frames") : nullptr;
        if (!frames)
            return false;
        // The texture must lie beside the property list that was found, in the same search folder;
        // it is not looked up through find(). For "a/b.plist" this tests "a/b.png".
        fs::path texture = fs::path(path).replace_extension(".png");
        if (!fs::is_regular_file(texture))
            return false;
        // The names are copied into strings of the cache's own, so they outlive the dictionary
        // when main clears the autorelease pool after each file.
        std::set<std::string> names;
        for (const std::string& k : frames->allKeys()) names.insert(k);
        it = cache.emplace(sheet, std::move(names)).first;
    }
    out = &it->second;
    return true;
}

// Each entry goes through one of two checks: pictures that are files of their own are looked up
// below prefix, and frame names are looked up in the sheets the node lists. The prefix plays no
// part in sheet names.
void checkMap(const std::string& file, const rapidjson::Value& root, const std::string& prefix) {
    const rapidjson::Value* nodes = root.HasMember("nodes") && root["nodes"].IsArray() ? &root["nodes"] : nullptr;
    if (!nodes)
        return problem(file, "no \"nodes\" array");
    for (const rapidjson::Value& entry : nodes->GetArray()) {
        SceneNodeData* record = SceneNodeData::create();
        record->parseJson(entry);
        const std::string node = "node \"" + record->name + "\"";
        // Nodes of type 1 are passed over before any frame check, so they may have no frames
        // without being reported.
        if (record->type == 1)
            continue;
        if (record->frameNames.empty())
            problem(file, node + " has no frames");
        if (record->isNotFrame) {
            for (const std::string& f : record->frameNames) {
                // With prefix "tollgate/a" and frame name "b.png" the picture looked up is
                // "tollgate/a/b.png"; with no prefix the name is used as it stands.
                const std::string image = prefix.empty() ? f : prefix + "/" + f;
                if (find(image).empty())
                    problem(file, node + ": no picture " + image);
            }
            continue;
        }
        // A node may name several sheets separated by ':', and a frame counts as present when any
        // one of them has it. The names are therefore merged before the frames are tested. When a
        // sheet is missing, the frames that only it would supply are reported as well.
        std::set<std::string> all;
        for (const std::string& sheet : PublicMethod::splite(record->frameFileName, ':')) {
            std::set<std::string>* frames = nullptr;
            if (sheet.empty() || !sheetFrames(sheet, frames))
                problem(file, node + ": no sheet \"" + sheet + "\"");
            else
                all.insert(frames->begin(), frames->end());
        }
        for (const std::string& f : record->frameNames)
            if (!all.count(f))
                problem(file, node + ": no frame " + f + " in " + record->frameFileName);
    }
}

// The base name is both the expected "name" value and the stem of each sheet path, so a mismatch
// ends the check before any sheet is looked up.
void checkCharacter(const std::string& file, const rapidjson::Value& root, const std::string& baseName) {
    DataSprite* sprite = DataSprite::create(root, DataSprite::kGameFormat);
    if (!sprite || sprite->name != baseName)
        return problem(file, "\"name\" is not the file's name " + baseName);
    if (sprite->getActions().empty())
        problem(file, "no actions");
    for (DataAction* action : sprite->getActions()) {
        // For base name "hero", action "run" and rgbType "x" this gives
        // "character/hero/hero_run_x.plist".
        const std::string sheet = "character/" + baseName + "/" + baseName + "_" + action->actionName + "_" +
                                  action->rgbType + ".plist";
        std::set<std::string>* frames = nullptr;
        if (!sheetFrames(sheet, frames)) {
            problem(file, "action " + action->actionName + ": no sheet " + sheet);
            // Without the sheet there is nothing to compare with, so the action yields one message
            // instead of one for each of its frames.
            continue;
        }
        for (DataComponents* group : action->getComponents())
            for (const auto& kind : group->getKinds())
                for (const std::string& f : kind.second->frameNames)
                    if (!frames->count(f))
                        problem(file, "action " + action->actionName + ": no frame " + f + " in " + sheet);
    }
}

}  // namespace

// Walks the pack and picks the check for each JSON file by its top-level members and, for
// characters, its folder. The exit code is 2 for a wrong argument count, 1 when problems were
// counted and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mapcheck PACK_ROOT\n");
        return 2;
    }
    const fs::path pack = argv[1];
    roots = SystemInfo::searchPathsForRoot(pack.string());
    int maps = 0, characters = 0;
    std::error_code ec;
    // Given an error code, the iterator does not throw when the pack folder cannot be opened; the
    // loop then sees no files and the two required maps below are reported as missing.
    for (const auto& e : fs::recursive_directory_iterator(pack, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".json")
            continue;
        const std::string rel = fs::relative(e.path(), pack).generic_string();
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(text.str().c_str());
        // The object test must come before the HasMember calls below, which rapidjson permits only
        // on objects.
        if (doc.HasParseError() || !doc.IsObject())
            continue;  // not this tool's kind of file
        if (doc.HasMember("nodes")) {
            // A tollgate map's pictures lie below "tollgate", in the folders its name gives.
            std::string prefix;
            if (rel.rfind("tollgate/", 0) == 0) {
                prefix = "tollgate";
                // Nine is the length of "tollgate/". For "tollgate/a/b.json" the remainder
                // "a/b.json" has the parent "a", giving the prefix "tollgate/a"; for
                // "tollgate/b.json" the parent is empty and the prefix stays "tollgate".
                const std::string sub = fs::path(rel.substr(9)).parent_path().generic_string();
                if (!sub.empty())
                    prefix += "/" + sub;
            }
            checkMap(rel, doc, prefix);
            ++maps;
        } else if (doc.HasMember("actions") && rel.rfind("character/", 0) == 0) {
            checkCharacter(rel, doc, e.path().stem().string());
            ++characters;
        }
        // Frees what the checks of this file left in the pool, so memory does not grow with the
        // number of files. Nothing autoreleased may be kept from one turn of the loop to the next.
        engine::AutoreleasePool::getInstance()->clear();
    }
    // The walk checks only files it meets, so the absence of these two has to be tested by name.
    for (const char* needed : {"scene2/mainTower/mainTower.json", "scene2/bigtollgate/bigtollgate.json"})
        if (!fs::is_regular_file(pack / needed))
            problem(needed, "missing");
    std::printf("mapcheck: %d map files, %d character files, %d problems\n", maps, characters, problems);
    return problems == 0 ? 0 : 1;
}
