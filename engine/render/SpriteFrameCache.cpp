// Sheet format (what tools/sheetpack writes; an XML property list):
//
//   <dict>
//     <key>frames</key>
//     <dict>
//       <key>NAME.png</key>
//       <dict>
//         <key>frame</key>      <string>{{x,y},{w,h}}</string>  rect in the texture, pixels, origin top-left
//         <key>offset</key>     <string>{x,y}</string>          trimmed rect's centre from the original's, y
//         up <key>rotated</key>    <false/>                        true: stored turned 90 degrees clockwise
//         <key>sourceSize</key> <string>{w,h}</string>          original (untrimmed) size
//       </dict>
//       ...
//     </dict>
//     <key>metadata</key>
//     <dict>
//       <key>format</key>          <integer>2</integer>
//       <key>textureFileName</key> <string>sheet.png</string>  relative to the sheet's folder
//       <key>size</key>            <string>{w,h}</string>
//     </dict>
//   </dict>
//
// "offset", "rotated" and "sourceSize" may be missing (0, false, the frame's size). A frame whose rect
// cannot be read or lies outside the texture is skipped with a log line.
#include "engine/render/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
// Filled by the first getInstance, and again by the first one after destroyInstance.
SpriteFrameCache* g_instance = nullptr;

// Every number of a "{{x,y},{w,h}}"-style text, in order; false when count numbers are not there.
bool readNumbers(const std::string& text, float* out, int count) {
    // Scans left to right past braces, commas and spaces: "{{2,4},{30,16}}" with count 4 gives 2,
    // 4, 30, 16. Text after the last wanted number is not looked at.
    const char* p = text.c_str();
    int found = 0;
    while (*p && found < count) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // strtof consumed nothing, as for a lone "-"; without this test it would count as a 0.
            if (end == p)
                return false;
            out[found++] = v;
            p = end;
        } else if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
        } else {
            // One foreign character, a tab or line break included, rejects the text.
            return false;
        }
    }
    // On failure the numbers found so far are already in out, so a caller must not rely on its old
    // contents.
    return found == count;
}

// Swaps the extension, or appends one when the last dot belongs to a folder: "ui/a.plist" gives
// "ui/a.png", "v1.2/a" gives "v1.2/a.png".
std::string withPngExtension(const std::string& plist) {
    std::size_t dot = plist.rfind('.');
    std::size_t slash = plist.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return plist + ".png";
    return plist.substr(0, dot) + ".png";
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!g_instance)
        g_instance = new SpriteFrameCache();
    return g_instance;
}

void SpriteFrameCache::destroyInstance() {
    // Deleting null does nothing, so this may come before any getInstance.
    delete g_instance;
    g_instance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

// The resolved path is the key, so two names that lead to one file count as one sheet. A name that
// does not resolve stands for itself.
std::string SpriteFrameCache::sheetKey(const std::string& plist) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
    return loadedSheets_.count(sheetKey(plist)) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName) {
    return addSheet(plist, nullptr, textureFileName);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    // Null has to stop here: addSheet would take it as a request to find the texture itself.
    if (!texture)
        return false;
    return addSheet(plist, texture, texture->getFilePath());
}

bool SpriteFrameCache::addSheet(const std::string& plist, Texture2D* texture, std::string textureFile) {
    std::string key = sheetKey(plist);
    // Returns before the texture arguments are looked at, so a loaded sheet keeps its first
    // texture until removeSpriteFramesFromFile or removeSpriteFrames forgets it.
    if (loadedSheets_.count(key))
        return true;
    Dictionary* sheet = PropertyList::readDictionary(plist);
    if (!sheet) {
        logWarning("SpriteFrameCache: cannot read the sheet \"%s\"", plist.c_str());
        return false;
    }
    if (!texture) {
        if (textureFile.empty()) {
            // A named texture is resolved against key, the sheet's full path where it has one; the
            // ".png" fallback starts from plist as the caller gave it.
            Dictionary* meta = sheet->getDictionary("metadata");
            std::string named = meta ? meta->getString("textureFileName") : "";
            textureFile = named.empty() ? withPngExtension(plist)
                                        : FileUtils::getInstance()->fullPathFromRelativeFile(named, key);
        }
        texture = TextureCache::getInstance()->addImage(textureFile);
        if (!texture) {
            logWarning("SpriteFrameCache: the texture \"%s\" of \"%s\" cannot be loaded", textureFile.c_str(),
                       plist.c_str());
            return false;
        }
    }
    // Only -1 is a failure. A sheet whose frames were all skipped gives 0 and still counts as
    // loaded.
    if (addFrames(sheet, texture, textureFile, key) < 0)
        return false;
    loadedSheets_.insert(key);
    // Lets removal under the same name find the key when the file no longer resolves.
    sheetKeys_[plist] = key;
    return true;
}

int SpriteFrameCache::addSpriteFramesWithDictionary(Dictionary* sheet, Texture2D* texture,
                                                    const std::string& textureFileName) {
    // The empty owner means that frameOwners_ gets no entry for these frames.
    return addFrames(sheet, texture, textureFileName, std::string());
}

