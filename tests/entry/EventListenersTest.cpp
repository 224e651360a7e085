// Every listener the screens register for a declared event hears that event's declared record, so
// that none can read a payload field its firer does not set.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "ScreenFixture.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/SceneManager.h"
#include "app/UserDataManager.h"
#include "scenes/ModelSelectScene.h"

using scenetest::ScreenFixture;

namespace {

class EventListenersTest : public ScreenFixture, public ::testing::WithParamInterface<int> {};

TEST_P(EventListenersTest, EveryListenerOfTheScreenHearsTheDeclaredRecordOfItsEvent) {
    ModelSelectScene::loadData();
    GameInfo::shareGameInfo()->playMode = PLAY_MODE_FULL;
    UserDataManager::shareUserDataManager();
    ASSERT_NE(show(GetParam()), nullptr);
    frames(10);
    EventManager* bus = EventManager::shareEventManager();
    std::size_t heard = 0;
    std::apply(
        [&](auto... events) {
            for (const char* name : {decltype(events)::kName...}) {
                heard += bus->listenerCount(name);
                // The fixture's tip recorder reads the bare payload; nothing of the game does.
                const std::size_t ours = std::string(name) == GameEvents::TipInfo::kName ? 1 : 0;
                EXPECT_EQ(bus->untypedListenerCount(name), ours) << name;
            }
        },
        GameEvents::All{});
    // At least the screen's toast layer, popup host and scene base are listening.
    EXPECT_GE(heard, 4u);
}

INSTANTIATE_TEST_SUITE_P(Screens, EventListenersTest,
                         ::testing::Values(SCENE_MODEL_SELECT, SCENE_LOGIN, SCENE_REGIST, SCENE_CREATE_ROLE,
                                           SCENE_SERVER_LIST, SCENE_MAIN_TOWER, SCENE_SCHOOL, SCENE_SMALL_TOLLGATE,
                                           SCENE_TOLLGATE));

}  // namespace
