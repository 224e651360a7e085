#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

class PackageDownloaderDelegate;
class PackageDownloaderReporter;

// Fetches one zip package from an address, unpacks it into a storage folder, puts that folder
// first among the resource search paths and reports progress, success or failure to its delegate
// on the GL thread. The transfer and the unpacking run on a worker thread of the downloader's own.
//
// The archive is unpacked into a staging folder beside the storage folder, and a whole new storage
// folder takes the old one's place only when every entry came out whole (StagingFolder), so a failed
// or cut download leaves the files already there (the question bank in use) as they were; the next
// start finishes or undoes a swap that a kill cut (recoverCutInstall). Entries that could land
// outside the storage folder, that share their packed data, or that name the save file, the archive
// or the staging folder are refused. An HTTP error status fails with UNCOMPRESS, whatever its body.
//
// GL thread only, except what the worker does inside. A downloader may be destroyed at any time,
// from inside its delegate's call-backs too: destruction stops a running transfer and waits for
// the worker; no report comes after it.
class PackageDownloader {
public:
    enum ErrorCode {
        CREATE_FILE = 0,     // the archive file cannot be created in the storage folder
        NETWORK = 1,         // the transfer failed, stalled or was cut
        NO_NEW_VERSION = 2,  // of the version check, which nothing uses
        UNCOMPRESS = 3,      // the archive cannot be unpacked or moved into place
    };

    // Guards against a package that would fill the device.
    struct Limits {
        std::uint64_t maxDownloadBytes = 256ull << 20;
        std::uint64_t maxUnpackedBytes = 512ull << 20;
        std::uint64_t maxEntries = 20000;
        long stallTimeoutSeconds = 30;  // no byte for this long fails the transfer; 0 waits for ever
    };

    // The temporary archive, inside the storage folder, and the staging folder, beside it.
    static const char* const kArchiveName;
    static const char* const kStagingName;

    // Stores the texts ("/" is appended to the storage folder when missing) and creates the reporter.
    // No transfer starts.
    PackageDownloader(const char* packageUrl, const char* versionFileUrl, const char* storagePath);
    virtual ~PackageDownloader();
    PackageDownloader(const PackageDownloader&) = delete;
    PackageDownloader& operator=(const PackageDownloader&) = delete;

    void setDelegate(PackageDownloaderDelegate* delegate);  // not owned
    PackageDownloaderDelegate* getDelegate() const { return delegate; }
    void setLimits(const Limits& limits);  // before updateDown; ignored after

    // Starts the worker and returns at once. One download per downloader: a second call is ignored.
    virtual void updateDown();
    // True from updateDown until the worker has queued its last report.
    bool isWorking() const { return working.load(); }

    const std::string& getStoragePath() const { return storagePath; }
    std::string getArchivePath() const { return storagePath + kArchiveName; }

    // At start, before the storage folder is read: puts back a whole storage folder where a
    // process killed while a package moved into place left it half swapped.
    static void recoverCutInstall(const std::string& storagePath);

    // Whole percent of `received` out of `total`, kept within 0..100; -1 while the total is unknown.
    static int progressPercent(std::uint64_t received, std::uint64_t total);

private:
    void run();
    bool download();
    bool unpack();

    std::string storagePath;
    std::string packageUrl;
    std::string versionFileUrl;
    PackageDownloaderReporter* reporter = nullptr;
    std::thread worker;
    PackageDownloaderDelegate* delegate = nullptr;
    Limits limits;
    // Names the archive may not use at the top of the storage folder.
    std::vector<std::string> reservedNames;
    std::atomic<bool> working{false};
    std::atomic<bool> stopping{false};
};
