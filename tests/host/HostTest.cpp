#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BackgroundHooks.h"
#include "CommandRun.h"
#include "DeviceId.h"
#include "HostOptions.h"
#include "InputScript.h"
#include "JavaSide.h"
#include "engine/render/Image.h"

namespace {

std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + "qg_host_" + std::to_string(getpid()) + "_" + name;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a command line through the shell (all parts are test-made paths); the exit code.
int run(const std::string& command) {
    int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Width and height from a PNG's IHDR; false when it is not a PNG.
bool pngSize(const std::string& path, uint32_t& width, uint32_t& height) {
    std::string bytes = readFile(path);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return false;
    }
    auto be32 = [&](size_t at) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    };
    width = be32(16);
    height = be32(20);
    return true;
}

std::vector<const char*> argvOf(const std::vector<std::string>& args) {
    std::vector<const char*> argv = {"quizgame"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return argv;
}

// The programs under test: the host around its test scene, and the real game when it is built.
std::vector<std::string> hostPrograms() {
    std::vector<std::string> programs = {QG_HOST_TESTSCENE};
#ifdef QG_QUIZGAME
    programs.push_back(QG_QUIZGAME);
#endif
    return programs;
}

std::string common(const std::string& tag) {
    return " --headless --writable " + tempPath(tag + "_writable") + " --assets " QG_BINARY_DIR;
}

}  // namespace

TEST(HostOptionsTest, ReadsEverySwitch) {
    std::vector<std::string> args = {"--assets",    "a",
                                     "--writable",  "w",
                                     "--size",      "1280x720",
                                     "--headless",  "--frames",
                                     "60",          "--screenshot",
                                     "s.png",       "--screenshot-every",
                                     "5",           "d",
                                     "--script",    "in.txt",
                                     "--http-base", "http://127.0.0.1:9",
                                     "--game-server", "127.0.0.1:7001",
                                     "--seed",      "42",
                                     "--log",       "l.txt"};
    auto argv = argvOf(args);
    host::HostOptions o;
    std::string error;
    ASSERT_TRUE(host::parseHostOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.writableDir, "w");
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 60);
    EXPECT_EQ(o.screenshotPath, "s.png");
    EXPECT_EQ(o.screenshotEvery, 5);
    EXPECT_EQ(o.screenshotDir, "d");
    EXPECT_EQ(o.scriptPath, "in.txt");
    EXPECT_EQ(o.httpBase, "http://127.0.0.1:9");
    EXPECT_EQ(o.gameServerIp, "127.0.0.1");
    EXPECT_EQ(o.gameServerPort, 7001);
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.logPath, "l.txt");
}

