/*
 * Keeps, for each scene number, the names of its images and sheets, and runs two queues of
 * background image loads. The add methods record a name and may load it; releasing goes through
 * these lists, so a name that no scene holds is not released. A background load runs from a push
 * through startNextLoad() and the texture cache to a BatchLoadTicket, whose completion calls the
 * waiters in completeBatchLoad(). Queue 2 has methods of its own, ending in 2, beside those of
 * queue 1.
 */
#include "gameComponet/resourceManager/ResourceManager.h"

#include "app/GameContext.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/StringObject.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "gameComponet/resourceManager/BatchLoadTicket.h"
#include "gameComponet/resourceManager/CallBackInfo.h"
#include "gameComponet/resourceManager/ReleaseResourceStack.h"
#include "gameComponet/resourceManager/TextureLoadRules.h"
#include "gameComponet/resourceManager/config/Config.h"
#include "gameComponet/resourceManager/config/ConfigManager.h"

namespace {

// Empty for null and for an object that is not a texture, as dynamic_cast gives null for both.
std::string requestedNameOf(engine::Ref* texture) {
    engine::Texture2D* t = dynamic_cast<engine::Texture2D*>(texture);
    return t ? t->getRequestedName() : std::string();
}

std::vector<std::string> splitNames(const std::string& names) {
    return Config::split(names, ':');
}

}  // namespace

ResourceManager* ResourceManager::shareResourceManager() {
    return GameContext::current().resourceManager();
}

std::string ResourceManager::intToString(int value) {
    return std::to_string(value);
}

// With load false the name is recorded and no texture is made; the record is what lets
// removeImageInTextureDic() release the picture later.
void ResourceManager::addImage(int sceneId, const std::string& name, bool load) {
    engine::log("ResourceManager::-1-addImage %s", name.c_str());
    // Takes back a pending release; otherwise the next check() would drop the picture that is
    // being asked for here.
    ReleaseResourceStack::shareReleaseResourceStack()->removeImageNameInList(name);
    const std::string key = intToString(sceneId);
    std::vector<std::string>* list = loadedImages.find(key);
    if (list == nullptr) {
        loadedImages.create(key).push_back(name);
        if (load) {
            engine::log("ResourceManager::-2-addImage %s", name.c_str());
            TextureLoadRules::addImageWithPixFomate(name);
        }
        return;
    }
    // Already recorded for this scene, so it is not loaded again, even with load set.
    if (std::find(list->begin(), list->end(), name) != list->end())
        return;
    list->push_back(name);
    if (load) {
        engine::log("ResourceManager::-3-addImage %s", name.c_str());
        TextureLoadRules::addImageWithPixFomate(name);
    }
}

void ResourceManager::addPlistFile(int sceneId, const std::string& name) {
    loadedSheets.appendUnique(intToString(sceneId), name);
}

void ResourceManager::addPlistFile(int sceneId, const std::string& sheet, const std::string& characterFile) {
    addPlistFile(sceneId, sheet);
    // Character descriptions belong to the armature loader, which reads them itself when a figure
    // is made; nothing registers sheets this way.
    engine::log("ResourceManager::addPlistFile %s with character file %s", sheet.c_str(),
                characterFile.c_str());
}

