/*
 * Runs the installed application delegate on a desktop, either in an SDL window or headless with a
 * script of timed taps. Both loops start through launch(), which gives the Director its frame size
 * before the application starts, and then call frame() with one fixed interval per pass. The loop
 * owns the renderer and the Director is only handed a raw pointer, so that pointer is set back to
 * null before the renderer is destroyed. The exit code is 0 on success, 2 for a tap script that
 * cannot be read and 1 for the other failures.
 */
#include "engine/app/DesktopRunner.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/Event.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

// Only the ratio, 9 to 16, matters to fitFrameToScreen(); it applies when no frame size was given.
constexpr Size kDesignAspect{576, 1024};

// The whole text must be a number: an empty string or "12px" fails. std::from_chars ignores the
// locale and accepts no leading space or plus sign. On failure out may already be written, as
// "12px" stores 12 first.
bool parseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// Splits at the first x, so "720x" fails on its empty half and "1x2x3" on the rest "2x3".
// Fractions are rounded, and out is left alone on failure.
bool parseSize(const std::string& text, Size& out) {
    size_t x = text.find('x');
    double w = 0, h = 0;
    if (x == std::string::npos || !parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h))
        return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    out = Size(float(std::round(w)), float(std::round(h)));
    return true;
}

// One frame; the director sets the view, clears, draws and presents.
void frame(float dt) {
    Director::getInstance()->mainLoop(dt);
}

// Both phases go out before the next frame runs, with no Moved phase between them.
void tap(Vec2 p, bool logTouches) {
    if (logTouches) log("touch at (%.1f, %.1f)", double(p.x), double(p.y));
    Director::getInstance()->dispatchTouch(EventTouch::Phase::Began, 0, p);
    Director::getInstance()->dispatchTouch(EventTouch::Phase::Ended, 0, p);
}

bool launch(Size frameSize) {
    Application* app = Application::getInstance();
    if (!app) {
        log("DesktopRunner: no application delegate installed");
        return false;
    }
    // Set before the launch so that the application can already rely on the frame size while it
    // builds its view.
    Director::getInstance()->setFrameSize(frameSize);
    (void)app->contextAttributes();
    if (!app->applicationDidFinishLaunching()) {
        log("DesktopRunner: the application did not finish launching");
        return false;
    }
    return true;
}

int runHeadless(const RunnerOptions& options) {
    Size frameSize = options.frameSize.width > 0 ? options.frameSize : Size(720, 1280);
    std::vector<ScriptedEvent> events;
    // Read before the launch, so a bad script ends the run before the application has started.
    if (!options.tapsScript.empty() && !readTapScript(options.tapsScript, events)) return 2;
    if (!launch(frameSize)) return 1;
    // A fast run without a screenshot draws nothing, so it needs no surface either.
    std::unique_ptr<Renderer> renderer;
    if (!options.fast || !options.screenshot.empty()) {
        renderer = createSoftwareRenderer(int(frameSize.width), int(frameSize.height));
        if (!renderer) return 1;
    }
    Director* d = Director::getInstance();
    // In a fast run the director goes without a renderer until the last frame, which saves the
    // drawing time.
    if (!options.fast) d->setRenderer(renderer.get());
    const float dt = d->getAnimationInterval();
    // Rounded and not truncated, because dt is a float: with an interval of 1/60, 2 seconds divide
    // to just under 120 and truncation would run 119 frames.
    const long frames = std::lround(options.seconds / double(dt));
    const auto started = std::chrono::steady_clock::now();
    size_t next = 0;
    for (long i = 0; i < frames && !d->isEnded(); ++i) {
        // Events due by the start of this frame are delivered before it.
        double now = double(i) * double(dt);
        // next only moves forward, which relies on the events being sorted by time. With an
        // interval of 1/60, a tap at 0.02 waits for frame 2, at about 0.033. The small slack lets
        // an event timed exactly at a frame's start go out with that frame despite rounding.
        for (; next < events.size() && events[next].time <= now + 1e-9; ++next) {
            if (events[next].back) {
                d->handleKey(KeyCode::Back, true);
                d->handleKey(KeyCode::Back, false);
            } else {
                // Script positions are passed on as design coordinates, so unlike mouse positions
                // they are not converted.
                tap(events[next].location, options.logTouches);
            }
        }
        if (options.fast && i == frames - 1) d->setRenderer(renderer.get());  // the screenshot's frame
        frame(dt);
    }
    if (options.fast) {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        log("DesktopRunner: %.1f s of game time in %.2f s (%.0fx)", options.seconds, wall,
            wall > 0 ? options.seconds / wall : 0.0);
    }
    int code = 0;
    // renderer is not null here, since a screenshot path makes the code above create one even for
    // a fast run.
    if (!options.screenshot.empty() && !writePng(*renderer, options.screenshot)) code = 1;
    // The renderer is destroyed when this function returns, so the director has to let go of it
    // first.
    d->setRenderer(nullptr);
    if (d->getRunningScene()) {
        d->end();
        d->mainLoop(dt);
    }
    return code;
}

