// Runs the game program itself (build/<preset>/app/zq4, beside this benchmark's folder) as a
// child process, for figures only a whole fresh process shows: the time to its first frame in a
// window, its peak memory. The child's output is collected; its resource use comes from wait4.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct GameRun {
    bool started = false;
    int exitCode = -1;
    std::string output;  // stdout and stderr
    long peakRssKb = 0;  // the child's maximum resident set size
};

// The game program built with this benchmark.
inline std::string gamePath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path().parent_path() / "app" / "zq4").string();
}

// Runs the game with `args`, adding `env` ("NAME=value") to this process's environment.
inline GameRun runGame(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    GameRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    const std::string program = gamePath();
    const pid_t child = fork();
    if (child < 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        for (const std::string& pair : env) putenv(const_cast<char*>(pair.c_str()));
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) == child) {
        run.started = !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.peakRssKb = usage.ru_maxrss;
    }
    return run;
}

}  // namespace bench
