#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "gameComponet/resourceManager/ImageLoadQueue.h"
#include "gameComponet/resourceManager/SceneKeyedLists.h"

// The images and sprite sheets each screen has loaded, keyed by the decimal text of its scene
// id, so the scene switch can release them when the player leaves; and the two queues of
// asynchronous image loads (1: the next screen's preload, 2: character animation sheets).
// GL thread only, apart from the queues' own locks.
class ResourceManager : public engine::Ref {
public:
    static ResourceManager* shareResourceManager();

    static std::string intToString(int value);

    // Registration by scene.
    void addImage(int sceneId, const std::string& name, bool load);
    void addPlistFile(int sceneId, const std::string& name);
    void addPlistFile(int sceneId, const std::string& sheet, const std::string& characterFile);
    // Registers and loads one or more temporary sheets (names joined by ":").
    void loadTmpPlistFile(int sceneId, const std::string& names, bool load);
    std::vector<std::string> getSceneLoadedImage(int sceneId) const;
    std::vector<std::string> getSceneLoadedPlist(int sceneId) const;
    // The temporary sheets of every scene; the argument is not used.
    std::vector<std::string> getTmpPlistFile(int sceneId) const;
    void removeTmpPlistScene(int sceneId);
    void removeScene(int sceneId);

    // Preload lists.
    void pushScenePreLoadPlist(int sceneId, const std::string& name);
    std::vector<std::string> getPushedPreLoadPlist(int sceneId) const;
    void clearScenePreLoadPlist(int sceneId);
    std::vector<std::string> getScenePreLoadImage(int sceneId) const;
    std::vector<std::string> getScenePreLoadPlist(int sceneId) const;
    std::vector<std::string> getScenePreLoadArmaturePlist(int sceneId) const;
    std::vector<std::string> getMapResourceName(int sceneId) const;
    std::vector<std::string> getMapBgResourceName(int sceneId) const;
    std::vector<std::string> getMapDataResourceName(int sceneId) const;

    // Release.
    void removeImageInTextureDic(const std::string& name);
    void removePlistInTmpPlist(const std::string& name);

    // Queue 1.
    void pushLoadImage(const std::string& name, engine::Ref* target, engine::SEL_CallFuncO selector);
    std::vector<std::string> getBatchLoadImageKey() const;
    void removeBatchLoadKey(engine::Ref* nameObject);
    void removeBatchLoadKey(const std::string& name);
    void asynLoadCallBack(engine::Ref* texture);
    void clearBatchLoadImageDic();
    void removeBatchLoadImageInDic(const std::string& name);
    std::vector<std::string> getBatchLoadImageDic() const;
    // Starts the load of the first queued name (taking it off the queue) and answers whether there was
    // one. Its waiters are called when it completes, with null when the file could not be loaded.
    bool startNextBatchLoad();

    // Queue 2.
    void pushLoadImage2(const std::string& name, engine::Ref* target, engine::SEL_CallFuncO selector);
    std::vector<std::string> getBatchLoadImageKey2() const;
    void removeBatchLoadKey2(engine::Ref* nameObject);
    void removeBatchLoadKey2(const std::string& name);
    void asynLoadCallBack2(engine::Ref* texture);
    void clearBatchLoadImageDic2();
    void removeBatchLoadImageInDic2(const std::string& name);
    std::vector<std::string> getBatchLoadImageDic2() const;
    void removeRegisterLoadImage2(engine::Ref* target);
    bool startNextBatchLoad2();

    // Completion of a load of `name` (texture null when it failed): calls and drops its waiters.
    void completeBatchLoad(int queue, const std::string& name, engine::Ref* texture);

private:
    friend class GameContext;
    ResourceManager() = default;
    ImageLoadQueue& queue(int number) { return number == 2 ? loadQueue2 : loadQueue1; }
    bool startNextLoad(int queue);
    static std::string textOf(engine::Ref* nameObject);

    SceneKeyedLists loadedImages;
    SceneKeyedLists loadedSheets;
    ImageLoadQueue loadQueue1;
    ImageLoadQueue loadQueue2;
    SceneKeyedLists tmpSheets;
    SceneKeyedLists pushedPreloadSheets;
};