// names holds one or more sheets joined by ":". With "a.plist" already on the scene's list,
// "a.plist:b.plist" adds and loads b.plist alone.
void ResourceManager::loadTmpPlistFile(int sceneId, const std::string& names, bool load) {
    ReleaseResourceStack::shareReleaseResourceStack()->removePlistNameInList(names);
    engine::log("loadTmpPlistFile enter");
    engine::log("loadTmpPlistFile plistPath:%s", names.c_str());
    const std::vector<std::string> sheets = splitNames(names);
    engine::log("loadTmpPlistFile plists_v size:%d", static_cast<int>(sheets.size()));
    const std::string key = intToString(sceneId);
    std::vector<std::string>* list = tmpSheets.find(key);
    if (list != nullptr) {
        engine::log("loadTmpPlistFile plists!=null");
    } else {
        engine::log("loadTmpPlistFile plists==null");
        list = &tmpSheets.create(key);
        engine::log("loadTmpPlistFile tmpPlistDic->setObject");
    }
    // Each sheet not yet registered for the scene is added and loaded; one already there does not
    // keep the others from loading.
    for (const std::string& sheet : sheets) {
        if (std::find(list->begin(), list->end(), sheet) != list->end()) {
            engine::log("loadTmpPlistFile flg %d:", 1);
            continue;
        }
        list->push_back(sheet);
        if (load) {
            engine::log("loadTmpPlistFile isLoad");
            TextureLoadRules::addSpriteFramesWithFileWithPixFormate(sheet);
        }
    }
    engine::log("loadTmpPlistFile leave");
}

std::vector<std::string> ResourceManager::getSceneLoadedImage(int sceneId) const {
    return loadedImages.copyOf(intToString(sceneId));
}

std::vector<std::string> ResourceManager::getSceneLoadedPlist(int sceneId) const {
    return loadedSheets.copyOf(intToString(sceneId));
}

// The scene number plays no part: the lists of all scenes are joined, and a sheet recorded for two
// scenes comes twice.
std::vector<std::string> ResourceManager::getTmpPlistFile(int) const {
    std::vector<std::string> all;
    for (const auto& entry : tmpSheets.all()) all.insert(all.end(), entry.second.begin(), entry.second.end());
    return all;
}

// Empties the lists of every scene, whatever number is passed. Names are forgotten here, while
// sprite frames and textures stay loaded.
void ResourceManager::removeTmpPlistScene(int) {
    tmpSheets.clear();
}

// Forgets names without freeing anything. A release still waiting in ReleaseResourceStack then
// finds no list with the name, unless another scene has it, so drain the stack first. The last
// call drops the temporary sheets of all scenes, not just this one's.
void ResourceManager::removeScene(int sceneId) {
    const std::string key = intToString(sceneId);
    loadedImages.erase(key);
    loadedSheets.erase(key);
    removeTmpPlistScene(sceneId);
}

// Kept apart from the configured sheets: getScenePreLoadPlist() answers from the configuration and
// does not include these.
void ResourceManager::pushScenePreLoadPlist(int sceneId, const std::string& name) {
    pushedPreloadSheets.appendUnique(intToString(sceneId), name);
}

std::vector<std::string> ResourceManager::getPushedPreLoadPlist(int sceneId) const {
    return pushedPreloadSheets.copyOf(intToString(sceneId));
}

void ResourceManager::clearScenePreLoadPlist(int sceneId) {
    pushedPreloadSheets.erase(intToString(sceneId));
}

// Map images come first, backgrounds after them; a name in both lists appears twice.
std::vector<std::string> ResourceManager::getScenePreLoadImage(int sceneId) const {
    std::vector<std::string> images = getMapResourceName(sceneId);
    const std::vector<std::string> backgrounds = getMapBgResourceName(sceneId);
    images.insert(images.end(), backgrounds.begin(), backgrounds.end());
    return images;
}

std::vector<std::string> ResourceManager::getScenePreLoadPlist(int sceneId) const {
    return ConfigManager::shareConfigManager()->getScenePlistNameBySceneID(sceneId);
}

std::vector<std::string> ResourceManager::getScenePreLoadArmaturePlist(int sceneId) const {
    std::vector<std::string> sheets;
    for (const auto& entry : ConfigManager::shareConfigManager()->getSceneArmaturePlistBySceneID(sceneId)) {
        sheets.push_back(entry.first);
    }
    return sheets;
}

std::vector<std::string> ResourceManager::getMapResourceName(int sceneId) const {
    return ConfigManager::shareConfigManager()->getSceneMapImageNameBySceneID(sceneId);
}

