// The game program started as a process of its own, for tests of what it does at start and exit
// (ZQ_GAME_PROGRAM names the built program).
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace kit {

struct GameRun {
    int status = -1;  // as waitpid gives it
    std::string stderrText;

    int exitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

// Starts the game in `cwd` (empty: the test's own directory) with exactly `environment` and `args`;
// its standard error goes to `stderrFd` and its standard output nowhere.
inline pid_t startGame(const std::string& cwd, const std::vector<std::string>& environment,
                       const std::vector<std::string>& args, int stderrFd) {
    const pid_t child = fork();
    if (child != 0) return child;
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(stderrFd, STDERR_FILENO);
    dup2(devNull, STDOUT_FILENO);
    std::vector<char*> env;
    for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    std::vector<char*> argv = {const_cast<char*>(ZQ_GAME_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execve(ZQ_GAME_PROGRAM, argv.data(), env.data());
    _exit(127);
}

// Runs the game to its end and keeps what it wrote to standard error.
inline GameRun runGame(const std::string& cwd, const std::vector<std::string>& environment,
                       const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t child = startGame(cwd, environment, args, pipeFds[1]);
    close(pipeFds[1]);
    GameRun run;
    if (child < 0) {
        close(pipeFds[0]);
        return run;
    }
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        run.stderrText.append(buffer, size_t(n));
    close(pipeFds[0]);
    waitpid(child, &run.status, 0);
    return run;
}

}  // namespace kit
