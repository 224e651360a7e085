#pragma once

#include <string>
#include <vector>

// Runs a command line through the shell (all parts are test-made); its exit code (-1 when it
// did not exit by itself), and what it wrote to stdout and stderr.
int runCapturing(const std::string& command, std::string& output);

// Wherever the prefix stands in the output, the rest of its line; in order.
std::vector<std::string> linesAfter(const std::string& output, const std::string& prefix);
