// Each screen of the road drawn by the real host, headless, against the stand-in server, at
// 960x640 and 1280x720 (the hub and the login also at 1024x768 and 2340x1080), compared with the
// committed pictures in tests/entry/reference. Taps name their buttons and fields, so one script
// serves every size wherever the layouts put them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "HostShot.h"
#include "PeerProcess.h"
#include "RenderTestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Screen {
    const char* name;
    std::vector<std::string> standInArgs;  // besides the folder and the ports
    const char* script;                    // the host's --script lines, taps by component name
    int frames;                            // the screenshot is the last frame
    const char* account = "";              // registered (password "pass1") before the game starts
    // The settings clock shows the time of day; the role figure's animation phase follows when the
    // server's answer came.
    double maxBadFraction = 0.004;
    bool everyShape = false;  // also drawn at a 4:3 tablet's and a long phone's screen
};

const Screen kScreens[] = {
    // A package that cannot be fetched: the bar stays at 0 % and the player is told.
    {"download", {"--question-url", "http://127.0.0.1:1/bank.zip"}, "", 90},
    {"startmenu", {}, "", 90},
    // Full play, the account typed (the password field stays empty for its place-holder).
    {"login", {}, "60 wait full 300\n60 tap full\n200 wait idField 300\n200 tap idField\n210 text xiaoming01\n", 260, "", 0.004, true},
    {"register", {}, "60 wait full 300\n60 tap full\n200 wait registerButton 300\n200 tap registerButton\n", 340},
    {"serverlist", {}, "60 wait full 300\n60 tap full\n200 wait chooseButton 300\n200 tap chooseButton\n", 340},
    // Logged in with an account that has no role yet.
    {"createrole", {}, "60 wait full 300\n60 tap full\n200 wait idField 300\n200 tap idField\n210 text kid_one\n"
                      "230 tap pwField\n240 text pass1\n260 tap loginButton\n", 440, "kid_one", 0.02},
    // Guest play: the hub, then its settings window with the sound switched off.
    {"hub", {}, "60 wait experience 300\n60 tap experience\n", 200, "", 0.004, true},
    {"settings", {}, "60 wait experience 300\n60 tap experience\n200 wait setButton 300\n200 tap setButton\n"
                    "240 wait soundButton_Panel 300\n240 tap soundButton_Panel\n", 290, "", 0.012},
};

std::vector<std::tuple<int, std::pair<int, int>>> screensAndSizes() {
    std::vector<std::tuple<int, std::pair<int, int>>> out;
    for (int i = 0; i < static_cast<int>(sizeof kScreens / sizeof kScreens[0]); ++i) {
        for (const auto& size : {std::make_pair(960, 640), std::make_pair(1280, 720)}) out.emplace_back(i, size);
        if (kScreens[i].everyShape)
            for (const auto& size : {std::make_pair(1024, 768), std::make_pair(2340, 1080)}) out.emplace_back(i, size);
    }
    return out;
}

class EntryScreenshot : public ::testing::TestWithParam<std::tuple<int, std::pair<int, int>>> {};

}  // namespace

TEST_P(EntryScreenshot, LooksAsDrawn) {
    const Screen& screen = kScreens[std::get<0>(GetParam())];
    const int width = std::get<1>(GetParam()).first, height = std::get<1>(GetParam()).second;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string dir = rendertest::outputDir() + "/" + screen.name + "_" + size;
    fs::remove_all(dir);
    fs::create_directories(dir + "/standin");

    std::vector<std::string> args = {"--data", dir + "/standin", "--http-port", "0", "--game-port", "0",
                                      "--idle", "120"};
    args.insert(args.end(), screen.standInArgs.begin(), screen.standInArgs.end());
    PeerProcess standIn("standin_server.py", args, "PORTS ");
    ASSERT_TRUE(standIn.ok());
    const std::string& ports = standIn.readyLine();
    const std::string base = "http://127.0.0.1:" + std::to_string(std::atoi(ports.c_str() + ports.find("http=") + 5));

    if (*screen.account) {
        const std::string regist = std::string(QG_PYTHON) +
                                   " -c \"import urllib.request as u; u.urlopen(u.Request('" + base +
                                   "/GameServer/get_api?method=user.regist', data=b'account=" + screen.account +
                                   "&pwd=pass1&devId=x'))\"";
        ASSERT_EQ(std::system(regist.c_str()), 0) << regist;
    }
    const std::string script = dir + "/road.script";
    std::ofstream(script) << screen.script;
    // The leak check's tracer faults on these runs' exit under AddressSanitizer (it cannot stop
    // the threads it finds); the in-process suites check the same code for leaks.
    const rendertest::HostShot shot = rendertest::runHostShot(
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " + std::string(QG_QUIZGAME), screen.name,
        width, height, screen.frames, "--paced --script " + script + " --http-base " + base + " --seed 7");
    EXPECT_TRUE(rendertest::shotMatches(shot, width, std::string(screen.name) + "_" + size, "tests/entry/reference",
                                        screen.maxBadFraction));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EntryScreenshot,
    ::testing::ValuesIn(screensAndSizes()),
    [](const ::testing::TestParamInfo<std::tuple<int, std::pair<int, int>>>& info) {
        const auto& sizePair = std::get<1>(info.param);
        return std::string(kScreens[std::get<0>(info.param)].name) + "_" + std::to_string(sizePair.first) + "x" +
               std::to_string(sizePair.second);
    });
