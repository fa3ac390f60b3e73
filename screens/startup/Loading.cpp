/*
 * Builds the loading screen in init and then lets one repeating timer drive it. Each tick finds
 * the bar and the dots label again by name on the layer, so no pointers to them are kept. The
 * bar's own percentage is the state that decides when start() arms the change to the Game scene,
 * while dotCount only selects the dots text. The percentage counts ticks, not finished loading
 * work.
 */
#include "screens/startup/Loading.h"

#include <algorithm>
#include <array>

#include "engine/director/Director.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "screens/battle/Game.h"
#include "screens/common/Backdrop.h"
#include "screens/common/LayerScene.h"
#include "services/AudioManager.h"
#include "services/NativeCodeLauncher.h"
#include "services/TranslateManager.h"
#include "services/VaruAdManager.h"

namespace {

constexpr std::array<const char*, 6> kSheets = {"images/avatar_m0", "images/avatar_m1", "images/avatar0",
                                                "images/players0",  "images/main",      "images/main2"};

constexpr std::array<const char*, 12> kEffects = {
    "voice/se_v_b_0.mp3",  "voice/se_v_b_1.mp3", "voice/se_v_n_0.mp3", "voice/se_v_n_1.mp3",
    "voice/se_v_ok.mp3",   "voice/se_v_tap.mp3", "se/btn.mp3",         "se/battle_start.mp3",
    "se/boss_warning.mp3", "se/error.mp3",       "se/tap.mp3",         "se/maintab.mp3"};

constexpr std::array<const char*, 4> kDots = {"Now Loading", "Now Loading .", "Now Loading ..",
                                              "Now Loading ..."};

}  // namespace

eng::RefPtr<eng::Scene> Loading::scene() {
    return sceneWithLayer<Loading>();
}

bool Loading::init() {
    if (!eng::Layer::init()) return false;
    NativeCodeLauncher::loginGameCenter();
    NativeCodeLauncher::sendView("loading");

    screen = ScreenFrame::current();

    // The sheets come first because buildBar takes its two pictures from the frame cache by name.
    registerSheets();
    preloadSounds();
    VaruAdManager::getInstance()->requestInfo();  // nothing waits for the answer

    if (eng::RefPtr<eng::Sprite> bg = backdrop::createTiled()) addChild(bg);
    buildBar();
    schedule([this](float dt) { load(dt); }, kTickInterval, kTickRepeats, kFirstTick, "load");
    return true;
}

void Loading::registerSheets() {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) {
        const std::string base = sheet;
        // An entry without extension names both halves of a sheet: images/main gives
        // images/main.plist and images/main.png.
        frames->addSpriteFramesWithFile(base + ".plist", base + ".png");
    }
}

void Loading::preloadSounds() {
    AudioManager* audio = AudioManager::getInstance();
    for (const char* effect : kEffects) audio->preloadEffect(effect);
}

void Loading::buildBar() {
    const eng::Vec2 at(screen.cx, screen.cy + 30);
    if (eng::RefPtr<eng::Sprite> frame = eng::Sprite::createWithSpriteFrameName("loading_bar_0.png")) {
        frame->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
        frame->setPosition(at);
        addChild(frame);
    }
    eng::RefPtr<eng::Sprite> fill = eng::Sprite::createWithSpriteFrameName("loading_bar_1.png");
    eng::RefPtr<eng::ProgressTimer> bar = eng::ProgressTimer::create(fill);
    if (!bar) return;
    bar->setType(eng::ProgressTimer::Type::Bar);
    // Midpoint x 0 with a change rate of 1 in x and 0 in y makes the fill grow from the left edge
    // at full height.
    bar->setMidpoint(eng::Vec2(0, 1));
    bar->setBarChangeRate(eng::Vec2(1, 0));
    bar->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    bar->setPosition(at);
    bar->setPercentage(0);
    // load() looks the bar up under this name, so the two strings must stay equal.
    bar->setName("timer");
    addChild(bar);
}

void Loading::createLabels() {
    eng::RefPtr<eng::Label> dots = eng::Label::createWithBMFont("fonts/sf-intellivised.fnt", kDots[dotCount]);
    if (dots) {
        dots->setOpacity(100);
        dots->setColor(eng::Color3B::white());
        dots->setAnchorPoint(eng::Vec2(0, 0));
        dots->setPosition(eng::Vec2(screen.cx - 140, screen.cy + 30));
        dots->setName("label");
        addChild(dots);
    }
    const std::string version = NativeCodeLauncher::getStoreVersionNo() + "-p";
    if (eng::RefPtr<eng::Label> label =
            TranslateManager::getInstance()->getLabel(version, 20, eng::Color3B::white())) {
        label->setAnchorPoint(eng::Vec2(1, 1));
        label->setPosition(eng::Vec2(screen.W + screen.ox - 10, screen.top - 10));
        label->setName("version");
        addChild(label);
    }
}

void Loading::load(float) {
    if (auto* dots = dynamic_cast<eng::Label*>(getChildByName("label")))
        dots->setString(kDots[dotCount]);
    else
        createLabels();
    // Runs 0, 1, 2, 3 and back to 0, so the index stays inside kDots even if its length changes.
    dotCount = (dotCount + 1) % static_cast<int>(kDots.size());

    auto* bar = dynamic_cast<eng::ProgressTimer*>(getChildByName("timer"));
    if (!bar) return;
    const float p = bar->getPercentage();
    // A step takes 0.3 s and ticks are 0.4 s apart, so a step normally ends before the next tick
    // reads the percentage. A step longer than the interval would be read half-way and slow the
    // bar down.
    bar->runAction(eng::ProgressFromTo::create(0.3f, p, std::min(p + 10.0f, 100.0f)));
    // p is the value from before this tick's step, so the tick that moves the bar from 90 to 100
    // does not call start() yet; the next one does.
    if (p >= 100) start();
}

void Loading::start() {
    scheduleOnce([](float) { eng::Director::getInstance()->replaceScene(Game::scene()); }, kSwitchDelay,
                 "wincutin");
}
