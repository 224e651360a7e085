#pragma once

// Receives the reports of a package download, always on the GL thread and never inside
// PackageDownloader::updateDown.
class PackageDownloaderDelegate {
public:
    virtual ~PackageDownloaderDelegate() = default;
    // The download or the unpacking failed (PackageDownloader::ErrorCode); no report follows.
    virtual void onError(int code) = 0;
    // Whole percent of the archive received; not called while the length is unknown.
    virtual void onProgress(int percent) = 0;
    // The package is in place, leads the search paths, and its archive is deleted.
    virtual void onSuccess() = 0;
};
