/*
 * Passes the game's sound requests to the engine's audio player, adding the folder to file names
 * and converting volumes between the two scales. Starting music empties the owner map before
 * adding its single entry, so the map holds at most one, which getMusicOwner relies on. Effect
 * names noted on play and preload are what releaseAllEffect later unloads.
 */
#include "app/SoundManager.h"

#include "app/GameContext.h"

#include <algorithm>
#include <cmath>

#include "app/GameInfo.h"
#include "engine/platform/AudioPlayer.h"

namespace {

const char* const kSoundFolder = "sound/";

// Clamps before scaling: 130 becomes 1.0 and -5 becomes 0.0.
float toPlayer(float gameVolume) {
    return std::min(std::max(gameVolume, 0.f), 100.f) / 100.f;
}

// Back to whole hundredths, so a volume set as 57 reads back as 57.
float toGame(float playerVolume) {
    return std::round(playerVolume * 10000.f) / 100.f;
}

}  // namespace

SoundManager* SoundManager::shareSoundManager() {
    return GameContext::current().soundManager();
}

void SoundManager::playSceneBgMusic(int ownerId, const std::string& file, bool /*loop*/) {
    // Only the owner is compared, not the file: while an owner's entry stands, a call with another
    // file for it changes nothing until stopBgMusic clears the map.
    if (musicOwner.count(ownerId) != 0)
        return;
    stopBgMusic();
    const std::string path = kSoundFolder + file;
    musicOwner[ownerId] = path;
    engine::AudioPlayer::getInstance()->playBackgroundMusic(path, true);
}

void SoundManager::stopBgMusic() {
    musicOwner.clear();
    engine::AudioPlayer::getInstance()->stopBackgroundMusic(true);
}

int SoundManager::getMusicOwner() const {
    return musicOwner.empty() ? -1 : musicOwner.begin()->first;
}

// Keeps each name once, so releaseAllEffect unloads a file a single time however often it was
// played.
void SoundManager::noteEffect(const std::string& file) {
    if (std::find(effectNames.begin(), effectNames.end(), file) == effectNames.end())
        effectNames.push_back(file);
}

void SoundManager::playEffect(const std::string& file) {
    // With the switch off the file is neither played nor noted.
    if (GameInfo::shareGameInfo()->soundOn != 1)
        return;
    engine::AudioPlayer::getInstance()->playEffect(kSoundFolder + file, false);
    noteEffect(file);
}

void SoundManager::preLoadEffect(const std::string& file) {
    engine::AudioPlayer::getInstance()->preloadEffect(kSoundFolder + file);
    noteEffect(file);
}

void SoundManager::releaseAllEffect() {
    for (const std::string& name : effectNames)
        engine::AudioPlayer::getInstance()->unloadEffect(kSoundFolder + name);
    effectNames.clear();
}

void SoundManager::stopAllEffect() {
    engine::AudioPlayer::getInstance()->stopAllEffects();
}

void SoundManager::setEffectsVolume(float volume) {
    engine::AudioPlayer::getInstance()->setEffectsVolume(toPlayer(volume));
}

void SoundManager::setBackgroundMusicVolume(float volume) {
    engine::AudioPlayer::getInstance()->setBackgroundMusicVolume(toPlayer(volume));
}

float SoundManager::getEffectsVolume() const {
    return toGame(engine::AudioPlayer::getInstance()->getEffectsVolume());
}

float SoundManager::getBackgroundMusicVolume() const {
    return toGame(engine::AudioPlayer::getInstance()->getBackgroundMusicVolume());
}
