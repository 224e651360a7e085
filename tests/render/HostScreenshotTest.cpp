// What the programs built on the host draw, at two screen sizes (the quiz's screens laid out by the
// visible rect also at two more shapes), compared with the committed pictures: the messages and
// overlays over a screen (tests/ui/reference: a toast in place, the message prompt over the dimmed
// screen, the network-error box, the busy spinner), the hub's windows (tests/windows/reference) and
// the quiz's screens (tests/scenes/reference). One table of {host program, kinds, reference
// folder}; a new picture is one row.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "HostShot.h"

namespace {

struct Kind {
    const char* name;
    const char* environment = "";  // settings of the program, before it
    const char* switches = "";     // after it, besides the host's own
    int frames = 100;              // the screenshot is the last frame
    const char* script = "";       // below tests/scenes/scripts, written for the 960x640 screen
    bool everyShape = false;       // laid out by the visible rect: also drawn at a 4:3 tablet's
                                   // 1024x768 and a long phone's 2340x1080
};

struct Family {
    const char* name;
    const char* program;
    bool showsKind;                     // the program takes --show KIND
    std::vector<Kind> kinds;
    const char* folder;                 // of the references, NAME_WxH.png
    const char* prefix;                 // of the reference names
    std::vector<const char*> notInLog;  // lines that say the kind showed nothing
};

// The popup and window programs open their kind at 0.3 s; by frame 100 every slide has ended and
// a toast has slid in and stays. The quiz host starts on the screen its settings name; seeds are
// picked so the first question has text options (3) and picture options (1).
const Family kFamilies[] = {
    {"popup", QG_UI_POPUPS, true, {{"toast"}, {"prompt"}, {"neterror"}, {"busy"}}, "tests/ui/reference", "popup_",
     {"nothing to show", "no spinner frame"}},
    {"window", QG_HUB_WINDOWS, true,
     {{"rolestatus"}, {"settings"}, {"settings_guest"}, {"teach_speak"}, {"teach_arrow"}, {"teach_arrowspeak"},
      {"help"}, {"help_detail"},
      {"achievements", "", "", 100, "", true}, {"achievement_list", "", "", 100, "", true},
      {"titles", "", "", 100, "", true}, {"login_reward", "", "", 100, "", true},
      {"award_title", "", "", 100, "", true}, {"achievement_detail", "", "", 100, "", true},
      {"bag", "", "", 100, "", true}, {"bag_locked", "", "", 100, "", true}, {"mailbox", "", "", 100, "", true},
      {"bag_detail", "", "", 100, "", true}, {"mail_content", "", "", 100, "", true},
      {"ranking", "", "", 100, "", true}, {"ranking_achievement", "", "", 100, "", true},
      {"ranking_friends", "", "", 100, "", true}, {"free_ranking", "", "", 100, "", true},
      {"free_ranking_friends", "", "", 100, "", true},
      {"chat", "", "", 100, "", true}, {"chat_popup", "", "", 100, "", true},
      {"friends_list", "", "", 100, "", true}, {"friends_add", "", "", 100, "", true},
      {"friends_apply", "", "", 100, "", true}, {"friends_empty"}},
     "tests/windows/reference", "", {"nothing to show"}},
    {"quiz", QG_QUIZ_HOST, false,
     {{"question_text", "QG_QUIZ_SCENE=28 QG_QUIZ_ITEMS=35:2,37:1", "--seed 3", 40, "", true},
      {"question_picture", "QG_QUIZ_SCENE=28", "--seed 1", 40, "", true},
      // The bank's longest option texts, each kept inside its button.
      {"question_long", "QG_QUIZ_SCENE=28 QG_QUIZ_BIG=7 QG_QUIZ_BANK=questions_10001107", "--seed 3", 40, "", true},
      {"clock_warning", "QG_QUIZ_SCENE=28", "--seed 5", 700},
      {"result_stars", "QG_QUIZ_SCENE=29 QG_QUIZ_COUNTS=4:1:40", "--seed 5", 150, "", true},
      // Free mode: past the bear's banner and the sparkle's fade (3.4 s at 60 frames a second).
      {"result_free", "QG_QUIZ_MODE=2 QG_QUIZ_SCENE=29 QG_QUIZ_COUNTS=4:1:40", "--seed 5", 240},
      {"review", "QG_QUIZ_SCENE=hub", "--seed 13", 1120, "guest_challenge.script"},
      {"chain_map", "QG_QUIZ_SCENE=39", "--seed 5", 30, "", true},
      {"teacher_comment", "QG_QUIZ_SCENE=31", "--seed 5", 30},
      {"school_map", "QG_QUIZ_SCENE=27", "--seed 5", 30, "", true},
      {"tollgate_list", "QG_QUIZ_SCENE=26 QG_QUIZ_BIG=1", "--seed 5", 30, "", true}},
     "tests/scenes/reference", "", {}},
    // The duel's screens around the duel, with the server's records cached: the lobby, the prompt
    // and the versus overlay at 1.7 s over it, the intro at 1.3 s, the results past their banners.
    {"duel", QG_DUEL_HOST, false,
     {{"lobby", "QG_DUEL_SHOW=lobby", "", 100, "", true},
      {"challenge_prompt", "QG_DUEL_SHOW=prompt", "", 100, "", true},
      {"versus", "QG_DUEL_SHOW=versus", "", 100, "", true},
      {"versus_intro", "QG_DUEL_SHOW=intro", "", 80, "", true},
      {"result_win", "QG_DUEL_SHOW=win", "", 200, "", true},
      {"result_draw", "QG_DUEL_SHOW=draw", "", 200, "", true},
      {"result_loss", "QG_DUEL_SHOW=loss", "", 200, "", true},
      // The confirmation over the lobby, and the lobby waiting for the challenge's answer.
      {"challenge_confirm", "QG_DUEL_SHOW=confirm", "", 100, "", true},
      {"challenge_waiting", "QG_DUEL_SHOW=waiting", "", 100, "", true}},
     "tests/duel/reference", "", {}},
    // The duel screen with its first question (text or pictures), under a rival's snowball and
    // under ink wiped off on its left half.
    {"duel_fight", QG_DUEL_FIGHT_HOST, false,
     {{"duel_question", "QG_DUEL_ITEMS=35:2,67:1,68:12", "--seed 3", 40, "", true},
      {"duel_pictures", "QG_DUEL_PICTURES=1 QG_DUEL_ITEMS=35:2", "--seed 3", 40, "", true},
      {"duel_ice", "QG_DUEL_EFFECT=ice QG_DUEL_ITEMS=35:2,67:1,68:12", "--seed 3", 40, "", true},
      {"duel_ink_half", "QG_DUEL_EFFECT=ink_half QG_DUEL_ITEMS=35:2,67:1,68:12", "--seed 3", 40, "", true}},
     "tests/duel/reference", "", {}},
    {"shop", QG_SHOP_WINDOWS, true,
     {{"shop_all", "", "", 100, "", true}, {"shop_consumables", "", "", 100, "", true},
      {"shop_equip", "", "", 100, "", true}, {"shop_diamonds", "", "", 100, "", true},
      {"shop_exchange", "", "", 100, "", true}, {"buy_prompt_limit", "", "", 100, "", true},
      {"buy_tili", "", "", 100, "", true}, {"diamond_prompt", "", "", 100, "", true},
      {"shop_long", "", "", 100, "", true}},
     "tests/windows/reference", "", {"nothing to show"}},
};

struct Shot {
    const Family* family;
    const Kind* kind;
};
void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.family->name << " " << shot.kind->name;
}

