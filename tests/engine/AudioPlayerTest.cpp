/*
 * Exercises the audio player on short WAV files written to a temporary directory: music control,
 * many effects at once, missing files, and running with no sound device. The player is one shared
 * instance, so each test ends it in TearDown(). It remains usable after end(), which the test
 * without a device relies on to have the driver chosen again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/AudioPlayer.h"
#include "tests/kit/LogCapture.h"
#include "tests/kit/SoundFiles.h"
#include "tests/kit/TempDir.h"

namespace {

class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        music = dir.path() + "music.wav";
        effect = dir.path() + "effect.wav";
        writeWav(music, 1.0);
        writeWav(effect);
    }
    void TearDown() override { audio->end(); }

    kit::TempDir dir;
    std::string music, effect;
    eng::AudioPlayer* audio = eng::AudioPlayer::getInstance();
};

TEST_F(AudioPlayerTest, MusicLoopsPausesResumesAndStops) {
    ASSERT_TRUE(audio->hasDevice());
    audio->playBackgroundMusic(music, true);
    EXPECT_EQ(audio->currentMusicPath(), music);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The track stays loaded and starts again.
    audio->playBackgroundMusic(music, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioPlayerTest, EffectsPreloadPlayManyAtOnceAndUnload) {
    audio->preloadEffect(effect);
    EXPECT_TRUE(audio->isEffectLoaded(effect));
    // Each play must return a non-zero id, even with many copies of the same effect sounding; 0
    // means that nothing was played.
    for (int i = 0; i < 100; ++i) EXPECT_GT(audio->playEffect(effect), 0u) << i;
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->unloadEffect(effect);  // while channels still play it
    EXPECT_FALSE(audio->isEffectLoaded(effect));
    // An effect that was not preloaded loads on its first play.
    EXPECT_GT(audio->playEffect(effect, false, 1.0f, -1.0f, 0.5f), 0u);
    EXPECT_TRUE(audio->isEffectLoaded(effect));
}

TEST_F(AudioPlayerTest, MissingFilesAreLoggedAndPlayNothing) {
    kit::LogCapture log;
    EXPECT_EQ(audio->playEffect(dir.path() + "none.wav"), 0u);
    audio->playBackgroundMusic(dir.path() + "none.wav");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // One line for the effect and one for the music.
    EXPECT_EQ(log.count(), 2u);
}

TEST_F(AudioPlayerTest, WithoutASoundDeviceItLogsOnceAndGoesOnSilently) {
    audio->end();
    // Copied into a string at once, because a pointer from getenv() may become invalid when
    // setenv() changes the variable.
    const std::string saved = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    kit::LogCapture log;
    EXPECT_FALSE(audio->hasDevice());
    audio->playBackgroundMusic(music);
    // The requested track is remembered even though nothing can sound.
    EXPECT_EQ(audio->currentMusicPath(), music);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    std::vector<std::string> seen;
    audio->setEffectSink([&](const std::string& path) { seen.push_back(path); });
    EXPECT_EQ(audio->playEffect(effect), 0u);
    // The sink holds a reference to the local seen, and the player outlives this test, so it has
    // to be detached here.
    audio->setEffectSink({});
    EXPECT_EQ(seen, std::vector<std::string>{effect}) << "the sink sees the effect all the same";
    audio->preloadEffect(effect);
    audio->pauseAllEffects();
    // The calls above share a single message about the device instead of logging one each.
    EXPECT_EQ(log.count(), 1u);
    // Ended before the variable is restored, so the next use does not inherit the state without a
    // device.
    audio->end();
    if (saved.empty()) {
        unsetenv("SDL_AUDIODRIVER");
    } else {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    }
}

}  // namespace
