/*
 * Checks sound playback at two levels. The player's own logic runs against a recording backend,
 * which turns calls into text lines that can be compared without a sound device. The SDL_mixer
 * backend is opened directly, without the player, and fed generated, broken and packed files. The
 * player is a shared instance that holds volumes and a backend, so tests install the silent
 * backend before playing anything and the fixture destroys the instance afterwards. Mixer tests
 * choose the audio driver through the environment before they open the backend.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/AudioPlayer.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/platform/SdlMixerAudioBackend.h"

using engine::AudioPlayer;
using engine::RecordingAudioBackend;

namespace {

// A mono 16-bit PCM WAV of a quiet tone.
std::string writeWav(const std::string& name, int milliseconds) {
    // The process id keeps test processes that run at the same time and share the temporary folder
    // from overwriting each other's files.
    std::string path = ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
    const uint32_t rate = 22050;
    // Multiplying before dividing keeps the precision: 400 ms give 22050 * 400 / 1000 = 8820
    // samples, hence 17640 data bytes. The product fits 32 bits for up to 194783 ms.
    const uint32_t samples = rate * milliseconds / 1000;
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Numbers are written in the machine's own byte order, which matches the little-endian WAV
    // format on little-endian hosts.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
    // data header make 36, plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: one channel of two-byte samples, so 44100.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // A square wave that flips every 25 samples, so a period is 50 samples, or 441 Hz. The cast
    // keeps the bit pattern of the negative level.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 25) % 2 ? 2000 : -2000));
    // The stream closes as it goes out of scope here, so the file is complete before the caller
    // plays it.
    return path;
}

class AudioPlayerTest : public ::testing::Test {
protected:
    void TearDown() override { AudioPlayer::destroyInstance(); }
};

}  // namespace

TEST_F(AudioPlayerTest, SilentBackendRecordsCallsAndKeepsState) {
    AudioPlayer* player = AudioPlayer::getInstance();
    RecordingAudioBackend* silent = player->useSilentBackend();

    player->playBackgroundMusic("sound/mus_00001.mp3", true);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    player->pauseBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    player->resumeBackgroundMusic();
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    unsigned first = player->playEffect("sound/sou_00001.wav");
    unsigned second = player->playEffect("sound/sou_00003.wav", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    player->stopEffect(first);
    // The stopped effect has left the list, and the looping one remains.
    EXPECT_EQ(silent->playingEffects().size(), 1u);
    // Unloading goes by path, not by id, and also ends the effect still looping from that file.
    player->unloadEffect("sound/sou_00003.wav");
    EXPECT_TRUE(silent->playingEffects().empty());
    player->stopBackgroundMusic(true);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());

    // The state queries above leave no line in the record. The number after each arrow is the id
    // handed back, counted from 1 because 0 means failure.
    const std::vector<std::string> expected = {
        "playBackgroundMusic sound/mus_00001.mp3 loop=1",
        "pauseBackgroundMusic",
        "resumeBackgroundMusic",
        "playEffect sound/sou_00001.wav loop=0 -> 1",
        "playEffect sound/sou_00003.wav loop=1 -> 2",
        "stopEffect 1",
        "unloadEffect sound/sou_00003.wav",
        "stopBackgroundMusic release=1",
    };
    EXPECT_EQ(silent->calls(), expected);
}

TEST_F(AudioPlayerTest, VolumesAreClampedToTheUnitRange) {
    AudioPlayer* player = AudioPlayer::getInstance();
    RecordingAudioBackend* silent = player->useSilentBackend();
    const struct {
        float in;
        float out;
    } cases[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    // The clamped value must reach both the player's getters and the backend: 1.5 becomes 1 and
    // -0.2 becomes 0, while the ends of the range pass unchanged.
    for (const auto& c : cases) {
        player->setEffectsVolume(c.in);
        player->setBackgroundMusicVolume(c.in);
        EXPECT_FLOAT_EQ(player->getEffectsVolume(), c.out) << c.in;
        EXPECT_FLOAT_EQ(player->getBackgroundMusicVolume(), c.out) << c.in;
        EXPECT_FLOAT_EQ(silent->effectsVolume(), c.out) << c.in;
        EXPECT_FLOAT_EQ(silent->musicVolume(), c.out) << c.in;
    }
}

TEST_F(AudioPlayerTest, VolumesCarryOverToANewBackend) {
    AudioPlayer* player = AudioPlayer::getInstance();
    player->useSilentBackend();
    player->setEffectsVolume(0.25f);
    player->setBackgroundMusicVolume(0.75f);
    // Installing a backend again replaces the first one, and the player has to hand its volumes
    // on. The two values differ, so a mix-up of effects and music would show.
    RecordingAudioBackend* next = player->useSilentBackend();
    EXPECT_FLOAT_EQ(next->effectsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(next->musicVolume(), 0.75f);
}

TEST_F(AudioPlayerTest, SdlMixerPlaysMusicAndEffectsOnTheDummyDriver) {
    // The last argument 0 leaves a driver already chosen in the environment alone. SDL reads the
    // variable when audio starts, so it must be set before the open.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto mixer = engine::SdlMixerAudioBackend::open();
    ASSERT_TRUE(mixer) << "the dummy audio driver should always open";
    std::string tone = writeWav("qg_tone.wav", 400);

    unsigned id = mixer->playEffect(tone, false);
    EXPECT_NE(id, 0u);
    // The same file may sound twice at once, and each playback has its own id.
    unsigned looping = mixer->playEffect(tone, true);
    EXPECT_NE(looping, 0u);
    EXPECT_NE(id, looping);
    mixer->stopEffect(looping);
    mixer->stopEffect(12345);  // unknown ids are ignored
    mixer->pauseAllEffects();
    mixer->resumeAllEffects();
    mixer->setEffectsVolume(0.5f);
    mixer->unloadEffect(tone);
    EXPECT_NE(mixer->playEffect(tone, false), 0u) << "an unloaded effect loads again on demand";
    mixer->stopAllEffects();

    // Looping keeps the 400 ms tone from running out between the checks, so a false answer can
    // come only from the pause or the stop.
    mixer->playBackgroundMusic(tone, true);
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    mixer->pauseBackgroundMusic();
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
    mixer->resumeBackgroundMusic();
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    mixer->stopBackgroundMusic(false);
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
    mixer->playBackgroundMusic(tone, true);  // the kept data plays again
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    mixer->stopBackgroundMusic(true);
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
}

TEST_F(AudioPlayerTest, SdlMixerShrugsOffMissingAndBrokenFiles) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto mixer = engine::SdlMixerAudioBackend::open();
    ASSERT_TRUE(mixer);
    std::string broken = ::testing::TempDir() + std::to_string(getpid()) + "_qg_broken.wav";
    // The file starts with the right four letters but has no valid chunks behind them, so it fails
    // in decoding, unlike the missing file. The temporary stream closes at the end of this
    // statement.
    std::ofstream(broken) << "RIFF not really";

    for (const std::string& path : {std::string("sound/no_such_file.wav"), broken}) {
        EXPECT_EQ(mixer->playEffect(path, false), 0u) << path;
        mixer->preloadEffect(path);
        mixer->unloadEffect(path);
        mixer->playBackgroundMusic(path, true);
        EXPECT_FALSE(mixer->isBackgroundMusicPlaying()) << path;
        // With no music loaded, resume and stop have no result to check; the loop only has to get
        // past them.
        mixer->resumeBackgroundMusic();
        mixer->stopBackgroundMusic(true);
    }
}

// The pack's sounds as the screens play them: every one loads both as an effect and as music
// (the ".mp3" names hold Ogg Vorbis; the format must come from the bytes).
TEST_F(AudioPlayerTest, EveryPackSoundPlays) {
    std::string folder = QG_BINARY_DIR "/hd/sound";
    std::vector<std::string> files;
    // A missing folder leaves the list empty and leads to the skip below, not to a failure.
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            // The length check keeps the subtraction from wrapping below zero on short names such
            // as "." and "..".
            if (name.size() > 4 && (name.compare(name.size() - 4, 4, ".mp3") == 0 ||
                                    name.compare(name.size() - 4, 4, ".wav") == 0)) {
                files.push_back(folder + "/" + name);
            }
        }
        closedir(dir);
    }
    if (files.empty())
        GTEST_SKIP() << "the pack has no sounds (sox missing when it was built)";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto mixer = engine::SdlMixerAudioBackend::open();
    ASSERT_TRUE(mixer);
    for (const std::string& file : files) {
        EXPECT_NE(mixer->playEffect(file, false), 0u) << file;
        mixer->playBackgroundMusic(file, false);
        EXPECT_TRUE(mixer->isBackgroundMusicPlaying()) << file;
        // Music is released and the effect unloaded before the next file, so one mixer can go
        // through the whole pack without sounds piling up.
        mixer->stopBackgroundMusic(true);
        mixer->unloadEffect(file);
    }
}
