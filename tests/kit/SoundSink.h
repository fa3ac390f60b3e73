// Records every effect the game asks the audio player for, with or without a sound device, for
// the lifetime of one test scope. Main thread only, as the audio player is.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AudioPlayer.h"

namespace kit {

class SoundSink {
public:
    SoundSink() {
        eng::AudioPlayer::getInstance()->setEffectSink(
            [this](const std::string& path) { played_.push_back(path); });
    }
    ~SoundSink() { eng::AudioPlayer::getInstance()->setEffectSink({}); }
    SoundSink(const SoundSink&) = delete;
    SoundSink& operator=(const SoundSink&) = delete;

    // The effects asked for since the last take, in order.
    std::vector<std::string> take() { return std::exchange(played_, {}); }
    int takeCount() { return static_cast<int>(take().size()); }

private:
    std::vector<std::string> played_;
};

}  // namespace kit
