/*
 * Plays music and effects through SDL_mixer and opens the device on the first call that needs it.
 * One state variable gates the work: ensureDevice moves it to open or failed, and the pause,
 * resume and stop calls do nothing unless it is open. Effects are loaded once and cached by path,
 * while a single music track is held at a time. end frees the sounds and resets the state, so a
 * later call can open the device again.
 */
#include "engine/platform/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

// Auto-tap plays about thirty effects a second on top of coins and voices; start with enough
// channels and grow when all are busy.
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

Mix_Chunk* chunk(void* p) {
    return static_cast<Mix_Chunk*>(p);
}
Mix_Music* music(void* p) {
    return static_cast<Mix_Music*>(p);
}

std::string resolve(const std::string& path) {
    return FileUtils::getInstance()->fullPathForFilename(path);
}

// On a machine without a sound card libasound prints a dozen lines of its own to stderr before
// SDL reports the same failure, which is logged once ("no sound device"); its printer is made
// silent. Without libasound there is nothing to silence.
void silentAlsaPrinter(const char*, int, const char*, int, const char*, ...) {}

// The library handle is not closed, so the library and the printer installed in it stay loaded
// while SDL uses them.
void silenceAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    using Printer = void (*)(const char*, int, const char*, int, const char*, ...);
    auto setPrinter = reinterpret_cast<int (*)(Printer)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setPrinter) setPrinter(&silentAlsaPrinter);
}

}  // namespace

AudioPlayer* AudioPlayer::getInstance() {
    // The instance is never deleted, so nothing is torn down at process exit by itself; end does
    // the cleanup.
    static AudioPlayer* instance = new AudioPlayer();
    return instance;
}

bool AudioPlayer::ensureDevice() {
    if (device_ == DeviceState::Open) return true;
    if (device_ == DeviceState::Failed) return false;
    // Set before the attempt, so each early return below leaves the state failed. Later calls then
    // return false without trying or logging again until end resets it.
    device_ = DeviceState::Failed;
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioPlayer: no audio (%s); sound is off", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // Stereo at 44100 Hz with a buffer of 1024 sample frames, which is about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("AudioPlayer: no sound device (%s); sound is off", Mix_GetError());
        // Balances the successful SDL_InitSubSystem above, since SDL counts these calls.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    channels_ = Mix_AllocateChannels(kInitialChannels);
    device_ = DeviceState::Open;
    return true;
}

bool AudioPlayer::hasDevice() {
    return ensureDevice();
}

void AudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    if (!ensureDevice()) {
        musicPath_ = path;
        return;
    }
    // A track that is already loaded under this path is not loaded again, only started from the
    // beginning. The null check covers a path recorded without a device, a failed load and a
    // released track.
    if (path != musicPath_ || !music_) {
        if (music_) {
            Mix_HaltMusic();
            Mix_FreeMusic(music(music_));
            music_ = nullptr;
        }
        musicPath_ = path;
        const std::string full = resolve(path);
        music_ = full.empty() ? nullptr : Mix_LoadMUS(full.c_str());
        if (!music_) {
            log("AudioPlayer: cannot load music %s: %s", path.c_str(),
                full.empty() ? "no file" : Mix_GetError());
            return;
        }
    }
    musicPaused_ = false;
    if (Mix_PlayMusic(music(music_), loop ? -1 : 1) != 0)
        log("AudioPlayer: cannot play %s: %s", path.c_str(), Mix_GetError());
}

void AudioPlayer::stopBackgroundMusic(bool release) {
    if (device_ != DeviceState::Open) return;
    Mix_HaltMusic();
    musicPaused_ = false;
    if (release && music_) {
        Mix_FreeMusic(music(music_));
        music_ = nullptr;
    }
}

void AudioPlayer::pauseBackgroundMusic() {
    // With no music there is nothing to pause, and the flag must not be set for it.
    if (device_ != DeviceState::Open || !Mix_PlayingMusic()) return;
    Mix_PauseMusic();
    musicPaused_ = true;
}

