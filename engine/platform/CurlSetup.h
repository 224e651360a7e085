#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

// libcurl's process-wide set-up (curl_global_init), done once. It is not safe while other threads
// run transfers, so the engine calls it at start and every transfer owner calls it again on its
// own thread before it starts a worker; later calls do nothing.
void initCurl();

// What every transfer of the engine shares: no signals (time-outs on worker threads would raise
// SIGALRM otherwise), http and https only, TLS peer and host name verified, errors in `errorBuffer`
// (CURL_ERROR_SIZE bytes). An empty `caFile` keeps the system's certificate store.
void applyTransferDefaults(CURL* curl, const std::string& caFile, char* errorBuffer);

}  // namespace engine
