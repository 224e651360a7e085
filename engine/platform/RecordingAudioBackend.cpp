/*
 * Imitates an audio player without sound: commands add a line to a log and update plain members
 * that the getters expose. Music has one slot with playing and paused flags, while effects are
 * tracked by path when loaded and by id when playing. Queries are not logged.
 */
#include "engine/platform/RecordingAudioBackend.h"

#include <cstdio>

namespace engine {

namespace {
// Two decimals keep log lines short and comparable: 0.333 is written as 0.33.
std::string volumeText(float volume) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", volume);
    return buffer;
}
}  // namespace

void RecordingAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    note("playBackgroundMusic " + path + " loop=" + (loop ? "1" : "0"));
    musicPath_ = path;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void RecordingAudioBackend::stopBackgroundMusic(bool releaseData) {
    note(std::string("stopBackgroundMusic release=") + (releaseData ? "1" : "0"));
    musicPlaying_ = false;
    musicPaused_ = false;
    // Without release the path stays, as if the stopped track were still loaded.
    if (releaseData)
        musicPath_.clear();
}

void RecordingAudioBackend::pauseBackgroundMusic() {
    note("pauseBackgroundMusic");
    // Pausing while nothing plays is logged but leaves the flag unset.
    if (musicPlaying_)
        musicPaused_ = true;
}

void RecordingAudioBackend::resumeBackgroundMusic() {
    note("resumeBackgroundMusic");
    musicPaused_ = false;
}

bool RecordingAudioBackend::isBackgroundMusicPlaying() const {
    return musicPlaying_ && !musicPaused_;
}

void RecordingAudioBackend::setBackgroundMusicVolume(float volume) {
    note("setBackgroundMusicVolume " + volumeText(volume));
    musicVolume_ = volume;
}

void RecordingAudioBackend::preloadEffect(const std::string& path) {
    note("preloadEffect " + path);
    loadedEffects_.insert(path);
}

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop) {
    // Taken before logging because the line ends with the id; the first is 1.
    unsigned id = nextId_++;
    note("playEffect " + path + " loop=" + (loop ? "1" : "0") + " -> " + std::to_string(id));
    // Playing loads the effect if it was not preloaded.
    loadedEffects_.insert(path);
    playingEffects_[id] = path;
    return id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    note("stopEffect " + std::to_string(id));
    playingEffects_.erase(id);
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    note("unloadEffect " + path);
    loadedEffects_.erase(path);
    // Several ids may play the same path, so the whole map is searched; erase returns the next
    // entry.
    for (auto it = playingEffects_.begin(); it != playingEffects_.end();) {
        it = it->second == path ? playingEffects_.erase(it) : std::next(it);
    }
}

void RecordingAudioBackend::pauseAllEffects() {
    note("pauseAllEffects");
    effectsPaused_ = true;
}

void RecordingAudioBackend::resumeAllEffects() {
    note("resumeAllEffects");
    effectsPaused_ = false;
}

void RecordingAudioBackend::stopAllEffects() {
    note("stopAllEffects");
    playingEffects_.clear();
    // Stopping also ends the paused state.
    effectsPaused_ = false;
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    note("setEffectsVolume " + volumeText(volume));
    effectsVolume_ = volume;
}

}  // namespace engine
