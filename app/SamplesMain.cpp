// The engine samples' program: runs one sample, picked by name, with the game's view and design
// resolution, in a window or headless, with the same run options as the game.
//
//   zq4_samples NAME [--size WxH] [--log-touches] [--seconds N]
//   zq4_samples NAME --headless --seconds N [--taps FILE] [--screenshot out.png] [--size WxH]
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/app/Application.h"
#include "engine/app/DesktopRunner.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "samples/Samples.h"

namespace {

const char* kUsage =
    "usage: zq4_samples NAME [options]\n"
    "  NAME                the sample to run (--list names them)\n"
    "  --list              print the sample names\n"
    "  --size WxH          window (frame) size in pixels, e.g. 720x1280 (default: fit the screen)\n"
    "  --headless          run without a window, on the software renderer\n"
    "  --seconds N         time to run (headless), or stop after N seconds (window)\n"
    "  --taps FILE         lines \"<seconds> tap <x> <y>\" (design coordinates) or \"<seconds> back\"\n"
    "  --screenshot PNG    headless: write the last frame\n"
    "  --log-touches       log every touch in design coordinates\n";

// One sample as the running application: the game's first launch step, then the sample's scene.
class SampleApp : public eng::Application {
public:
    explicit SampleApp(std::string sample) : sample_(std::move(sample)) {}

    bool applicationDidFinishLaunching() override {
        AppDelegate::setUpView();
        eng::RefPtr<eng::Scene> scene = samples::createSample(sample_);
        if (!scene) return false;
        eng::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        eng::log("zq4: background");
        eng::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        eng::log("zq4: foreground");
        eng::Director::getInstance()->startAnimation();
    }

private:
    std::string sample_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--list") {
            for (const std::string& name : samples::sampleNames()) std::printf("%s\n", name.c_str());
            return 0;
        }
    }
    // The name comes first, so that option values are never taken for it.
    if (args.empty() || args[0].empty() || args[0][0] == '-') {
        std::fprintf(stderr, "zq4_samples: which sample?\n%s", kUsage);
        return 2;
    }
    const std::string sample = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    eng::RunnerOptions options;
    std::string error;
    if (!eng::parseRunnerOptions(rest, options, error)) {
        std::fprintf(stderr, "zq4_samples: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    eng::Application::install(std::make_unique<SampleApp>(sample));
    int code = eng::DesktopRunner::run(options);
    eng::Application::uninstall();
    return code;
}
