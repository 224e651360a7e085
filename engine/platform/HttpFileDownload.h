#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace engine {

// One GET of an address into an open file, run to its end on the calling thread (a worker's).
// Redirects are not followed; TLS peers are verified. A reply with an error status is not a
// failure here: its body is written like any other, and `status` tells it apart.
class HttpFileDownload {
public:
    struct Options {
        long connectTimeoutSeconds = 30;
        // The transfer fails when it moves no byte for this long; 0 waits for ever.
        long stallTimeoutSeconds = 60;
        // The transfer fails once the body would pass this size; 0 for no limit.
        std::uint64_t maxBytes = 0;
        // Certificates to trust instead of the system's store.
        std::string caFile;
    };
    struct Result {
        bool ok = false;         // the whole body arrived and was written
        bool cancelled = false;  // the progress call-back asked to stop
        long status = 0;         // HTTP status, 0 when no reply came
        std::uint64_t received = 0;
        std::string error;
    };
    // Called as the transfer advances, also while it stalls (about once a second): the body's
    // length (0 while unknown) and the bytes received. Returning false cancels the transfer.
    using Progress = std::function<bool(std::uint64_t total, std::uint64_t received)>;

    static Result toFile(const std::string& url, std::FILE* file, const Options& options,
                         const Progress& progress);
};

}  // namespace engine
