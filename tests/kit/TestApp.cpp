/*
 * Drives the shared director by hand: the constructor resets it, run() starts a scene, and time
 * moves only through frames(), which run(), advance() and drag() call in turn. Touches and keys go
 * to the director at once, between frames. The director, the main-thread queue and the log's quiet
 * flag are shared by the whole process, so the destructor resets them too, and only one TestApp
 * should live at a time. Look-ups walk down the node tree and end as null where a step has no
 * match.
 */
#include "tests/kit/TestApp.h"

#include <cxxabi.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <typeinfo>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/event/Event.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/ReleasePool.h"

namespace kit {
namespace {

std::string typeName(const eng::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle hands back a malloc'ed buffer, so it must be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Only a leading "eng::" goes: eng::Node prints as Node, a type of another namespace keeps its
    // full name.
    if (name.rfind("eng::", 0) == 0) name.erase(0, 5);
    return name;
}

// %g drops trailing zeros, so 288 prints as "288" where std::to_string would give "288.000000"; it
// keeps six significant digits.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// Writes a parent before its children and leaves out what is at its default: a visible, opaque
// node with no tag, name, actions or text is just "Node pos=(0,0)".
void dumpInto(eng::Node* node, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += typeName(*node);
    if (node->getTag() != eng::Node::kInvalidTag) out += " tag=" + std::to_string(node->getTag());
    if (!node->getName().empty()) out += " name=\"" + node->getName() + "\"";
    out += " pos=(" + number(node->getPositionX()) + "," + number(node->getPositionY()) + ")";
    if (!node->isVisible()) out += " hidden";
    if (node->getOpacity() != 255) out += " opacity=" + std::to_string(node->getOpacity());
    if (size_t n = node->getNumberOfRunningActions()) out += " actions=" + std::to_string(n);
    std::string text = node->describe();
    if (!text.empty()) out += " text=\"" + text + "\"";
    out += "\n";
    for (auto& child : node->getChildren()) dumpInto(child.get(), depth + 1, out);
}

}  // namespace

TestApp::TestApp(eng::Size frame, eng::Size design, eng::ResolutionPolicy policy) {
    eng::Director* d = eng::Director::getInstance();
    d->reset();
    // A callback still queued by an earlier test would otherwise run in this one.
    eng::MainThreadQueue::getInstance()->clear();
    d->setFrameSize(frame);
    d->setDesignResolutionSize(design.width, design.height, policy);

    if (!writableDir_.path().empty()) eng::FileUtils::getInstance()->setWritablePath(writableDir_.path());
    eng::setLogQuiet(true);
}

TestApp::~TestApp() {
    eng::Director::getInstance()->reset();
    eng::MainThreadQueue::getInstance()->clear();
    // Drained after the reset, so that whatever the reset left in the pool goes as well.
    eng::drainReleasePool();
    // The log capture and the writable folder go after this, as members.
    eng::setLogQuiet(false);
}

void TestApp::run(eng::Scene* scene) {
    director().runWithScene(scene);
    frames(1);
}

void TestApp::advance(double seconds) {
    // The 30.0 must match kFrame. 1.0 s gives 30 frames, 0.02 s (0.6) gives one, and 0.01 s (0.3)
    // gives none, so no time passes.
    frames(static_cast<int>(std::lround(seconds * 30.0)));
}

void TestApp::frames(int n) {
    for (int i = 0; i < n; ++i) director().mainLoop(kFrame);
}

void TestApp::touchBegan(eng::Vec2 p, int id) {
    director().dispatchTouch(eng::EventTouch::Phase::Began, id, p);
}
void TestApp::touchMoved(eng::Vec2 p, int id) {
    director().dispatchTouch(eng::EventTouch::Phase::Moved, id, p);
}
void TestApp::touchEnded(eng::Vec2 p, int id) {
    director().dispatchTouch(eng::EventTouch::Phase::Ended, id, p);
}
void TestApp::touchCancelled(eng::Vec2 p, int id) {
    director().dispatchTouch(eng::EventTouch::Phase::Cancelled, id, p);
}

// No frame runs between the two phases, so no game time passes during a tap; a long press needs
// touchBegan, frames and touchEnded.
void TestApp::tap(float x, float y, int id) {
    touchBegan({x, y}, id);
    touchEnded({x, y}, id);
}

// Each move comes after its frames: 5 steps from x 0 to 100 move to 20, 40, 60, 80 and 100, and
// the touch ends with no frame after the last move. With `steps` 0 the loop, and so the division,
// is skipped.
void TestApp::drag(eng::Vec2 from, eng::Vec2 to, int steps, int framesPerStep, int id) {
    touchBegan(from, id);
    for (int i = 1; i <= steps; ++i) {
        frames(framesPerStep);
        float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMoved(from + (to - from) * t, id);
    }
    touchEnded(to, id);
}

void TestApp::backKey() {
    director().handleKey(eng::KeyCode::Back, true);
    director().handleKey(eng::KeyCode::Back, false);
}

void TestApp::background() {
    if (auto* app = eng::Application::getInstance()) app->applicationDidEnterBackground();
}

void TestApp::foreground() {
    if (auto* app = eng::Application::getInstance()) app->applicationWillEnterForeground();
}

eng::Node* TestApp::find(std::string_view path) const {
    return find(scene(), path);
}

eng::Node* TestApp::find(eng::Node* from, std::string_view path) const {
    eng::Node* node = from;
    while (node && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // After the last part the path becomes empty, which ends the loop; a path empty from the
        // start returns `from` itself.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        int tag = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), tag);
        // The whole part must parse as an int to be a tag: "3" and "-2" are tags, while "3d" stops
        // at the d and is looked up as a name.
        bool isTag = ec == std::errc() && end == part.data() + part.size();
        node = isTag ? node->getChildByTag(tag) : node->getChildByName(part);
    }
    return node;
}

eng::Node* TestApp::findByName(std::string_view name) const {
    return scene() ? scene()->findDescendantByName(name) : nullptr;
}

std::string TestApp::dump(eng::Node* node) {
    std::string out;
    if (node) dumpInto(node, 0, out);
    return out;
}

}  // namespace kit
