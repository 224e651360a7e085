/*
 * Turns an image or sheet name into a cached texture and, for sheets, registered frames. A sheet
 * is parsed for its texture file name, that file goes through addImageWithPixFomate, and the
 * frames are added only once a texture exists. The engine's default alpha pixel format is shared
 * state, changed just around the one addImage call that creates a texture.
 */
#include "gameComponet/resourceManager/TextureLoadRules.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using engine::FileUtils;
using engine::PixelFormat;
using engine::Texture2D;
using engine::TextureCache;

const char* const TextureLoadRules::kPlaceholderImage = "items/pic_00001.png";

namespace {

std::string withoutExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The trailing slash is kept so a file name can be appended directly: "ui/a.plist" gives "ui/",
// and a name without a slash gives "".
std::string folderOf(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// Sets the engine's default format for one texture and always puts RGBA8888 back.
class DefaultFormatScope {
public:
    // The format holds until the enclosing block ends, so this has to be a named local; an unnamed
    // temporary would be destroyed before the load it is meant for.
    explicit DefaultFormatScope(PixelFormat format) { Texture2D::setDefaultAlphaPixelFormat(format); }
    ~DefaultFormatScope() { Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888); }
};

}  // namespace

PixelFormat TextureLoadRules::pixelFormatForName(const std::string& requestedName) {
    const size_t underscore = requestedName.rfind('_');
    if (underscore == std::string::npos)
        return PixelFormat::RGBA8888;
    // For "boy_run_rgba4444.png" the last underscore is at 7 and the dot at 16, so the word is the
    // 8 characters from 8, "rgba4444". Without a dot after the underscore the word runs to the end
    // of the name.
    const size_t dot = requestedName.rfind('.');
    const std::string word = (dot == std::string::npos || dot < underscore)
                                 ? requestedName.substr(underscore + 1)
                                 : requestedName.substr(underscore + 1, dot - underscore - 1);
    static const struct {
        const char* word;
        PixelFormat format;
    } formats[] = {
        {"rgba8888", PixelFormat::RGBA8888},
        {"rgb8888", PixelFormat::RGB888},
        {"rgb565", PixelFormat::RGB565},
        {"a8", PixelFormat::A8},
        {"i8", PixelFormat::I8},
        {"ai88", PixelFormat::AI88},
        {"rgba4444", PixelFormat::RGBA4444},
        {"rgb5a1", PixelFormat::RGB5A1},
    };
    // The match is exact and case-sensitive, so "icon_RGB565.png" falls through to RGBA8888.
    for (const auto& f : formats) {
        if (word == f.word)
            return f.format;
    }
    return PixelFormat::RGBA8888;
}

Texture2D* TextureLoadRules::addImageWithPixFomate(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    engine::log("path-1--Key:%s", path.c_str());
    std::string fullPath = path.empty() ? std::string() : files->fullPathForFilename(path);
    // An empty path, an unresolved one and a file that does not exist all end up at the
    // placeholder.
    if (fullPath.empty() || !files->isFileExist(fullPath)) {
        fullPath = files->fullPathForFilename(kPlaceholderImage);
    }
    engine::log("path-2--Key:%s", fullPath.c_str());
    if (fullPath.empty())
        return nullptr;

    TextureCache* cache = TextureCache::getInstance();
    // Textures are looked up by full path, so names that resolve to the same file share one
    // texture. The pixel format is settled by whichever request loads it first; a later request
    // with another format word gets the texture as it is.
    Texture2D* texture = cache->textureForKey(fullPath);
    if (texture) {
        engine::log("addImageWithPixFomate texture!=null:%s", fullPath.c_str());
    } else {
        // The format follows the name as requested, not the placeholder's.
        DefaultFormatScope format(pixelFormatForName(path));
        texture = cache->addImage(fullPath);
        if (!texture)
            engine::logWarning("addImageWithPixFomate: cannot make a texture of %s", fullPath.c_str());
    }
    // This also runs on a cache hit, so a shared texture carries the name of its latest request.
    if (texture)
        texture->setRequestedName(path);
    return texture;
}

namespace {
// With "ui/a.plist", a metadata name "b.png" gives "ui/b.png" and an absolute name is used
// unchanged. A null plist, or one without the entry, gives "ui/a.png".
std::string textureFileNamedBy(const std::string& sheet, engine::Dictionary* plist) {
    engine::Dictionary* meta = plist ? plist->getDictionary("metadata") : nullptr;
    const std::string named = meta ? meta->getString("textureFileName") : std::string();
    if (named.empty())
        return withoutExtension(sheet) + ".png";
    return FileUtils::isAbsolutePath(named) ? named : folderOf(sheet) + named;
}
}  // namespace

// Reads the sheet on every call but loads no texture. A sheet that yields no dictionary still gets
// an answer through the ".png" rule.
std::string TextureLoadRules::textureFileOfSheet(const std::string& sheet) {
    return textureFileNamedBy(sheet, engine::PropertyList::readDictionary(sheet));
}

bool TextureLoadRules::addSpriteFramesWithFileWithPixFormate(const std::string& sheet) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (frames->isSheetLoaded(sheet))
        return true;
    engine::Dictionary* plist = engine::PropertyList::readDictionary(sheet);
    if (!plist) {
        engine::logWarning("addSpriteFramesWithFileWithPixFormate: cannot read the sheet %s", sheet.c_str());
        return false;
    }
    // The parsed dictionary is passed in directly, which spares the second read that
    // textureFileOfSheet would make.
    const std::string textureFile = textureFileNamedBy(sheet, plist);
    Texture2D* texture = addImageWithPixFomate(textureFile);
    if (!texture) {
        engine::logWarning("addSpriteFramesWithFileWithPixFormate: no texture %s for the sheet %s",
                           textureFile.c_str(), sheet.c_str());
        return false;
    }
    // False when the texture came from some other file, as with the placeholder; the frames are
    // then tied to the texture object instead of the file name.
    const bool ownTexture =
        texture->getFilePath() == FileUtils::getInstance()->fullPathForFilename(textureFile);
    // The frames record the texture's file name; a placeholder texture stands in under its own path.
    const bool added = ownTexture ? frames->addSpriteFramesWithFile(sheet, textureFile)
                                  : frames->addSpriteFramesWithFile(sheet, texture);
    if (!added)
        engine::logWarning("addSpriteFramesWithFileWithPixFormate: the sheet %s adds no frames",
                           sheet.c_str());
    return added;
}
