// Each screen of the road drawn by the real host, headless, against the stand-in server, at
// 960x640 and 1280x720, compared with the committed pictures in tests/entry/reference. Taps are
// written in the 960x640 frame of the screens' description files and moved onto the screen the
// way their layouts are aligned (the centre).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PeerProcess.h"
#include "RenderTestSupport.h"
#include "app/DeviceInfo.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/VisibleRect.h"

namespace fs = std::filesystem;

namespace {

struct Screen {
    const char* name;
    std::vector<std::string> standInArgs;  // besides the folder and the ports
    const char* script;                    // lines "FRAME verb X Y" in the 960x640 frame, or text
    int frames;                            // the screenshot is the last frame
    const char* account = "";              // registered (password "pass1") before the game starts
    // The settings clock shows the time of day; the role figure's animation phase follows when the
    // server's answer came.
    double maxBadFraction = 0.004;
};

void useScreen(int width, int height) {
    engine::GLView* view = engine::GLView::getInstance();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    engine::Director::getInstance()->setOpenGLView(view);
    DeviceInfo::shareDeviceInfo()->initDevice();
    VisibleRect::resetForTests();
}

// A line may end in "@N": its point belongs to a layout of alignment N (the centre, 6, otherwise).
std::string shifted(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string frame, verb;
        float x = 0, y = 0;
        words >> frame >> verb;
        if ((verb == "down" || verb == "move" || verb == "up" || verb == "tap") && (words >> x >> y)) {
            std::string at;
            int alignment = 6;
            if (words >> at && at.size() > 1 && at[0] == '@')
                alignment = std::atoi(at.c_str() + 1);
            const engine::Vec2 offset = UIParser::alignmentOffset(alignment);
            out << frame << " " << verb << " " << x + offset.x << " " << y + offset.y << "\n";
        }
        else
            out << line << "\n";
    }
    return out.str();
}

const Screen kScreens[] = {
    // A package that cannot be fetched: the bar stays at 0 % and the player is told.
    {"download", {"--question-url", "http://127.0.0.1:1/bank.zip"}, "", 90},
    {"startmenu", {}, "", 90},
    // Full play, the account typed (the password field stays empty for its place-holder).
    {"login", {}, "60 tap 630 200\n200 tap 500 408\n210 text xiaoming01\n", 260},
    {"register", {}, "60 tap 630 200\n200 tap 360 160\n", 340},
    {"serverlist", {}, "60 tap 630 200\n200 tap 540 262\n", 340},
    // Logged in with an account that has no role yet. A field's keyboard lifts the layout by 200.
    {"createrole", {}, "60 tap 630 200\n200 tap 500 408\n210 text kid_one\n230 tap 500 536\n240 text pass1\n"
                      "260 tap 600 360\n", 440, "kid_one", 0.02},
    // Guest play: the hub, then its settings window with the sound switched off.
    {"hub", {}, "60 tap 330 200\n", 200},
    {"settings", {}, "60 tap 330 200\n200 tap 896 52 @9\n240 tap 600 360\n", 290, "", 0.012},
};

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
    useScreen(width, height);
    std::ofstream(script) << shifted(screen.script);
    const std::string png = dir + "/shot.png", log = dir + "/game.log";
    // The leak check's tracer faults on these runs' exit under AddressSanitizer (it cannot stop
    // the threads it finds); the in-process suites check the same code for leaks.
    const std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
                                std::string(QG_QUIZGAME) + " --assets " + QG_BINARY_DIR + " --writable " + dir +
                                "/writable --headless --paced --size " + size + " --frames " +
                                std::to_string(screen.frames) + " --script " + script + " --screenshot " + png +
                                " --http-base " + base + " --seed 7 --log " + log + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    engine::Image shot;
    ASSERT_TRUE(shot.initWithFile(png));
    ASSERT_EQ(shot.getWidth(), width);
    EXPECT_TRUE(rendertest::matchesReference(shot, std::string(screen.name) + "_" + size, 16, screen.maxBadFraction,
                                             "tests/entry/reference"));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EntryScreenshot,
    ::testing::Combine(::testing::Range(0, static_cast<int>(sizeof kScreens / sizeof kScreens[0])),
                       ::testing::Values(std::make_pair(960, 640), std::make_pair(1280, 720))),
    [](const ::testing::TestParamInfo<std::tuple<int, std::pair<int, int>>>& info) {
        const auto& sizePair = std::get<1>(info.param);
        return std::string(kScreens[std::get<0>(info.param)].name) + "_" + std::to_string(sizePair.first) + "x" +
               std::to_string(sizePair.second);
    });
