// The game's application delegate: the launch sequence and the background/foreground handling.
//
// Launch: the view "Zq4", 30 frames per second, the design resolution chosen by the screen's
// height-to-width ratio (576 x 1024 fixed width above 1.61, else 768 x 1024 no border), the
// model with idle earnings credited, then the splash scene.
// Background: stop the frame loop, save, schedule the local notifications, pause all sound. The
// desktop sends every quit through it; after a quit the game asked for (the director has ended)
// the save is not repeated.
// Foreground: resume the frame loop, credit idle earnings, raise the foreground flag, resume sound.
#pragma once

#include "engine/app/Application.h"

class AppDelegate : public eng::Application {
public:
    ~AppDelegate() override;

    eng::ContextAttributes contextAttributes() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Above this height-to-width ratio the design is the narrow one (576 wide, fixed width).
    static constexpr double kTallRatio = 1.61;
    // Sets the design resolution for a frame of that size.
    static void applyDesignResolution(float frameWidth, float frameHeight);
    // Starts the launch's work that needs no main thread on workers, before the window is made:
    // the save's key derivation and the decoding of the splash's picture. The launch then waits
    // only for what is left of them.
    static void prepareLaunch();
    // Waits for those workers, whatever became of the launch: the process must not end while one
    // is still inside the crypto or image library, which tear themselves down at exit.
    static void finishLaunchWork();
    // The view "Zq4" (created when there is none yet), 30 frames per second and the design
    // resolution for its frame: the first launch step, shared with the desktop samples.
    static void setUpView();
};
