// Review images of the hero panel, written to <build>/review/ for a person to look at: the hero
// row with learned, open and locked skill rows, the lower rows, the unit drop-down, and the
// restructure window before and during its iris.
#include "screens/common/Modal.h"
#include "tests/screens/panels/PlayerUpgradeTestSupport.h"

class PlayerUpgradeReviewTest : public HeroPanelTest {};

TEST_F(PlayerUpgradeReviewTest, HeroPanelRows) {
    model = DataManager::getInstance();
    model->setUnitPlayer(1);
    model->setShowHelp(3);
    model->setPlayerLv(120);
    model->setSkillLv(0, 3);
    model->setSkillLv(1, 1);
    model->addCoin(2000000);
    start();
    app.frames(2);
    shoot("hero_panel_rows.png");

    model->setPlayerLv(320);
    model->setSkillLv(3, 30);
    scrollTo(0);
    model->reloadPlayerLvupBtn();
    app.frames(2);
    shoot("hero_panel_lower_rows.png");

    scrollTo(-558);
    tapNode(panel->getChildByTag(PlayerUpgrade::kUnitMenu)->getChildren().front());
    app.advance(0.3);
    shoot("hero_panel_unit_dropdown.png");
}

TEST_F(PlayerUpgradeReviewTest, RestructureWindow) {
    model = DataManager::getInstance();
    model->setShowHelp(6);
    model->setArea(70);
    model->setCrystalSeed(12);
    model->setMercenaryLv(0, 2000);
    model->setPlayerLv(450);
    start();
    scrollTo(0);
    setCoins(0);
    app.frames(1);
    tapNode(skillButton(PlayerUpgrade::kPrestigeRow));
    app.advance(0.5);
    shoot("hero_panel_restructure_window.png");

    tapNode(dynamic_cast<Modal*>(game->getChildByTag(tag::DialogSlot))
                ->getChildLayer()
                ->getChildByName("yesbtn")
                ->getChildren()
                .front());
    app.advance(1.6);
    shoot("hero_panel_restructure_iris.png");
}
