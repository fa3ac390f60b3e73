/*
 * Drives AudioManager with generated WAV files and checks the outcome on the shared audio player
 * beneath it. Two stored settings steer the manager: key_sound for the music, key_se for effects
 * and voices. The fixture gives every test an empty folder, default settings and new sound files,
 * and shuts the player down afterwards, since the player outlives the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/AudioPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "services/AudioManager.h"
#include "tests/kit/SoundFiles.h"
#include "tests/kit/TempDir.h"

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path has to change before the reload, so that the settings are read from the empty
        // temporary folder.
        eng::FileUtils::getInstance()->setWritablePath(dir.path());
        eng::Settings::getInstance()->reload();  // no stored switches
        track = dir.path() + "bgm.wav";
        other = dir.path() + "bgm2.wav";
        effect = dir.path() + "se.wav";
        writeWav(track, 1.0);
        writeWav(other, 1.0);
        writeWav(effect);
    }
    void TearDown() override { player->end(); }

    void set(const char* key, int v) { eng::Settings::getInstance()->setInt(key, v); }

    kit::TempDir dir;
    std::string track, other, effect;
    eng::AudioPlayer* player = eng::AudioPlayer::getInstance();
    AudioManager audio;
};

TEST_F(AudioManagerTest, MusicOffRecordsTheTrackAndRestartPlaysItOnceOn) {
    set("key_sound", 0);
    // The path is recorded although nothing plays; restartBGM() takes no argument and depends on
    // that record.
    audio.playBGM(track);
    EXPECT_EQ(audio.currentBGM(), track);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    set("key_sound", 1);
    audio.restartBGM();
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(player->currentMusicPath(), track);
}

TEST_F(AudioManagerTest, TheCurrentTrackIsNeverRestartedByPlayBGM) {
    audio.playBGM(track);  // both switches default to on
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    audio.stopBGM();
    // stopBGM() keeps the track as the current one, so asking for the same path again leaves the
    // music silent, while a different path starts.
    audio.playBGM(track);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    audio.playBGM(other);
    EXPECT_EQ(player->currentMusicPath(), other);
    audio.pause();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    audio.resume();
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, EffectsSwitchIsReadAtEveryCall) {
    set("key_se", 0);
    // With the switch at 0 neither preloading nor playing loads the file, which is why it is still
    // not loaded after three calls.
    audio.preloadEffect(effect);
    audio.playSE(effect);
    audio.playVOICE(effect);
    EXPECT_FALSE(player->isEffectLoaded(effect));
    set("key_se", 1);
    audio.playVOICE(effect);  // loads on its first play
    EXPECT_TRUE(player->isEffectLoaded(effect));
    set("key_se", 0);
    audio.unloadEffect(effect);  // switched off: left alone
    EXPECT_TRUE(player->isEffectLoaded(effect));
    set("key_se", 1);
    audio.unloadEffect(effect);
    EXPECT_FALSE(player->isEffectLoaded(effect));
    audio.preloadEffect(effect);
    EXPECT_TRUE(player->isEffectLoaded(effect));
}

}  // namespace
