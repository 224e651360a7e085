#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Selectors.h"
#include "engine/render/PixelFormat.h"

namespace engine {

class Image;
class Ref;
class Texture2D;

// Textures by the full path of their file. Synchronous loads decode on the calling (GL) thread; asynchronous
// loads decode on one loader thread and complete on the GL thread through GLThreadQueue, in request order.
// The cache holds one reference to each texture it returns. A PNG loaded synchronously while a GL renderer
// is current keeps only its file's bytes until its first draw, which decodes it, hands it to GL and lets
// the decoded pixels go; any other file loaded under GL goes to GL at once, its pixels let go then.
class TextureCache {
public:
    static TextureCache* getInstance();
    // Stops the loader thread (pending completions are dropped) and frees every texture.
    static void destroyInstance();

    // The texture of the image file (resolved through FileUtils), loaded now with the default pixel format
    // when not cached. Null when the file is missing or cannot be decoded (logged); a PNG whose header
    // passes but whose pixels do not decode at its first draw draws nothing (logged).
    Texture2D* addImage(const std::string& path);
    // Caches a texture made from pixels in memory under key (kept when the key is already cached).
    Texture2D* addImage(const Image& image, const std::string& key);

    // Decodes on the loader thread; on the GL thread makes the texture (pixel format by the async format
    // rule, applied to path as requested), caches it, records path as its requested name and calls
    // (target->*selector)(texture). A missing or broken file completes with null. target is retained until
    // its completion ran.
    void addImageAsync(const std::string& path, Ref* target, SEL_CallFuncO selector);
    // The pixel format of asynchronously loaded textures, from the requested name. The default is
    // pixelFormatFromName.
    void setAsyncPixelFormatRule(std::function<PixelFormat(const std::string& requestedName)> rule);
    // The format word of a file name: the text between the last "_" and the last "." after it ("rgba8888",
    // "rgb8888" = 24-bit RGB, "rgb565", "a8", "i8", "ai88", "rgba4444", "rgb5a1"); anything else RGBA8888.
    static PixelFormat pixelFormatFromName(const std::string& name);
    // Requests whose completion has not run yet.
    std::size_t pendingAsyncCount() const;

    // Looks the key up as given, then as resolved through FileUtils.
    Texture2D* textureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    // Drops textures nobody but the cache holds.
    void removeUnusedTextures();
    std::size_t textureCount() const { return textures_.size(); }

    // After a GL context loss: every texture read from a file is decoded again (in its own pixel format),
    // every other one is uploaded again from its kept pixels on next use.
    void reloadAllTextures();

private:
    struct Request;
    TextureCache();
    ~TextureCache();
    void loaderLoop();
    void complete(Request* request);
    static void uploadNow(Texture2D* texture);
    std::string resolve(const std::string& path) const;

    std::map<std::string, Texture2D*> textures_;
    std::function<PixelFormat(const std::string&)> asyncRule_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request*> queue_;
    std::thread loader_;
    bool quit_ = false;
    std::size_t pending_ = 0;  // GL thread only
};

}  // namespace engine
