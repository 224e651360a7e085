/*
 * Passes music and effect calls from one lazily created player to the sound back end it owns. The
 * constructor and setBackend both put the silent back end in place of a missing one, so backend_
 * is not null and the forwarding methods use it unchecked. Volumes are clamped and remembered
 * here, which lets them survive a change of back end.
 */
#include "engine/platform/AudioPlayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/platform/DeviceAudio.h"

namespace engine {

namespace {
AudioPlayer* s_player = nullptr;

float clampVolume(float volume) {
    // Comparisons with NaN are false, so the negated test catches it where volume < 0 would not.
    // -0.5 gives 0 and 1.5 gives 1.
    if (!(volume >= 0.0f))
        return 0.0f;  // also NaN
    return std::min(volume, 1.0f);
}
}  // namespace

AudioPlayer* AudioPlayer::getInstance() {
    if (!s_player)
        s_player = new AudioPlayer();
    return s_player;
}

// Does nothing when no player exists. Pointers from earlier getInstance calls dangle afterwards.
void AudioPlayer::destroyInstance() {
    delete s_player;
    s_player = nullptr;
}

AudioPlayer::AudioPlayer() {
    std::unique_ptr<AudioBackend> mixer = openDeviceAudioBackend();
    if (mixer) {
        backend_ = std::move(mixer);
    } else {
        logWarning("AudioPlayer: no audio device, sound is silent");
        backend_ = std::make_unique<RecordingAudioBackend>();
    }
}

AudioPlayer::~AudioPlayer() {
    // The back end still exists here; the member is destroyed only after this body.
    backend_->stopAllEffects();
    backend_->stopBackgroundMusic(true);
}

// The old back end is silenced before the assignment frees it. The new one knows nothing of
// earlier settings, so both remembered volumes are sent to it.
void AudioPlayer::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_->stopAllEffects();
    backend_->stopBackgroundMusic(true);
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    backend_->setBackgroundMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

RecordingAudioBackend* AudioPlayer::useSilentBackend() {
    auto recording = std::make_unique<RecordingAudioBackend>();
    // Taken before the move empties the unique_ptr. The pointer is good until the back end is
    // replaced again or the player is destroyed.
    RecordingAudioBackend* raw = recording.get();
    setBackend(std::move(recording));
    // Comes after setBackend, which itself calls the volume setters on the new back end.
    raw->clearCalls();
    return raw;
}

void AudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    backend_->playBackgroundMusic(path, loop);
}
void AudioPlayer::stopBackgroundMusic(bool releaseData) {
    backend_->stopBackgroundMusic(releaseData);
}
void AudioPlayer::pauseBackgroundMusic() {
    backend_->pauseBackgroundMusic();
}
void AudioPlayer::resumeBackgroundMusic() {
    backend_->resumeBackgroundMusic();
}
bool AudioPlayer::isBackgroundMusicPlaying() const {
    return backend_->isBackgroundMusicPlaying();
}

void AudioPlayer::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setBackgroundMusicVolume(musicVolume_);
}

void AudioPlayer::preloadEffect(const std::string& path) {
    backend_->preloadEffect(path);
}
unsigned AudioPlayer::playEffect(const std::string& path, bool loop) {
    return backend_->playEffect(path, loop);
}
void AudioPlayer::stopEffect(unsigned id) {
    backend_->stopEffect(id);
}
void AudioPlayer::unloadEffect(const std::string& path) {
    backend_->unloadEffect(path);
}
void AudioPlayer::pauseAllEffects() {
    backend_->pauseAllEffects();
}
void AudioPlayer::resumeAllEffects() {
    backend_->resumeAllEffects();
}
void AudioPlayer::stopAllEffects() {
    backend_->stopAllEffects();
}

void AudioPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
