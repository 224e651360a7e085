/*
 * Checks a game's UI pack against a manifest of its screens and collects what is wrong as a list
 * of problems instead of stopping at the first. The manifest text becomes Screen records, each
 * with the sheets a screen loads and the components it looks up. For each record whose file is
 * present, checkPack loads those sheets, checks the JSON against the parser's own kind table, then
 * builds the layer with the real parser and tries the lookups. These steps share the engine's
 * singletons (search paths, frame cache, textures, autorelease pool), so the caches are emptied
 * between screens. Particle files, frame names shared by sheets and scene preloads are checked
 * separately.
 */
#include "UiCheck.h"

#include <filesystem>

#include "app/MainScene.h"
#include "app/SceneManager.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <typeinfo>

#include "app/KPJsonTool.h"
#include "app/SystemInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "gameComponet/ui/parse/UIKindTable.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIOptions.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPLoadingBar.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "gameComponet/ui/parse/componet/KPTextButton.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"

namespace fs = std::filesystem;

namespace uicheck {

namespace {

// Folder of the screen descriptions below the pack's root. Manifest file names are relative to it,
// so it is put in front again when a screen is looked up through the search paths.
const char* const kUiFolder = "960_640";

// Empty parts are dropped: "a.plist::b.plist" split at ":" gives two parts, and an empty text
// gives none.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can have for bytes of 128 and up.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Names that say "password": such a text field must be in password mode.
bool looksLikePassword(const std::string& name) {
    const std::string n = lower(name);
    for (const char* word : {"password", "passwd", "pwd", "mima"})
        if (n.find(word) != std::string::npos)
            return true;
    return false;
}

// Whether the component is of the kind a screen expects.
bool isKind(KPComponent* c, const std::string& kind) {
    // A lookup without a kind only asks that the component exists.
    if (kind.empty())
        return true;
    // The two text field kinds exclude each other: a field in password mode does not pass as
    // KPTextField, nor a plain one as PasswordTextField. The dynamic_cast also accepts classes
    // derived from KPTextField, unlike the exact match below.
    if (kind == "PasswordTextField") {
        auto* field = dynamic_cast<KPTextField*>(c);
        return field && field->isPasswordField();
    }
    if (kind == "KPTextField") {
        auto* field = dynamic_cast<KPTextField*>(c);
        return field && !field->isPasswordField();
    }
    // These kinds are matched by exact dynamic type, so a component of a derived class does not
    // pass for its base. The map holds pointers because std::type_info cannot be copied.
    const std::map<std::string, const std::type_info*> kinds = {
        {"KPButton", &typeid(KPButton)},         {"KPTextButton", &typeid(KPTextButton)},
        {"KPLabel", &typeid(KPLabel)},           {"KPLabelColor", &typeid(KPLabelColor)},
        {"KPPanel", &typeid(KPPanel)},           {"KPButtonPanel", &typeid(KPButtonPanel)},
        {"KPScrollView", &typeid(KPScrollView)}, {"KPImageView", &typeid(KPImageView)},
        {"KPLoadingBar", &typeid(KPLoadingBar)},
    };
    auto it = kinds.find(kind);
    // `c` must not be null here, as typeid on a null pointer's target throws; checkPack tests the
    // component before calling. A kind missing from the map matches nothing.
    return it != kinds.end() && typeid(*c) == *it->second;
}

// Must stay in step with isKind: a name only listed there is refused by parseManifest, and a name
// only listed here never matches a component. The empty name stands for a lookup without a kind.
bool knownKindName(const std::string& kind) {
    static const std::set<std::string> names = {"",
                                                "KPButton",
                                                "KPTextButton",
                                                "KPLabel",
                                                "KPLabelColor",
                                                "KPPanel",
                                                "KPButtonPanel",
                                                "KPScrollView",
                                                "KPImageView",
                                                "KPLoadingBar",
                                                "KPTextField",
                                                "PasswordTextField"};
    return names.count(kind) != 0;
}

// Walks one screen description without building it. run() checks the root, node() recurses through
// the tree, and checkOptions() and checkPicture() judge a single node; findings gather in
// problems_ through add(). The list is not reset, so use a new object for each text.
class DescriptionChecker {
public:
    DescriptionChecker(const std::string& file, const std::set<std::string>& frames,
                       const std::function<bool(const std::string&)>& fileExists)
        : file_(file), frames_(frames), fileExists_(fileExists) {}

