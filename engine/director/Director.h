// The director: design resolution, the frame loop, the running scene and input entry points.
//
// One frame (mainLoop(dt)), in this order:
//   1. drain the main-thread queue (work posted by other threads);
//   2. scheduler: timers and per-frame updates (registration order), then actions;
//   3. a pending scene switch (run, replace, transition end, end());
//   4. draw, when a renderer is set (headless otherwise);
//   5. release nodes removed during the frame.
// Input is injected between frames (dispatchTouch, handleKey): after one frame's drawing
// and before the next frame's queue and scheduler, so a handler sees a settled tree; the desktop
// runner and the test kit pass design coordinates.
// Queued main-thread work is not drained while the animation is stopped: it runs when the
// loop runs again, because nothing may advance while the app is in the background.
//
// Scene switches are deferred to step 3 of the frame in which they are requested, from any
// handler, timer, action callback or onEnter/onExit. The outgoing tree gets onExit (parents'
// overrides first, the base exit then visits the children in draw order) and cleanup before
// any node of it is freed; then the incoming scene enters. A switch requested by the incoming
// scene's onEnter chain runs at once, in the same frame (up to a sanity limit).
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/event/Event.h"

namespace eng {

class Scene;
class Renderer;
class Scheduler;
class ActionManager;
class EventDispatcher;

enum class ResolutionPolicy {
    // The design width fills the frame; the design height follows the frame's shape.
    FixedWidth,
    // The design rectangle covers the frame; the parts outside it are cut (non-zero origin). The
    // picture is upright: a frame wider than the design shows all of it, with bars at the sides.
    NoBorder,
};

class Director {
public:
    static Director* getInstance();
    // Null until getInstance() has run once (for destructors that may run at exit).
    static Director* peekInstance();

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // ---- view and design resolution
    // The game creates the view once ("Zq4"); the desktop runner opens a window with that title.
    bool hasView() const { return !viewName_.empty(); }
    void createView(const std::string& name) { viewName_ = name; }
    const std::string& getViewName() const { return viewName_; }
    // Device frame size in pixels; before a design resolution is set it is also the visible size.
    void setFrameSize(const Size& size);
    // The window took a new size while the game runs: the visible rectangle stays as it is (the
    // screens laid themselves out for it) and is letterboxed into the new frame.
    void resizeFrame(const Size& size);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design window: the size of scenes and layers.
    const Size& getWinSize() const { return winSize_; }
    const Size& getVisibleSize() const { return visibleSize_; }
    const Vec2& getVisibleOrigin() const { return visibleOrigin_; }
    // Frame pixels per design pixel.
    float getContentScale() const { return scale_; }
    // Where the visible rectangle lands in an output of `output` pixels (origin top-left, y down):
    // as large as fits with its shape kept, centred, in whole pixels; bars fill the rest.
    static Rect letterbox(const Size& visible, const Size& output);
    // The letterbox of the visible rectangle in the frame.
    Rect getViewport() const { return letterbox(visibleSize_, frameSize_); }
    // A window pixel (origin top-left, y down) to design coordinates (y up), through the
    // letterbox; a pixel on a bar lies outside the visible rectangle.
    Vec2 convertToDesign(const Vec2& windowPixel) const;
    // Whether a window pixel shows the picture rather than a bar.
    bool isInViewport(const Vec2& windowPixel) const;

    // ---- frame loop
    float getAnimationInterval() const { return interval_; }
    void setAnimationInterval(float seconds);
    // Runs one frame of dt seconds; nothing happens while stopped or after end().
    void mainLoop(float dt);
    void mainLoop() { mainLoop(interval_); }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Frames run and their summed dt, the current frame included (read inside a frame, the
    // time is that frame's).
    uint64_t getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }

    // ---- scenes
    // Both are deferred to the end of the current (or next) frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    // Used by transitions: switch to `scene`, which has already entered.
    void finishTransition(Scene* scene);

    // ---- input (design coordinates), between frames
    void dispatchTouch(EventTouch::Phase phase, int touchId, Vec2 location);
    void handleKey(KeyCode key, bool pressed);

    // ---- drawing: null means headless (nothing is drawn). The director does not own it.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // Clears `renderer` to black and draws the running scene letterboxed into its output.
    void drawRunningScene(Renderer& renderer);

    // ---- quitting: the running scene exits at the end of the frame; isEnded() then holds.
    void end();
    bool isEnded() const { return ended_; }

    // Back to the state of a fresh process (tests): the running scene exits, every timer,
    // action and listener is dropped, the design resolution and frame size are forgotten.
    void reset();

private:
    Director();
    void applyPendingSwitch();
    // Draws the running scene and presents.
    void draw();
    void switchTo(RefPtr<Scene> next, bool alreadyEntered);
    // The outgoing scene exits and is cleaned up now; it is freed with the release pool.
    void retire(Scene* old);
    void recomputeView();
    void recomputeScale();

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;
    Renderer* renderer_ = nullptr;

    std::string viewName_;
    Size frameSize_{720, 1280};
    Size designSize_;
    bool hasDesign_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    Size winSize_{720, 1280};
    Size visibleSize_{720, 1280};
    Vec2 visibleOrigin_;
    float scale_ = 1;

    float interval_ = 1.0f / 30.0f;
    bool animating_ = true;
    bool ended_ = false;
    bool endRequested_ = false;
    uint64_t totalFrames_ = 0;
    double totalTime_ = 0;

    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    bool nextEntered_ = false;
};

}  // namespace eng
