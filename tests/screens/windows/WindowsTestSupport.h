// Shared set-up of the window tests: both sheets the windows draw from, fresh player settings
// and opened-URL record, a running scene whose plain layer stands for the battle scene, and
// helpers to find what a node shows, to count the sounds played and to wait for host answers
// that come from other threads.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "screens/common/ScreenFrame.h"
#include "tests/screens/ScreenTestSupport.h"

class WindowsTest : public ScreenTest {
protected:
    WindowsTest() {
        loadSheets();
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/main2.plist",
                                                                      "images/main2.png");
        eng::Settings::getInstance()->reload();
        eng::clearOpenedUrls();
    }
    ~WindowsTest() override { eng::AudioPlayer::getInstance()->stopBackgroundMusic(); }

    // A running scene holding one plain layer, the parent the windows are opened on.
    eng::Layer* runScene() {
        eng::RefPtr<eng::Scene> scene = eng::Scene::create();
        eng::RefPtr<eng::Layer> layer = eng::Layer::create();
        scene->addChild(layer);
        app.run(scene);
        return layer.get();
    }

    // Adds `window` to the dialog slot of `parent` and lets the close button's pop-in finish.
    template <class W>
    W* open(const eng::RefPtr<W>& window, eng::Node* parent) {
        parent->addChild(window, tag::DialogSlot, tag::DialogSlot);
        app.advance(0.5);
        return window.get();
    }

    eng::Vec2 centre() const { return ScreenFrame::current().centre(); }

    // The centre of a node in world (design) coordinates, where a tap hits it.
    static eng::Vec2 worldCentre(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }

    // Whether the node is a sprite showing the frame, or has a visible sprite child showing it
    // (a button's or a menu item's image).
    static bool shows(const eng::Node* node, const std::string& frame) {
        eng::SpriteFrame* wanted = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame).get();
        if (!node || !wanted) return false;
        if (auto* sprite = dynamic_cast<const eng::Sprite*>(node); sprite && sprite->isFrameDisplayed(wanted))
            return true;
        for (const auto& child : node->getChildren()) {
            auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
            if (sprite && sprite->isVisible() && sprite->isFrameDisplayed(wanted)) return true;
        }
        return false;
    }

    static std::string text(const eng::Node* node) {
        auto* label = dynamic_cast<const eng::Label*>(node);
        return label ? label->getString() : "(no label)";
    }

    // The texts of the labels directly on `node`, in the order they were added.
    static std::vector<std::string> texts(const eng::Node* node) {
        std::vector<std::string> out;
        for (const auto& child : node->getChildren())
            if (auto* label = dynamic_cast<const eng::Label*>(child.get())) out.push_back(label->getString());
        return out;
    }

    // Sounds played since the last call.
    int soundsSinceLastCount() { return sounds.takeCount(); }
    void expectSounds(int n, const std::string& what) { EXPECT_EQ(soundsSinceLastCount(), n) << what; }

    // Runs frames until `done` holds, giving other threads (the hosts' answers) time; false after
    // `seconds` of real time.
    bool runUntil(const std::function<bool()>& done, double seconds = 5.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            app.frames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // Counts dispatches of one custom event while the object lives.
    class EventCount {
    public:
        explicit EventCount(const char* name) {
            listener_ = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                name, [this](eng::EventCustom*) { ++count; });
        }
        ~EventCount() { eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_); }
        EventCount(const EventCount&) = delete;
        EventCount& operator=(const EventCount&) = delete;
        int count = 0;

    private:
        eng::EventListenerCustom* listener_ = nullptr;
    };
};
