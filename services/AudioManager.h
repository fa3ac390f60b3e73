// Background music, sound effects and story voices, honouring the player's two sound switches.
//
// The switches live in the settings store ("key_sound" for music, "key_se" for effects and
// voices; 1 = on, the default) and are read at every call, so a change applies at the next call.
#pragma once

#include <string>

namespace eng {
class Settings;
}

class AudioManager {
public:
    static AudioManager* getInstance();
    // Tests make their own instances; the game uses getInstance().
    AudioManager();

    // Remembers the track; starts it looping when music is on. The current track is left alone.
    void playBGM(const std::string& name);
    // Starts the remembered track looping when music is on (the player turned music back on).
    void restartBGM();
    void playSE(const std::string& name);
    void playVOICE(const std::string& name);
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // Stops the music; its data stays loaded.
    void stopBGM();
    void pause();
    void resume();

    const std::string& currentBGM() const { return currentTrack_; }

private:
    bool musicOn() const;
    bool effectsOn() const;

    eng::Settings* settings_;
    std::string currentTrack_;
};
