#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AudioBackend.h"

namespace engine {

// Plays nothing; keeps the state a real player would have and a log of every call, one line each,
// e.g. "playBackgroundMusic sound/mus_00001.mp3 loop=1" or "playEffect sound/sou_00001.wav loop=0 -> 3".
class RecordingAudioBackend : public AudioBackend {
public:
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

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    const std::string& musicPath() const { return musicPath_; }
    bool musicLoops() const { return musicLoop_; }
    bool musicPaused() const { return musicPaused_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    const std::set<std::string>& loadedEffects() const { return loadedEffects_; }
    // Effects started and not yet stopped (looping or not: nothing finishes on its own here).
    const std::map<unsigned, std::string>& playingEffects() const { return playingEffects_; }
    bool effectsPaused() const { return effectsPaused_; }

private:
    void note(const std::string& line) { calls_.push_back(line); }

    std::vector<std::string> calls_;
    std::string musicPath_;
    bool musicLoop_ = false;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::set<std::string> loadedEffects_;
    std::map<unsigned, std::string> playingEffects_;
    bool effectsPaused_ = false;
    unsigned nextId_ = 1;
};

}  // namespace engine
