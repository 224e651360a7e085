// The pack's hub map, a tollgate chain map, the six figures and the ice effect, drawn by the real host
// at two screen sizes and compared with the committed pictures in tests/render/reference.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "HostShot.h"

namespace {

using Shot = std::tuple<std::string, int, int>;

class MapShot : public ::testing::TestWithParam<Shot> {};

}  // namespace

TEST_P(MapShot, LooksAsCommitted) {
    const auto& [view, width, height] = GetParam();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // Four seconds in: the birds are on their way, the figures at a fixed frame of their loops.
    const rendertest::HostShot shot =
        rendertest::runHostShot("QG_MAPSHOT_VIEW=" + view + " " + QG_MAP_SHOTS, view, width, height, 241);
    EXPECT_TRUE(rendertest::shotMatches(shot, width, "map_" + view + "_" + size, "tests/render/reference"));

    // Every frame, sheet and file the view names is in the pack.
    const std::string logged = shot.log();
    for (const char* missing : {"kpsprite is null", "no sprite frame", "dataSprite is null", "action is null",
                                "read json file", "cannot"})
        EXPECT_EQ(logged.find(missing), std::string::npos) << missing;
}

std::vector<Shot> shots() {
    std::vector<Shot> all;
    for (const char* view : {"hub", "chain", "figures", "ice"})
        for (auto [w, h] : {std::pair<int, int>(960, 640), std::pair<int, int>(1280, 720)})
            all.emplace_back(view, w, h);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Views, MapShot, ::testing::ValuesIn(shots()),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             return std::get<0>(info.param) + "_" + std::to_string(std::get<1>(info.param)) + "x" +
                                    std::to_string(std::get<2>(info.param));
                         });
