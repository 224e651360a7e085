#pragma once

#include <rapidjson/document.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PeerProcess.h"

// What the tests of the driver programs against the stand-in server (tests/peers/standin_server.py)
// share: the server on free ports, one run of a driver program, the server's record.

// A running stand-in server and the ports it took.
struct StandIn {
    std::unique_ptr<PeerProcess> process;
    int httpPort = 0, gamePort = 0;
};

// Starts the stand-in server with its lasting state and record in data, answering cues, and
// stopping by itself after lifetimeSeconds; a fatal failure when it does not come up (call it
// inside ASSERT_NO_FATAL_FAILURE). A server already in s is stopped first.
void startStandIn(const std::filesystem::path& data, int lifetimeSeconds, StandIn& s);

// One run of a driver program (a game host) against a stand-in server.
struct DriverRun {
    std::string program;
    std::string prefix;  // of the driver's lines on stdout
    std::string env;     // VAR=value words put before the program
    int frames = 0;      // --frames
    int httpPort = 0;    // the stand-in's, for --http-base
    std::filesystem::path writable;
    std::string extra;  // switches after the common ones
};

struct DriverResult {
    int exitCode = -1;
    std::string output;              // stdout and stderr
    std::vector<std::string> lines;  // the driver's, without the prefix
};

// Runs it headless on the built pack; the test judges the result.
DriverResult runDriver(const DriverRun& run);

// The record's entries with that number and direction ("recv" or "sent"), every run of the data
// folder, in order.
std::vector<std::shared_ptr<rapidjson::Document>> recorded(const std::filesystem::path& data, int number,
                                                           const char* dir);
