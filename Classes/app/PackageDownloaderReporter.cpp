/*
 * Carries reports from the worker thread to the delegate on the GL thread. post fills a locked
 * queue, and pump, driven by the scheduler, takes one report off and passes it to handle, which
 * calls the delegate. The downloader calls detach only after its worker has ended, so nothing is
 * posted to a reporter that no longer pumps.
 */
#include "app/PackageDownloaderReporter.h"

#include "app/PackageDownloader.h"
#include "app/PackageDownloaderDelegate.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

PackageDownloaderReporter::PackageDownloaderReporter(PackageDownloader* downloader) : downloader(downloader) {
    engine::Director::getInstance()->getScheduler()->scheduleUpdateFunction(this, 0, false,
                                                                            [this](float dt) { pump(dt); });
}

PackageDownloaderReporter::~PackageDownloaderReporter() = default;

void PackageDownloaderReporter::post(Kind kind, int value) {
    std::lock_guard<std::mutex> lock(queueLock);
    if (kind == PROGRESS) {
        // The comparison also holds for a percent already delivered: 40, 40, 41 never reports 40
        // twice.
        if (value == lastQueuedPercent)
            return;
        lastQueuedPercent = value;
        // Only the report at the very back is overwritten, which keeps the order against other
        // kinds. If 10 and 11 arrive before a pump, just 11 is left.
        if (!queue.empty() && queue.back().kind == PROGRESS) {
            queue.back().value = value;
            return;
        }
    }
    queue.push_back({kind, value});
}

void PackageDownloaderReporter::detach() {
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    std::lock_guard<std::mutex> lock(queueLock);
    queue.clear();
    downloader = nullptr;
}

std::size_t PackageDownloaderReporter::pendingCount() const {
    std::lock_guard<std::mutex> lock(queueLock);
    return queue.size();
}

void PackageDownloaderReporter::pump(float) {
    // The report is copied under the lock and handled after its release. The delegate may destroy
    // the downloader, which waits for the worker and then calls detach; both need this mutex, so
    // holding it here would deadlock.
    Report report;
    {
        std::lock_guard<std::mutex> lock(queueLock);
        if (queue.empty() || !downloader)
            return;
        report = queue.front();
        queue.pop_front();
    }
    handle(report);
}

void PackageDownloaderReporter::handle(const Report& report) {
    // The delegate may destroy the downloader (and detach this reporter) inside its call-back: the
    // call is the last thing each case does. The scheduler keeps this object alive until it returns.
    PackageDownloaderDelegate* delegate = downloader->getDelegate();
    switch (report.kind) {
        case SUCCESS: {
            engine::FileUtils* files = engine::FileUtils::getInstance();
            // The search path is added before onSuccess, so the delegate can load the new files at
            // once. A failed delete of the archive is only logged and does not turn success into
            // an error.
            files->addSearchPath(downloader->getStoragePath(), true);
            const std::string archive = downloader->getArchivePath();
            if (!files->removeFile(archive))
                engine::logWarning("PackageDownloader: cannot delete %s", archive.c_str());
            if (delegate)
                delegate->onSuccess();
            break;
        }
        // Uses up one pump without telling the delegate anything.
        case DOWNLOADED:
            break;
        case PROGRESS:
            if (delegate)
                delegate->onProgress(report.value);
            break;
        case FAILURE:
            if (delegate)
                delegate->onError(report.value);
            break;
    }
}
