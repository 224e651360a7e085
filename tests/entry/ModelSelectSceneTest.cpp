// The start menu: the saved sound settings across restarts, the device id, the configuration
// reply, the two ways into the game and the tables loaded once per run.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScreenFixture.h"
#include "app/GameInfo.h"
#include "app/SceneManager.h"
#include "app/UserDataManager.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "scenes/ModelSelectScene.h"
#include "service/HttpConfigInfo.h"

namespace fs = std::filesystem;
using scenetest::ScreenFixture;

namespace {

class ModelSelectSceneTest : public ScreenFixture {
protected:
    // What a new process finds: the save read afresh, the player at its start volume.
    void restart() {
        SceneManager::shareSceneManager()->reset();
        frames(1);
        UserDataManager::destroyInstance();
        engine::AudioPlayer::getInstance()->setEffectsVolume(1.f);
        engine::AudioPlayer::getInstance()->setBackgroundMusicVolume(1.f);
    }
};

}  // namespace

TEST_F(ModelSelectSceneTest, AFirstStartSavesTheMusicSettingAndPlaysTheMenuMusic) {
    ASSERT_NE(show(SCENE_MODEL_SELECT), nullptr);
    EXPECT_TRUE(fs::exists(writable + "/user_data.json"));
    UserDataManager* save = UserDataManager::shareUserDataManager();
    EXPECT_EQ(save->getString("musicVoiceSave"), "100");
    EXPECT_EQ(save->getString("soundVoiceSave"), "100");
    GameInfo* info = GameInfo::shareGameInfo();
    EXPECT_EQ(info->musicOn, 1);
    EXPECT_EQ(info->soundOn, 1);
    EXPECT_NE(audio->musicPath().find("mus_00001.mp3"), std::string::npos);
    EXPECT_TRUE(audio->musicLoops());
    EXPECT_FLOAT_EQ(audio->musicVolume(), 1.f);
}

// Switched off in an earlier run, both stay off after a restart: the player's own start volume
// must not be written back over the saved setting.
TEST_F(ModelSelectSceneTest, SoundAndMusicSwitchedOffStayOffAfterARestart) {
    UserDataManager* save = UserDataManager::shareUserDataManager();
    save->saveMusicVoice(0);
    save->setString("soundVoiceSave", "0");
    save->save();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        restart();
        ASSERT_NE(show(SCENE_MODEL_SELECT), nullptr);
        GameInfo* info = GameInfo::shareGameInfo();
        EXPECT_EQ(info->musicOn, 0);
        EXPECT_EQ(info->soundOn, 0);
        EXPECT_FLOAT_EQ(audio->musicVolume(), 0.f);
        EXPECT_FLOAT_EQ(audio->effectsVolume(), 0.f);
        EXPECT_EQ(UserDataManager::shareUserDataManager()->getString("soundVoiceSave"), "0");
    }
}

TEST_F(ModelSelectSceneTest, TheDeviceIdAndTheConfigurationArrive) {
    startStandIn();
    ASSERT_NE(show(SCENE_MODEL_SELECT), nullptr);
    HttpConfigInfo* config = HttpConfigInfo::shareHttpConfigInfo();
    config->registHttpUrl.clear();
    config->roleInfoHttpUrl.clear();
    // The two answers come apart: the device id is asked for a frame after the configuration.
    GameInfo* info = GameInfo::shareGameInfo();
    ASSERT_TRUE(runUntil([&] { return !config->roleInfoHttpUrl.empty() && !info->deviceId.empty(); }));
    EXPECT_FALSE(config->registHttpUrl.empty());
    EXPECT_EQ(info->deviceId, "test-device");
    EXPECT_NE(std::find(javaEvents.begin(), javaEvents.end(), "get_android_id_event|0|"), javaEvents.end());
}

TEST_F(ModelSelectSceneTest, TheTwoButtonsChooseThePlayModeAndTheNextScreen) {
    struct Case {
        float x, y;
        int playMode, next;
    };
    for (const Case& c : {Case{330, 200, PLAY_MODE_GUEST, SCENE_MAIN_TOWER}, Case{630, 200, PLAY_MODE_FULL, SCENE_LOGIN}}) {
        SCOPED_TRACE(c.next);
        GameInfo::shareGameInfo()->playMode = PLAY_MODE_NONE;
        ASSERT_NE(show(SCENE_MODEL_SELECT), nullptr);
        frames(10);  // the layout joins touch dispatch after 0.1 s
        tap(c.x, c.y);
        tap(c.x, c.y);  // a second tap while the switch runs changes nothing
        EXPECT_TRUE(runUntil([&] { return currentId() == c.next; }, 400));
        EXPECT_EQ(GameInfo::shareGameInfo()->playMode, c.playMode);
        frames(120);  // the curtain opens again and goes
    }
}