std::vector<std::string> ResourceManager::getMapBgResourceName(int sceneId) const {
    return ConfigManager::shareConfigManager()->getSceneBgImageNameBySceneID(sceneId);
}

std::vector<std::string> ResourceManager::getMapDataResourceName(int sceneId) const {
    return ConfigManager::shareConfigManager()->getSceneDataNameBySceneID(sceneId);
}

// Takes the name off the first scene list that has it and stops. The texture leaves the cache at
// that moment; a name on no list leaves the cache as it was.
void ResourceManager::removeImageInTextureDic(const std::string& name) {
    for (auto& entry : loadedImages.all()) {
        auto it = std::find(entry.second.begin(), entry.second.end(), name);
        if (it == entry.second.end())
            continue;
        entry.second.erase(it);
        engine::TextureCache* cache = engine::TextureCache::getInstance();
        if (cache->textureForKey(name))
            cache->removeTextureForKey(name);
        return;
    }
}

// Works on the first list that holds the sheet. name must be a single sheet, as the lists hold
// names already split at ":".
void ResourceManager::removePlistInTmpPlist(const std::string& name) {
    for (auto& entry : tmpSheets.all()) {
        auto it = std::find(entry.second.begin(), entry.second.end(), name);
        if (it == entry.second.end())
            continue;
        // The texture is looked for beside the sheet: "ui/menu.plist" gives base "ui/menu", then
        // "ui/menu.pvr.ccz" and, if that is not cached, "ui/menu.png". At most one of them is
        // removed.
        const size_t dot = name.rfind('.');
        const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(name);
        entry.second.erase(it);
        engine::TextureCache* cache = engine::TextureCache::getInstance();
        if (cache->textureForKey(base + ".pvr.ccz")) {
            cache->removeTextureForKey(base + ".pvr.ccz");
        } else if (cache->textureForKey(base + ".png")) {
            cache->removeTextureForKey(base + ".png");
        }
        return;
    }
}

// Gives an empty name for an object that is not a StringObject.
std::string ResourceManager::textOf(engine::Ref* nameObject) {
    engine::StringObject* text = dynamic_cast<engine::StringObject*>(nameObject);
    return text ? text->getCString() : std::string();
}

void ResourceManager::pushLoadImage(const std::string& name, engine::Ref* target,
                                    engine::SEL_CallFuncO selector) {
    loadQueue1.push(name, target, selector);
}

std::vector<std::string> ResourceManager::getBatchLoadImageKey() const {
    return loadQueue1.pendingNames();
}

// Stops a load that has not started; the waiters stay filed under the name.
// removeBatchLoadImageInDic() is the other half: it drops the waiters but leaves the name pending.
void ResourceManager::removeBatchLoadKey(engine::Ref* nameObject) {
    loadQueue1.removePendingName(textOf(nameObject));
}

void ResourceManager::removeBatchLoadKey(const std::string& name) {
    loadQueue1.removePendingName(name);
}

// For a completion that knows nothing but its texture. A null texture has no name to find waiters
// by, whereas loads begun by startNextLoad() use a ticket that carries the name.
void ResourceManager::asynLoadCallBack(engine::Ref* texture) {
    completeBatchLoad(1, requestedNameOf(texture), texture);
}

// A load already started is not stopped: it completes and finds nobody to call, unless the name
// has been pushed again.
void ResourceManager::clearBatchLoadImageDic() {
    loadQueue1.clear();
}

void ResourceManager::removeBatchLoadImageInDic(const std::string& name) {
    loadQueue1.removeWaitersOf(name);
}

std::vector<std::string> ResourceManager::getBatchLoadImageDic() const {
    return loadQueue1.waitingNames();
}

bool ResourceManager::startNextBatchLoad() {
    return startNextLoad(1);
}

void ResourceManager::pushLoadImage2(const std::string& name, engine::Ref* target,
                                     engine::SEL_CallFuncO selector) {
    loadQueue2.push(name, target, selector);
}

