#pragma once

#include <map>
#include <string>
#include <vector>

// The single entry to background music and sound effects. Files live under "sound/" and are
// named without it. Music belongs to an owner id: starting the same owner's music again leaves
// it running, so screens sharing an owner keep one piece playing across a switch. Effects play
// only while the player's sound switch is on. Volumes are 0..100 here (the audio player's
// 0.0..1.0 scaled). GL thread only.
class SoundManager {
public:
    static SoundManager* shareSoundManager();

    // Always loops; `loop` is kept for callers.
    void playSceneBgMusic(int ownerId, const std::string& file, bool loop);
    void stopBgMusic();
    void playEffect(const std::string& file);
    void preLoadEffect(const std::string& file);
    void releaseAllEffect();
    void stopAllEffect();

    void setEffectsVolume(float volume);
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const;
    float getBackgroundMusicVolume() const;

    const std::vector<std::string>& getEffectNames() const { return effectNames; }
    // The owner of the music now playing, or -1.
    int getMusicOwner() const;

private:
    friend class GameContext;
    SoundManager() = default;
    void noteEffect(const std::string& file);

    std::vector<std::string> effectNames;
    std::map<int, std::string> musicOwner;
};
