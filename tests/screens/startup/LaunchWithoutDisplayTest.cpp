// The game program itself started on a machine without a display, by a returning player (so the
// save's key is being derived on a worker when the start gives up): one line that says so, and
// exit status 1, never a crash on the way out.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/screens/ScreenTestSupport.h"

namespace {

struct Outcome {
    int status = -1;
    std::string stderrText;
};

// Runs the game with only these environment variables (no display, no SDL driver chosen).
Outcome runGame(const std::vector<std::string>& environment) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        close(pipeFds[0]);
        std::vector<char*> env;
        for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
        env.push_back(nullptr);
        char* argv[] = {const_cast<char*>(ZQ_GAME_PROGRAM), nullptr};
        execve(ZQ_GAME_PROGRAM, argv, env.data());
        _exit(127);
    }
    close(pipeFds[1]);
    Outcome out;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        out.stderrText.append(buffer, size_t(n));
    close(pipeFds[0]);
    waitpid(child, &out.status, 0);
    return out;
}

}  // namespace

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
        const Outcome out = runGame(environment);
        SCOPED_TRACE(out.stderrText);
        ASSERT_TRUE(WIFEXITED(out.status))
            << "ended by signal " << (WIFSIGNALED(out.status) ? WTERMSIG(out.status) : 0);
        EXPECT_EQ(WEXITSTATUS(out.status), 1);
        EXPECT_NE(out.stderrText.find("no display to open the window on"), std::string::npos);
        EXPECT_EQ(std::count(out.stderrText.begin(), out.stderrText.end(), '\n'), 1);
    }
}
