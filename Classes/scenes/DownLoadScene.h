#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "engine/base/RefPtr.h"
#include "app/PackageDownloaderDelegate.h"

namespace GameEvents {
struct HttpError;
}  // namespace GameEvents

namespace engine {
class RefArray;
}
class PackageDownloader;
class ProgressLayer;

// One package the update screen fetches (type 2: a question-bank package).
class VersionObj : public engine::Ref {
public:
    static VersionObj* create(int type, const std::string& url);
    int type = 0;
    std::string url;
};

// The first screen after start-up, scene 38: sends the device's application and question-bank
// versions, hands a newer application to the Java side, or downloads the newer question-bank
// packages one by one with a progress bar, then goes on to the start menu.
class DownLoadScene : public GameScene, public PackageDownloaderDelegate {
public:
    enum State { STATE_READY = 0, STATE_DOWNLOADING = 1, STATE_DONE = 2 };

    static DownLoadScene* create(int sceneId);
    bool initScene(int sceneId) override;

    // Loads "data/VersionTemplate.res" through the search paths, unless this run loaded it already.
    static void loadData();
    // The versions the device has: columns 2 and 3 of the version row "1" (empty without it).
    static std::string gameVersion();
    static std::string questionVersion();

    void httpResponseCallBack(int tag, HttpResponseObject* reply) override;
    void onHttpErrorEvent(const GameEvents::HttpError& event);

    void onError(int code) override;
    void onProgress(int percent) override;
    void onSuccess() override;

    void step(float dt);

    // The folder packages are unpacked into: the downloaded root that start-up puts among the
    // search paths (the writable folder's "hd").
    static std::string storagePath();

    // How the downloader is made (tests hand one that reports on their cue).
    using DownloaderFactory = std::function<PackageDownloader*(const std::string& url, const std::string& storage)>;
    static void setDownloaderFactory(DownloaderFactory factory);

    int getState() const { return state; }
    std::size_t getQueueSize() const;
    ProgressLayer* getProgressLayer() const { return progressLayer; }
    bool isStepScheduled() const { return stepScheduled; }

protected:
    DownLoadScene() = default;
    ~DownLoadScene() override;

private:
    void resetUI();
    void goToStartMenu();

    ProgressLayer* progressLayer = nullptr;
    std::unique_ptr<PackageDownloader> downloader;
    int state = STATE_READY;
    engine::RefPtr<engine::RefArray> queue;
    bool stepScheduled = false;
    bool leaving = false;
};
