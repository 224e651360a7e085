/*
 * Checks the shared SoundManager by reading back what it made a recording audio backend do. The
 * manager, the player and GameInfo outlive a single test, so the fixture first brings them to a
 * quiet, known state and empties the call log. The tests then cover who owns the scene music, how
 * effects obey the sound switch and are remembered by name, and how volumes from 0 to 100 reach
 * the player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameInfo.h"
#include "app/SoundManager.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/RecordingAudioBackend.h"

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorder is put in place before SoundManager is touched, so the clean-up calls below
        // go to it as well.
        audio = engine::AudioPlayer::getInstance()->useSilentBackend();
        sound = SoundManager::shareSoundManager();
        sound->stopBgMusic();
        sound->releaseAllEffect();
        GameInfo::shareGameInfo()->soundOn = 1;
        // Cleared last, because stopping and releasing may themselves be logged and would spoil
        // tests that count calls.
        audio->clearCalls();
    }
    void TearDown() override { GameInfo::shareGameInfo()->soundOn = 1; }

    engine::RecordingAudioBackend* audio = nullptr;
    SoundManager* sound = nullptr;
};

}  // namespace

TEST_F(SoundManagerTest, MusicBelongsToItsOwner) {
    sound->playSceneBgMusic(5000, "mus_00003.mp3", false);
    EXPECT_EQ(audio->musicPath(), "sound/mus_00003.mp3");
    EXPECT_TRUE(audio->musicLoops());  // always loops
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->clearCalls();

    // Same owner, even with another file: the music goes on untouched.
    sound->playSceneBgMusic(5000, "mus_00009.mp3", true);
    EXPECT_TRUE(audio->calls().empty());
    EXPECT_EQ(sound->getMusicOwner(), 5000);

    sound->playSceneBgMusic(1, "mus_00002.mp3", false);
    EXPECT_EQ(audio->musicPath(), "sound/mus_00002.mp3");
    EXPECT_TRUE(audio->musicLoops());
    EXPECT_EQ(sound->getMusicOwner(), 1);
    ASSERT_FALSE(audio->calls().empty());
    // The old music must be stopped before the new one starts; rfind from position 0 matches only
    // at the very start of the text.
    EXPECT_EQ(audio->calls().front().rfind("stopBackgroundMusic", 0), 0u) << audio->calls().front();

    sound->stopBgMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // -1 means no owner. If owner 1 were still set, the next call would count as the same owner
    // and start nothing.
    EXPECT_EQ(sound->getMusicOwner(), -1);
    sound->playSceneBgMusic(1, "mus_00002.mp3", false);  // the old owner starts again
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, EffectsFollowTheSoundSwitchAndAreRecordedOnce) {
    GameInfo::shareGameInfo()->soundOn = 0;
    sound->playEffect("sou_00001.wav");
    EXPECT_TRUE(audio->playingEffects().empty());
    EXPECT_TRUE(sound->getEffectNames().empty());

    GameInfo::shareGameInfo()->soundOn = 1;
    // Three plays of one file and one of another give four playing effects but two recorded names,
    // in order of first use.
    for (int i = 0; i < 3; ++i) sound->playEffect("sou_00001.wav");
    sound->playEffect("sou_00003.wav");
    EXPECT_EQ(audio->playingEffects().size(), 4u);
    for (const auto& effect : audio->playingEffects())
        EXPECT_EQ(effect.second.rfind("sound/sou_0000", 0), 0u) << effect.second;
    EXPECT_EQ(sound->getEffectNames(), (std::vector<std::string>{"sou_00001.wav", "sou_00003.wav"}));

    sound->preLoadEffect("sou_00004.wav");
    EXPECT_EQ(audio->loadedEffects().count("sound/sou_00004.wav"), 1u);
    sound->stopAllEffect();
    EXPECT_TRUE(audio->playingEffects().empty());

    audio->clearCalls();
    sound->releaseAllEffect();
    EXPECT_TRUE(sound->getEffectNames().empty());
    // One call for each recorded name, in recording order; the preloaded file comes third although
    // it was never played.
    ASSERT_EQ(audio->calls().size(), 3u);
    EXPECT_NE(audio->calls()[0].find("sound/sou_00001.wav"), std::string::npos);
    EXPECT_NE(audio->calls()[1].find("sound/sou_00003.wav"), std::string::npos);
    EXPECT_NE(audio->calls()[2].find("sound/sou_00004.wav"), std::string::npos);
}

TEST_F(SoundManagerTest, VolumesAreHundredthsOfThePlayers) {
    sound->setEffectsVolume(57);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 0.57f);
    EXPECT_EQ(static_cast<int>(sound->getEffectsVolume()), 57);
    sound->setBackgroundMusicVolume(0);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.f);
    EXPECT_EQ(sound->getBackgroundMusicVolume(), 0.f);
    sound->setBackgroundMusicVolume(250);  // held to the range
    EXPECT_FLOAT_EQ(audio->musicVolume(), 1.f);
    EXPECT_EQ(sound->getBackgroundMusicVolume(), 100.f);
    sound->setEffectsVolume(100);
}
