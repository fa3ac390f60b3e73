// Minutes of play run in a moment with the model's clock following the game time: the coin
// boost runs down and idle earnings build up as they would over that time of play.
#include "tests/kit/GameTime.h"
#include "tests/screens/battle/GameTestSupport.h"

using GameFastForwardTest = BattleTest;

TEST_F(GameFastForwardTest, TheModelsClockFollowsTheGameTime) {
    start();
    kit::followGameTime(now);
    model->startCoin2xTime();
    const int boost = model->getCoin2xTime();
    model->save();  // stamps the save time idle earnings count from
    EXPECT_TRUE(model->isCoin2xTime());

    app.advance(600);
    EXPECT_NEAR(model->getCoin2xTime(), boost - 600, 1);
    model->addSleepCoin();
    EXPECT_GT(model->getSleepCoin(), 0) << "ten minutes away earn idle coins";
    EXPECT_EQ(ModelClock::now(), now + 600);
}
