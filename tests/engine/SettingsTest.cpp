/*
 * Checks that settings live in memory until flush() writes them, survive a reload and fall back to
 * the caller's defaults when a key or a readable file is missing. Each test gets its own temporary
 * folder, and reload() stands in for a restart of the program.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "tests/kit/LogCapture.h"
#include "tests/kit/TempDir.h"

using eng::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path comes first, since reload() reads from it. Settings is a single shared object,
        // so the reload also drops values left by an earlier test.
        eng::FileUtils::getInstance()->setWritablePath(dir.path());
        settings->reload();
    }
    std::string file() const { return dir.path() + Settings::kFileName; }

    kit::TempDir dir;
    Settings* settings = Settings::getInstance();
};

}  // namespace

TEST_F(SettingsTest, DefaultsSetFlushAndReadBackAfterRestart) {
    EXPECT_EQ(settings->getInt("key_sound", 1), 1);
    EXPECT_EQ(settings->getString("name", "none"), "none");
    settings->setInt("key_sound", 0);
    settings->setInt("key_se", 1);
    settings->setString("name", "勇者 ");
    EXPECT_EQ(settings->getInt("key_sound", 1), 0);

    // Nothing reaches the disk before flush.
    EXPECT_FALSE(eng::FileUtils::getInstance()->isFileExist(file()));
    ASSERT_TRUE(settings->flush());

    settings->reload();
    EXPECT_EQ(settings->getInt("key_sound", 1), 0);
    EXPECT_EQ(settings->getInt("key_se", 0), 1);
    EXPECT_EQ(settings->getInt("key_push", 1), 1);
    EXPECT_EQ(settings->getString("name", ""), "勇者 ");
    // Lenient: a number written as text still reads as the number.
    settings->setString("n", "7");
    EXPECT_EQ(settings->getInt("n", 0), 7);
}

TEST_F(SettingsTest, CorruptFileReadsEmptyOnceAndIsReplacedOnFlush) {
    // Three kinds of damage: XML that breaks off, bytes that are not XML, and a well-formed list
    // whose root is an array instead of a dictionary.
    for (const char* junk :
         {"<plist><dict><key>key_se</key>", "\x01\x02garbage", "<plist version=\"1.0\"><array/></plist>"}) {
        SCOPED_TRACE(junk);
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << junk;
        kit::LogCapture logs;
        settings->reload();
        EXPECT_EQ(settings->getInt("key_se", 1), 1);
        EXPECT_EQ(logs.count(), 1u);

        settings->setInt("key_se", 0);
        ASSERT_TRUE(settings->flush());
        // Cleared so that the last count covers just the reading of the replaced file.
        logs.clear();
        settings->reload();
        EXPECT_EQ(settings->getInt("key_se", 1), 0);
        EXPECT_EQ(logs.count(), 0u);
    }
}