// Owns the SDL window and its renderer, so that each early return in runWindow() releases whatever
// was already made.
class Window {
public:
    ~Window() {
        // Members are destroyed after this body, so without the reset the renderer would outlive
        // the window it draws to.
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
};

// Without a display SDL falls back to a driver that draws nowhere, and the game would run on
// with no window; a driver named in SDL_VIDEODRIVER was chosen on purpose.
const char* kNoDisplay =
    "DesktopRunner: no display to open the window on (%s); play from a desktop session, or run "
    "with --headless";

// A variable that is set but empty counts as no choice.
bool isVideoDriverChosen() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    return chosen && *chosen;
}

bool hasDisplayVariable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = SDL_getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// SDL_GetCurrentVideoDriver() returns null when no driver is running; that gives false here.
bool drawsNowhere(const char* driver) {
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

int runWindow(const RunnerOptions& options) {
    // Checked before SDL starts, so the usual case of a session without a display ends with a
    // clear message.
    if (!isVideoDriverChosen() && !hasDisplayVariable()) {
        log(kNoDisplay, "DISPLAY and WAYLAND_DISPLAY are not set");
        return 1;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("DesktopRunner: cannot start video: %s", SDL_GetError());
        return 1;
    }
    // The variables can be set while the display they name does not answer. SDL may then have
    // started on a driver without output, which shows only after the start.
    if (!isVideoDriverChosen() && drawsNowhere(SDL_GetCurrentVideoDriver())) {
        log(kNoDisplay, "the display named by DISPLAY or WAYLAND_DISPLAY cannot be reached");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    // Makes the click that brings the window into focus count as a click in the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    Size frameSize = options.frameSize;
    if (frameSize.width <= 0) {
        // The preset 720 by 1280 is what remains if SDL does not fill in the bounds.
        SDL_Rect usable{0, 0, 720, 1280};
        SDL_GetDisplayUsableBounds(0, &usable);
        frameSize = fitFrameToScreen(kDesignAspect, Size(float(usable.w), float(usable.h)));
    }
    // The window and its renderer come first: making them takes a while, and work the
    // application started ahead of time (such as a key derivation on a worker thread) runs
    // meanwhile, so the launch waits only for what is left.
    Window w;
    w.window = SDL_CreateWindow("Zq4", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(frameSize.width),
                                int(frameSize.height), SDL_WINDOW_SHOWN);
    if (!w.window) {
        log("DesktopRunner: cannot open a window: %s", SDL_GetError());
        return 1;
    }
    w.renderer = createWindowRenderer(w.window);
    if (!w.renderer) return 1;
    if (!launch(frameSize)) return 1;
    Director* d = Director::getInstance();
    if (d->hasView()) SDL_SetWindowTitle(w.window, d->getViewName().c_str());
    d->setRenderer(w.renderer.get());
    // Opening the window posts its own show and focus events; they are not a return from the
    // background.
    SDL_PumpEvents();
    // A flush removes only what is already queued, so the pump has to come before it.
    SDL_FlushEvent(SDL_WINDOWEVENT);

    const float dt = d->getAnimationInterval();
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    const Uint64 ticksPerFrame = Uint64(double(ticksPerSecond) * double(dt));
    Uint64 deadline = SDL_GetPerformanceCounter();
    const Uint64 started = deadline;
    uint64_t framesRun = 0;
    // 0 stands for no time limit, and the loop tests for it before comparing.
    const Uint64 stopAt =
        options.seconds > 0 ? deadline + Uint64(options.seconds * double(ticksPerSecond)) : 0;
    bool inBackground = false, mouseDown = false, quit = false;
    // Passes on changes only. Minimising a window can bring both a minimised and a focus-lost
    // event, and the delegate should hear of one move to the background.
    auto background = [&](bool enter) {
        if (enter == inBackground) return;
        inBackground = enter;
        if (Application* app = Application::getInstance()) {
            if (enter)
                app->applicationDidEnterBackground();
            else
                app->applicationWillEnterForeground();
        }
    };
    // Window pixels (the drawable may differ on high-density screens) to design coordinates.
    auto toDesign = [&](int x, int y) {
        // Starting at 1 keeps the divisions below defined if SDL leaves the sizes untouched.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(w.window, &ww, &wh);
        // Scales window units to frame pixels first: with a frame of 720x1280 in a window of
        // 360x640, a click at (180, 320) becomes (360, 640).
        Vec2 px(float(x) * frameSize.width / float(ww), float(y) * frameSize.height / float(wh));
        return d->convertToDesign(px);
    };
    auto touch = [&](EventTouch::Phase phase, Vec2 p) {
        if (options.logTouches)
            log("touch %s at (%.1f, %.1f)",
                phase == EventTouch::Phase::Began   ? "began"
                : phase == EventTouch::Phase::Moved ? "moved"
                                                    : "ended",
                double(p.x), double(p.y));
        d->dispatchTouch(phase, 0, p);
    };

    while (!quit && !d->isEnded()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    quit = true;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) {
                        mouseDown = true;
                        touch(EventTouch::Phase::Began, toDesign(e.button.x, e.button.y));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    // Motion counts only while the left button is held, so a Moved touch follows a
                    // Began one.
                    if (mouseDown) touch(EventTouch::Phase::Moved, toDesign(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                        mouseDown = false;
                        touch(EventTouch::Phase::Ended, toDesign(e.button.x, e.button.y));
                    }
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    // Holding a key down makes SDL send repeats; skipping them gives one press and
                    // one release.
                    if (e.key.repeat == 0 &&
                        (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                        d->handleKey(KeyCode::Back, e.type == SDL_KEYDOWN);
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_MINIMIZED:
                        case SDL_WINDOWEVENT_HIDDEN:
                        // Losing focus counts as going to the background even while the window
                        // stays visible.
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            background(true);
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_SHOWN:
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            background(false);
                            break;
                        case SDL_WINDOWEVENT_CLOSE:
                            quit = true;
                            break;
                        default:
                            break;
                    }
                    break;
                default:
                    break;
            }
        }
        if (quit) break;
        // The first deadline is the time the loop was set up, so the first frame runs without
        // waiting.
        Uint64 now = SDL_GetPerformanceCounter();
        if (stopAt && now >= stopAt) break;
        if (now < deadline) {
            // Sleep to about a millisecond before the deadline, then wait out the rest.
            Uint64 left = deadline - now;
            // With 10 ms left this sleeps 9 and spins for the last one, because SDL_Delay() may
            // oversleep.
            Uint32 ms = Uint32(left * 1000 / ticksPerSecond);
            if (ms > 1) SDL_Delay(ms - 1);
            while (SDL_GetPerformanceCounter() < deadline) {
            }
        }
        // A late frame does not try to catch up: the game advances one interval per frame.
        deadline = std::max(deadline + ticksPerFrame, SDL_GetPerformanceCounter());
        frame(dt);
        ++framesRun;
    }
    // Closing the window ends the application the way a phone ends one: through the
    // background, where it saves. An end the game asked for has done its own saving.
    if (!d->isEnded()) background(true);
    double elapsed = double(SDL_GetPerformanceCounter() - started) / double(ticksPerSecond);
    if (elapsed > 0)
        log("DesktopRunner: %llu frames in %.2f s (%.1f fps)", static_cast<unsigned long long>(framesRun),
            elapsed, double(framesRun) / elapsed);
    // Detached before w goes out of scope and destroys the renderer; the closing pass below runs
    // without one.
    d->setRenderer(nullptr);
    if (d->getRunningScene() && !d->isEnded()) {
        d->end();
        d->mainLoop(dt);
    }
    return 0;
}

}  // namespace

// Fills out while it reads, so after a failure out may hold the options that came before the bad
// one. A repeated option takes its last value.
bool parseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances the loop's own i, so the value is not read again as an option. Whatever follows
        // is taken as the value, even if it starts with dashes.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--fast") {
            out.fast = true;
        } else if (a == "--log-touches") {
            out.logTouches = true;
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, out.frameSize)) {
                error = "bad --size \"" + v + "\" (want WIDTHxHEIGHT, e.g. 720x1280)";
                return false;
            }
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!parseNumber(v, out.seconds) || out.seconds < 0 || out.seconds > 86400) {
                error = "bad --seconds \"" + v + "\"";
                return false;
            }
        } else if (a == "--taps") {
            if (!value(out.tapsScript)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // Tested after the loop, so the two flags may come in either order.
    if (out.fast && !out.headless) {
        error = "--fast needs --headless";
        return false;
    }
    return true;
}

// Appends to out line by line. A bad line ends the reading with false, and the events before it
// stay in out unsorted.
bool readTapScript(const std::string& path, std::vector<ScriptedEvent>& out) {
    std::ifstream in(path);
    if (!in) {
        log("DesktopRunner: no tap script \"%s\"", path.c_str());
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string first;
        // Blank lines and # lines are skipped but still counted, so the number in the message
        // matches the file.
        if (!(words >> first) || first[0] == '#') continue;
        ScriptedEvent e;
        std::string kind;
        double x = 0, y = 0;
        bool ok = parseNumber(first, e.time) && e.time >= 0 && (words >> kind);
        if (ok && kind == "tap") {
            ok = static_cast<bool>(words >> x >> y);
            e.location = Vec2(float(x), float(y));
        } else if (ok && kind == "back") {
            e.back = true;
        } else {
            ok = false;
        }
        std::string extra;
        // A leftover word makes the line invalid: "1.5 back" is accepted, "1.5 back now" is not.
        if (!ok || (words >> extra)) {
            log("DesktopRunner: %s line %d is not \"<seconds> tap <x> <y>\" or \"<seconds> back\"",
                path.c_str(), number);
            return false;
        }
        out.push_back(e);
    }
    // The lines may come in any order, while runHeadless() walks the events once from the front.
    // The stable sort keeps events of equal time in script order.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.time < b.time; });
    return true;
}

Size fitFrameToScreen(const Size& aspect, const Size& screen) {
    float maxW = screen.width * 0.9f, maxH = screen.height * 0.9f;
    // The smaller factor makes both sides fit within 90% of the screen: for 1920x1040 the width
    // allows 3 and the height about 0.914, which gives a frame of 526x936.
    float scale = std::min(maxW / aspect.width, maxH / aspect.height);
    return Size(std::floor(aspect.width * scale), std::floor(aspect.height * scale));
}

int DesktopRunner::run(const RunnerOptions& options) {
    return options.headless ? runHeadless(options) : runWindow(options);
}

}  // namespace eng