    std::vector<Problem> run(const std::string& text) {
        // The game's own reader: what it refuses (too deep, not finite) the game never sees.
        const KPJsonTool json(text);
        const rapidjson::Value& doc = json.getDocument();
        if (!doc.IsObject()) {
            add("", "is no JSON object the game reads");
            return problems_;
        }
        // Unknown root keys are reported but do not end the check; only a missing object, at the
        // root or as "widgetTree", does.
        for (const auto& member : doc.GetObject())
            if (std::string(member.name.GetString()) != "widgetTree")
                add("", "unknown root key \"" + std::string(member.name.GetString()) + "\"");
        const rapidjson::Value& tree = UIOptions::member(doc, "widgetTree");
        if (!tree.IsObject()) {
            add("", "has no \"widgetTree\" object");
            return problems_;
        }
        node(tree, "widgetTree", 0);
        return problems_;
    }

private:
    void add(const std::string& where, const std::string& message) { problems_.push_back({file_, where, message}); }

    // `where` grows into a path during the descent: a root node named "main" becomes
    // "widgetTree(main)", and its third child is visited as "widgetTree(main)/children[2]", with
    // that child's own name added in turn. A node without a name keeps the bare path.
    void node(const rapidjson::Value& value, const std::string& where, int depth) {
        if (!value.IsObject()) {
            add(where, "is no node object");
            return;
        }
        // The root has depth 0, so a node at exactly kMaxDepth is still checked. One level further
        // gives a single message, and the subtree below is not visited.
        if (depth > UIParser::kMaxDepth) {
            add(where, "lies deeper than the parser builds");
            return;
        }
        for (const auto& member : value.GetObject()) {
            const std::string key = member.name.GetString();
            if (key != "classname" && key != "options" && key != "children")
                add(where, "unknown node key \"" + key + "\"");
        }
        const rapidjson::Value& options = UIOptions::member(value, "options");
        const std::string name = UIOptions::text(options, "name");
        const std::string here = name.empty() ? where : where + "(" + name + ")";
        const rapidjson::Value& classname = UIOptions::member(value, "classname");
        // rapidjson's GetString may only be called on a string, so the type is tested first; the
        // chain below reaches its own GetString only when that test has passed.
        const UIKind* kind = classname.IsString() ? UIKindTable::shared()->find(classname.GetString()) : nullptr;
        if (!classname.IsString())
            add(here, "has no \"classname\" text");
        else if (!kind)
            add(here, "kind \"" + std::string(classname.GetString()) + "\" is not built by the parser");
        // Option rules belong to a kind, so they are checked only when the kind is known. The
        // children are visited either way, so a faulty parent does not hide problems further down.
        if (!options.IsObject())
            add(here, "has no \"options\" object");
        else if (kind)
            checkOptions(*kind, options, here);
        const rapidjson::Value& children = UIOptions::member(value, "children");
        // A null value passes as a node without children; another type that is no array is
        // reported, and there is nothing to descend into.
        if (!children.IsNull() && !children.IsArray()) {
            add(here, "\"children\" must be an array");
            return;
        }
        if (children.IsArray())
            for (rapidjson::SizeType i = 0; i < children.Size(); ++i)
                node(children[i], here + "/children[" + std::to_string(i) + "]", depth + 1);
    }

    // Works in three steps: each key present must be one the kind reads and hold the right type,
    // the kind's pictures must be named and found, and a password field needs its extra flag.
    void checkOptions(const UIKind& kind, const rapidjson::Value& options, const std::string& here) {
        for (const auto& member : options.GetObject()) {
            const std::string key = member.name.GetString();
            const UIKeyRule* rule = UIKindTable::shared()->ruleFor(kind, key);
            if (!rule)
                add(here, "key \"" + key + "\" is not read by " + kind.classname);
            else if (!UIKindTable::holds(member.value, rule->type))
                add(here, "key \"" + key + "\" must be " + UIKindTable::typeName(rule->type));
        }
        for (std::size_t i = 0; i < kind.pictures.size(); ++i) {
            const UIPictureKey& picture = kind.pictures[i];
            // A picture can be given under either of two keys, so both go into one lookup and the
            // message below names both.
            const std::string image = UIOptions::imageName(options, picture.plainKey.c_str(), picture.dataKey.c_str());
            if (image.empty()) {
                // The first picture of a kind is its face; the others may be left out.
                if (i == 0)
                    add(here, "names no picture (\"" + picture.plainKey + "\" or \"" + picture.dataKey + "\")");
                continue;
            }
            checkPicture(image, picture.source, here);
        }
        // The kind is compared by its name in the description, "TextField", not by the component
        // class. Only the field's own name tells that it is meant for passwords: "txtPwd" becomes
        // "txtpwd" and contains "pwd".
        if (kind.classname == "TextField" && looksLikePassword(UIOptions::text(options, "name")) &&
            !UIOptions::boolean(options, "touchAble"))
            add(here, "a password field must carry \"touchAble\": true");
    }

