/*
 * Maps a resolved file path, or a caller's own key for in-memory pictures, to a texture whose
 * first reference belongs to the map. A synchronous load runs start to end on the calling thread,
 * while an asynchronous one travels as a Request from the queue to the loader thread and then to
 * complete() on the GL thread, where the texture is made. The mutex guards just the queue and the
 * quit flag, so the map, the format rule and the pending count belong to the GL thread.
 * Completions outlive the instance that posted them and compare a generation number before
 * touching the cache.
 */
#include "engine/render/TextureCache.h"

#include <atomic>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/render/Texture2D.h"
#include "engine/scheduler/GLThreadQueue.h"

namespace engine {

// One asynchronous load, owned by one stage at a time: the queue, then the loader, then the posted
// completion. That hand-over is why its fields need no lock.
struct TextureCache::Request {
    std::string requestedName;
    std::string fullPath;
    Ref* target = nullptr;
    SEL_CallFuncO selector = nullptr;
    Image image;
    // Stays false for a path that did not resolve as well as for a failed decode, so complete()
    // treats both alike.
    bool decoded = false;
};

namespace {
TextureCache* g_instance = nullptr;
// Completions posted by an instance that was destroyed before they ran must not touch it.
std::atomic<unsigned> g_generation{0};
}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!g_instance)
        g_instance = new TextureCache();
    return g_instance;
}

// The destructor joins the loader before the generation goes up, so whatever the old loader posted
// carries the old number. A completion posted at generation 0 finds 1 afterwards and is dropped,
// even if getInstance() has made a new cache by then.
void TextureCache::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
    ++g_generation;
}

TextureCache::TextureCache() : asyncRule_(&TextureCache::pixelFormatFromName) {}

TextureCache::~TextureCache() {
    {
        // Set under the mutex so that the loader cannot test quit_, miss the change and then sleep
        // through the notification.
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    // Not joinable when no asynchronous load was ever made. Otherwise this waits for the decode in
    // progress, and the queue below can then be walked without the lock.
    if (loader_.joinable())
        loader_.join();
    for (Request* r : queue_) {
        if (r->target)
            r->target->release();
        delete r;
    }
    removeAllTextures();
}

void TextureCache::uploadNow(Texture2D* texture) {
    // A file's pixels leave the CPU side once GL has them. Handed over at load rather than at the
    // first draw, a screen's sheets are not all held twice (ours and the driver's) while it is built.
    Renderer* renderer = Renderer::current();
    // With no current renderer or no GL this does nothing, and the pixels stay in the texture.
    if (renderer && renderer->backend() && renderer->backend()->hasGL())
        texture->handleFor(renderer->backend());
}

std::string TextureCache::resolve(const std::string& path) const {
    if (path.empty())
        return "";
    return FileUtils::getInstance()->fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string full = resolve(path);
    if (full.empty()) {
        logWarning("TextureCache: no file for \"%s\"", path.c_str());
        return nullptr;
    }
    // Looked up by full path, so two names that resolve to one file share a texture. A hit keeps
    // the format it was first loaded with, whatever the default is now.
    auto it = textures_.find(full);
    if (it != textures_.end())
        return it->second;
    std::vector<uint8_t> bytes;
    if (!Image::readFile(full, bytes)) {
        logWarning("TextureCache: cannot open %s", full.c_str());
        return nullptr;
    }
    // Under GL a PNG waits for its first draw to be decoded, and goes to GL then: a screen that is
    // left before it shows (the version check's, when the answer comes at once) decodes nothing.
    // Without GL the pixels are the texture's only copy and are decoded now.
    int width = 0, height = 0;
    Renderer* renderer = Renderer::current();
    if (renderer && renderer->backend() && renderer->backend()->hasGL() &&
        Image::probePNG(bytes.data(), bytes.size(), &width, &height)) {
        auto* texture = new Texture2D();
        // The format is settled here and not at the decode, because a caller may set the default
        // for this one load and reset it before the first draw.
        if (texture->initWithEncoded(std::move(bytes), Texture2D::getDefaultAlphaPixelFormat(), width, height)) {
            texture->setFilePath(full);
            textures_[full] = texture;
            return texture;
        }
        delete texture;
        return nullptr;
    }
    Image image;
    if (!image.initWithData(bytes.data(), bytes.size())) {
        logWarning("TextureCache: %s: %s", full.c_str(), image.getError().c_str());
        return nullptr;
    }
    // Swapping with an empty vector gives the memory back, which clear() would not, so the file's
    // bytes are not held beside the pixels during conversion.
    std::vector<uint8_t>().swap(bytes);
    auto* texture = new Texture2D();
    if (!texture->initWithImage(std::move(image))) {
        logError("TextureCache: cannot make a texture of %s", full.c_str());
        delete texture;
        return nullptr;
    }
    texture->setFilePath(full);
    // The reference from new passes to the map; the caller gets a borrowed pointer and must retain
    // it to outlast a removal.
    textures_[full] = texture;
    uploadNow(texture);
    return texture;
}

// No file path is set, so the texture keeps its pixels and can be uploaded again after a context
// loss. An empty key gives null.
Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    if (key.empty())
        return nullptr;
    auto it = textures_.find(key);
    if (it != textures_.end())
        return it->second;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        delete texture;
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

PixelFormat TextureCache::pixelFormatFromName(const std::string& name) {
    std::size_t underscore = name.rfind('_');
    if (underscore == std::string::npos)
        return PixelFormat::RGBA8888;
    std::size_t dot = name.rfind('.');
    // For "ui_bg_rgba4444.png" the underscore is at 5 and the dot at 14, so 8 characters from 6
    // give "rgba4444". A dot before the underscore belongs to no extension, so "a.b_rgb565" takes
    // the rest of the name. The comparison is case-sensitive.
    std::string word = (dot == std::string::npos || dot < underscore)
                           ? name.substr(underscore + 1)
                           : name.substr(underscore + 1, dot - underscore - 1);
    static const struct {
        const char* word;
        PixelFormat format;
    } kWords[] = {{"rgba8888", PixelFormat::RGBA8888},
                  {"rgb8888", PixelFormat::RGB888},
                  {"rgb565", PixelFormat::RGB565},
                  {"a8", PixelFormat::A8},
                  {"i8", PixelFormat::I8},
                  {"ai88", PixelFormat::AI88},
                  {"rgba4444", PixelFormat::RGBA4444},
                  {"rgb5a1", PixelFormat::RGB5A1}};
    for (const auto& w : kWords)
        if (word == w.word)
            return w.format;
    return PixelFormat::RGBA8888;
}

void TextureCache::setAsyncPixelFormatRule(std::function<PixelFormat(const std::string&)> rule) {
    // An empty rule brings the default back, so complete() can call asyncRule_ without testing it.
    asyncRule_ =
        rule ? std::move(rule) : std::function<PixelFormat(const std::string&)>(&pixelFormatFromName);
}

std::size_t TextureCache::pendingAsyncCount() const {
    return pending_;
}

void TextureCache::addImageAsync(const std::string& path, Ref* target, SEL_CallFuncO selector) {
    auto* request = new Request();
    request->requestedName = path;
    request->fullPath = resolve(path);
    request->target = target;
    request->selector = selector;
    // Balanced by one release: in complete(), in a dropped completion, or in the destructor for a
    // request still queued.
    if (target)
        target->retain();
    ++pending_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Cached files and missing files also go through the queue, so completions keep request order.
        queue_.push_back(request);
        if (!loader_.joinable())
            loader_ = std::thread(&TextureCache::loaderLoop, this);
    }
    wake_.notify_one();
}

