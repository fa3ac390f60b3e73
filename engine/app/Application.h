// The application delegate: the game derives from it and the platform calls it.
//
// Order of calls: contextAttributes(), applicationDidFinishLaunching(), then any number of
// applicationDidEnterBackground() / applicationWillEnterForeground() pairs.
// One delegate lives per process: install() keeps it and destroys any earlier one.
#pragma once

#include <memory>

namespace eng {

// What the drawing surface is created with.
struct ContextAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;  // clipping nodes need the stencil
    int multisamplingCount = 0;
};

class Application {
public:
    virtual ~Application() = default;

    virtual ContextAttributes contextAttributes() const { return {}; }
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The process-wide holder.
    static Application* getInstance();
    // Destroys the current delegate (if any) and keeps `app`.
    static void install(std::unique_ptr<Application> app);
    // Destroys the current delegate.
    static void uninstall() { install(nullptr); }
};

}  // namespace eng
