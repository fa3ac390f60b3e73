#include "app/AppDelegate.h"

#include <cstdint>
#include <future>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/Image.h"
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

// Its pixels as a texture holds them (ARGB), made on the worker; empty when it cannot be read.
struct Picture {
    std::vector<uint32_t> argb;
    int width = 0, height = 0;
};

Picture decodePicture(const char* file) {
    eng::Image image;
    Picture picture;
    if (!image.initWithImageFile(file) || image.isEmpty()) return picture;
    const std::vector<uint8_t>& rgba = image.getData();
    picture.argb.resize(rgba.size() / 4);
    for (size_t i = 0; i < picture.argb.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        picture.argb[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
    }
    picture.width = image.getWidth();
    picture.height = image.getHeight();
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
        splashPictureAhead() = std::async(std::launch::async, [] { return decodePicture(kSplashPicture); });
    } catch (const std::system_error&) {
        // No thread: the splash decodes its picture itself.
    }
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
