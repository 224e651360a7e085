#pragma once

#include <memory>
#include <string>

#include "engine/platform/AudioBackend.h"

namespace engine {

class RecordingAudioBackend;

// The one entry to music and sound effects. It owns a back end: SDL2_mixer by default, or the
// silent recording back end when no audio device opens (or when a test installs it).
// GL thread only.
class AudioPlayer {
public:
    static AudioPlayer* getInstance();
    // Stops everything and frees the back end; the next getInstance starts afresh.
    static void destroyInstance();

    // Replaces the back end (the old one is stopped first). Null installs the silent one.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return backend_.get(); }
    // Installs a fresh RecordingAudioBackend and returns it (owned by the player).
    RecordingAudioBackend* useSilentBackend();

    void playBackgroundMusic(const std::string& path, bool loop);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    void preloadEffect(const std::string& path);
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned id);
    void unloadEffect(const std::string& path);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

private:
    AudioPlayer();
    ~AudioPlayer();

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
