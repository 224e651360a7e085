#include "StandInRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "CommandRun.h"

void startStandIn(const std::filesystem::path& data, int lifetimeSeconds, StandIn& s) {
    // A plain assignment would start the new server before the old one is destroyed, so the old
    // one goes first.
    s.process.reset();
    s.httpPort = s.gamePort = 0;
    s.process =
        std::make_unique<PeerProcess>("standin_server.py",
                                      std::vector<std::string>{"--data", data.string(), "--cues",
                                                               "--lifetime", std::to_string(lifetimeSeconds)},
                                      "PORTS ");
    ASSERT_TRUE(s.process->ok());
    ASSERT_EQ(std::sscanf(s.process->readyLine().c_str(), "PORTS http=%d game=%d", &s.httpPort, &s.gamePort),
              2);
}

DriverResult runDriver(const DriverRun& run) {
    const std::string command =
        run.env + " " + run.program + " --headless --frames " + std::to_string(run.frames) + " --writable " +
        run.writable.string() + " --assets " QG_BINARY_DIR +
        " --http-base http://127.0.0.1:" + std::to_string(run.httpPort) + " " + run.extra;
    DriverResult result;
    result.exitCode = runCapturing(command, result.output);
    result.lines = linesAfter(result.output, run.prefix);
    return result;
}

std::vector<std::shared_ptr<rapidjson::Document>> recorded(const std::filesystem::path& data, int number,
                                                           const char* dir) {
    // A rapidjson document cannot be copied, so the list holds shared pointers.
    std::vector<std::shared_ptr<rapidjson::Document>> found;
    std::ifstream in(data / "record.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        auto doc = std::make_shared<rapidjson::Document>();
        doc->Parse(line.c_str());
        if (doc->HasParseError() || !doc->IsObject() || !doc->HasMember("number") || !doc->HasMember("dir") ||
            !doc->HasMember("fields"))
            continue;
        // The types are tested before the getters, because GetInt and GetString assert on a value
        // of another kind.
        if ((*doc)["number"].IsInt() && (*doc)["number"].GetInt() == number && (*doc)["dir"].IsString() &&
            std::string((*doc)["dir"].GetString()) == dir)
            found.push_back(doc);
    }
    return found;
}
