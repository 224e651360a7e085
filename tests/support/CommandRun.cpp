/*
 * Runs shell commands for the tests with runCapturing() and picks the values behind a marker out
 * of the collected output with linesAfter().
 */
#include "CommandRun.h"

#include <sys/wait.h>

#include <cstdio>

int runCapturing(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> linesAfter(const std::string& output, const std::string& prefix) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    // The search resumes right after the prefix, so a line holding it twice gives two entries:
    // "a=1 a=2" with "a=" yields "1 a=2" and "2".
    while ((at = output.find(prefix, at)) != std::string::npos) {
        at += prefix.size();
        const std::size_t end = output.find('\n', at);
        lines.push_back(output.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    return lines;
}
