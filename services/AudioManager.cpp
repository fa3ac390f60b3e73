/*
 * Gates the engine's audio player behind two stored switches: starting music needs the music
 * switch, while playing, preloading and unloading effects need the other one. Stopping, pausing
 * and resuming pass straight through without reading a switch. The name of the last requested
 * track is the state the music methods share: playBGM sets it and restartBGM plays it again.
 */
#include "services/AudioManager.h"

#include "engine/platform/AudioPlayer.h"
#include "engine/platform/Settings.h"

namespace {
constexpr const char* kMusicKey = "key_sound";
constexpr const char* kEffectsKey = "key_se";
}  // namespace

AudioManager* AudioManager::getInstance() {
    static AudioManager* instance = new AudioManager();
    return instance;
}

AudioManager::AudioManager() : settings_(eng::Settings::getInstance()) {}

bool AudioManager::musicOn() const {
    return settings_->getInt(kMusicKey, 1) == 1;
}
bool AudioManager::effectsOn() const {
    return settings_->getInt(kEffectsKey, 1) == 1;
}

void AudioManager::playBGM(const std::string& name) {
    // The name is compared, not whether it is sounding, so after stopBGM the same name still
    // returns here and restartBGM starts it again.
    if (name == currentTrack_) return;
    // Remembered even while music is off, so turning it on plays what the game last asked for.
    currentTrack_ = name;
    if (musicOn()) eng::AudioPlayer::getInstance()->playBackgroundMusic(currentTrack_, true);
}

void AudioManager::restartBGM() {
    if (musicOn()) eng::AudioPlayer::getInstance()->playBackgroundMusic(currentTrack_, true);
}

void AudioManager::playSE(const std::string& name) {
    if (effectsOn()) eng::AudioPlayer::getInstance()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

void AudioManager::playVOICE(const std::string& name) {
    playSE(name);
}

void AudioManager::preloadEffect(const std::string& path) {
    if (effectsOn()) eng::AudioPlayer::getInstance()->preloadEffect(path);
}

void AudioManager::unloadEffect(const std::string& path) {
    if (effectsOn()) eng::AudioPlayer::getInstance()->unloadEffect(path);
}

void AudioManager::stopBGM() {
    eng::AudioPlayer::getInstance()->stopBackgroundMusic(false);
}

void AudioManager::pause() {
    eng::AudioPlayer::getInstance()->pauseBackgroundMusic();
}

void AudioManager::resume() {
    eng::AudioPlayer::getInstance()->resumeBackgroundMusic();
}
