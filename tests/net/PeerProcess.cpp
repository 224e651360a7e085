/*
 * Runs a Python script as a child process and talks to it in lines over two pipes. start() forks
 * the child, cue() writes to its stdin, and readLine() is the one place that reads its stdout,
 * cutting the bytes in pending_ into lines and adding each to seen_. waitFor() searches seen_ from
 * consumed_ on before it reads more. count() leaves consumed_ alone, so the lines it reads can
 * still be waited for.
 */
#include "PeerProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#ifndef QG_PYTHON
#define QG_PYTHON "python3"
#endif

PeerProcess::PeerProcess(const std::string& script) {
    start(script, {"--lifetime", "120"});
    const std::string line = waitFor("PORT ", 10.0);
    // Skips the five characters of "PORT ", so "PORT 4711" gives 4711; on a time-out port_ stays 0
    // and ok() is false.
    if (!line.empty())
        port_ = std::atoi(line.c_str() + 5);
}

PeerProcess::PeerProcess(const std::string& script, const std::vector<std::string>& args,
                         const std::string& readyPrefix) {
    start(script, args);
    readyLine_ = waitFor(readyPrefix, 10.0);
}

void PeerProcess::start(const std::string& script, const std::vector<std::string>& args) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0)
        return;
    const std::string path = std::string(QG_SOURCE_DIR) + "/tests/peers/" + script;
    // -u turns off Python's output buffering; otherwise lines printed to a pipe could sit in the
    // child's buffer until waitFor() times out.
    std::vector<std::string> words = {QG_PYTHON, "-u", path};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of words, which must not change from here until
    // execvp().
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        // If the child kept this write end of its own stdin pipe, it would never see end of file
        // when the parent closes in_.
        close(toChild[1]);
        close(fromChild[0]);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    // Holds for the whole process: writing to a peer that has ended then returns an error instead
    // of killing the test run.
    signal(SIGPIPE, SIG_IGN);
}

PeerProcess::~PeerProcess() {
    if (in_ >= 0)
        close(in_);  // the peer stops when its stdin closes
    if (pid_ > 0) {
        int status = 0;
        // Waits up to 300 times 10 ms, about 3 s. Once the child is reaped here, the next
        // waitpid() returns -1, not 0, and the kill is skipped.
        for (int k = 0; k < 300 && waitpid(pid_, &status, WNOHANG) == 0; ++k) usleep(10000);
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    if (out_ >= 0)
        close(out_);
}

void PeerProcess::cue(const std::string& line) {
    const std::string l = line + "\n";
    if (in_ >= 0)
        (void)!write(in_, l.data(), l.size());
}

bool PeerProcess::readLine(std::string& line, double timeoutSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(timeoutSeconds * 1000));
    for (;;) {
        const auto nl = pending_.find('\n');
        if (nl != std::string::npos) {
            line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            seen_.push_back(line);
            return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (out_ < 0)
            return false;
        pollfd p{out_, POLLIN, 0};
        // With no time left this still polls once with 0 ms, which lets count() collect what is
        // ready without waiting.
        if (poll(&p, 1, left > 0 ? static_cast<int>(left) : 0) <= 0)
            return false;
        char buf[4096];
        const ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0)
            return false;
        pending_.append(buf, static_cast<std::size_t>(n));
    }
}

std::string PeerProcess::waitFor(const std::string& prefix, double timeoutSeconds) {
    // Lines already read but not yet waited for come first.
    while (consumed_ < seen_.size()) {
        const std::string& l = seen_[consumed_++];
        if (l.rfind(prefix, 0) == 0)
            return l;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(timeoutSeconds * 1000));
    std::string line;
    for (;;) {
        const double left =
            std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !readLine(line, left))
            return std::string();
        consumed_ = seen_.size();
        if (line.rfind(prefix, 0) == 0)
            return line;
    }
}

int PeerProcess::count(const std::string& prefix) {
    std::string line;
    while (readLine(line, 0.0)) {
    }
    int n = 0;
    for (const auto& l : seen_)
        if (l.rfind(prefix, 0) == 0)
            ++n;
    return n;
}
