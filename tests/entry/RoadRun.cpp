/*
 * Gives a play-through its server and the means to judge the run. startServer launches the script
 * as a child process, and the ready line it prints carries the port from which httpBase builds the
 * host's address. After the run, slurp and count search the log and the record, and difference
 * compares two screenshots.
 */
#include "RoadRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/render/Image.h"

namespace fs = std::filesystem;

namespace roadrun {

std::unique_ptr<PeerProcess> startServer(const fs::path& data, bool cues) {
    std::vector<std::string> args{"--data",  data.string(), "--http-port", "0",  "--game-port",
                                  "0",       "--idle",      "300",         "--heartbeat", "300"};
    if (cues) args.push_back("--cues");
    return std::make_unique<PeerProcess>("standin_server.py", args, "PORTS ");
}

std::string httpBase(const PeerProcess& server) {
    const std::string& ports = server.readyLine();
    return "http://127.0.0.1:" + std::to_string(std::atoi(ports.c_str() + ports.find("http=") + 5));
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

double difference(const fs::path& a, const fs::path& b) {
    engine::Image x, y;
    if (!x.initWithFile(a.string()) || !y.initWithFile(b.string()) || x.getWidth() != y.getWidth() ||
        x.getHeight() != y.getHeight())
        return 1.0;
    const unsigned char* p = x.getData().data();
    const unsigned char* q = y.getData().data();
    const std::size_t pixels = static_cast<std::size_t>(x.getWidth()) * x.getHeight();
    std::size_t differing = 0;
    // Pixels are four bytes apart and the fourth byte is left out. A channel that is off by 24
    // still matches, by 25 it does not. The break counts a pixel once, however many of its
    // channels differ.
    for (std::size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(p[i * 4 + c]) - int(q[i * 4 + c])) > 24) {
                ++differing;
                break;
            }
    return static_cast<double>(differing) / pixels;
}

}  // namespace roadrun
