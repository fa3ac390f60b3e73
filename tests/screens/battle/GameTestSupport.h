// Shared set-up of the battle scene tests: the game's sprite sheets, a model past the tutorial
// (or not), the battle scene built and entered, look-ups of its parts by tag, and helpers that
// end a story, find the front monster and kill it through the health bar.
#pragma once

#include <cstdio>
#include <string>

#include "engine/director/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "model/ModelClock.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/battle/Mob.h"
#include "screens/battle/UI.h"
#include "screens/common/ScreenFrame.h"
#include "screens/story/Scenario.h"
#include "services/TranslateManager.h"
#include "tests/screens/ScreenTestSupport.h"

class BattleTest : public ScreenTest {
protected:
    BattleTest() {
        auto* frames = eng::SpriteFrameCache::getInstance();
        for (const char* sheet : {"images/avatar_m0", "images/avatar_m1", "images/avatar0", "images/players0",
                                  "images/main", "images/main2"}) {
            const std::string base = sheet;
            frames->addSpriteFramesWithFile(base + ".plist", base + ".png");
        }
        loadSheets();
        model = DataManager::getInstance();
    }
    // The scene leaves while the model still exists, so drops in flight pay into this test's model.
    ~BattleTest() override {
        ModelRandom::reset();
        app.director().reset();
    }

    // Builds and enters the battle scene; no update has run yet.
    Game* start(bool tutorialEnded = true) {
        if (tutorialEnded) endTutorial();
        app.run(Game::scene());
        game = dynamic_cast<Game*>(app.scene() && !app.scene()->getChildren().empty()
                                       ? app.scene()->getChildren().front().get()
                                       : nullptr);
        EXPECT_NE(game, nullptr);
        screen = ScreenFrame::current();
        return game;
    }

    // Leaves the running scene and starts from a new game (a fresh save).
    void freshGame() {
        app.director().reset();
        game = nullptr;
        DataManager::destroyInstance();
        std::remove(DataManager::getDbPath().c_str());
        model = DataManager::getInstance();
    }

    eng::Node* battle() const { return game->getBattleLayer(); }
    eng::Node* at(int tag) const { return game->getChildByTag(tag); }
    eng::Node* onBattle(int tag) const { return battle() ? battle()->getChildByTag(tag) : nullptr; }
    eng::Node* onPlate(int tag) const {
        eng::Node* plate = at(tag::StagePlate);
        return plate ? plate->getChildByTag(tag) : nullptr;
    }
    std::string plateText(int tag) const {
        auto* label = dynamic_cast<eng::Label*>(onPlate(tag));
        return label ? label->getString() : "<none>";
    }
    std::string text(int tag) const {
        auto* label = dynamic_cast<eng::Label*>(at(tag));
        return label ? label->getString() : "<none>";
    }
    Mob* front() const { return game->getMobs().empty() ? nullptr : game->getMobs().front().get(); }
    Scenario* story() const { return dynamic_cast<Scenario*>(at(tag::StorySlot)); }

    // Turns the running story's pages to its end and lets it slide away.
    void finishStory() {
        Scenario* s = story();
        ASSERT_NE(s, nullptr);
        for (int i = 0; i < 200 && story() == s; ++i) {
            s->story();
            app.frames(1);
        }
        app.advance(1.0);
    }

    // The front monster's health bar reaches zero, as the last hit does.
    void killFront() {
        ASSERT_NE(front(), nullptr);
        game->showHp(0, front()->getMaxHp());
    }

    // Whether the sprite shows the frame of that name.
    static bool shows(eng::Node* node, const std::string& frame) {
        auto* sprite = dynamic_cast<eng::Sprite*>(node);
        return sprite && sprite->isFrameDisplayed(
                             eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame).get());
    }

    DataManager* model = nullptr;
    Game* game = nullptr;
    ScreenFrame screen;
};
