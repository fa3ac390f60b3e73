// Review image of the party on the battle field: twelve companions in their rows of three,
// mid-fight (some approaching, some leaping back), and the thirteenth just hired with its badge.
#include <string>

#include "screens/battle/Mercenary.h"
#include "tests/screens/battle/GameTestSupport.h"

class MercenaryReviewTest : public BattleTest {};

TEST_F(MercenaryReviewTest, CompanionsOnTheField) {
    for (int m = 0; m + 1 < DataManager::kMercenaryCount; ++m) model->setMercenaryLv(m, 10 + m);
    model->setMercenaryArmorLv(2, 0, 6);  // one in the strengthened look
    model->setArea(300);                  // a monster that outlasts the picture: no stand-still
    start();
    app.advance(4.4);
    // The last one hired from the party panel, as the panel places it.
    auto newcomer = Mercenary::create(DataManager::kMercenaryCount - 1);
    newcomer->showNewComer();
    newcomer->setPosition(screen.cx - 100, screen.cy + 100);
    battle()->addChild(newcomer, 3044, tag::Mercenary);
    newcomer->startMove();
    app.advance(2.8);  // nearly walked in, the badge still on
    const std::string path = reviewPath("companions.png");
    ASSERT_TRUE(kit::screenshot(path)) << path;
    EXPECT_FALSE(app.logged("no frame"));
}
