/*
 * Sends the device's versions to the server and acts on the reply: an application address goes to
 * the Java side, a question-bank address is queued for download, and a reply with neither leads to
 * the start menu. The queue is worked by a scheduled step that reads the shared state: ready
 * starts the front package, downloading idles, done unschedules the step and leaves. The
 * downloader reports back through the delegate methods, and a success removes the front package
 * and sets the state to ready again. An HTTP error goes straight to the start menu.
 */
#include "scenes/DownLoadScene.h"

#include "app/FileManager.h"
#include "app/GameEvents.h"
#include "app/JNIEvent.h"
#include "app/KPEventObj.h"
#include "app/PackageDownloader.h"
#include "app/SceneManager.h"
#include "app/SystemInfo.h"
#include "data/DateTemplate.h"
#include "data/VersionTemplate.h"
#include "engine/base/Log.h"
#include "engine/base/RefArray.h"
#include "engine/platform/FileUtils.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/layer/ProgressLayer.h"
#include "scenes/ModelSelectScene.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

namespace {

const char* const kVersionTable = "VersionTemplate.res";
const char* const kApplicationUpdateTip = "发现新版本,正在更新应用";

// The static inside the function is built on first use and starts as an empty std::function, which
// step tests before calling it.
DownLoadScene::DownloaderFactory& downloaderFactory() {
    static DownLoadScene::DownloaderFactory factory;
    return factory;
}

}  // namespace

VersionObj* VersionObj::create(int type, const std::string& url) {
    auto* obj = new VersionObj();
    obj->type = type;
    obj->url = url;
    // The creating reference goes to the autorelease pool, so code that wants to keep the object
    // must retain it.
    obj->autorelease();
    return obj;
}

DownLoadScene* DownLoadScene::create(int sceneId) { return created(new DownLoadScene(), sceneId); }

void DownLoadScene::setDownloaderFactory(DownloaderFactory factory) { downloaderFactory() = std::move(factory); }

std::string DownLoadScene::storagePath() { return FileManager::getCachePath() + "/hd"; }

void DownLoadScene::loadData() {
    // Once per run: a second read would add a second row "1", and the first one is what the
    // server was told and what the start menu shows.
    if (DateTemplate::shareDateTemplate()->findVersionTemplateById("1"))
        return;
    engine::log("load data %d/%d:%s", 1, 1, kVersionTable);
    ModelSelectScene::loadFile(kVersionTable);
}

std::string DownLoadScene::gameVersion() {
    VersionTemplate* row = DateTemplate::shareDateTemplate()->findVersionTemplateById("1");
    return row ? row->gameVersion : std::string();
}

std::string DownLoadScene::questionVersion() {
    VersionTemplate* row = DateTemplate::shareDateTemplate()->findVersionTemplateById("1");
    return row ? row->questionVersion : std::string();
}

bool DownLoadScene::initScene(int id) {
    if (!GameScene::initScene(id))
        return false;
    // The queue has to exist before the request goes out, because the reply handler adds to it.
    queue = engine::RefArray::create();
    // The versions sent below are read from this table; without its row "1" both would go out as
    // empty strings.
    loadData();
    Service::shareService()->regiseterHttpResponse(HttpService::TAG_VERSION, this);
    GameEvents::listen<&DownLoadScene::onHttpErrorEvent>(this);
    HttpService::sendVersion(gameVersion(), questionVersion());
    progressLayer = ProgressLayer::create(ProgressLayer::kDownloadKind);
    ProgressLayer::registerDownloadPictures(id);
    addChild(progressLayer);
    // The bar stays hidden while the versions are being compared; resetUI shows it once there is a
    // package to fetch.
    progressLayer->setBarVisible(false);
    return true;
}

DownLoadScene::~DownLoadScene() {
    // The downloader goes first: its destruction stops and joins the worker, after which no
    // report can reach this screen.
    downloader.reset();
}

// The queue is null until initScene has created it, which counts as zero packages.
std::size_t DownLoadScene::getQueueSize() const { return queue ? queue->count() : 0; }

