// Shared set-up of the hero panel tests: the start-up sheets, the battle scene with its hero
// panel shown, coins set exactly, and the panel's parts found by tag and tapped where they are.
#pragma once

#include <string>

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "screens/battle/Game.h"
#include "screens/common/CButton.h"
#include "screens/panels/PlayerUpgrade.h"
#include "tests/screens/ScreenTestSupport.h"

class HeroPanelTest : public ScreenTest {
protected:
    // The six sheets the loading scene registers, and the story sheet.
    static void loadStartupSheets() {
        auto* frames = eng::SpriteFrameCache::getInstance();
        for (const char* sheet : {"images/avatar_m0", "images/avatar_m1", "images/avatar0", "images/players0",
                                  "images/main", "images/main2", "images/story"}) {
            const std::string base = sheet;
            frames->addSpriteFramesWithFile(base + ".plist", base + ".png");
        }
    }

    // The battle scene running with its hero panel (after the tutorial and shown, unless told).
    void start(bool tutorialOver = true, bool shown = true) {
        loadStartupSheets();
        model = DataManager::getInstance();
        if (tutorialOver) endTutorial();
        app.run(Game::scene());
        game = dynamic_cast<Game*>(app.scene()->getChildren().front().get());
        ASSERT_NE(game, nullptr);
        panel = dynamic_cast<PlayerUpgrade*>(game->getChildByTag(tag::PlayerUpgrade));
        ASSERT_NE(panel, nullptr) << "the battle scene builds the hero panel";
        ASSERT_FALSE(panel->isVisible()) << "hidden until its tab opens it";
        if (shown) panel->setVisible(true);
        app.frames(1);
    }
    // The panel alone in an empty scene, for rules the battle scene would step into.
    void startAlone() {
        loadStartupSheets();
        model = DataManager::getInstance();
        app.run(eng::Scene::create());
        eng::RefPtr<PlayerUpgrade> made = PlayerUpgrade::create();
        ASSERT_TRUE(made);
        app.scene()->addChild(made, tag::PlayerUpgrade, tag::PlayerUpgrade);
        panel = made.get();
        app.frames(1);
    }

    // Exactly `amount` coins in hand (the spend raises the refresh flags).
    void setCoins(const cpp_int& amount) {
        model->subCoin(model->getCoin());
        model->addCoin(amount);
    }
    // The level-up button's flag raised, as the coin counter's pulse raises it.
    void coinsArrive(const cpp_int& amount) {
        model->addCoin(amount);
        model->reloadPlayerLvupBtn();
    }

    eng::ScrollView* view() const {
        return dynamic_cast<eng::ScrollView*>(panel->getChildByTag(PlayerUpgrade::kScrollView));
    }
    CButton* lvUpButton() const {
        return dynamic_cast<CButton*>(view()->getChildByTag(PlayerUpgrade::kLvUpBtn));
    }
    CButton* skillButton(int i) const {
        return dynamic_cast<CButton*>(view()->getChildByTag(PlayerUpgrade::skillRowBtn(i)));
    }
    eng::Node* skillRow(int i) const { return view()->getChildByTag(PlayerUpgrade::skillRowBg(i)); }
    static std::string text(eng::Node* parent, int tag) {
        eng::Node* node = parent ? parent->getChildByTag(tag) : nullptr;
        return node ? node->describe() : "<none>";
    }
    // Where a node's anchor point lies on the screen.
    static eng::Vec2 onScreen(eng::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    void tapNode(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        app.tap(onScreen(node));
    }
    // Scrolls so that the inner container's bottom-left lies at `y` in the view.
    void scrollTo(float y) { view()->setInnerContainerPosition(eng::Vec2(0, y)); }

    static bool sameColour(const eng::Color3B& a, const eng::Color3B& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }
    static inline const eng::Color3B kBlue{101, 220, 231};
    static inline const eng::Color3B kPink{234, 92, 169};
    static inline const eng::Color3B kGrey{139, 178, 177};

    DataManager* model = nullptr;
    Game* game = nullptr;
    PlayerUpgrade* panel = nullptr;
};
