#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "PeerProcess.h"

// What the play-through tests of the real host share: the stand-in server they play against, and
// reading back what a run left behind (its log, the server's record, its screenshots).
namespace roadrun {

// The stand-in server with its lasting state and record in data, on free ports; with cues it also
// takes the test's cues on stdin. The caller checks ok().
std::unique_ptr<PeerProcess> startServer(const std::filesystem::path& data, bool cues);

// "http://127.0.0.1:PORT" of a started server's HTTP side, for the host's --http-base.
std::string httpBase(const PeerProcess& server);

// A file's whole text; empty when it cannot be read.
std::string slurp(const std::filesystem::path& path);

// How often needle occurs in text (overlapping occurrences counted).
int count(const std::string& text, const std::string& needle);

// Share of pixels that differ by more than a little between two shots; 1 when either cannot be
// read or their sizes differ.
double difference(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace roadrun
