// The simple audio player: one looping music track and any number of one-shot effects.
//
// Backed by SDL2_mixer. The device is opened on first use; when no device opens, one log line is
// written and every call goes on silently (the bookkeeping below still answers). Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace eng {

class AudioPlayer {
public:
    static AudioPlayer* getInstance();

    // `path` is a resource path or an absolute path. Starting a track replaces the current one.
    void playBackgroundMusic(const std::string& path, bool loop = true);
    // Stops the music; the track stays loaded unless `release` is true.
    void stopBackgroundMusic(bool release = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // The track last started, "" before any.
    const std::string& currentMusicPath() const { return musicPath_; }

    // Plays an effect (loading it first if it was not preloaded). Pitch is not supported by the
    // mixer and is ignored; pan runs from -1 (left) to 1 (right); gain from 0 to 1.
    // Returns an id above 0, or 0 when nothing plays.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    bool isEffectLoaded(const std::string& path) const;
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    // Sees the path of every effect asked for, before the device is involved, so that a test can
    // tell which effects play on a machine without sound. Empty (nothing sees them) by default.
    void setEffectSink(std::function<void(const std::string& path)> sink) { effectSink_ = std::move(sink); }

    // True once a sound device is open.
    bool hasDevice();
    // Stops everything, frees every sound and closes the device (the delegate's destructor);
    // the next call opens it again.
    void end();

    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

private:
    AudioPlayer() = default;
    bool ensureDevice();
    void* loadChunk(const std::string& path);

    enum class DeviceState { Unopened, Open, Failed };
    DeviceState device_ = DeviceState::Unopened;
    std::string musicPath_;
    void* music_ = nullptr;  // Mix_Music*
    bool musicPaused_ = false;
    std::map<std::string, void*> effects_;  // path -> Mix_Chunk*
    unsigned nextEffectId_ = 0;
    int channels_ = 0;
    std::function<void(const std::string&)> effectSink_;
};

}  // namespace eng