void AudioPlayer::resumeBackgroundMusic() {
    if (device_ != DeviceState::Open || !musicPaused_) return;
    Mix_ResumeMusic();
    musicPaused_ = false;
}

bool AudioPlayer::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic also counts a paused track as playing, so the player's own flag has to tell
    // the two apart.
    return device_ == DeviceState::Open && Mix_PlayingMusic() && !musicPaused_;
}

void* AudioPlayer::loadChunk(const std::string& path) {
    // The key is the path as the caller wrote it, not the resolved one, so isEffectLoaded and
    // unloadEffect need the same spelling. Failed loads are not cached and are tried again on the
    // next request.
    if (auto it = effects_.find(path); it != effects_.end()) return it->second;
    const std::string full = resolve(path);
    Mix_Chunk* loaded = full.empty() ? nullptr : Mix_LoadWAV(full.c_str());
    if (!loaded) {
        log("AudioPlayer: cannot load effect %s: %s", path.c_str(),
            full.empty() ? "no file" : Mix_GetError());
        return nullptr;
    }
    effects_[path] = loaded;
    return loaded;
}

unsigned AudioPlayer::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    if (effectSink_) effectSink_(path);
    if (!ensureDevice()) return 0;
    void* loaded = loadChunk(path);
    if (!loaded) return 0;
    int channel = Mix_PlayChannel(-1, chunk(loaded), loop ? -1 : 0);
    if (channel < 0 && channels_ < kMaxChannels) {
        // Doubling goes from 32 to 64, 128 and 256, where growth stops; the effect is then tried
        // once more.
        channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMaxChannels));
        channel = Mix_PlayChannel(-1, chunk(loaded), loop ? -1 : 0);
    }
    if (channel < 0) return 0;  // every channel busy: this effect is dropped
    // A channel keeps the volume of the effect it played before, so it is set for every play. A
    // gain of 0.5 gives 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Panning only lowers the far side: 0 gives 255 and 255, 0.5 gives 128 left and 255 right, and
    // -1 gives 255 left and 0 right.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    // A running number, not the mixer channel. Incrementing first makes the first id 1, as 0 means
    // that nothing plays.
    return ++nextEffectId_;
}

void AudioPlayer::preloadEffect(const std::string& path) {
    if (ensureDevice()) loadChunk(path);
}

void AudioPlayer::unloadEffect(const std::string& path) {
    auto it = effects_.find(path);
    if (it == effects_.end()) return;
    // A chunk must not be freed while a channel plays it.
    for (int c = 0; c < channels_; ++c) {
        if (Mix_GetChunk(c) == chunk(it->second)) Mix_HaltChannel(c);
    }
    Mix_FreeChunk(chunk(it->second));
    effects_.erase(it);
}

bool AudioPlayer::isEffectLoaded(const std::string& path) const {
    return effects_.count(path) != 0;
}

void AudioPlayer::pauseAllEffects() {
    // Channel -1 addresses all effect channels at once; music is not on a channel and is
    // unaffected.
    if (device_ == DeviceState::Open) Mix_Pause(-1);
}

void AudioPlayer::resumeAllEffects() {
    if (device_ == DeviceState::Open) Mix_Resume(-1);
}

void AudioPlayer::stopAllEffects() {
    if (device_ == DeviceState::Open) Mix_HaltChannel(-1);
}

void AudioPlayer::end() {
    if (device_ != DeviceState::Open) {
        device_ = DeviceState::Unopened;  // a later call tries to open a device again
        return;
    }
    // Playback stops before the sounds are freed, and the sounds are freed while the mixer is
    // still open. The closing calls below then undo ensureDevice in reverse order.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : effects_) Mix_FreeChunk(chunk(c));
    effects_.clear();
    if (music_) Mix_FreeMusic(music(music_));
    music_ = nullptr;
    musicPaused_ = false;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = DeviceState::Unopened;
}

}  // namespace eng
