#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class Dictionary;
class SpriteFrame;
class Texture2D;

// Sprite frames by name, filled from property-list sheets (the format is described in SpriteFrameCache.cpp).
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Reads the sheet (resolved through FileUtils). Its texture is metadata "textureFileName" next to the
    // sheet, else the sheet's name with ".png" for its extension. A sheet already loaded is not read again.
    // False, with nothing added, when the sheet or its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Frames of an already parsed sheet; each records textureFileName. Returns how many were added.
    int addSpriteFramesWithDictionary(Dictionary* sheet, Texture2D* texture,
                                      const std::string& textureFileName);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null (and a log line) for an unknown name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    void removeSpriteFrameByName(const std::string& name);
    // The frames the sheet added that no later sheet or call has replaced (also when its file has gone
    // since); the sheet may then be loaded again. For a sheet never loaded here, every frame it names.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    bool isSheetLoaded(const std::string& plist) const;
    std::size_t frameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    std::string sheetKey(const std::string& plist) const;
    // texture null: the texture is textureFile, or the sheet's own when that is empty.
    bool addSheet(const std::string& plist, Texture2D* texture, std::string textureFile);
    int addFrames(Dictionary* sheet, Texture2D* texture, const std::string& textureFileName,
                  const std::string& owner);

    std::map<std::string, SpriteFrame*> frames_;
    std::set<std::string> loadedSheets_;
    std::map<std::string, std::string> frameOwners_;  // frame name -> key of the sheet that added it
    std::map<std::string, std::string> sheetKeys_;    // sheet name as loaded -> its key
};

}  // namespace engine
