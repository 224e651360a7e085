#pragma once

#include <string>

namespace host {

// What the command line asked for.
struct HostOptions {
    std::string assetsDir;    // holds the packaged root hd/; "" = beside the executable
    std::string writableDir;  // "" = $XDG_DATA_HOME/quizgame
    int width = 960;
    int height = 640;
    bool headless = false;
    bool paced = false;  // headless frames keep to 60 a second of real time
    long frames = -1;  // -1 = until the window closes
    std::string screenshotPath;
    int screenshotEvery = 0;
    std::string screenshotDir;
    std::string scriptPath;
    std::string httpBase;
    std::string gameServerIp;  // "" = the address each row of the server list names
    int gameServerPort = 0;
    bool hasSeed = false;
    unsigned long seed = 0;
    std::string logPath;
    bool help = false;
};

// Parses argv. On a bad switch or value returns false with a one-line reason in `error`.
bool parseHostOptions(int argc, const char* const argv[], HostOptions& options, std::string& error);
const char* hostUsage();

// The command line of a host program: false when the program is to end at once with exitCode (2
// and the reason on stderr for a bad switch or value, 0 after printing --help). Relative --assets
// and --writable folders come back absolute, from the working folder.
bool readCommandLine(int argc, const char* const argv[], const char* program, HostOptions& options,
                     int& exitCode);

// The writable folder without --writable: $XDG_DATA_HOME/quizgame, or ~/.local/share/quizgame
// when XDG_DATA_HOME is unset, empty or not absolute (a relative one is invalid by the XDG rules).
std::string defaultWritableDir();

}  // namespace host
