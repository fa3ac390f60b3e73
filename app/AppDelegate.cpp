#include "app/AppDelegate.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/AudioPlayer.h"
#include "model/DataManager.h"
#include "screens/startup/Splash.h"

namespace {

// On launch and on every return: credit the idle earnings and raise the foreground flag.
void welcomeBack() {
    DataManager* model = DataManager::getInstance();
    model->addSleepCoin();
    model->setForgroundFlg(true);
}

}  // namespace

AppDelegate::~AppDelegate() {
    eng::AudioPlayer::getInstance()->end();
}

eng::ContextAttributes AppDelegate::contextAttributes() const {
    eng::ContextAttributes attributes;
    attributes.redBits = attributes.greenBits = attributes.blueBits = attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    attributes.multisamplingCount = 0;
    return attributes;
}

void AppDelegate::applyDesignResolution(float frameWidth, float frameHeight) {
    const double ratio = static_cast<double>(frameHeight) / static_cast<double>(frameWidth);
    eng::Director* director = eng::Director::getInstance();
    if (ratio > kTallRatio)
        director->setDesignResolutionSize(576, 1024, eng::ResolutionPolicy::FixedWidth);
    else
        director->setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::NoBorder);
}

void AppDelegate::setUpView() {
    eng::Director* director = eng::Director::getInstance();
    if (!director->hasView()) director->createView("Zq4");
    director->setAnimationInterval(1.0f / 30.0f);
    // The device's frame size: the visible size before any design resolution is set.
    const eng::Size frame = director->getFrameSize();
    applyDesignResolution(frame.width, frame.height);
}

bool AppDelegate::applicationDidFinishLaunching() {
    setUpView();
    eng::Director* director = eng::Director::getInstance();
    eng::RefPtr<eng::Scene> splash = Splash::scene();
    welcomeBack();
    if (!splash) return false;
    director->runWithScene(splash);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::log("zq4: background");
    eng::Director::getInstance()->stopAnimation();
    DataManager* model = DataManager::getInstance();
    model->save();
    model->setNotification();
    eng::AudioPlayer* audio = eng::AudioPlayer::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::log("zq4: foreground");
    eng::Director::getInstance()->startAnimation();
    welcomeBack();
    eng::AudioPlayer* audio = eng::AudioPlayer::getInstance();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
}
