/*
 * Plays music and effects through SDL_mixer. The open function brings up SDL audio and the mixer,
 * and the destructor takes them down, so the object's life spans the time the device is open. One
 * music track is kept loaded at a time; effects are loaded once per path into chunks_ and played
 * on a fixed set of channels. Since the mixer reuses channels, callers get ids, and playing_ maps
 * each id to the channel and chunk it started with.
 */
#include "engine/platform/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/DeviceAudio.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// Owned by chunks_: made in loadChunk and deleted, with its samples, in unloadEffect or the
// destructor.
struct SdlMixerAudioBackend::Chunk {
    Mix_Chunk* chunk;
};

namespace {
// Upper limit of effects sounding at once; unloadEffect scans the same number of channels.
constexpr int kChannels = 32;

// Falls back to the path as given when the lookup finds nothing.
std::string resolve(const std::string& path) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

// Scales 0 to 1 onto the mixer's 0 to 128, rounding to nearest: 0.3 gives 38.4, so 38.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// alsa-lib writes a line to stderr for every device it fails to open; on a machine without a
// sound card the probes fill the console before the silent fall-back says the one line that
// matters. The library is loaded here (SDL loads the same one later) only to quieten its error
// handler; without it nothing changes.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietenAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // The handle is never closed, so the library stays loaded and keeps the handler.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa)
        return;
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set)
        set(ignoreAlsaError);
}
}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    // Must come before SDL's audio start, which does the probing.
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("SdlMixerAudioBackend: SDL audio: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // WAV needs no decoder library; missing ones show on load
    // Stereo at 44100 Hz; a buffer of 1024 frames is about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning("SdlMixerAudioBackend: open audio: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend());
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Playback stops before the data is freed, and the data is freed before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_)
        Mix_FreeMusic(static_cast<Mix_Music*>(music_));
    for (auto& entry : chunks_) {
        Mix_FreeChunk(entry.second->chunk);
        delete entry.second;
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    // Asking for the loaded track again skips the load and just restarts it.
    if (!music_ || musicPath_ != path) {
        Mix_HaltMusic();
        if (music_)
            Mix_FreeMusic(static_cast<Mix_Music*>(music_));
        // The format comes from the bytes, not the name: a ".mp3" may hold Ogg Vorbis.
        music_ = Mix_LoadMUS_RW(SDL_RWFromFile(resolve(path).c_str(), "rb"), 1);
        // A failed load leaves no track and an empty path, so the next request tries the file
        // again.
        musicPath_ = music_ ? path : std::string();
        if (!music_) {
            logWarning("AudioPlayer: cannot play music %s: %s", path.c_str(), Mix_GetError());
            return;
        }
    }
    musicPaused_ = false;
    // -1 repeats until stopped, 0 plays once.
    if (Mix_PlayMusic(static_cast<Mix_Music*>(music_), loop ? -1 : 0) != 0) {
        logWarning("AudioPlayer: cannot play music %s: %s", path.c_str(), Mix_GetError());
    }
}

void SdlMixerAudioBackend::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    musicPaused_ = false;
    // Without release the track stays loaded and can be started again without reading the file.
    if (releaseData && music_) {
        Mix_FreeMusic(static_cast<Mix_Music*>(music_));
        music_ = nullptr;
        musicPath_.clear();
    }
}

void SdlMixerAudioBackend::pauseBackgroundMusic() {
    if (Mix_PlayingMusic()) {
        Mix_PauseMusic();
        musicPaused_ = true;
    }
}

void SdlMixerAudioBackend::resumeBackgroundMusic() {
    if (musicPaused_)
        Mix_ResumeMusic();
    musicPaused_ = false;
}

bool SdlMixerAudioBackend::isBackgroundMusicPlaying() const {
    // The mixer still reports paused music as playing, hence the separate flag.
    return Mix_PlayingMusic() != 0 && !musicPaused_;
}

void SdlMixerAudioBackend::setBackgroundMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

// The cache key is the path as requested, not the resolved one. Failures are not cached, so each
// later call tries the file again.
SdlMixerAudioBackend::Chunk* SdlMixerAudioBackend::loadChunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end())
        return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(resolve(path).c_str());
    if (!chunk) {
        logWarning("AudioPlayer: cannot load effect %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    Chunk* entry = new Chunk{chunk};
    chunks_[path] = entry;
    return entry;
}

void SdlMixerAudioBackend::preloadEffect(const std::string& path) {
    loadChunk(path);
}

unsigned SdlMixerAudioBackend::playEffect(const std::string& path, bool loop) {
    Chunk* entry = loadChunk(path);
    if (!entry)
        return 0;
    // -1 takes any free channel; with all 32 busy the call fails and the effect is dropped, which
    // the caller sees as id 0.
    int channel = Mix_PlayChannel(-1, entry->chunk, loop ? -1 : 0);
    if (channel < 0) {
        logWarning("AudioPlayer: no free channel for %s", path.c_str());
        return 0;
    }
    Mix_Volume(channel, effectsVolume_);
    // Forget ids whose channel has moved on, so the map stays small.
    for (auto it = playing_.begin(); it != playing_.end();) {
        // If id 5 ended on channel 2 and the new effect got that channel, entry 5 must go, or
        // stopEffect(5) would silence the new sound.
        bool stale = it->second.channel == channel || !Mix_Playing(it->second.channel) ||
                     Mix_GetChunk(it->second.channel) != it->second.chunk;
        it = stale ? playing_.erase(it) : std::next(it);
    }
    unsigned id = nextId_++;
    // After wrapping round, 0 is skipped because it means failure.
    if (nextId_ == 0)
        nextId_ = 1;
    playing_[id] = Playing{channel, entry->chunk};
    return id;
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    auto found = playing_.find(id);
    if (found == playing_.end())
        return;
    // The channel may have finished or been given to another chunk since, so it is halted only if
    // it still plays this one.
    if (Mix_Playing(found->second.channel) && Mix_GetChunk(found->second.channel) == found->second.chunk) {
        Mix_HaltChannel(found->second.channel);
    }
    playing_.erase(found);
}

void SdlMixerAudioBackend::unloadEffect(const std::string& path) {
    auto found = chunks_.find(path);
    if (found == chunks_.end())
        return;
    Mix_Chunk* chunk = found->second->chunk;
    for (int channel = 0; channel < kChannels; ++channel) {
        // Channels must let go of the samples before they are freed. A finished channel may still
        // report its last chunk; halting it does no harm.
        if (Mix_GetChunk(channel) == chunk)
            Mix_HaltChannel(channel);
    }
    // Ids of this chunk go too: a later chunk could get the same address and be mistaken for it.
    for (auto it = playing_.begin(); it != playing_.end();) {
        it = it->second.chunk == chunk ? playing_.erase(it) : std::next(it);
    }
    Mix_FreeChunk(chunk);
    delete found->second;
    chunks_.erase(found);
}

void SdlMixerAudioBackend::pauseAllEffects() {
    // -1 means every effect channel; music is separate and plays on.
    Mix_Pause(-1);
}
void SdlMixerAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlMixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    playing_.clear();
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    // Kept in mixer units for effects started later, then applied at once to all channels.
    effectsVolume_ = mixerVolume(volume);
    Mix_Volume(-1, effectsVolume_);
}

// Null when SDL audio or the device cannot be opened.
std::unique_ptr<AudioBackend> openDeviceAudioBackend() {
    return SdlMixerAudioBackend::open();
}

}  // namespace engine
