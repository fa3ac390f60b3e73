// Review images of the party panel on the battle scene with several rows in their different
// states: levelled rows of two tiers, a passive unlock, an evolution, a row the coins cannot pay
// and the next hire; then dragged to the end of the list.
#include <string>

#include "screens/panels/MercenaryUpgrade.h"
#include "tests/screens/battle/GameTestSupport.h"

class MercenaryUpgradeReviewTest : public BattleTest {};

TEST_F(MercenaryUpgradeReviewTest, PartyPanelWithSeveralRows) {
    const int levels[] = {1234, 850, 10, 1000, 37};
    const int passives[] = {7, 6, 0, 7, 2};
    for (int m = 0; m < 5; ++m) {
        model->setMercenaryLv(m, levels[m]);
        for (int k = 0; k < passives[m]; ++k) model->lvUpPassiveSkill(m);
    }
    model->setUnitMercenary(1);
    model->addCoin(cpp_int("300000000000000"));
    start();
    auto* panel = dynamic_cast<MercenaryUpgrade*>(at(tag::MercenaryUpgrade));
    ASSERT_NE(panel, nullptr);
    game->toggleMercenaryUpgrade();
    app.advance(0.5);
    ASSERT_EQ(panel->getRowCount(), 6);
    shoot("party_panel.png");

    app.drag(eng::Vec2(screen.cx, 250), eng::Vec2(screen.cx, 480), 10);
    app.advance(2.0);
    shoot("party_panel_scrolled.png");
}
