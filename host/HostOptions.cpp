/*
 * Turns the command line into a HostOptions and picks the default writable folder. readCommandLine
 * is the entry for a host program: it runs parseHostOptions, which walks argv once from left to
 * right and fills the options as it goes, then deals with errors and --help, and last makes two of
 * the folders absolute. The parser prints nothing itself; it hands back a one-line reason. Whole
 * numbers, including sizes and ports, pass through parseLong, so they share one digits-only rule
 * and differ only in their range.
 */
#include "HostOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <arpa/inet.h>

namespace host {

namespace {
// Digits only: strtol alone would also take leading blanks and a sign.
bool parseLong(const std::string& text, long minimum, long maximum, long& out) {
    // Empty text is refused here, because strtol would read it as 0 without reporting an error.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // strtol reports an overflow through errno but does not clear it on success, so a value left
    // by an earlier call would make a good number fail.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || value < minimum || value > maximum)
        return false;
    // Written only after the checks, so the caller's value survives a refusal.
    out = value;
    return true;
}

// Splits at the first x, so 960x640 gives 960 and 640. Each side must lie in 1..16384. A second x,
// as in 1x2x3, leaves 2x3 for the height, which fails the digit check. Neither output changes
// unless both halves are good.
bool parseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    long w = 0, h = 0;
    if (!parseLong(text.substr(0, x), 1, 16384, w) || !parseLong(text.substr(x + 1), 1, 16384, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
// HOST:PORT with a dotted IPv4 host and a port in 1..65535: what the game socket can connect to.
bool parseGameServer(const std::string& text, std::string& ip, int& port) {
    size_t colon = text.rfind(':');
    if (colon == std::string::npos)
        return false;
    std::string host = text.substr(0, colon);
    in_addr addr{};
    long number = 0;
    // inet_pton takes only the full four-part form, so a host name or a short form such as 127.1
    // is refused here and not at connect time.
    if (inet_pton(AF_INET, host.c_str(), &addr) != 1 || !parseLong(text.substr(colon + 1), 1, 65535, number))
        return false;
    ip = host;
    port = static_cast<int>(number);
    return true;
}

// Relative folders are taken from the working folder once, at start: the engine takes a relative
// name from the resource root, so a relative --writable ended up under --assets and the textures of
// a relative --assets were looked for under it twice.
void makeAbsolute(std::string& path) {
    // An empty path means that the default folder is chosen later, so it has to stay empty.
    if (path.empty() || path[0] == '/')
        return;
    std::error_code error;
    // From /home/me, ../data becomes /home/data. The dots are folded as text, without following
    // symbolic links, and the folder need not exist yet. On an error the path stays as it was
    // given.
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (!error)
        path = full.lexically_normal().string();
}
}  // namespace

std::string defaultWritableDir() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/')
        return std::string(data) + "/quizgame";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.local/share/quizgame";
    return "quizgame-data";
}

const char* hostUsage() {
    return "usage: quizgame [switches]\n"
           "  --assets DIR              folder holding the packaged root hd/ (default: beside the "
           "executable)\n"
           "  --writable DIR            writable folder (default: $XDG_DATA_HOME/quizgame)\n"
           "  --size WxH                surface size in pixels (default 960x640)\n"
           "  --headless                no window: EGL surfaceless, fixed 1/60 s steps\n"
           "  --paced                   headless frames keep to 60 a second of real time, so that a\n"
           "                            script's frames match the replies of real servers\n"
           "  --frames N                stop after N frames\n"
           "  --screenshot PATH         write the last frame as PNG\n"
           "  --screenshot-every N DIR  write every Nth frame as PNG into DIR\n"
           "  --script FILE             timed input, one line each: FRAME tap|down|move|up X Y (design\n"
           "                            points), FRAME tap NAME (the centre of the visible component of\n"
           "                            that name; LAYER/NAME: in the UI layers of that name), FRAME text\n"
           "                            UTF8, FRAME key NAME, FRAME wait NAME LIMIT (until a component or\n"
           "                            a screen, named by its class or scene id, shows, at most LIMIT\n"
           "                            frames; later lines run as late as it came). A named thing that\n"
           "                            does not come ends the run with exit code 3\n"
           "  --http-base URL           base address of the account and configuration server\n"
           "  --game-server IP:PORT     game server to connect to, in place of the address every row\n"
           "                            of the server list names (IP dotted IPv4)\n"
           "  --seed N                  seed of the game's random generator\n"
           "  --log FILE                also write the log to FILE\n"
           "  --help                    this text\n";
}

// Options are written while parsing goes on, so after a false return some may already hold new
// values. A switch given twice keeps its last value. --help does not stop the walk, so a bad
// switch after it still counts as an error.
bool parseHostOptions(int argc, const char* const argv[], HostOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        // Takes the next argument and moves i past it, so that the loop does not read the value as
        // a switch. What the value looks like does not matter: --log --headless names a log file
        // called --headless.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = name + " needs a value";
                return false;
            }
            out = argv[++i];
            if (out.empty()) {
                error = name + " needs a non-empty value";
                return false;
            }
            return true;
        };
        std::string text;
        // A whole-number value within [minimum, maximum]; `wants` names the range in the error.
        auto number = [&](long minimum, long maximum, const char* wants, long& out) {
            if (!value(text))
                return false;
            if (!parseLong(text, minimum, maximum, out)) {
                error = name + " wants " + wants + ", got '" + text + "'";
                return false;
            }
            return true;
        };
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--headless") {
            options.headless = true;
        } else if (name == "--paced") {
            options.paced = true;
        } else if (name == "--assets") {
            if (!value(options.assetsDir))
                return false;
        } else if (name == "--writable") {
            if (!value(options.writableDir))
                return false;
        } else if (name == "--size") {
            if (!value(text))
                return false;
            if (!parseSize(text, options.width, options.height)) {
                error = "--size wants WIDTHxHEIGHT in pixels, got '" + text + "'";
                return false;
            }
        } else if (name == "--frames") {
            if (!number(1, 100000000L, "a positive whole number", options.frames))
                return false;
        } else if (name == "--screenshot") {
            if (!value(options.screenshotPath))
                return false;
        } else if (name == "--screenshot-every") {
            long every = 0;
            // This switch takes two arguments. number() moves i onto N and value() then moves it
            // onto DIR, so the order of the two calls is the order on the command line.
            if (!number(1, 100000000L, "a positive whole number", every))
                return false;
            // The limit of 100000000 keeps this cast within a 32-bit int.
            options.screenshotEvery = static_cast<int>(every);
            if (!value(options.screenshotDir))
                return false;
        } else if (name == "--script") {
            if (!value(options.scriptPath))
                return false;
        } else if (name == "--http-base") {
            if (!value(options.httpBase))
                return false;
            if (options.httpBase.rfind("http://", 0) != 0 && options.httpBase.rfind("https://", 0) != 0) {
                error = "--http-base wants an http:// or https:// address, got '" + options.httpBase + "'";
                return false;
            }
        } else if (name == "--game-server") {
            if (!value(text))
                return false;
            if (!parseGameServer(text, options.gameServerIp, options.gameServerPort)) {
                error = "--game-server wants IP:PORT (dotted IPv4, port 1-65535), got '" + text + "'";
                return false;
            }
        } else if (name == "--seed") {
            long seed = 0;
            // The upper limit is the largest 32-bit unsigned number. runGame casts the seed to
            // uint32_t, and a larger one would lose its high bits there.
            if (!number(0, 4294967295L, "a whole number from 0 to 4294967295", seed))
                return false;
            // 0 is a valid seed, so a flag of its own tells a given seed from none.
            options.hasSeed = true;
            options.seed = static_cast<unsigned long>(seed);
        } else if (name == "--log") {
            if (!value(options.logPath))
                return false;
        } else {
            error = "unknown switch '" + name + "'";
            return false;
        }
    }
    return true;
}

bool readCommandLine(int argc, const char* const argv[], const char* program, HostOptions& options,
                     int& exitCode) {
    std::string error;
    if (!parseHostOptions(argc, argv, options, error)) {
        // The usage goes to stderr together with the reason, while an asked-for --help goes to
        // stdout and can be piped.
        std::fprintf(stderr, "%s: %s\n%s", program, error.c_str(), hostUsage());
        exitCode = 2;
        return false;
    }
    if (options.help) {
        std::fputs(hostUsage(), stdout);
        exitCode = 0;
        return false;
    }
    // Only these two folders are changed; --script, --log and the screenshot paths stay as typed.
    makeAbsolute(options.assetsDir);
    makeAbsolute(options.writableDir);
    return true;
}

}  // namespace host