using Param = std::tuple<Shot, std::pair<int, int>>;

std::vector<Param> everyShotAndSize() {
    std::vector<Param> shots;
    for (const Family& family : kFamilies)
        for (const Kind& kind : family.kinds) {
            for (const auto& size : {std::make_pair(960, 640), std::make_pair(1280, 720)})
                shots.emplace_back(Shot{&family, &kind}, size);
            if (kind.everyShape)
                for (const auto& size : {std::make_pair(1024, 768), std::make_pair(2340, 1080)})
                    shots.emplace_back(Shot{&family, &kind}, size);
        }
    return shots;
}

class HostScreenshot : public ::testing::TestWithParam<Param> {};

}  // namespace

TEST_P(HostScreenshot, LooksAsCommitted) {
    const Family& family = *std::get<0>(GetParam()).family;
    const Kind& kind = *std::get<0>(GetParam()).kind;
    const auto [width, height] = std::get<1>(GetParam());
    // The script's map pictures are points of the design frame, which only 960x640 shows as laid out.
    if (*kind.script && width != 960)
        GTEST_SKIP() << "the script is written for the 960x640 screen";
    std::string program = std::string(kind.environment) + " " + family.program;
    if (family.showsKind)
        program += std::string(" --show ") + kind.name;
    std::string extra = kind.switches;
    if (*kind.script)
        extra += " --script " + std::string(QG_SOURCE_DIR) + "/tests/scenes/scripts/" + kind.script;
    const rendertest::HostShot shot = rendertest::runHostShot(program, kind.name, width, height, kind.frames, extra);
    const std::string reference =
        std::string(family.prefix) + kind.name + "_" + std::to_string(width) + "x" + std::to_string(height);
    EXPECT_TRUE(rendertest::shotMatches(shot, width, reference, family.folder));
    const std::string log = shot.log();
    for (const char* line : family.notInLog) EXPECT_EQ(log.find(line), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(KindsAndSizes, HostScreenshot,
                         ::testing::ValuesIn(everyShotAndSize()),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             const Shot& shot = std::get<0>(info.param);
                             const auto& size = std::get<1>(info.param);
                             return std::string(shot.family->name) + "_" + shot.kind->name + "_" +
                                    std::to_string(size.first) + "x" + std::to_string(size.second);
                         });
