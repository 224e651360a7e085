#pragma once

#include <cstddef>
#include <list>
#include <mutex>

#include "engine/base/Ref.h"

class PackageDownloader;

// The GL-thread side of a package download: the worker queues its reports here, under the queue's
// own mutex, and the per-frame pump hands at most one per frame to the downloader's delegate, in
// the order they were queued. Scheduled (priority 0) from its creation until detach().
class PackageDownloaderReporter : public engine::Ref {
public:
    enum Kind { SUCCESS = 0, DOWNLOADED = 1, PROGRESS = 2, FAILURE = 3 };
    struct Report {
        Kind kind = SUCCESS;
        int value = 0;  // the percent of a progress report, the code of an error
    };

    // On the GL thread.
    explicit PackageDownloaderReporter(PackageDownloader* downloader);
    ~PackageDownloaderReporter() override;

    // From the worker. A progress report replaces one still waiting at the back of the queue and is
    // dropped when it repeats the last percent queued, so a fast transfer's many small steps do not
    // hold the final reports back by a frame each.
    void post(Kind kind, int value = 0);

    // On the GL thread: stops the pump and drops what is queued; the downloader is not used again.
    void detach();
    std::size_t pendingCount() const;

private:
    void pump(float dt);
    void handle(const Report& report);

    PackageDownloader* downloader;  // GL thread only
    mutable std::mutex queueLock;
    std::list<Report> queue;
    int lastQueuedPercent = -1;  // under queueLock
};
