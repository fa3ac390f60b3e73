// The headless application every engine and screen test drives.
//
// - A fresh director per TestApp (reset on construction and destruction), a frame size and a
//   design resolution, no renderer (nothing is drawn).
// - A manual clock: advance(seconds) and frames(n) run whole frames of 1/30 s, as fast as the CPU
//   allows and without drawing (kit::followGameTime in GameTime.h makes the model's clock follow).
// - Input in design coordinates: tap, touch phases, drag, the back key; background/foreground
//   call the installed application delegate.
// - Look-ups in the running scene by tag path or name, and a text dump of a subtree.
// - A temporary writable directory (removed afterwards) and captured log lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/kit/LogCapture.h"
#include "tests/kit/TempDir.h"

namespace kit {

class TestApp {
public:
    // Frame 720 x 1280 with the design width 576 (fixed width) unless told otherwise.
    explicit TestApp(eng::Size frame = {720, 1280}, eng::Size design = {576, 1024},
                     eng::ResolutionPolicy policy = eng::ResolutionPolicy::FixedWidth);
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    eng::Director& director() const { return *eng::Director::getInstance(); }
    eng::Scene* scene() const { return director().getRunningScene(); }

    // Runs `scene` and one frame, so that it has entered; none of its own time has passed yet.
    void run(eng::Scene* scene);

    // ---- clock
    static constexpr float kFrame = 1.0f / 30.0f;
    // Whole frames covering `seconds` (rounded to the nearest frame).
    void advance(double seconds);
    void frames(int n);

    // ---- input (design coordinates)
    void tap(float x, float y, int touchId = 0);
    void tap(eng::Vec2 p, int touchId = 0) { tap(p.x, p.y, touchId); }
    void touchBegan(eng::Vec2 p, int touchId = 0);
    void touchMoved(eng::Vec2 p, int touchId = 0);
    void touchEnded(eng::Vec2 p, int touchId = 0);
    void touchCancelled(eng::Vec2 p, int touchId = 0);
    // Began at `from`, `steps` moves to `to` with `framesPerStep` frames between them, ended at `to`.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps = 5, int framesPerStep = 1, int touchId = 0);
    // Back key pressed and released.
    void backKey();
    // Calls the installed application delegate, if any.
    void background();
    void foreground();

    // ---- look-ups in the running scene
    // "7118/win/3": each part is a child tag (digits, optionally negative) or a child name.
    eng::Node* find(std::string_view path) const;
    eng::Node* find(eng::Node* from, std::string_view path) const;
    // First descendant with that name (depth first, arrival order).
    eng::Node* findByName(std::string_view name) const;

    // One line per node: type, tag, name, position, visibility, opacity, running actions and
    // the node's describe() text, children indented by two spaces.
    static std::string dump(eng::Node* node);
    std::string dump() const { return dump(scene()); }

    // ---- files and logs
    const std::string& writableDir() const { return writableDir_.path(); }
    // Lines may come from other threads; these return copies taken under a lock.
    std::vector<std::string> logLines() const { return log_.lines(); }
    bool logged(std::string_view fragment) const { return log_.contains(fragment); }
    void clearLog() { log_.clear(); }

private:
    TempDir writableDir_;
    LogCapture log_;
};

}  // namespace kit
