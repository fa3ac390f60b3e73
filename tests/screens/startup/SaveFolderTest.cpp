// The game program itself on its save folder: a relative folder keeps its save, a folder that
// cannot be written and a second copy on the same folder each end the start with one line and
// exit status 1, and a killed game's claim on the folder does not block the next start.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "model/DataManager.h"
#include "model/SaveStore.h"
#include "tests/kit/GameProgram.h"
#include "tests/kit/TempDir.h"

namespace {

// The test drivers and the resources, then `extra`: the whole environment the game gets.
std::vector<std::string> gameEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                            "ZQ_RESOURCES=" ZQ_RESOURCE_DIR};
    environment.insert(environment.end(), extra.begin(), extra.end());
    return environment;
}

// One second of headless play in `cwd`, to its end.
kit::GameRun runGame(const std::string& cwd, const std::vector<std::string>& extra) {
    return kit::runGame(cwd, gameEnvironment(extra), {"--headless", "--fast", "--seconds", "1"});
}

size_t lineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A save past the tutorial holding 4321 diamonds in `folder`.
void makeSave(const std::string& folder) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string previous = files->getWritablePath();
    files->setWritablePath(folder);
    DataManager::destroyInstance();
    DataManager* model = DataManager::getInstance();
    while (!model->getTutorialEndFlg()) model->incTutorialState();
    model->setDiamond(4321);
    model->save();
    DataManager::destroyInstance();
    files->setWritablePath(previous);
}

std::string diamondsIn(const std::string& folder) {
    if (!SaveStore::isSoundSave(folder + "data.sqlite")) return "no sound save";
    return SaveStore::Reader(folder + "data.sqlite").get("_diamond", "none");
}

// Whether some process holds the game's lock on the folder.
bool lockHeld(const std::string& folder) {
    const int fd = open((folder + "zq4.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

}  // namespace

TEST(SaveFolderTest, ARelativeSaveFolderKeepsItsSave) {
    struct Case {
        const char* name;
        std::vector<std::string> environment;
        const char* saveFolder;  // inside the working directory
    };
    const Case cases[] = {
        {"ZQ_WRITABLE_DIR", {"ZQ_WRITABLE_DIR=rel/", "HOME=/nonexistent"}, "rel/"},
        {"XDG_DATA_HOME", {"XDG_DATA_HOME=xdg", "HOME=/nonexistent"}, "xdg/zq4/"},
        {"no HOME", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::TempDir cwd;
        const std::string folder = cwd.path() + c.saveFolder;
        makeSave(folder);
        for (int run = 0; run < 2; ++run) {
            const kit::GameRun out = runGame(cwd.path(), c.environment);
            EXPECT_EQ(out.exitCode(), 0) << out.stderrText;
            EXPECT_EQ(diamondsIn(folder), "4321");
        }
        EXPECT_FALSE(std::filesystem::exists(folder + "data.sqlite.damaged"));
    }
}

TEST(SaveFolderTest, AFolderThatCannotBeWrittenIsNamedInOneLine) {
    kit::TempDir place;
    std::ofstream(place.path() + "a-file") << "not a folder";
    std::filesystem::create_directories(place.path() + "read-only");
    chmod((place.path() + "read-only").c_str(), 0555);
    struct Case {
        const char* name;
        std::string folder;
        const char* why;
    };
    std::vector<Case> cases = {
        {"a file", place.path() + "a-file/", "(not a folder)"},
        {"under a file", place.path() + "a-file/save/", "(Not a directory)"},
    };
    // Permission bits do not bind root; a read-only mount does (checked by hand).
    if (geteuid() != 0) cases.push_back({"read-only", place.path() + "read-only/", "(Permission denied)"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::GameRun out = runGame(place.path(), {"ZQ_WRITABLE_DIR=" + c.folder});
        EXPECT_EQ(out.exitCode(), 1);
        EXPECT_EQ(lineCount(out.stderrText), 1u) << out.stderrText;
        EXPECT_NE(out.stderrText.find("the save folder " + c.folder + " cannot be written " + c.why),
                  std::string::npos)
            << out.stderrText;
    }
    chmod((place.path() + "read-only").c_str(), 0755);
}

TEST(SaveFolderTest, ASecondCopyOnTheFolderStopsAndAKilledOneBlocksNothing) {
    kit::TempDir folder;
    makeSave(folder.path());
    const std::vector<std::string> environment = {"ZQ_WRITABLE_DIR=" + folder.path()};
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t first = kit::startGame(folder.path(), gameEnvironment(environment),
                                       {"--headless", "--seconds", "3600"}, devNull);
    close(devNull);
    for (int i = 0; i < 300 && !lockHeld(folder.path()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(lockHeld(folder.path()));

    const kit::GameRun second = runGame(folder.path(), environment);
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_EQ(lineCount(second.stderrText), 1u) << second.stderrText;
    EXPECT_NE(
        second.stderrText.find("another copy of the game is playing from the save folder " + folder.path()),
        std::string::npos)
        << second.stderrText;

    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    const kit::GameRun next = runGame(folder.path(), environment);
    EXPECT_EQ(next.exitCode(), 0) << next.stderrText;
    EXPECT_EQ(diamondsIn(folder.path()), "4321");
}