std::vector<std::string> ResourceManager::getBatchLoadImageKey2() const {
    return loadQueue2.pendingNames();
}

void ResourceManager::removeBatchLoadKey2(engine::Ref* nameObject) {
    loadQueue2.removePendingName(textOf(nameObject));
}

void ResourceManager::removeBatchLoadKey2(const std::string& name) {
    loadQueue2.removePendingName(name);
}

void ResourceManager::asynLoadCallBack2(engine::Ref* texture) {
    completeBatchLoad(2, requestedNameOf(texture), texture);
}

void ResourceManager::clearBatchLoadImageDic2() {
    loadQueue2.clear();
}

void ResourceManager::removeBatchLoadImageInDic2(const std::string& name) {
    loadQueue2.removeWaitersOf(name);
}

std::vector<std::string> ResourceManager::getBatchLoadImageDic2() const {
    return loadQueue2.waitingNames();
}

// Needed before a target goes away, as waiters do not retain it. It works from inside a callback
// too: a target whose turn is still to come is skipped.
void ResourceManager::removeRegisterLoadImage2(engine::Ref* target) {
    loadQueue2.removeTarget(target);
}

bool ResourceManager::startNextBatchLoad2() {
    return startNextLoad(2);
}

// Starts the oldest pending load of the queue and no more; the caller asks again for the next.
// True means that a load was started, not that it succeeded.
bool ResourceManager::startNextLoad(int number) {
    const std::vector<std::string> pending = queue(number).pendingNames();
    if (pending.empty())
        return false;
    const std::string name = pending.front();
    // Off the queue before the load starts: a cached texture completes inside addImageAsync.
    queue(number).removePendingName(name);
    BatchLoadTicket* ticket = new BatchLoadTicket(number, name);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The game's own suffix rule decides the format of what the background loader makes.
    cache->setAsyncPixelFormatRule(&TextureLoadRules::pixelFormatForName);
    cache->addImageAsync(name, ticket, ENGINE_CALLFUNC_O(BatchLoadTicket::loaded));
    ticket->release();  // the texture cache keeps it until the completion ran
    return true;
}

// Calls everyone waiting for the name, in the order they were pushed. Suppose A, B and C wait and
// A's callback withdraws B's target: callable() refuses B, C still gets the texture, and
// endCalls() releases all three records.
void ResourceManager::completeBatchLoad(int number, const std::string& name, engine::Ref* texture) {
    const bool first = number != 2;
    if (first) {
        engine::log("asynLoadCallBack enter");
    } else {
        engine::log("asynLoadCallBack2 enter");
        engine::log("asynLoadCallBack2 textureName:%s", name.c_str());
    }
    // The waiters are called after a failure as well, so each callback must cope with a null
    // texture.
    if (texture == nullptr)
        engine::logWarning("image %s could not be loaded; its waiters get no texture", name.c_str());
    ImageLoadQueue& waiting = queue(number);
    // The entry is gone from here on, so a waiter that pushes the same name again queues a new
    // load and is not called for it in this round.
    ImageLoadQueue::Waiters waiters = waiting.beginCalls(name);
    if (first)
        engine::log("asynLoadCallBack:%s", name.c_str());
    for (CallBackInfo* info : waiters) {
        engine::Ref* target = nullptr;
        engine::SEL_CallFuncO selector = nullptr;
        if (!waiting.callable(info, target, selector))
            continue;
        if (first) {
            engine::log("call back enter");
            engine::log("call back....");
        } else {
            engine::log("asynLoadCallBack2 call back");
        }
        (target->*selector)(texture);
        if (first)
            engine::log("call back leave");
    }
    // Pairs with beginCalls(): without it the records would stay on the calling list and keep
    // their references.
    waiting.endCalls(waiters);
    if (first) {
        engine::log("asynLoadCallBack leave");
    } else {
        engine::log("asynLoadCallBack2 leave");
    }
}
