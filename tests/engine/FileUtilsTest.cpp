/*
 * Checks file lookup across search roots, and writing, reading, listing and removing files in a
 * writable directory. Before each test the fixture points the shared FileUtils instance at
 * temporary directories, and the tests then compare what it reports with what is on disk. Relative
 * names are read from the search roots but written and removed in the writable directory, so
 * written files are read back by absolute path.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "tests/kit/LogCapture.h"
#include "tests/kit/TempDir.h"

using eng::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files->setSearchPaths({resA.path(), resB.path()});
        files->setWritablePath(writable.path() + "data");  // no trailing slash, not yet created
    }
    // The instance outlives the test, and its roots would otherwise go on naming this test's
    // temporary directories.
    void TearDown() override { files->setSearchPaths({}); }
    static void put(const std::string& path, const std::string& text) {
        // An ofstream does not create directories, so the parent has to exist first.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Their paths end in a slash, which the concatenations in these tests rely on.
    kit::TempDir resA, resB, writable;
    FileUtils* files = FileUtils::getInstance();
};

}  // namespace

TEST_F(FileUtilsTest, SearchRootsInOrderAndAbsolutePaths) {
    put(resA.path() + "fonts/a.txt", "first");
    put(resB.path() + "fonts/a.txt", "second");
    put(resB.path() + "story/s.plist", "only b");
    // A directory with a file's name; the loop below expects it to count as missing.
    std::filesystem::create_directories(resA.path() + "dir.plist");

    EXPECT_EQ(files->fullPathForFilename("fonts/a.txt"), resA.path() + "fonts/a.txt");
    EXPECT_EQ(files->getStringFromFile("fonts/a.txt"), "first");
    EXPECT_EQ(files->getStringFromFile("story/s.plist"), "only b");
    // An absolute path bypasses the search order: the first root has the same name, but the second
    // root's text is read.
    EXPECT_EQ(files->getStringFromFile(resB.path() + "fonts/a.txt"), "second");
    EXPECT_TRUE(files->isFileExist(resB.path() + "story/s.plist"));

    for (const char* missing : {"", "fonts/none.txt", "dir.plist", "/no/such/file"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(files->fullPathForFilename(missing), "");
        EXPECT_FALSE(files->isFileExist(missing));
        EXPECT_EQ(files->getStringFromFile(missing), "");
        EXPECT_TRUE(files->getDataFromFile(missing).empty());
    }
}

TEST_F(FileUtilsTest, WritableDirectoryWriteReadRemoveAndList) {
    EXPECT_EQ(files->getWritablePath(), writable.path() + "data/");
    // Zero bytes in the middle and at the end would expose code that treats the data as a C
    // string.
    std::vector<uint8_t> bytes{0, 1, 2, 0xff, 0};
    ASSERT_TRUE(files->writeDataToFile(bytes, "data.sqlite"));
    ASSERT_TRUE(files->writeStringToFile("banner", files->getWritablePath() + "banner.png"));
    ASSERT_TRUE(files->writeStringToFile("", "_skill_1"));

    std::string db = files->getWritablePath() + "data.sqlite";
    EXPECT_EQ(files->getDataFromFile(db), bytes);
    EXPECT_EQ(files->getStringFromFile(files->getWritablePath() + "_skill_1"), "");
    // Reading an empty file and a missing one both give an empty string; only this check tells
    // them apart.
    EXPECT_TRUE(files->isFileExist(files->getWritablePath() + "_skill_1"));
    // Sorted by name, not by time of writing: data.sqlite was written first and comes last.
    EXPECT_EQ(files->listFiles(files->getWritablePath()),
              (std::vector<std::string>{"_skill_1", "banner.png", "data.sqlite"}));

    EXPECT_TRUE(files->removeFile("data.sqlite"));
    EXPECT_FALSE(files->isFileExist(db));
    EXPECT_FALSE(files->removeFile("data.sqlite"));
    EXPECT_TRUE(files->listFiles(writable.path() + "nothing").empty());
}

TEST_F(FileUtilsTest, WritesReplaceWholeFilesAndFailuresKeepTheOldOne) {
    std::string path = files->getWritablePath() + "data.sqlite";
    // Much longer than the text that replaces it, so leftovers of the old contents would show.
    ASSERT_TRUE(files->writeStringToFile(std::string(100000, 'a'), path));
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ASSERT_TRUE(files->writeStringToFile("short", path));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // Renamed over, not rewritten in place: a reader that opened the old file keeps it whole.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(files->getStringFromFile(path), "short");
    // The mask keeps the permission bits: read and write for the owner, nothing for others.
    EXPECT_EQ(after.st_mode & 0777, 0600u);

    // A directory standing where the file should go: the write fails, is logged, and leaves
    // neither the old contents changed nor a temporary file behind.
    std::filesystem::create_directories(files->getWritablePath() + "blocked");
    kit::LogCapture logs;
    EXPECT_FALSE(files->writeStringToFile("x", "blocked"));
    // A path ending in a slash names no file, so this fails too.
    EXPECT_FALSE(files->writeStringToFile("x", "dir/"));
    // One log line for each of the two failed writes.
    EXPECT_EQ(logs.count(), 2u);
    EXPECT_EQ(files->listFiles(files->getWritablePath()),
              (std::vector<std::string>{"blocked", "data.sqlite"}));
    EXPECT_EQ(files->getStringFromFile(path), "short");
}
