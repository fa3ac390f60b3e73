// Runs the installed application delegate on the desktop: in a window (the normal run) or
// headless for a fixed span of game time (checks and screenshots).
//
// Window: titled with the director's view name ("Zq4" when the game named none), at the
// frame size chosen by the options, or the design aspect ratio (576 x 1024) fitted to the
// screen; made before the delegate launches. The window may be resized: the picture keeps its
// shape, letterboxed with black bars (Director::resizeFrame). Without a display (no DISPLAY or
// WAYLAND_DISPLAY, or one that cannot be reached) the run logs one line and fails instead of
// drawing nowhere, unless SDL_VIDEODRIVER names a driver. Mouse press, drag and release become
// touch 0 in design coordinates (a press on a bar touches nothing); Escape and the Android back
// key are the back key; minimising, hiding or losing focus sends the delegate to the background
// and restoring brings it back; closing, the end of `seconds` and an end the game asks for
// (Director::end) all send it to the background once and quit. Frames are paced at the
// director's animation interval (30 fps) by the runner's own clock, never by vsync, and each
// frame advances the game by exactly one interval.
//
// Headless: a software renderer of the frame size; `seconds` of game time in whole frames, as
// fast as the CPU allows; taps from a script; a PNG of the last frame. With `fast` nothing is
// drawn but the last frame, and only when a screenshot asks for it; the run logs its speed.
// Either way the game time runs ahead of the wall clock: the game's own clocks should follow
// the director's total time (Director::getTotalTime), not the wall clock.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

struct RunnerOptions {
    Size frameSize;  // 0 x 0: fit the screen
    bool headless = false;
    double seconds = 0;       // headless: game time to run; window: 0 runs until closed
    std::string tapsScript;   // optional, see ScriptedInput
    std::string screenshot;   // headless: PNG path written after the last frame
    bool fast = false;        // headless: update without drawing, except the screenshot's frame
    bool logTouches = false;  // log every touch in design coordinates (window checks)
};

// Parses "--size WxH --headless --fast --seconds N --taps FILE --screenshot PNG --log-touches".
// False (with `error` set) on an unknown option or a bad value.
bool parseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error);

// The tap script: one event per line, "<seconds> tap <x> <y>" (design coordinates) or
// "<seconds> back"; blank lines and lines starting with '#' are skipped.
struct ScriptedEvent {
    double time = 0;
    bool back = false;
    Vec2 location;
};
// False (with a log line naming the line) when the file is missing or a line is malformed.
bool readTapScript(const std::string& path, std::vector<ScriptedEvent>& out);

// The largest frame of `aspect`'s shape that fits in 90 % of `screen`.
Size fitFrameToScreen(const Size& aspect, const Size& screen);

class DesktopRunner {
public:
    // Launches the delegate installed with Application::install and runs. Returns the
    // process exit code (0 on a normal end).
    static int run(const RunnerOptions& options);
};

}  // namespace eng