    // The source says where the game takes the picture from. A frame counts only when one of this
    // screen's own sheets has it, so a frame from another screen's sheet is still reported.
    void checkPicture(const std::string& image, UIPictureSource source, const std::string& here) {
        const bool frame = frames_.count(image) != 0;
        switch (source) {
            case UIPictureSource::Frame:
                if (!frame)
                    add(here, "frame \"" + image + "\" is in none of the screen's sheets");
                break;
            case UIPictureSource::FrameOrFile:
                if (!frame && !fileExists_(image))
                    add(here, "\"" + image + "\" is neither a frame of the screen's sheets nor an image of the pack");
                break;
            case UIPictureSource::File:
                if (!fileExists_(image))
                    add(here, "image \"" + image + "\" is not in the pack");
                break;
        }
    }

    std::string file_;
    // This and the next member are references to the caller's objects, which must outlive the
    // checker. In checkDescription they are its own parameters, valid until run() has returned.
    const std::set<std::string>& frames_;
    const std::function<bool(const std::string&)>& fileExists_;
    std::vector<Problem> problems_;
};

// A file that cannot be opened gives an empty text, the same as an empty file.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Reads one screen per line. "login.json", "a.plist:b.plist" and "btnOk=KPButton title", parted by
// tabs, give two sheets, a lookup of btnOk as KPButton and one of title with no kind. A bad line
// makes the result false, but reading goes on so that one run reports them all. A line with an
// unknown kind or a repeated file is still added to `screens`; one with wrong cells is not.
bool parseManifest(const std::string& text, std::vector<Screen>& screens, std::vector<Problem>& problems) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool ok = true;
    std::set<std::string> seen;
    while (std::getline(lines, line)) {
        ++number;
        // Files are read in binary mode, so CRLF line ends leave a "\r" that would otherwise stick
        // to the last cell.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream in(line);
        while (std::getline(in, cell, '\t')) cells.push_back(cell);
        const std::string where = "line " + std::to_string(number);
        // std::getline yields no empty cell after a trailing tab, so a file name followed by just
        // a tab counts as one cell and is refused. A screen without sheets therefore writes "-".
        if (cells.size() < 2 || cells.size() > 3 || cells[0].empty()) {
            problems.push_back({"", where, "wants FILE<TAB>SHEETS[<TAB>NAMES]"});
            ok = false;
            continue;
        }
        Screen screen;
        screen.file = cells[0];
        screen.line = number;
        if (cells[1] != "-")
            screen.sheets = split(cells[1], ':');
        if (cells.size() == 3) {
            std::istringstream names(cells[2]);
            std::string entry;
            while (names >> entry) {
                // Without "=" the position is npos: substr(0, npos) takes the whole entry as the
                // name, and the kind stays empty.
                const size_t eq = entry.find('=');
                const std::string name = entry.substr(0, eq), kind = eq == std::string::npos ? "" : entry.substr(eq + 1);
                if (!knownKindName(kind)) {
                    problems.push_back({"", where, "unknown kind \"" + kind + "\" for \"" + name + "\""});
                    ok = false;
                }
                screen.lookups.emplace_back(name, kind);
            }
        }
        if (!seen.insert(screen.file).second) {
            problems.push_back({"", where, screen.file + " is listed twice"});
            ok = false;
        }
        screens.push_back(std::move(screen));
    }
    return ok;
}

bool readManifest(const std::string& path, std::vector<Screen>& screens, std::vector<Problem>& problems) {
    // Opened here only to tell a manifest that cannot be read from an empty one, since readText
    // returns an empty text for both. An empty manifest parses successfully to no screens.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back({"", path, "cannot read the manifest"});
        return false;
    }
    return parseManifest(readText(path), screens, problems);
}

