#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The pack check of the UI description files (960_640/**.json), with the real parser's table of
// kinds: structure, kinds, keys and their JSON types, the pictures each file names, password fields,
// the components its screen looks up, and frame names unique across the pack.
namespace uicheck {

struct Problem {
    std::string file;   // the description file or sheet concerned ("" for the manifest)
    std::string where;  // node path or line
    std::string message;
};

// What a screen does around its file: the sheets it loads before parsing and the components it looks
// up by name, with the kind it expects ("" for any). Kinds are the component class names, and
// "PasswordTextField" for a text field in password mode.
struct Screen {
    std::string file;  // below 960_640/
    std::vector<std::string> sheets;
    std::vector<std::pair<std::string, std::string>> lookups;
    int line = 0;
};

// Lines "FILE<TAB>SHEETS<TAB>NAMES": sheets joined by ":" ("-" for none), names separated by blanks,
// each NAME or NAME=KIND; "#" lines and blank lines are skipped.
bool readManifest(const std::string& path, std::vector<Screen>& screens, std::vector<Problem>& problems);
bool parseManifest(const std::string& text, std::vector<Screen>& screens, std::vector<Problem>& problems);

// The checks of one description text that need no parser: `frames` are the frames of the screen's
// sheets, `fileExists` answers whether an image file is in the pack.
std::vector<Problem> checkDescription(const std::string& file, const std::string& text,
                                      const std::set<std::string>& frames,
                                      const std::function<bool(const std::string&)>& fileExists);

// Frame name -> the sheets (paths below the pack root) that define it, over every sheet of the pack.
std::map<std::string, std::vector<std::string>> framesOfPack(const std::string& packRoot);
// The frame names of one sheet (empty when it is no sheet).
std::set<std::string> framesOfSheet(const std::string& sheetPath);

// Everything: every description file of the pack against the manifest, parsed with the real parser;
// and the particle descriptions (particle/*.plist) with the picture each names beside it.
std::vector<Problem> checkPack(const std::string& packRoot, const std::vector<Screen>& screens);

// The sheets each scene's switch preloads (MainScene::pushedPreloadSheets) that the pack lacks, a
// problem each.
std::vector<Problem> checkPreloads(const std::string& packRoot, const std::vector<int>& sceneIds);
// The scenes whose preload lists the pack must hold in full.
std::vector<int> preloadScenes();

}  // namespace uicheck
