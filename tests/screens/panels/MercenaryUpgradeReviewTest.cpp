// Review image of the party panel with several rows in their different states: levelled rows
// of two tiers, a passive unlock, an evolution, one that cannot be afforded and the next hire.
#include <string>

#include "engine/sprite/Sprite.h"
#include "screens/battle/Game.h"
#include "screens/common/ScreenFrame.h"
#include "screens/panels/MercenaryUpgrade.h"
#include "tests/screens/ScreenTestSupport.h"

class MercenaryUpgradeReviewTest : public ReviewImagesTest {};

TEST_F(MercenaryUpgradeReviewTest, PartyPanelWithSeveralRows) {
    DataManager* model = DataManager::getInstance();
    endTutorial();
    const int levels[] = {1234, 850, 10, 1000, 37};
    const int passives[] = {7, 6, 0, 7, 2};
    for (int m = 0; m < 5; ++m) {
        model->setMercenaryLv(m, levels[m]);
        for (int k = 0; k < passives[m]; ++k) model->lvUpPassiveSkill(m);
    }
    model->setUnitMercenary(1);
    model->addCoin(cpp_int("300000000000000"));

    auto* frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : {"images/avatar_m0", "images/avatar_m1", "images/avatar0", "images/players0",
                              "images/main", "images/main2"})
        frames->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
    app.run(Game::scene());
    auto* game = dynamic_cast<Game*>(app.scene()->getChildren().front().get());
    ASSERT_NE(game, nullptr);
    if (!game->getChildByTag(tag::MainStatus)) {
        auto status = eng::Sprite::createWithSpriteFrameName("main_status.png");
        status->setPosition(ScreenFrame::current().cx, ScreenFrame::current().cy - 130);
        game->addChild(status, tag::MainStatus, tag::MainStatus);
    }
    auto* panel = dynamic_cast<MercenaryUpgrade*>(game->getChildByTag(tag::MercenaryUpgrade));
    if (!panel) {
        auto made = MercenaryUpgrade::create();
        game->addChild(made, tag::MercenaryUpgrade, tag::MercenaryUpgrade);
        panel = made.get();
    }
    panel->setVisible(true);
    app.advance(0.5);
    ASSERT_EQ(panel->getRowCount(), 6);
    shoot("party_panel.png");

    // Dragged up to its end: the evolution row, a row the coins cannot pay and the next hire.
    const float cx = ScreenFrame::current().cx;
    app.drag(eng::Vec2(cx, 250), eng::Vec2(cx, 480), 10);
    app.advance(2.0);
    shoot("party_panel_scrolled.png");
}
