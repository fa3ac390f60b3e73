// Review images of the party panel's windows over the battle scene: a companion's status window
// with some passives bought and its armour card open, the catalogue with a detail panel open and
// armour of several levels, and the help window.
#include <string>

#include "screens/panels/MercenaryBook.h"
#include "screens/panels/MercenaryDetailWindow.h"
#include "screens/panels/MercenaryHelp.h"
#include "screens/panels/MercenaryUpgrade.h"
#include "tests/screens/battle/GameTestSupport.h"

class MercenaryWindowsReviewTest : public BattleTest {
protected:
    MercenaryWindowsReviewTest() {
        const int levels[] = {320, 140, 60, 12};
        const int passives[] = {6, 4, 3, 1};
        for (int m = 0; m < 4; ++m) {
            model->setMercenaryLv(m, levels[m]);
            for (int k = 0; k < passives[m]; ++k) model->lvUpPassiveSkill(m);
        }
        model->setMercenaryArmorLv(0, 0, 6);
        model->setMercenaryArmorLv(0, 1, 3);
        model->setMercenaryArmorLv(0, 2, 1);
        model->setMercenaryEquipArmorNo(0, 1);
        model->setMercenaryArmorLv(1, 0, 2);
        model->setMercenaryArmorLv(1, 3, 6);
        model->setMercenaryEquipArmorNo(1, 3);
        model->setDiamond(345);
        start();
        game->toggleMercenaryUpgrade();
        app.advance(0.5);
    }
};

TEST_F(MercenaryWindowsReviewTest, StatusWindow) {
    MercenaryDetailWindow* window = MercenaryDetailWindow::open(game, 0);
    ASSERT_NE(window, nullptr);
    app.advance(0.5);
    shoot("companion_status.png");
    window->showDetail(window->getChildLayer(), 0, 1);
    app.advance(0.1);
    shoot("companion_status_armour.png");
}

TEST_F(MercenaryWindowsReviewTest, Catalogue) {
    MercenaryBook* book = MercenaryBook::open(game);
    ASSERT_NE(book, nullptr);
    app.advance(0.5);
    shoot("companion_catalogue.png");
    book->showDetail(book->getBook(), 0, 1);
    app.advance(0.1);
    shoot("companion_catalogue_detail.png");
}

TEST_F(MercenaryWindowsReviewTest, HelpWindow) {
    ASSERT_NE(MercenaryHelp::open(game), nullptr);
    app.advance(0.5);
    shoot("companion_help.png");
}