void TextureCache::loaderLoop() {
    for (;;) {
        Request* request = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The predicate covers spurious wake-ups and requests queued before the wait began.
            // The lock is let go before decoding, so addImageAsync never waits for a picture.
            wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
            if (quit_)
                return;
            request = queue_.front();
            queue_.pop_front();
        }
        if (!request->fullPath.empty())
            request->decoded = request->image.initWithFile(request->fullPath);
        unsigned generation = g_generation.load();
        GLThreadQueue::shared()->post([request, generation] {
            if (generation != g_generation || !g_instance) {
                // The cache went away; the target reference still has to be given back.
                if (request->target)
                    request->target->release();
                delete request;
                return;
            }
            g_instance->complete(request);
        });
    }
}

void TextureCache::complete(Request* request) {
    std::unique_ptr<Request> owned(request);
    // Lowered before the selector runs, so a callback does not count itself: with three requests
    // pending, the first callback sees two.
    if (pending_ > 0)
        --pending_;
    Texture2D* texture = nullptr;
    if (!request->fullPath.empty()) {
        // An earlier request or a synchronous load may have cached the file meanwhile; this decode
        // is then thrown away and the existing texture is handed out.
        auto it = textures_.find(request->fullPath);
        if (it != textures_.end()) {
            texture = it->second;
        } else if (request->decoded) {
            PixelFormat format = asyncRule_(request->requestedName);
            PixelFormat saved = Texture2D::getDefaultAlphaPixelFormat();
            Texture2D::setDefaultAlphaPixelFormat(format);
            auto* made = new Texture2D();
            if (made->initWithImage(std::move(request->image), format)) {
                made->setFilePath(request->fullPath);
                textures_[request->fullPath] = made;
                uploadNow(made);
                texture = made;
            } else {
                delete made;
            }
            // Restored on both outcomes and before the selector runs, so loads made inside the
            // callback see the caller's default.
            Texture2D::setDefaultAlphaPixelFormat(saved);
        }
    }
    if (texture)
        texture->setRequestedName(request->requestedName);
    else
        logWarning("TextureCache: asynchronous load of \"%s\" failed", request->requestedName.c_str());
    if (request->target) {
        if (request->selector)
            (request->target->*request->selector)(texture);
        request->target->release();
    }
}

// The raw key goes first because in-memory textures are stored under keys that need not name a
// file. A miss gives null and loads nothing.
Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    if (it != textures_.end())
        return it->second;
    std::string full = resolve(key);
    it = full.empty() ? textures_.end() : textures_.find(full);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        std::string full = resolve(key);
        if (full.empty())
            return;
        it = textures_.find(full);
        if (it == textures_.end())
            return;
    }
    Texture2D* t = it->second;
    textures_.erase(it);
    t->release();
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture)
        return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second == texture) {
            it = textures_.erase(it);
            texture->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    // The map is emptied before the releases, so code run by a texture's destruction finds no
    // entry for a dying texture.
    auto all = std::move(textures_);
    textures_.clear();
    for (auto& entry : all) entry.second->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::reloadAllTextures() {
    for (auto& entry : textures_) {
        Texture2D* t = entry.second;
        // Done for each entry, since a handle from the lost context means nothing in the new one;
        // the next handleFor uploads again.
        t->invalidateHandle();
        // One not drawn yet still holds its file's bytes and decodes at its first draw.
        if (t->getFilePath().empty() || t->awaitsDecode())
            continue;
        Image image;
        if (image.initWithFile(t->getFilePath())) {
            if (!t->reloadFromImage(image))
                logWarning("TextureCache: %s changed size; kept the old pixels", t->getFilePath().c_str());
        } else {
            logWarning("TextureCache: reload of %s failed; it draws blank until loaded again",
                       t->getFilePath().c_str());
        }
    }
}

}  // namespace engine