// Answers the number of frames added, or -1 without a sheet, a texture or a "frames" dictionary.
// One bad entry is skipped and the rest still load.
int SpriteFrameCache::addFrames(Dictionary* sheet, Texture2D* texture, const std::string& textureFileName,
                                const std::string& owner) {
    if (!sheet || !texture)
        return -1;
    Dictionary* frames = sheet->getDictionary("frames");
    if (!frames) {
        logWarning("SpriteFrameCache: sheet without a \"frames\" dictionary");
        return -1;
    }
    int added = 0;
    const float texW = static_cast<float>(texture->getPixelsWide()),
                texH = static_cast<float>(texture->getPixelsHigh());
    for (const auto& entry : frames->entries()) {
        auto* f = dynamic_cast<Dictionary*>(entry.second);
        float r[4], o[2] = {0, 0}, s[2];
        // readNumbers has to come before the size tests, since r holds nothing until it succeeds.
        if (!f || !readNumbers(f->getString("frame"), r, 4) || r[2] <= 0 || r[3] <= 0) {
            logWarning("SpriteFrameCache: frame \"%s\" has no readable rect", entry.first.c_str());
            continue;
        }
        bool rotated = f->getBool("rotated");
        // A rotated frame occupies h x w pixels of the texture.
        float usedW = rotated ? r[3] : r[2], usedH = rotated ? r[2] : r[3];
        // The rect {{10,20},{100,40}} stored rotated reaches x 50 and y 120, so it fits a 64x128
        // texture; unrotated it would reach x 110 and be skipped. The right and bottom edges get
        // half a pixel of slack.
        if (r[0] < 0 || r[1] < 0 || r[0] + usedW > texW + 0.5f || r[1] + usedH > texH + 0.5f) {
            logWarning("SpriteFrameCache: frame \"%s\" lies outside its %gx%g texture", entry.first.c_str(),
                       texW, texH);
            continue;
        }
        std::string offsetText = f->getString("offset");
        // A failed read may have written the first number already, so both are cleared: "{5,x}"
        // ends as 0, 0.
        if (!offsetText.empty() && !readNumbers(offsetText, o, 2))
            o[0] = o[1] = 0;
        // Without a usable size the frame counts as untrimmed and takes the rect's width and
        // height as the sheet writes them, rotated or not.
        if (!readNumbers(f->getString("sourceSize"), s, 2) || s[0] <= 0 || s[1] <= 0) {
            s[0] = r[2];
            s[1] = r[3];
        }
        auto* frame = new SpriteFrame();
        frame->initWithTexture(texture, Rect(r[0], r[1], r[2], r[3]), rotated, Vec2(o[0], o[1]),
                               Size(s[0], s[1]));
        frame->setTextureFileName(textureFileName);
        addSpriteFrame(frame, entry.first);
        // Has to follow addSpriteFrame, which erases the owner recorded for the name.
        if (!owner.empty())
            frameOwners_[entry.first] = owner;
        // Gives up the reference from new; the one addSpriteFrame took keeps the frame alive.
        frame->release();
        ++added;
    }
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame)
        return;
    // Retained before the old frame is released, since both may be the same object, which the
    // release could otherwise free.
    frame->retain();
    // The name leaves its former sheet, so removing that sheet later spares the new frame.
    frameOwners_.erase(name);
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        logWarning("SpriteFrameCache: no frame \"%s\"", name.c_str());
        return nullptr;
    }
    // The cache keeps its reference; a caller that needs the frame beyond its removal here must
    // retain it.
    return it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end())
        return;
    SpriteFrame* f = it->second;
    frames_.erase(it);
    frameOwners_.erase(name);
    f->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string key = sheetKey(plist);
    auto known = sheetKeys_.find(plist);
    if (!loadedSheets_.count(key) && known != sheetKeys_.end())
        key = known->second;  // the file has gone since it was loaded
    if (loadedSheets_.erase(key)) {
        // Names are gathered first because removeSpriteFrameByName erases from frameOwners_, which
        // would invalidate this loop's iterator.
        std::vector<std::string> names;
        for (const auto& entry : frameOwners_)
            if (entry.second == key)
                names.push_back(entry.first);
        for (const auto& n : names) removeSpriteFrameByName(n);
        return;
    }
    // No ownership is known here, so a frame goes by name alone, even if another source added it.
    Dictionary* sheet = PropertyList::readDictionary(plist);
    Dictionary* frames = sheet ? sheet->getDictionary("frames") : nullptr;
    if (!frames)
        return;
    for (const auto& entry : frames->entries()) removeSpriteFrameByName(entry.first);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    if (!texture)
        return;
    std::vector<std::string> names;
    // getTexture loads the texture of a frame that so far has just a file name, so this search can
    // cause loading.
    for (auto& entry : frames_)
        if (entry.second->getTexture() == texture)
            names.push_back(entry.first);
    for (const auto& n : names) removeSpriteFrameByName(n);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the frame. The sheet
        // stays marked as loaded, and adding it again does not bring the frame back until the
        // sheet itself is removed.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            // Needs the key in it->first, so the map entry is erased after this.
            frameOwners_.erase(it->first);
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // The map is emptied before the releases, so that frames_ never holds a pointer to a freed
    // frame. The clear is there because a moved-from map has unspecified contents.
    auto all = std::move(frames_);
    frames_.clear();
    for (auto& entry : all) entry.second->release();
    loadedSheets_.clear();
    frameOwners_.clear();
    sheetKeys_.clear();
}

}  // namespace engine
