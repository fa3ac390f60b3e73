// Shared set-up of the heads-up display, drop and strip tests: the battle scene's shape built
// from plain layers (scene -> battle scene layer -> battle layer, the display named "ui" on the
// scene layer), so that these pieces are tested on their own; a counter of the sounds played
// and of "reloadAchivement" events.
#pragma once

#include <string>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "screens/battle/UI.h"
#include "tests/screens/ScreenTestSupport.h"

class HudTest : public ScreenTest {
protected:
    HudTest() {
        loadSheets();
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/bg0.plist", "images/bg0.png");
        achievementListener = app.director().getEventDispatcher()->addCustomEventListener(
            event::ReloadAchievement, [this](eng::EventCustom*) { ++achievementEvents; });
    }
    // The scene leaves while the model still exists: drops in flight pay into this test's model.
    ~HudTest() override {
        app.director().getEventDispatcher()->removeEventListener(achievementListener);
        app.director().reset();
    }

    // Runs the shape with a display whose header is built; the footer tabs when asked.
    void buildScene(bool footer = false) {
        eng::RefPtr<eng::Scene> scene = eng::Scene::create();
        eng::RefPtr<eng::Layer> layer = eng::Layer::create();
        scene->addChild(layer);
        root = layer.get();
        eng::RefPtr<eng::Layer> battle = eng::Layer::create();
        root->addChild(battle, tag::BattleLayer, tag::BattleLayer);
        battleLayer = battle.get();
        eng::RefPtr<UI> made = UI::create();
        made->showHeader();
        made->setName("ui");
        root->addChild(made, tag::Hud, tag::Hud);
        hud = made.get();
        if (footer) hud->showFooter();
        app.run(scene);
    }

    // Sounds played since the last call.
    int soundsSinceLastCount() { return sounds.takeCount(); }
    // Expects `n` sounds since the last count.
    void expectSounds(int n) { EXPECT_EQ(soundsSinceLastCount(), n); }

    eng::Node* root = nullptr;
    eng::Node* battleLayer = nullptr;
    UI* hud = nullptr;
    int achievementEvents = 0;

private:
    eng::EventListenerCustom* achievementListener = nullptr;
};
