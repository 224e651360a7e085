#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A stand-in server from tests/peers run as a child process: cue lines go to its stdin, event
// lines come from its stdout. The peer stops by itself when its stdin closes.
class PeerProcess {
public:
    // Starts tests/peers/<script> and waits for its "PORT n" line.
    explicit PeerProcess(const std::string& script);
    // Starts tests/peers/<script> with these arguments (and no others) and waits for the first
    // line starting with readyPrefix, kept in readyLine(); ok() once it came.
    PeerProcess(const std::string& script, const std::vector<std::string>& args,
                const std::string& readyPrefix);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool ok() const { return port_ > 0 || !readyLine_.empty(); }
    int port() const { return port_; }
    const std::string& readyLine() const { return readyLine_; }
    void cue(const std::string& line);
    // The next line starting with the prefix within the time-out (seconds), or "" on time-out.
    // Lines before it are kept in seen().
    std::string waitFor(const std::string& prefix, double timeoutSeconds = 5.0);
    // Every line read so far.
    const std::vector<std::string>& seen() const { return seen_; }
    // Lines read so far that start with the prefix (reads what is ready first).
    int count(const std::string& prefix);

private:
    bool readLine(std::string& line, double timeoutSeconds);
    void start(const std::string& script, const std::vector<std::string>& args);

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int port_ = 0;
    std::string readyLine_;
    std::string pending_;
    std::vector<std::string> seen_;
    std::size_t consumed_ = 0;
};