void DownLoadScene::httpResponseCallBack(int tag, HttpResponseObject* reply) {
    GameScene::httpResponseCallBack(tag, reply);
    if (!reply || tag != HttpService::TAG_VERSION)
        return;
    // The tag alone does not prove the reply's class: the cast gives null for another one, and
    // such a reply is ignored.
    auto* version = dynamic_cast<VersionHttpResponse*>(reply);
    if (!version)
        return;
    engine::log("获取版本信息");
    // The application address is tested first and returns, so when a reply carries both addresses
    // the question bank is not queued.
    if (!version->gameUrl.empty()) {
        engine::log("download_event:%s", version->gameUrl.c_str());
        KPEventObj* event = KPEventObj::create();
        event->type = 2;
        event->value = version->gameUrl;
        JNIEvent::fireEventToAndroid("game_event", event);
        // The Java side installs the new application and this screen stays: the player is told so
        // rather than left before a screen that seems to hang.
        PopupHost::showTip(kApplicationUpdateTip);
        return;
    }
    if (version->questionUrl.empty()) {
        engine::log("无下载进去游戏");
        goToStartMenu();
        return;
    }
    engine::log("下载题库:%s", version->questionUrl.c_str());
    queue->addObject(VersionObj::create(2, version->questionUrl));
    resetUI();
}

// Sets the queue going. The stepScheduled flag keeps a second call from scheduling the step twice.
void DownLoadScene::resetUI() {
    progressLayer->setBarVisible(true);
    state = STATE_READY;
    if (!stepScheduled) {
        schedule(ENGINE_SCHEDULE(DownLoadScene::step));
        stepScheduled = true;
    }
}

// With one package the states run like this: ready starts the download, onSuccess empties the
// queue and sets ready, the next step finds nothing left and sets done, and the step after that
// unschedules itself and leaves.
void DownLoadScene::step(float) {
    switch (state) {
        case STATE_READY: {
            if (queue->empty()) {
                state = STATE_DONE;
                return;
            }
            progressLayer->setVisible(true);
            progressLayer->setPercent(0);
            // The package stays in the queue while it downloads, and onSuccess removes it.
            auto* next = static_cast<VersionObj*>(queue->objectAtIndex(0));
            // The previous downloader is destroyed, and its worker joined, before another is made
            // for the same folder, so two workers never unpack there at once.
            downloader.reset();
            // A first download finds no downloaded root yet.
            engine::FileUtils::getInstance()->createDirectory(storagePath());
            if (downloaderFactory())
                downloader.reset(downloaderFactory()(next->url, storagePath()));
            else
                downloader.reset(new PackageDownloader(next->url.c_str(), "0", storagePath().c_str()));
            // Set before the download starts: a report made during updateDown itself would
            // otherwise have its new state overwritten.
            state = STATE_DOWNLOADING;
            // Reached when the factory hands back null.
            if (!downloader) {
                onError(PackageDownloader::CREATE_FILE);
                return;
            }
            downloader->setDelegate(this);
            downloader->updateDown();
            return;
        }
        case STATE_DOWNLOADING:
            return;
        default:
            engine::log("down load over....");
            unschedule(ENGINE_SCHEDULE(DownLoadScene::step));
            stepScheduled = false;
            goToStartMenu();
            return;
    }
}

void DownLoadScene::onProgress(int percent) {
    engine::log("down percent:%d", percent);
    progressLayer->setPercent(percent);
}

void DownLoadScene::onSuccess() {
    engine::log("down onSuccess");
    // The downloader put the root first; its sub-folders lead too, in start-up's order, so the
    // package is searched as a downloaded pack is at the next start.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> paths = SystemInfo::searchPathsForRoot(storagePath());
    // Each path is put at the front, so walking backwards keeps the order: A, B, C are added as C,
    // B, A and end up searched as A, B, C.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) files->addSearchPath(*it, true);
    if (!queue->empty())
        queue->removeObjectAtIndex(0);
    state = STATE_READY;
}

// Leaves the state at downloading and the package in the queue, so the step idles and the screen
// stays with the tip, whatever the code was.
void DownLoadScene::onError(int) {
    engine::log("down error!!!");
    PopupHost::showTip("更新资源失败,请重新打开");
}

void DownLoadScene::onHttpErrorEvent(const GameEvents::HttpError&) { goToStartMenu(); }

void DownLoadScene::goToStartMenu() {
    // A late answer reaches a screen that another has covered or replaced: it moves nothing.
    if (leaving || SceneManager::shareSceneManager()->getCurrentGameScene() != this)
        return;
    // Set before the change is requested, so that a step and an HTTP error cannot both ask for it.
    leaving = true;
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_FADE,
                                                             SCENE_MODEL_SELECT);
}