std::vector<Problem> checkDescription(const std::string& file, const std::string& text,
                                      const std::set<std::string>& frames,
                                      const std::function<bool(const std::string&)>& fileExists) {
    return DescriptionChecker(file, frames, fileExists).run(text);
}

// The frame names are the keys of the sheet's "frames" dictionary. A file that does not load or
// has no such dictionary gives an empty set: checkPack reports that as no sheet, while
// framesOfPack simply gains nothing from it.
std::set<std::string> framesOfSheet(const std::string& sheetPath) {
    std::set<std::string> names;
    engine::Dictionary* sheet = engine::Dictionary::createWithContentsOfFile(sheetPath);
    engine::Dictionary* frames = sheet ? sheet->getDictionary("frames") : nullptr;
    if (frames)
        for (const auto& entry : frames->entries()) names.insert(entry.first);
    return names;
}

// Maps each frame name to the sheets that hold it, as paths relative to the pack's root. A name
// with more than one owner is a clash.
std::map<std::string, std::vector<std::string>> framesOfPack(const std::string& packRoot) {
    std::map<std::string, std::vector<std::string>> owners;
    std::error_code ec;
    std::vector<fs::path> sheets;
    for (const auto& entry : fs::recursive_directory_iterator(packRoot, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".plist")
            sheets.push_back(entry.path());
    // Directory iteration has no fixed order; sorting gives the owners, and so the messages, the
    // same order on each run.
    std::sort(sheets.begin(), sheets.end());
    for (const fs::path& sheet : sheets) {
        const std::string relative = fs::relative(sheet, packRoot).generic_string();
        for (const std::string& frame : framesOfSheet(sheet.string())) owners[frame].push_back(relative);
    }
    return owners;
}

// Changes the engine's global state: search paths and view are set once and left that way, while
// the caches are emptied around each screen. The search paths must be set before fileExists is
// used, and a screen's sheets loaded before its layer is built.
std::vector<Problem> checkPack(const std::string& packRoot, const std::vector<Screen>& screens) {
    std::vector<Problem> problems;
    const fs::path root(packRoot);
    const fs::path uiRoot = root / kUiFolder;

    // The game's own search paths below the pack's root, so names resolve as they do in the game.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths(SystemInfo::searchPathsForRoot(root.string()));
    auto fileExists = [files](const std::string& name) { return !name.empty() && files->isFileExist(name); };

    engine::GLView* view = engine::GLView::getInstance();
    view->setFrameSize(960, 640);
    engine::Director::getInstance()->setOpenGLView(view);

    std::map<std::string, const Screen*> listed;
    for (const Screen& screen : screens) listed[screen.file] = &screen;
    // Files found on disk. Manifest and pack are compared both ways: a file here that is not
    // listed is reported in this walk, a listed one that is not here in the loop below.
    std::set<std::string> present;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(uiRoot, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        const std::string file = fs::relative(entry.path(), uiRoot).generic_string();
        present.insert(file);
        if (!listed.count(file))
            problems.push_back({file, "", "is not listed in the manifest (its sheets and names are unknown)"});
    }

    for (const Screen& screen : screens) {
        const std::string where = "manifest line " + std::to_string(screen.line);
        if (!present.count(screen.file)) {
            problems.push_back({screen.file, where, "is not in the pack"});
            continue;
        }
        std::set<std::string> frames;
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        // Frames left from an earlier screen would let this one build even though its manifest
        // line lacks the sheet.
        cache->removeSpriteFrames();
        for (const std::string& sheet : screen.sheets) {
            const std::string path = files->fullPathForFilename(sheet);
            const std::set<std::string> own = path.empty() ? std::set<std::string>() : framesOfSheet(path);
            // The sheet has to pass twice: its names are read from the resolved path for the
            // description check, and the engine must load it by the name in the manifest for the
            // real parser.
            if (own.empty() || !cache->addSpriteFramesWithFile(sheet))
                problems.push_back({screen.file, where, "sheet \"" + sheet + "\" is not a sheet of the pack"});
            frames.insert(own.begin(), own.end());
        }
        const std::string text = readText(uiRoot / screen.file);
        for (Problem& p : checkDescription(screen.file, text, frames, fileExists)) problems.push_back(std::move(p));
        // The walk above proves only that the file is on disk; this asks for it through the search
        // paths, with the folder in front.
        if (!fileExists(std::string(kUiFolder) + "/" + screen.file))
            problems.push_back({screen.file, where, "the game's search paths do not find it"});

        // The real parser, with the screen's sheets loaded as the screen loads them, from this text:
        // the parser's text cache would hold a file once per run.
        UILayer* layer = UIParser::shareUIParser()->layerFromText(screen.file, text, -1);
        // Catches a description that reads as JSON but yields nothing when built.
        if (layer->getChildrenCount() == 0)
            problems.push_back({screen.file, "", "the parser built no component from it"});
        for (const auto& lookup : screen.lookups) {
            // Tries each name the manifest says the screen asks for, on the built layer rather
            // than in the JSON, so a node the parser left out counts as missing.
            KPComponent* component = layer->getComponentByName(lookup.first);
            if (!component)
                problems.push_back({screen.file, where, "the screen looks up \"" + lookup.first + "\", which it lacks"});
            else if (!isKind(component, lookup.second))
                problems.push_back({screen.file, where, "\"" + lookup.first + "\" is a " + typeid(*component).name() +
                                                            ", not a " + lookup.second});
        }
        // Clear the pool only after the last use of `layer` and its components, since this may
        // free them. Frames and textures go next, so the following screen starts with none of this
        // one's.
        engine::AutoreleasePool::getInstance()->clear();
        cache->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    // Particle descriptions (particle/*.plist): readable, and their picture is beside them in the pack.
    for (const auto& entry : fs::directory_iterator(root / "particle", ec)) {
        // Only .plist files directly in the folder are looked at. When the folder cannot be opened
        // the error goes into `ec` and the loop has no rounds.
        if (!entry.is_regular_file() || entry.path().extension() != ".plist")
            continue;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        engine::Dictionary* description = engine::Dictionary::createWithContentsOfFile(entry.path().string());
        if (!description || description->getFloat("maxParticles") <= 0) {
            problems.push_back({file, "", "is not a particle description (no \"maxParticles\")"});
            continue;
        }
        // The picture is either a file or data embedded in the description. Embedded data is
        // enough when no file is named, but a named file must exist even if data is there too.
        const std::string picture = description->getString("textureFileName");
        if (picture.empty() && description->getString("textureImageData").empty())
            problems.push_back({file, "", "names no picture (\"textureFileName\")"});
        else if (!picture.empty() && !fs::is_regular_file(entry.path().parent_path() / picture))
            problems.push_back({file, "", "picture \"" + picture + "\" is not beside it in the pack"});
        engine::AutoreleasePool::getInstance()->clear();
    }

    // One frame cache for the whole game: a frame name in two sheets means one of them is shadowed.
    for (const auto& entry : framesOfPack(packRoot))
        if (entry.second.size() > 1) {
            // The problem is filed under the first owner in sorted order, and the text lists all
            // owners, that first one included.
            std::string sheets;
            for (const std::string& sheet : entry.second) sheets += (sheets.empty() ? "" : ", ") + sheet;
            problems.push_back({entry.second.front(), "", "frame \"" + entry.first + "\" is also in " + sheets});
        }
    return problems;
}

// The scene ids meant for checkPreloads.
std::vector<int> preloadScenes() { return {SCENE_MAIN_TOWER, SCENE_ONLINE_ANSWER}; }

// Sheet names are joined straight to the pack's root, without the search paths, so a sheet that
// lies only in a searched subfolder is reported. A sheet preloaded by two scenes is reported once
// for each.
std::vector<Problem> checkPreloads(const std::string& packRoot, const std::vector<int>& sceneIds) {
    std::vector<Problem> problems;
    for (int scene : sceneIds)
        for (const std::string& sheet : MainScene::pushedPreloadSheets(scene))
            if (!std::filesystem::is_regular_file(std::filesystem::path(packRoot) / sheet))
                problems.push_back({sheet, "scene " + std::to_string(scene),
                                    "preloaded by the scene switch but not in the pack"});
    return problems;
}

}  // namespace uicheck
