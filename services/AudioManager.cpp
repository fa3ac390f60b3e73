// Sound switches over the engine's audio player (wired once the player lands).
#include "services/AudioManager.h"

AudioManager* AudioManager::getInstance() {
    static AudioManager* instance = new AudioManager();
    return instance;
}

bool AudioManager::musicOn() const { return true; }
bool AudioManager::effectsOn() const { return true; }

void AudioManager::playBGM(const std::string& name) {
    if (name == currentTrack_) return;
    currentTrack_ = name;
}
void AudioManager::restartBGM() {}
void AudioManager::playSE(const std::string&) {}
void AudioManager::playVOICE(const std::string&) {}
void AudioManager::preloadEffect(const std::string&) {}
void AudioManager::unloadEffect(const std::string&) {}
void AudioManager::stopBGM() {}
void AudioManager::pause() {}
void AudioManager::resume() {}
