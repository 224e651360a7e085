#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/platform/AudioBackend.h"

namespace engine {

// SDL2_mixer: music streams through Mix_Music, effects are decoded chunks on mixer channels.
class SdlMixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null when SDL audio or the mixer cannot start.
    static std::unique_ptr<SdlMixerAudioBackend> open();
    ~SdlMixerAudioBackend() override;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void unloadEffect(const std::string& path) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    SdlMixerAudioBackend() = default;
    struct Chunk;
    Chunk* loadChunk(const std::string& path);

    void* music_ = nullptr;  // Mix_Music*
    std::string musicPath_;
    bool musicPaused_ = false;
    std::map<std::string, Chunk*> chunks_;
    // Effect id -> channel; an id is valid while its channel still plays the chunk it started.
    struct Playing {
        int channel;
        void* chunk;
    };
    std::map<unsigned, Playing> playing_;
    unsigned nextId_ = 1;
    int effectsVolume_ = 128;
};

}  // namespace engine
