/*
 * Downloads one URL into an open stdio file on the calling thread and returns when the transfer
 * has ended. toFile sets up the handle and a Transfer on its stack; onBody and onProgress work on
 * that Transfer and note why they stopped, which toFile then turns into the error text. The file
 * remains the caller's: it is neither flushed nor closed here.
 */
#include "engine/platform/HttpFileDownload.h"

#include "engine/platform/CurlSetup.h"

namespace engine {

namespace {

struct Transfer {
    std::FILE* file = nullptr;
    const HttpFileDownload::Progress* progress = nullptr;
    std::uint64_t written = 0;
    std::uint64_t maxBytes = 0;
    bool tooLarge = false;
    bool cancelled = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::uint64_t bytes = static_cast<std::uint64_t>(size) * count;
    // A block that would pass the limit is refused whole: with maxBytes 1000 and 900 written, a
    // block of 200 leaves the file at 900. A limit of 0 means none.
    if (transfer->maxBytes > 0 && transfer->written + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // anything short of the block ends the transfer
    }
    const size_t items = std::fwrite(data, size, count, transfer->file);
    transfer->written += static_cast<std::uint64_t>(items) * size;
    // If the disk takes less than the block, the smaller count makes libcurl stop with a write
    // error.
    return items * size;
}

int onProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    // An empty std::function would throw when called; without one the transfer simply goes on.
    if (!*transfer->progress)
        return 0;
    // The progress function gets 0 as the total while the size is unknown. It returns true to go
    // on and false to cancel.
    const auto count = [](curl_off_t v) { return v > 0 ? static_cast<std::uint64_t>(v) : 0; };
    if ((*transfer->progress)(count(total), count(received)))
        return 0;
    transfer->cancelled = true;
    return 1;
}

}  // namespace

HttpFileDownload::Result HttpFileDownload::toFile(const std::string& url, std::FILE* file,
                                                  const Options& options, const Progress& progress) {
    Result result;
    initCurl();
    CURL* curl = file ? curl_easy_init() : nullptr;
    if (!curl) {
        result.error = file ? "cannot start a transfer" : "no file to write to";
        return result;
    }
    char error[CURL_ERROR_SIZE] = {0};
    Transfer transfer;
    transfer.file = file;
    transfer.progress = &progress;
    transfer.maxBytes = options.maxBytes;

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    applyTransferDefaults(curl, options.caFile, error);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    // Only a stall is timed, not the whole download, so a large file may take as long as it keeps
    // moving.
    if (options.stallTimeoutSeconds > 0) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, options.stallTimeoutSeconds);
    }
    // Lets libcurl refuse early when the server announces a larger size; onBody enforces the limit
    // when no size is announced.
    if (options.maxBytes > 0)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);
    result.received = transfer.written;
    result.cancelled = transfer.cancelled;
    // `ok` means the transfer ran to its end, whatever the server answered: a 404 page also gets
    // here, with its text in the file, so `status` has to be looked at too.
    if (code == CURLE_OK) {
        result.ok = true;
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the body is larger than allowed";
    } else if (transfer.cancelled) {
        result.error = "cancelled";
    } else {
        result.error = error[0] ? error : curl_easy_strerror(code);
    }
    return result;
}

}  // namespace engine
