/*
 * Fetches a zip into the storage folder, unpacks it into a staging folder and moves the result
 * into place. updateDown starts one worker thread, which runs download and then unpack, and both
 * leave their outcome with the reporter for delivery on the GL thread. The threads share the
 * atomic flags stopping and working, while the address, limits and reserved names stay unchanged
 * once the worker runs. The destructor sets stopping to cut the work short, then waits for the
 * worker.
 */
#include "app/PackageDownloader.h"

#include <cstdio>

#include "app/PackageDownloaderReporter.h"
#include "app/UserDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/CurlSetup.h"
#include "engine/platform/HttpFileDownload.h"
#include "engine/platform/StagingFolder.h"
#include "engine/platform/ZipUnpacker.h"

const char* const PackageDownloader::kArchiveName = ".package.zip";
const char* const PackageDownloader::kStagingName = ".package-staging";

namespace {

// The first path step of `path` below `folder` (ending in "/"), or "" when it is not below it.
std::string firstStepBelow(const std::string& folder, const std::string& path) {
    // With the folder "/a/", the path "/a/save/x" gives "save", and "/a/" itself gives "".
    if (path.compare(0, folder.size(), folder) != 0)
        return std::string();
    const std::string rest = path.substr(folder.size());
    return rest.substr(0, rest.find('/'));
}

}  // namespace

PackageDownloader::PackageDownloader(const char* packageUrl, const char* versionFileUrl,
                                     const char* storagePath)
    : storagePath(storagePath ? storagePath : ""),
      packageUrl(packageUrl ? packageUrl : ""),
      versionFileUrl(versionFileUrl ? versionFileUrl : "") {
    if (this->storagePath.empty() || this->storagePath.back() != '/')
        this->storagePath += '/';
    reservedNames = {kArchiveName, kStagingName};
    // When the save file lies below the storage folder, the top-level name on its path is reserved
    // too, so no archive entry can take its place.
    const std::string save = firstStepBelow(this->storagePath, UserDataManager::savePath());
    if (!save.empty())
        reservedNames.push_back(save);
    reporter = new PackageDownloaderReporter(this);
}

PackageDownloader::~PackageDownloader() {
    // The worker uses this object to its last step: stop it and wait before anything goes.
    stopping = true;
    if (worker.joinable())
        worker.join();
    // Must follow the join, since until then the worker can still post. Detaching clears the
    // reporter's pointer to this object, so a reporter that something else still holds cannot call
    // back into it.
    reporter->detach();
    reporter->release();
}

void PackageDownloader::setDelegate(PackageDownloaderDelegate* delegate) {
    this->delegate = delegate;
}

void PackageDownloader::setLimits(const Limits& limits) {
    if (worker.joinable())
        return;  // the worker reads them
    this->limits = limits;
}

void PackageDownloader::recoverCutInstall(const std::string& storagePath) {
    engine::StagingFolder(storagePath, kStagingName).recover();
}

int PackageDownloader::progressPercent(std::uint64_t received, std::uint64_t total) {
    if (total == 0)
        return -1;
    // Also covers a transfer that brings more bytes than were announced, which would otherwise
    // give over 100.
    if (received >= total)
        return 100;
    // In whole numbers (a double quotient gives 28 for 29 of 100), wide enough for any size.
    return static_cast<int>(static_cast<unsigned __int128>(received) * 100 / total);
}

void PackageDownloader::updateDown() {
    // A thread stays joinable after its function has returned, until it is joined in the
    // destructor, so a downloader that has finished or failed cannot be started again either.
    if (worker.joinable()) {
        engine::logWarning("PackageDownloader: %s is already being fetched", packageUrl.c_str());
        return;
    }
    engine::initCurl();  // before the worker exists
    // Set before the thread exists: set afterwards, it could overwrite the false of a worker that
    // had already finished.
    working = true;
    worker = std::thread(&PackageDownloader::run, this);
}

void PackageDownloader::run() {
    // Both steps post their own failures, so only the good outcomes are posted here.
    if (download()) {
        reporter->post(PackageDownloaderReporter::DOWNLOADED);
        if (unpack())
            reporter->post(PackageDownloaderReporter::SUCCESS);
    }
    // Follows the last post, so once isWorking is false all reports are queued, though the
    // delegate may not have received them yet.
    working = false;
}

bool PackageDownloader::download() {
    const std::string archivePath = getArchivePath();
    std::FILE* file = std::fopen(archivePath.c_str(), "wb");
    if (!file) {
        engine::logWarning("PackageDownloader: cannot create %s", archivePath.c_str());
        reporter->post(PackageDownloaderReporter::FAILURE, CREATE_FILE);
        return false;
    }
    engine::HttpFileDownload::Options options;
    options.stallTimeoutSeconds = limits.stallTimeoutSeconds;
    options.maxBytes = limits.maxDownloadBytes;
    const engine::HttpFileDownload::Result result = engine::HttpFileDownload::toFile(
        packageUrl, file, options, [this](std::uint64_t total, std::uint64_t received) {
            // This call-back is where a running transfer notices that the downloader is being
            // destroyed.
            if (stopping)
                return false;
            const int percent = progressPercent(received, total);
            if (percent >= 0)
                reporter->post(PackageDownloaderReporter::PROGRESS, percent);
            return true;
        });
    // fclose writes out what is still buffered, so a full disk may show only here, and its result
    // counts towards the success of the transfer. It must also come before unpack opens the
    // archive by its path.
    const bool closed = std::fclose(file) == 0;
    // A transfer cut by the destructor is not a failure, so this test stands before the one that
    // reports NETWORK.
    if (stopping)
        return false;
    if (!result.ok || !closed) {
        engine::logWarning("PackageDownloader: fetching %s failed: %s", packageUrl.c_str(),
                    closed ? result.error.c_str() : "the archive could not be written");
        reporter->post(PackageDownloaderReporter::FAILURE, NETWORK);
        return false;
    }
    // An error page is no transfer failure but no package either, even when its body is a zip.
    if (result.status >= 400) {
        engine::logWarning("PackageDownloader: %s answered HTTP %ld", packageUrl.c_str(), result.status);
        reporter->post(PackageDownloaderReporter::FAILURE, UNCOMPRESS);
        return false;
    }
    return true;
}

bool PackageDownloader::unpack() {
    engine::StagingFolder staging(storagePath, kStagingName);
    engine::ZipUnpacker::Options options;
    options.maxEntries = limits.maxEntries;
    options.maxTotalBytes = limits.maxUnpackedBytes;
    options.reservedNames = reservedNames;
    // The unpacker gets the flag's address, not its present value, so it can see a stop that is
    // requested midway.
    options.cancel = &stopping;
    // Becomes true only through a successful commit, so every other path shares the clean-up at
    // the end.
    bool placed = false;
    if (!staging.reset()) {
        engine::logWarning("PackageDownloader: cannot create %s", staging.path().c_str());
    } else {
        const engine::ZipUnpacker::Result result =
            engine::ZipUnpacker::unpack(getArchivePath(), staging.path(), options);
        if (!result.ok())
            engine::logWarning("PackageDownloader: cannot unpack %s: %s %s", packageUrl.c_str(),
                        engine::toString(result.failure), result.entry.c_str());
        else if (!stopping && !(placed = staging.commit()))
            engine::logWarning("PackageDownloader: the package of %s cannot move into place", packageUrl.c_str());
    }
    if (placed)
        return true;
    // A cancelled run clears its staging folder like a failed one, but posts nothing.
    staging.discard();
    if (!stopping)
        reporter->post(PackageDownloaderReporter::FAILURE, UNCOMPRESS);
    return false;
}