TEST(HostOptionsTest, TheWritableFolderFollowsXdgDataHome) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    std::string data = savedData ? savedData : "", home = savedHome ? savedHome : "";
    setenv("HOME", "/home/player", 1);
    const struct {
        const char* dataHome;  // null: unset
        const char* expected;
    } cases[] = {
        {"/data/xdg", "/data/xdg/quizgame"},
        {nullptr, "/home/player/.local/share/quizgame"},
        {"", "/home/player/.local/share/quizgame"},
        {"relative/dir", "/home/player/.local/share/quizgame"},  // not absolute: ignored
    };
    for (const auto& c : cases) {
        if (c.dataHome) {
            setenv("XDG_DATA_HOME", c.dataHome, 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(host::defaultWritableDir(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
    savedData ? setenv("XDG_DATA_HOME", data.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST(HostOptionsTest, RejectsBadSwitchesAndValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--size", "960"},
        {"--size", "+960x 640"},
        {"--frames", " 5"},
        {"--size", "0x640"},
        {"--size", "axb"},
        {"--frames", "0"},
        {"--frames", "-3"},
        {"--frames", "12x"},
        {"--frames"},
        {"--seed", "-1"},
        {"--seed", "99999999999"},
        {"--screenshot-every", "2"},
        {"--http-base", "file:///etc/passwd"},
        {"--game-server", "127.0.0.1"},
        {"--game-server", "localhost:7001"},
        {"--game-server", "127.0.0.1:0"},
        {"--game-server", "127.0.0.1:65536"},
        {"--game-server", "127.0.0.1:+80"},
        {"--assets", ""},
        {"headless"},
    };
    for (const auto& args : bad) {
        auto argv = argvOf(args);
        host::HostOptions o;
        std::string error;
        EXPECT_FALSE(host::parseHostOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

namespace {
// The inputs of each frame up to `last`, "FRAME:kind x y text" each; error holds the failure.
// `clock`, when given, is set to each frame before it is played.
std::vector<std::string> playUpTo(host::InputScript& script, long last, const host::Locate& locate,
                                  std::string& error, long* clock = nullptr) {
    std::vector<std::string> played;
    for (long frame = 0; frame <= last; ++frame) {
        if (clock)
            *clock = frame;
        std::vector<host::ScriptEvent> due;
        if (!script.due(frame, locate, due, error))
            break;
        for (const host::ScriptEvent& e : due) {
            std::ostringstream text;
            text << frame << ":" << static_cast<int>(e.kind) << " " << e.x << " " << e.y << e.text;
            played.push_back(text.str());
        }
    }
    return played;
}
}  // namespace

TEST(InputScriptTest, ParsesTimedInputAndNamesTheBadLine) {
    host::InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.parse("# comment\n\n12 key backspace\r\n10 tap 100 200\n10 text 你好 world\n"
                     "12 down 1.5 2\n13 move 3 4\n14 up 3 4\n20 tap okButton\n21 tap ui/ok\n22 wait LoginScene 30\n",
                     error))
        << error;
    const std::vector<host::ScriptEvent>& events = script.events();
    ASSERT_EQ(events.size(), 9u);
    // By frame, the lines of one frame in file order.
    EXPECT_EQ(events[0].kind, host::ScriptEvent::Kind::Tap);
    EXPECT_FLOAT_EQ(events[0].x, 100);
    EXPECT_FLOAT_EQ(events[0].y, 200);
    EXPECT_EQ(events[1].text, "你好 world");
    EXPECT_EQ(events[2].text, "backspace");
    EXPECT_EQ(events[2].line, 3);
    EXPECT_FLOAT_EQ(events[3].x, 1.5f);
    EXPECT_EQ(events[6].name, "okButton");
    EXPECT_EQ(events[7].name, "ui/ok");
    EXPECT_EQ(events[8].kind, host::ScriptEvent::Kind::Wait);
    EXPECT_EQ(events[8].limit, 30);

    const std::vector<std::string> bad = {"x tap 1 2",    "-1 tap 1 2",  "3 tap 1",      "3 tap 1 2 3",
                                          "3 jump 1 2",   "3 text",      "3 key",        "3 tap nan 2",
                                          "3 tap a b",    "3 down ok",   "3 wait ok",    "3 wait ok 0",
                                          "3 wait ok 5 6", "3 tap /ok",  "3 wait ui/ 9", "3 wait"};
    for (const std::string& line : bad) {
        EXPECT_FALSE(script.parse("1 tap 0 0\n" + line + "\n", error)) << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
        EXPECT_TRUE(script.events().empty()) << "a bad script keeps nothing";
    }
}

TEST(InputScriptTest, NamedTapsAreFoundWhenTheyRunAndWaitsDelayWhatFollows) {
    // What the game shows by frame: "ok" from frame 5 at (10, 20), moving to (30, 40) at frame 8;
    // the screen "Hub" from frame 50.
    long now = 0;
    const host::Locate game = [&now](const std::string& name) {
        host::Located found;
        if ((name == "ok" || name == "menu/ok") && now >= 5) {
            found.kind = host::Located::Kind::Component;
            found.x = now >= 8 ? 30.f : 10.f;
            found.y = now >= 8 ? 40.f : 20.f;
        } else if (name == "Hub" && now >= 50) {
            found.kind = host::Located::Kind::Screen;
        } else {
            found.why = "not there";
        }
        return found;
    };
    struct Case {
        const char* script;
        long frames;
        std::vector<std::string> played;
        const char* error;  // the start of the failure, "" for none
    };
    const Case cases[] = {
        {"6 tap ok\n9 tap menu/ok\n", 12, {"6:0 10 20", "9:0 30 40"}, ""},
        // The wait came at 50 instead of 20: the tap written for 25 runs at 55, and the line
        // written for the wait's own frame runs with it.
        {"20 wait Hub 100\n20 text a\n25 tap ok\n", 60, {"50:4 0 0a", "55:0 30 40"}, ""},
        // Already there: nothing moves.
        {"6 wait ok 10\n7 tap 1 2\n", 8, {"7:0 1 2"}, ""},
        {"3 tap ok\n", 5, {}, "line 1 (frame 3): cannot tap 'ok': not there"},
        {"1 tap Hub\n", 60, {}, "line 1 (frame 1): cannot tap 'Hub'"},
        {"50 tap Hub\n", 60, {}, "line 1 (frame 50): 'Hub' is a screen; tap a component"},
        // Ten frames of waiting, then the run fails and nothing later plays.
        {"10 wait Hub 10\n11 tap 1 2\n", 60, {}, "line 1 (frame 20): 'Hub' did not come within 10 frames"},
    };
    for (const Case& c : cases) {
        host::InputScript script;
        std::string error;
        ASSERT_TRUE(script.parse(c.script, error)) << error;
        EXPECT_EQ(playUpTo(script, c.frames, game, error, &now), c.played) << c.script;
        if (*c.error) {
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " -> " << error;
            EXPECT_TRUE(script.finished()) << "a failed script plays nothing more";
        } else {
            EXPECT_TRUE(error.empty()) << c.script << " -> " << error;
        }
    }

    // A program without the game's lookup cannot run named lines.
    host::InputScript plain;
    std::string error;
    ASSERT_TRUE(plain.parse("1 tap 5 5\n2 tap ok\n", error));
    EXPECT_EQ(playUpTo(plain, 5, nullptr, error), std::vector<std::string>{"1:0 5 5"});
    EXPECT_NE(error.find("finds nothing by name ('ok')"), std::string::npos) << error;
}

TEST(BackgroundHooksTest, EachTripToTheBackgroundIsReportedOnce) {
    std::string calls;
    host::BackgroundHooks hooks([&] { calls += "B"; }, [&] { calls += "F"; });
    hooks.restored();  // un-maximising a window that was never minimised
    EXPECT_EQ(calls, "");
    hooks.minimised();
    hooks.minimised();
    EXPECT_TRUE(hooks.inBackground());
    hooks.restored();
    hooks.restored();
    EXPECT_FALSE(hooks.inBackground());
    hooks.minimised();
    hooks.restored();
    EXPECT_EQ(calls, "BFBF");
}

TEST(JavaSideTest, FontRequestsSplitFromTheRight) {
    std::string text, font;
    int size = 0;
    ASSERT_TRUE(host::JavaSide::splitFontRequest("a,b,c,Helvetica-Bold,12", text, font, size));
    EXPECT_EQ(text, "a,b,c");
    EXPECT_EQ(font, "Helvetica-Bold");
    EXPECT_EQ(size, 12);
    ASSERT_TRUE(host::JavaSide::splitFontRequest(",Arial,20", text, font, size));
    EXPECT_EQ(text, "");
    for (const char* bad : {"", "abc", "abc,12", "abc,font,", "abc,font,big", "abc,font,-2"}) {
        EXPECT_FALSE(host::JavaSide::splitFontRequest(bad, text, font, size)) << bad;
    }
}

TEST(JavaSideTest, AnswersTextWidthAtOnceAndTheDeviceIdLater) {
    std::vector<std::string> fired;
    host::JavaSide side([&](const std::string& name, const std::string& value, int type,
                            int) { fired.push_back(name + "|" + value + "|" + std::to_string(type)); },
                        [](const std::string& text, const std::string& font, int size) {
                            return static_cast<int>(text.size() * 100 + font.size() * 10 + size);
                        },
                        "0123456789abcdef", false);
    side.onEvent("get_font_width_event", 0, "abc,Helvetica-Bold,2");
    ASSERT_EQ(fired.size(), 1u) << "answered inside the request";
    EXPECT_EQ(fired[0], "get_font_width_event||442");
    side.onEvent("get_font_width_event", 0, "malformed");
    EXPECT_EQ(fired.back(), "get_font_width_event||0");
}

TEST(DeviceIdTest, IsAStableHashOfTheMachineId) {
    EXPECT_EQ(host::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(host::sha256Hex(std::string(64, 'a')).size(), 64u);
    std::string id = host::deviceIdFromMachineId("4c4c4544003957108052b4c04f4e4d32");
    EXPECT_EQ(id.size(), 16u);
    EXPECT_EQ(id, host::deviceIdFromMachineId("4c4c4544003957108052b4c04f4e4d32"));
    EXPECT_NE(id, host::deviceIdFromMachineId("4c4c4544003957108052b4c04f4e4d33"));
    EXPECT_EQ(id.find("4c4c4544"), std::string::npos) << "the machine id does not show through";
    std::string missing = tempPath("no_machine_id");
    EXPECT_EQ(host::readDeviceId(missing).size(), 16u);
}

TEST(HostRunTest, HeadlessScreenshotHasTheSurfaceSize) {
    for (const std::string& program : hostPrograms()) {
        const struct {
            std::string size;
            uint32_t width, height;
        } cases[] = {{"", 960, 640}, {" --size 1280x720", 1280, 720}};
        for (const auto& c : cases) {
            std::string png = tempPath("shot.png");
            std::remove(png.c_str());
            ASSERT_EQ(run(program + common("shot") + " --frames 60 --screenshot " + png + c.size), 0)
                << program;
            uint32_t w = 0, h = 0;
            ASSERT_TRUE(pngSize(png, w, h)) << program;
            EXPECT_EQ(w, c.width) << program;
            EXPECT_EQ(h, c.height) << program;
        }
    }
}

// The shot shows the scene: the test scene's 200x100 box sits at the centre of its blue frame, and
// the no-border scaling keeps it there on a surface of another shape.
// The test scene's picture: a yellow box of 200x100 points in the middle of a blue frame.
void expectTestScenePicture(const std::string& png, const std::string& what) {
    engine::Image image;
    ASSERT_TRUE(image.initWithFile(png)) << what << ": " << image.getError();
    auto rgb = [&](int x, int y) { return image.pixelAt(x, y) >> 8; };  // 0xRRGGBB
    const uint32_t box = 0xE6C828, frame = 0x285AA0;
    int w = image.getWidth(), h = image.getHeight();
    EXPECT_EQ(rgb(w / 2, h / 2), box) << what;
    EXPECT_EQ(rgb(w / 2 + 10, h / 2 - 10), box) << what;
    EXPECT_EQ(rgb(5, 5), frame) << what;
    EXPECT_EQ(rgb(w - 5, h - 5), frame) << what;
    EXPECT_EQ(rgb(w / 2, h / 2 - h / 4), frame) << "the box is only 100 of 640 points high: " << what;
}

TEST(HostRunTest, HeadlessScreenshotShowsTheScene) {
    for (const std::string& size : {std::string("960x640"), std::string("1280x720")}) {
        std::string png = tempPath("scene.png");
        std::remove(png.c_str());
        ASSERT_EQ(run(std::string(QG_HOST_TESTSCENE) + common("scene") + " --frames 2 --size " + size +
                      " --screenshot " + png),
                  0);
        expectTestScenePicture(png, size);
    }
}

// A run stopped before its --frames ran out (Ctrl-C, a closed window) still writes the picture
// of the last frame it drew.
TEST(HostRunTest, AStoppedRunWritesItsLastFrame) {
    std::string png = tempPath("stopped.png");
    std::string log = tempPath("stopped.log");
    std::remove(png.c_str());
    std::remove(log.c_str());
    // Stop it once the scene runs (its Java-side answers are logged from the first frames on).
    std::string command = std::string(QG_HOST_TESTSCENE) + common("stopped") +
                          " --frames 100000000 --screenshot " + png + " --log " + log +
                          " & pid=$!; i=0; until grep -q web_closed " + log +
                          " 2>/dev/null || [ $i -ge 300 ]; do sleep 0.1; i=$((i+1)); done;"
                          " kill -TERM $pid; wait $pid";
    ASSERT_EQ(run("sh -c '" + command + "'"), 0) << readFile(log);
    expectTestScenePicture(png, "stopped run");
}

TEST(HostRunTest, ScreenshotEveryWritesEveryNthFrame) {
    std::string dir = tempPath("every");
    run("rm -rf " + dir);
    ASSERT_EQ(
        run(std::string(QG_HOST_TESTSCENE) + common("every") + " --frames 7 --screenshot-every 3 " + dir), 0);
    uint32_t w = 0, h = 0;
    for (const char* name : {"/frame_000000.png", "/frame_000003.png", "/frame_000006.png"}) {
        EXPECT_TRUE(pngSize(dir + name, w, h)) << name;
    }
    EXPECT_FALSE(pngSize(dir + "/frame_000001.png", w, h));
}

TEST(HostRunTest, BadSwitchesExitWithTwo) {
    std::string script = tempPath("bad_script.txt");
    std::ofstream(script) << "5 tap 1\n";
    for (const std::string& program : hostPrograms()) {
        for (const std::string& args :
             {std::string(" --frames zero"), std::string(" --what"), std::string(" --size 10"),
              " --headless --frames 1 --script " + script,
              " --headless --frames 1 --script " + tempPath("no_such_script")}) {
            EXPECT_EQ(run(program + args), 2) << program << args;
        }
        EXPECT_EQ(run(program + " --help"), 0) << program;
    }
}

// A named tap or wait that finds nothing ends the run at once with 3 and says what it looked for;
// a program that is handed no lookup (the test scene) cannot run such lines at all.
TEST(HostRunTest, ANamedLineThatFindsNothingEndsTheRunWithThree) {
    struct Case {
        std::string program, script, said;
    };
    std::vector<Case> cases = {{QG_HOST_TESTSCENE, "2 tap okButton\n", "finds nothing by name ('okButton')"}};
#ifdef QG_QUIZGAME
    cases.push_back({QG_QUIZGAME, "1 tap 5 5\n20 tap noSuchButton\n",
                     "line 2 (frame 20): cannot tap 'noSuchButton': no visible component 'noSuchButton'"});
    cases.push_back({QG_QUIZGAME, "10 wait NoSuchScreen 15\n", "line 1 (frame 25): 'NoSuchScreen' did not come within 15 frames"});
#endif
    for (const Case& c : cases) {
        const std::string script = tempPath("named.script");
        std::ofstream(script) << c.script;
        std::string output;
        // Far more frames than the script needs: the run must end at the failing line.
        EXPECT_EQ(runCapturing(c.program + common("named") + " --frames 100000 --script " + script, output), 3)
            << c.program << ": " << c.script;
        EXPECT_NE(output.find(c.said), std::string::npos) << output;
    }
}

#ifdef QG_QUIZGAME
// The game without its pack says so and stops, instead of running a black window.
TEST(HostRunTest, TheGameWithoutItsPackStopsWithAMessage) {
    const std::string empty = tempPath("no_pack");
    run("rm -rf " + empty + " && mkdir -p " + empty);
    std::string output;
    EXPECT_EQ(runCapturing(std::string(QG_QUIZGAME) + " --headless --frames 3 --assets " + empty + " --writable " +
                               empty + "/w",
                           output),
              1);
    EXPECT_NE(output.find("no packaged resources in " + empty + "/hd"), std::string::npos) << output;
}
#endif

// Relative --assets and --writable are taken from the working folder, as a new user types them.
TEST(HostRunTest, RelativeFoldersAreTakenFromTheWorkingFolder) {
    const std::string here = tempPath("relative");
    run("rm -rf " + here + " && mkdir -p " + here + " && ln -s " QG_BINARY_DIR " " + here + "/pack");
    for (const std::string& program : hostPrograms()) {
        run("rm -rf " + here + "/wc");
        std::string output;
        EXPECT_EQ(runCapturing("cd " + here + " && " + program +
                                   " --headless --frames 3 --assets pack --writable wc/rel --log run.log",
                               output),
                  0)
            << program << "\n"
            << output;
        struct stat info;
        EXPECT_EQ(::stat((here + "/wc/rel").c_str(), &info), 0) << program;
        const std::string log = readFile(here + "/run.log");
        EXPECT_NE(log.find("resources from " + here + "/pack, writable folder " + here + "/wc/rel"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("TextureCache: no file"), std::string::npos) << program << "\n" << log;
        std::remove((here + "/run.log").c_str());
    }
}

// A full disk: the screenshot is not left cut short (an older one stays whole) and the run says
// so; a log file that cannot take a line is said on the console.
TEST(HostRunTest, AFullDiskLeavesNoCutScreenshotAndIsSaid) {
    const std::string png = tempPath("full.png");
    std::ofstream(png, std::ios::binary) << "older picture";
    // No file may grow past 0 bytes; the signal that would end the program is ignored.
    const std::string fullDisk = "sh -c 'trap \"\" XFSZ; ulimit -f 0; exec \"$0\" \"$@\"' ";
    std::string output;
    EXPECT_EQ(runCapturing(fullDisk + QG_HOST_TESTSCENE + common("full") + " --frames 2 --screenshot " + png,
                           output),
              1)
        << output;
    EXPECT_EQ(readFile(png), "older picture");
    EXPECT_NE(output.find("cannot write screenshot " + png), std::string::npos) << output;

    EXPECT_EQ(
        runCapturing(std::string(QG_HOST_TESTSCENE) + common("full") + " --frames 2 --log /dev/full", output),
        0);
    EXPECT_NE(output.find("cannot write the log file /dev/full"), std::string::npos) << output;
    std::remove(png.c_str());
}

// Debug lines reach the console only when QG_LOG_DEBUG asks for them; warnings always do.
TEST(HostRunTest, DebugLinesOnTheConsoleOnlyWhenAsked) {
    const std::string command = std::string(QG_HOST_TESTSCENE) + common("debug") + " --frames 3";
    std::string quiet, loud;
    ASSERT_EQ(runCapturing("QG_LOG_DEBUG= " + command, quiet), 0) << quiet;
    ASSERT_EQ(runCapturing("QG_LOG_DEBUG=1 " + command, loud), 0) << loud;
    EXPECT_EQ(quiet.find("test-scene: from java"), std::string::npos) << quiet;
    EXPECT_NE(loud.find("test-scene: from java"), std::string::npos) << loud;
}

// The tap goes in as design points, becomes screen pixels at the host and comes back to the same
// design point through the GL view, also on a surface of another shape.
TEST(HostRunTest, ScriptedInputReachesTheScene) {
    for (const std::string& size : {std::string("960x640"), std::string("1280x720")}) {
        std::string script = tempPath("script.txt");
        std::ofstream(script) << "3 tap 480 320\n5 down 100 200\n6 move 150 250\n7 up 150 250\n8 text ab\n"
                                 "9 key backspace\n";
        std::string log = tempPath("script.log");
        std::remove(log.c_str());
        ASSERT_EQ(run(std::string(QG_HOST_TESTSCENE) + common("script") + " --size " + size +
                      " --frames 12 --script " + script + " --log " + log),
                  0);
        std::string text = readFile(log);
        for (const char* line :
             {"test-scene: touch began 480.0 320.0", "test-scene: touch ended 480.0 320.0",
              "test-scene: touch began 100.0 200.0", "test-scene: touch moved 150.0 250.0",
              "test-scene: touch ended 150.0 250.0", "test-scene: text now 'ab'", "test-scene: text now 'a'",
              "test-scene: from java touch_end_event '' 480 320",
              "test-scene: from java touch_end_event '' 150 250"}) {
            EXPECT_NE(text.find(line), std::string::npos) << size << ": " << line << "\n" << text;
        }
    }
}

TEST(HostRunTest, TheJavaSideAnswersTheGame) {
    std::string log = tempPath("java.log");
    std::remove(log.c_str());
    ASSERT_EQ(run(std::string(QG_HOST_TESTSCENE) + common("java") + " --frames 3 --log " + log), 0);
    std::string text = readFile(log);
    EXPECT_NE(text.find("java-side: pay_for_event 1@6.00@gems@9_1_2@http://127.0.0.1/cb"), std::string::npos)
        << text;
    EXPECT_NE(text.find("java-side: opne_url_event http://127.0.0.1/page?uid=9"), std::string::npos) << text;
    EXPECT_NE(text.find("java-side: game_event http://127.0.0.1/new.apk"), std::string::npos) << text;
    EXPECT_NE(text.find("test-scene: from java web_closed '' 0 0"), std::string::npos)
        << "the page opens outside the game, so the game's page layer closes: " << text;
    size_t width = text.find("test-scene: from java get_font_width_event '' ");
    ASSERT_NE(width, std::string::npos) << text;
    EXPECT_NE(text.compare(width + 46, 2, "0 "), 0) << "a measured width, not 0: " << text.substr(width, 60);
    std::string id = host::readDeviceId();
    EXPECT_NE(text.find("test-scene: from java get_device_id_event '" + id + "' 0 0"), std::string::npos)
        << text;
}

// A request still waiting when the run ends is cancelled, and its call-back still runs (with the
// failure) before the host lets go of the game: nothing it holds is left behind.
TEST(HostRunTest, ARequestInFlightAtTheEndIsCancelledAndAnswered) {
    // A peer that takes the connection and never answers.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 4), 0);
    socklen_t length = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/silent";

    std::string log = tempPath("inflight.log");
    std::remove(log.c_str());
    EXPECT_EQ(run("QG_TESTSCENE_HTTP_URL=" + url + " " + QG_HOST_TESTSCENE + common("inflight") +
                  " --frames 3 --log " + log),
              0);
    close(fd);
    std::string text = readFile(log);
    EXPECT_NE(text.find("test-scene: http failed 'cancelled'"), std::string::npos) << text;
}

// Window mode needs a display: this one runs under xvfb-run (see CMakeLists.txt). The scripted
// click goes in as mouse events in window points, the way a real mouse does, and must come back
// as the same design point also where the no-border scaling crops the design frame.
TEST(HostWindowTest, StartsTakesAClickAndEndsAfterItsFrames) {
    const char* display = std::getenv("DISPLAY");
    if (!std::getenv("QG_HOST_WINDOW") || !display)
        GTEST_SKIP() << "no X display for this run";
    const struct {
        std::string size;
        uint32_t width, height;
    } cases[] = {{"960x640", 960, 640}, {"1280x720", 1280, 720}};
    for (const auto& c : cases) {
        std::string script = tempPath("window_script.txt");
        // These points land on whole window pixels at both sizes (x a multiple of 3, y one less than
        // a multiple of 3), so no rounding to mouse positions shows.
        std::ofstream(script) << "10 tap 300 380\n12 down 90 119\n13 move 120 149\n14 up 120 149\n";
        std::string log = tempPath("window.log");
        std::string png = tempPath("window.png");
        std::remove(log.c_str());
        std::remove(png.c_str());
        // The X11 and GL driver libraries are unloaded before the leak check runs and leave a few
        // blocks it cannot attribute; the host's own memory is checked by the headless runs.
        ASSERT_EQ(run("SDL_VIDEODRIVER=x11 ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
                      std::string(QG_HOST_TESTSCENE) + " --writable " + tempPath("window_writable") +
                      " --assets " QG_BINARY_DIR " --size " + c.size + " --frames 30 --script " + script +
                      " --log " + log + " --screenshot " + png),
                  0)
            << readFile(log);
        std::string text = readFile(log);
        for (const char* line :
             {"test-scene: touch began 300.0 380.0", "test-scene: touch ended 300.0 380.0",
              "test-scene: from java touch_end_event '' 300 380", "test-scene: touch began 90.0 119.0",
              "test-scene: touch moved 120.0 149.0", "test-scene: touch ended 120.0 149.0"}) {
            EXPECT_NE(text.find(line), std::string::npos) << c.size << ": " << line << "\n" << text;
        }
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(pngSize(png, w, h)) << c.size;
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        expectTestScenePicture(png, "window " + c.size);
    }
}
