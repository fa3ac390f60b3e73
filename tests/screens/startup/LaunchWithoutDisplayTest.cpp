// The game program itself started on a machine without a display, by a returning player (so the
// save's key is being derived on a worker when the start gives up): one line that says so, and
// exit status 1, never a crash on the way out.
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/kit/GameProgram.h"
#include "tests/screens/ScreenTestSupport.h"

using LaunchWithoutDisplayTest = ScreenTest;

TEST_F(LaunchWithoutDisplayTest, SaysSoInOneLineAndExitsWithOne) {
    endTutorial();
    DataManager::getInstance()->save();
    DataManager::waitForBackgroundSaves();
    DataManager::destroyInstance();

    const std::vector<std::string> environment = {
        "ZQ_WRITABLE_DIR=" + app.writableDir(), "ZQ_RESOURCES=" ZQ_RESOURCE_DIR, "HOME=" + app.writableDir()};
    // A worker still deriving the key when the process ended used to crash it; once is not proof.
    for (int run = 0; run < 3; ++run) {
        const kit::GameRun out = kit::runGame("", environment, {});
        SCOPED_TRACE(out.stderrText);
        ASSERT_TRUE(WIFEXITED(out.status))
            << "ended by signal " << (WIFSIGNALED(out.status) ? WTERMSIG(out.status) : 0);
        EXPECT_EQ(WEXITSTATUS(out.status), 1);
        EXPECT_NE(out.stderrText.find("no display to open the window on"), std::string::npos);
        EXPECT_EQ(std::count(out.stderrText.begin(), out.stderrText.end(), '\n'), 1);
    }
}
