#include "app/AppDelegate.h"

#include <future>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "model/DataManager.h"
#include "model/SaveStore.h"
#include "screens/startup/Splash.h"

namespace {

// On launch and on every return: credit the idle earnings and raise the foreground flag.
void welcomeBack() {
    DataManager* model = DataManager::getInstance();
    model->addSleepCoin();
    model->setForgroundFlg(true);
}

// The picture the splash shows (Splash.cpp), decoded ahead on a worker.
constexpr const char* kSplashPicture = "768x1024.png";

// Its pixels, decoded on the worker; empty when it cannot be read.
using Picture = eng::Texture::Decoded;

Picture decodePicture(const std::string& fullPath) {
    Picture picture;
    if (fullPath.empty() || !eng::Texture::decodeFile(fullPath, picture)) return {};
    return picture;
}

std::future<Picture>& splashPictureAhead() {
    static auto* ahead = new std::future<Picture>;
    return *ahead;
}

// The picture decoded ahead becomes the texture the splash's sprite finds in the cache; without
// one the sprite loads its file as usual.
void adoptSplashPicture() {
    std::future<Picture>& ahead = splashPictureAhead();
    if (!ahead.valid()) return;
    Picture picture = ahead.get();
    if (picture.argb.empty()) return;
    eng::RefPtr<eng::Texture> texture =
        eng::Texture::createWithPixels(std::move(picture.argb), picture.width, picture.height);
    if (texture) eng::TextureCache::getInstance()->addTexture(kSplashPicture, texture.get());
}

}  // namespace

void AppDelegate::prepareLaunch() {
    SaveStore::deriveKeyAhead(DataManager::getDbPath());
    try {
        const std::string full = eng::FileUtils::getInstance()->fullPathForFilename(kSplashPicture);
        splashPictureAhead() = std::async(std::launch::async, [full] { return decodePicture(full); });
    } catch (const std::system_error&) {
        // No thread: the splash decodes its picture itself.
    }
}

void AppDelegate::finishLaunchWork() {
    SaveStore::finishKeyAhead();
    if (splashPictureAhead().valid()) splashPictureAhead().wait();
}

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
    adoptSplashPicture();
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
