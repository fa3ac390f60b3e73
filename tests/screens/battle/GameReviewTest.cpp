// Review images of the battle scene from headless runs, for a person to look at: a normal fight
// under auto-tap with damage numbers and coins in the air, a boss fight with its timer, farming
// after a lost boss fight with the challenge button, the boss cut-in, and the cut-in of a new area
// after the white flash. The checks only make sure each image was drawn and asked for no frame
// the sheets lack.
#include <string>

#include "tests/screens/battle/GameTestSupport.h"

class GameReviewTest : public BattleTest {
protected:
    GameReviewTest() {
        uint32_t seed = 2024;
        ModelRandom::setNextSource([seed]() mutable { return seed = seed * 1103515245u + 12345u; });
    }
};

TEST_F(GameReviewTest, ANormalFightUnderAutoTap) {
    model->setArea(2);
    start();
    app.advance(3.2);  // the hero has walked in
    model->setAutoTapTime(30);
    app.advance(2.6);
    shoot("battle_fight.png");
}

TEST_F(GameReviewTest, ABossFightWithItsTimer) {
    model->setArea(7);
    model->setStage(9);
    start();
    app.advance(4.5);
    model->setAutoTapTime(30);
    app.advance(0.6);
    EXPECT_NE(onPlate(tag::BossTimeBar), nullptr);
    shoot("battle_boss.png");
}

TEST_F(GameReviewTest, FarmingAfterALostBossFight) {
    model->setArea(7);
    model->setStage(8);
    model->setEscape(1);
    start();
    app.advance(3.2);  // the challenge button is enabled and blinks
    EXPECT_NE(game->getChildByTag(tag::ChallengeButton), nullptr);
    shoot("battle_farming.png");
}

TEST_F(GameReviewTest, TheBossCutIn) {
    model->setArea(12);
    model->setStage(8);
    start();
    app.advance(3.2);
    killFront();
    app.advance(0.75);
    shoot("battle_boss_cutin.png");
}

TEST_F(GameReviewTest, TheNewAreaCutIn) {
    model->setArea(4);
    model->setStage(9);
    start();
    app.advance(3.2);
    killFront();
    app.advance(1.0 + 2.0 + 0.7);  // the pause, the white flash, then the letters
    shoot("battle_area_cutin.png");
}
