/*
 * Maps window pixels to design space, runs the frame loop and switches scenes. The size setters
 * recompute the visible rectangle and scale; drawing and touch conversion both go through
 * letterbox(), so a touched pixel matches the one drawn. Scene requests only fill next_ or set a
 * flag, and applyPendingSwitch() acts on them after timers and actions have run, so a scene is not
 * replaced in the middle of its own callbacks. Outgoing scenes pass through retire() into the
 * release pool, which the frame drains last.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Transition.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ReleasePool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"

namespace eng {
namespace {
Director* instance = nullptr;
// A scene whose onEnter keeps replacing itself would otherwise spin for ever.
constexpr int kMaxChainedSwitches = 16;

// Whether a size has room in both directions; `caller` names the one that ignores it otherwise.
bool isValidSize(float width, float height, const char* caller) {
    // Both comparisons are false for NaN, so a NaN size is refused as well as zero and negative
    // ones, and the callers keep their previous state.
    if (width > 0 && height > 0) return true;
    log("%s: invalid size %.1f x %.1f ignored", caller, static_cast<double>(width),
        static_cast<double>(height));
    return false;
}
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes freed during static destruction still reach it safely.
    if (!instance) instance = new Director();
    return instance;
}

Director* Director::peekInstance() {
    return instance;
}

// The three managers are created once and kept: reset() empties them instead of replacing them, so
// pointers from the getters stay valid.
Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      eventDispatcher_(new EventDispatcher()) {}

// ---- view

void Director::setFrameSize(const Size& size) {
    if (!isValidSize(size.width, size.height, "setFrameSize")) return;
    frameSize_ = size;
    recomputeView();
}

void Director::resizeFrame(const Size& size) {
    if (!isValidSize(size.width, size.height, "resizeFrame")) return;
    frameSize_ = size;
    recomputeScale();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!isValidSize(width, height, "setDesignResolutionSize")) return;
    designSize_ = {width, height};
    policy_ = policy;
    hasDesign_ = true;
    recomputeView();
}

void Director::recomputeView() {
    // With no design set, one unit is one pixel. Returning here also keeps the divisions below
    // away from a designSize_ that may still be unset.
    if (!hasDesign_) {
        scale_ = 1;
        winSize_ = visibleSize_ = frameSize_;
        visibleOrigin_ = {};
        return;
    }
    // The width is fixed and the height follows: a design width of 720 in a 1080 x 2400 frame
    // gives scale 1.5 and a window of 720 x 1600.
    if (policy_ == ResolutionPolicy::FixedWidth) {
        scale_ = frameSize_.width / designSize_.width;
        winSize_ = {designSize_.width, frameSize_.height / scale_};
        visibleSize_ = winSize_;
        visibleOrigin_ = {};
    } else if (frameSize_.width / designSize_.width > frameSize_.height / designSize_.height) {
        // Wider than the design: the whole design, never its top and bottom cut.
        winSize_ = visibleSize_ = designSize_;
        visibleOrigin_ = {};
    } else {
        // The height fills the frame and the sides are cut evenly. A 960 x 1280 design in a 720 x
        // 1280 frame has cover 1, visible size 720 x 1280 and origin (120, 0).
        const float cover = frameSize_.height / designSize_.height;
        winSize_ = designSize_;
        visibleSize_ = {frameSize_.width / cover, designSize_.height};
        visibleOrigin_ = {(designSize_.width - visibleSize_.width) / 2, 0};
    }
    recomputeScale();
}

void Director::recomputeScale() {
    // Taken from the rounded viewport, so it matches the pixels really covered; visibleSize_ must
    // be up to date first.
    scale_ = getViewport().size.width / visibleSize_.width;
}

Rect Director::letterbox(const Size& visible, const Size& output) {
    if (!(visible.width > 0 && visible.height > 0)) return Rect(Vec2(), output);
    const float scale = std::min(output.width / visible.width, output.height / visible.height);
    // Rounding may go past the output, so the result is capped. For 720 x 1280 in 1920 x 1080 the
    // scale is 0.84375, and the width 607.5 becomes 608.
    const float w = std::min(std::round(visible.width * scale), output.width);
    const float h = std::min(std::round(visible.height * scale), output.height);
    // With an odd remainder the extra pixel goes to the right or bottom bar.
    return Rect(std::floor((output.width - w) / 2), std::floor((output.height - h) / 2), w, h);
}

Vec2 Director::convertToDesign(const Vec2& windowPixel) const {
    const Rect box = getViewport();
    // The y axis flips here: the bottom edge of the box maps to the visible origin. With a box 608
    // wide starting at x = 656 and a visible width of 720, pixel 960 gives 360, the centre.
    return {visibleOrigin_.x + (windowPixel.x - box.origin.x) * visibleSize_.width / box.size.width,
            visibleOrigin_.y + (box.getMaxY() - windowPixel.y) * visibleSize_.height / box.size.height};
}

bool Director::isInViewport(const Vec2& windowPixel) const {
    const Rect box = getViewport();
    return windowPixel.x >= box.getMinX() && windowPixel.x < box.getMaxX() &&
           windowPixel.y >= box.getMinY() && windowPixel.y < box.getMaxY();
}

// ---- loop

void Director::setAnimationInterval(float seconds) {
    if (!(seconds > 0)) {
        log("setAnimationInterval: invalid interval ignored");
        return;
    }
    interval_ = seconds;
}

void Director::mainLoop(float dt) {
    if (!animating_ || ended_) return;
    // Counted first, so that code running in this frame reads this frame's time.
    ++totalFrames_;
    totalTime_ += dt;
    MainThreadQueue::getInstance()->drain();
    actionManager_->beginFrame();
    scheduler_->update(dt);
    actionManager_->update(dt);
    applyPendingSwitch();
    if (renderer_) draw();
    drainReleasePool();
}

void Director::draw() {
    drawRunningScene(*renderer_);
    renderer_->present();
}

void Director::drawRunningScene(Renderer& renderer) {
    const Size output(float(renderer.getOutputWidth()), float(renderer.getOutputHeight()));
    const Rect box = letterbox(visibleSize_, output);
    // The whole output shows design space at the picture's scale, so the bars lie in design
    // space too; a scissor keeps what lies outside the visible rectangle off them.
    const float sx = box.size.width / visibleSize_.width, sy = box.size.height / visibleSize_.height;
    // The view starts one bar before the visible origin. The y offset uses the bar below the
    // picture, because design y runs up.
    renderer.setView(Rect(visibleOrigin_.x - box.origin.x / sx,
                          visibleOrigin_.y - (output.height - box.getMaxY()) / sy, output.width / sx,
                          output.height / sy));
    renderer.clear(Color4B(0, 0, 0, 255));
    const bool bars = box.size.width < output.width || box.size.height < output.height;
    if (bars) renderer.pushScissor(Rect(visibleOrigin_, visibleSize_));
    if (running_) running_->visit(renderer, Affine::identity());
    if (bars) renderer.popScissor();
}

// ---- scenes

void Director::runWithScene(Scene* scene) {
    if (running_) log("runWithScene: a scene is already running; replacing it");
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("replaceScene: null scene ignored");
        return;
    }
    // The last request wins: a scene still waiting here is dropped without having been entered by
    // the director.
    next_ = scene;
    nextEntered_ = false;
}

void Director::finishTransition(Scene* scene) {
    // A replacement requested meanwhile wins; the transition then takes its scene down with it.
    if (!scene || next_) return;
    next_ = scene;
    nextEntered_ = true;
}

void Director::end() {
    endRequested_ = true;
}

void Director::applyPendingSwitch() {
    for (int i = 0; next_ && !endRequested_; ++i) {
        if (i == kMaxChainedSwitches) {
            log("scene switch: more than %d chained replacements in one frame; the rest waits", i);
            break;
        }
        // next_ is emptied before the switch, so a replacement requested during it is seen by the
        // next pass of the loop.
        RefPtr<Scene> next = std::move(next_);
        switchTo(std::move(next), nextEntered_);
    }
    // Quitting beats a pending switch, including when end() is called during one: the loop stops
    // and the waiting scene is dropped.
    if (endRequested_ && !ended_) {
        next_ = nullptr;
        RefPtr<Scene> old = std::move(running_);
        eventDispatcher_->cancelAllTouches();
        retire(old);
        ended_ = true;
    }
}

void Director::switchTo(RefPtr<Scene> next, bool alreadyEntered) {
    // Asking for the scene that already runs changes nothing; it neither exits nor enters again.
    if (next == running_) return;
    eventDispatcher_->cancelAllTouches();
    RefPtr<Scene> old = std::move(running_);
    if (auto* transition = dynamic_cast<TransitionScene*>(next.get())) transition->setOutgoing(old.get());
    // Must precede retire(), whose onExit() call needs to know whether the incoming scene lives on
    // or goes down with the transition.
    if (auto* leaving = dynamic_cast<TransitionScene*>(old.get()))
        leaving->setHandOver(leaving->getInScene() == next);
    retire(old);
    // Set before onEnter(), so code there already finds the new scene through getRunningScene().
    // The isRunning() test also covers a direct replaceScene() to a scene that a transition has
    // already entered.
    running_ = next;
    if (!alreadyEntered && !next->isRunning()) next->onEnter();
}

void Director::retire(Scene* old) {
    if (!old) return;
    old->onExit();
    old->cleanup();
    // Freed after the frame, never while its exit code may still hold it.
    deferRelease(RefPtr<Ref>(old));
}

// ---- input

void Director::dispatchTouch(EventTouch::Phase phase, int touchId, Vec2 location) {
    if (ended_) return;
    eventDispatcher_->dispatchTouch(running_.get(), phase, touchId, location);
}

void Director::handleKey(KeyCode key, bool pressed) {
    if (ended_) return;
    eventDispatcher_->dispatchKey(running_.get(), key, pressed);
}

// ---- reset

void Director::reset() {
    next_ = nullptr;
    if (RefPtr<Scene> old = std::move(running_)) {
        old->onExit();
        old->cleanup();
    }
    // Drained again after the managers are emptied, to free whatever that deferred.
    drainReleasePool();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    drainReleasePool();
    renderer_ = nullptr;
    viewName_.clear();
    frameSize_ = {720, 1280};
    hasDesign_ = false;
    // Needs the default frame size and the cleared hasDesign_ from above; the old design size and
    // policy are then not read.
    recomputeView();
    interval_ = 1.0f / 30.0f;
    animating_ = true;
    ended_ = endRequested_ = false;
    nextEntered_ = false;
    totalFrames_ = 0;
    totalTime_ = 0;
}

}  // namespace eng
