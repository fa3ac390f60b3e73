// Desktop entry point: runs the game (splash, loading, battle) in a window, or headless for a
// fixed span of game time. The engine samples are their own program (SamplesMain.cpp).
//
//   zq4 [--size WxH] [--log-touches]
//   zq4 --headless [--fast] --seconds N [--taps FILE] [--screenshot out.png] [--size WxH]
//
// The save folder is claimed first (app/SaveFolder.h): one that cannot be written, or that
// another copy of the game plays from, ends the start with one line and exit status 1.
//
// A headless run goes through its game time faster than the wall clock, so the model's clock
// follows the game time from the moment of the start: idle earnings, boosts, cooldowns and the
// goddess timer move as they would in N seconds of play.
//
// In a window on a terminal, the log leaves out the game's progress lines (see
// kProgressLines): a player can do nothing with them. Failures and notices stay, and a log
// written to a file or a pipe keeps every line.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/SaveFolder.h"
#include "engine/app/Application.h"
#include "engine/app/DesktopRunner.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "host/DesktopHost.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"

namespace {

const char* kUsage =
    "usage: zq4 [options]\n"
    "A portrait game: the window is a phone held upright. Resizing it keeps the picture's shape,\n"
    "with black bars at the sides or above and below.\n"
    "  --size WxH          window (frame) size in pixels, portrait, e.g. 720x1280 (default: fit the\n"
    "                      screen); a wider size shows the whole picture between bars\n"
    "  --headless          run without a window, on the software renderer\n"
    "  --fast              headless: update without drawing (only the screenshot's frame is drawn)\n"
    "  --seconds N         game time to run (headless), or stop after N seconds (window)\n"
    "  --taps FILE         lines \"<seconds> tap <x> <y>\" (design coordinates) or \"<seconds> back\"\n"
    "  --screenshot PNG    headless: write the last frame\n"
    "  --log-touches       log every touch in design coordinates\n"
    "  --log-startup       log the time from start to the first frame shown\n";

// Logs, once the first frame has been shown, how long it took since `start` (work queued
// for the main thread runs at the start of a frame, so the second hop runs after frame one).
void logFirstFrame(std::chrono::steady_clock::time_point start) {
    eng::MainThreadQueue::getInstance()->post([start] {
        eng::MainThreadQueue::getInstance()->post([start] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            eng::log(
                "zq4: first frame shown %.1f ms after start (at %.3f s since the epoch)",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                std::chrono::duration<double>(now).count());
        });
    });
}

// The beginnings of the lines the game writes as it goes, for whoever follows its progress, and
// of the reminders a phone would show (the desktop keeps them in its notifications file).
const char* const kProgressLines[] = {
    "db file exists",  "=========== stage ",  "startMove",
    "player onexit",   "attack stay",         "stay=====",
    "toggle ",         "removenotice ",       "present skill ",
    "analytics: ",     "host: notification ", "playgame ",
    "zq4: background", "zq4: foreground",     "WindowRenderer: using ",
};

bool isProgressLine(const std::string& line) {
    for (const char* start : kProgressLines)
        if (line.rfind(start, 0) == 0) return true;
    // The frame rate a window run reports at its end.
    return line.rfind("DesktopRunner: ", 0) == 0 && line.size() > 15 && line[15] >= '0' && line[15] <= '9';
}

void leaveProgressOffTheTerminal() {
    if (!isatty(STDERR_FILENO)) return;
    eng::setLogQuiet(true);
    eng::setLogSink([](const std::string& line) {
        if (!isProgressLine(line)) std::fprintf(stderr, "%s\n", line.c_str());
    });
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    bool logStartup = false;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (args[i] == "--log-startup") {
            logStartup = true;
            continue;
        }
        rest.push_back(args[i]);
    }
    eng::RunnerOptions options;
    std::string error;
    if (!eng::parseRunnerOptions(rest, options, error)) {
        std::fprintf(stderr, "zq4: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // Nothing may touch the save before the folder is known to be writable and this copy's own.
    if (!SaveFolder::claim(eng::FileUtils::getInstance()->getWritablePath())) return 1;
    // The save's key and the splash's picture are made on workers while the runner opens the
    // window.
    AppDelegate::prepareLaunch();
    if (!options.headless) leaveProgressOffTheTerminal();
    // The host app's side of the bridge: notifications, analytics, version, cloud slot.
    DesktopHost host;
    if (options.headless) {
        const int64_t startedAt = ModelClock::now();
        ModelClock::setSource([startedAt] {
            return startedAt + static_cast<int64_t>(eng::Director::getInstance()->getTotalTime());
        });
    }
    eng::Application::install(std::make_unique<AppDelegate>());
    if (logStartup) logFirstFrame(start);
    int code = eng::DesktopRunner::run(options);
    // A tenth-kill save still writing on its worker would be lost with the process.
    DataManager::waitForBackgroundSaves();
    AppDelegate::finishLaunchWork();
    eng::Application::uninstall();
    return code;
}
