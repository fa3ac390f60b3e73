// Review images of the goddess and the offers, for a person to look at: the goddess flying with
// her trail, her window and the prize window after her video, the pig and the cat on the field,
// the cat's window. The checks only make sure each image was drawn and asked for no frame the
// sheets lack.
#include <string>

#include "tests/screens/battle/OffersTestSupport.h"

class OffersReviewTest : public OffersTest {
protected:
    OffersReviewTest() { model->setShowHelp(1); }
};

TEST_F(OffersReviewTest, TheGoddessFlying) {
    model->setArea(3);
    start();
    app.advance(3.2);  // the hero has walked in
    rollAlways(60);
    ASSERT_NE(spawn(), nullptr);
    app.advance(4.0);
    shoot("goddess_flying.png");
}

TEST_F(OffersReviewTest, TheGoddessWindowAndHerPrize) {
    preparePrizes();
    start();
    app.advance(3.2);
    ASSERT_NE(openGoddessWindow(), nullptr);
    shoot("goddess_window.png");
    tapGet(true);
    host.videoFinished();
    app.advance(0.6);
    ASSERT_NE(sceneDialog(), nullptr);
    shoot("goddess_prize.png");
}

TEST_F(OffersReviewTest, ThePigAndTheCatOnTheField) {
    model->setArea(8);
    start();
    model->setSleepCoin(5000);
    app.advance(6.5);  // the cat comes at 5 s and grows for a second
    ASSERT_NE(at(tag::IdleCoinPig), nullptr);
    ASSERT_NE(at(tag::CoinBoostCat), nullptr);
    shoot("offers_pig_and_cat.png");
}

TEST_F(OffersReviewTest, TheCatWindow) {
    model->setArea(8);
    start();
    app.advance(3.2);
    ASSERT_NE(openCatWindow(), nullptr);
    shoot("coin_boost_window.png");
}
