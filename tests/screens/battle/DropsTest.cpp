// The drops: a coin's amount label and its payment on arrival, the hops of one kill landing one
// after another, remove() on a drop already flying, drops that are still in the air when the
// scene goes, and diamonds and seeds landing on the battle scene itself.
#include <functional>
#include <vector>

#include "engine/text/Label.h"
#include "model/ModelClock.h"
#include "screens/battle/Coin.h"
#include "screens/battle/CrystalSeed.h"
#include "screens/battle/Diamond.h"
#include "screens/battle/Game.h"
#include "screens/common/ScreenFrame.h"
#include "tests/screens/battle/HudTestSupport.h"

// Each test runs against the shared model with every random roll pinned, so hops, waits and
// flights take fixed times and can be checked against the clock. Drops go under the battle layer
// and are launched by hand, then time is advanced and the balances, labels and parents are read
// back.
class DropsTest : public HudTest {
protected:
    // The rolls are pinned before the scene is built, so nothing built there draws a real random
    // number.
    DropsTest() {
        rollAlways(0);
        buildScene();
    }
    // The random source is global, so a constant left in place would carry over into the tests
    // that follow in the same process.
    ~DropsTest() override { ModelRandom::reset(); }

    // Every random roll gives `value` (0: no wait, no sideways step, no height).
    static void rollAlways(uint32_t value) {
        // The value is captured by copy because the lambda outlives this call.
        ModelRandom::setNextSource([value] { return value; });
    }
    // The pointer returned does not own the drop. Landing takes the drop off its parent, so a test
    // that looks at it afterwards must hold its own RefPtr.
    template <class T>
    T* drop(eng::RefPtr<T> made, eng::Node* layer = nullptr) {
        // An ASSERT cannot be used in a function that returns a value, hence the separate null
        // check.
        EXPECT_NE(made, nullptr);
        if (!made) return nullptr;
        made->setPosition(200, 300);
        (layer ? layer : battleLayer)->addChild(made, tag::Drop, tag::Drop);
        return made.get();
    }
    // Looks only at direct children of the battle layer, so a label nested inside a drop is not
    // counted.
    std::vector<eng::Label*> amountLabels() const {
        std::vector<eng::Label*> labels;
        for (auto& child : battleLayer->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child.get())) labels.push_back(label);
        return labels;
    }
};

TEST_F(DropsTest, ACoinShowsItsShortAmountAsItStartsItsFlightAndPaysOnlyOnArrival) {
    DataManager* model = DataManager::getInstance();
    Coin* coin = drop(Coin::create(1234567));
    coin->move();
    // Hop and wait end at 1.3 s, so at 1.2 s the coin is still waiting.
    app.advance(1.2);  // the hop (0.3 s with these rolls) and the 1 s wait
    EXPECT_FALSE(coin->isRemoving());
    EXPECT_TRUE(amountLabels().empty());

    // 1.4 s in all: the flight began 0.1 s ago.
    app.advance(0.2);
    EXPECT_TRUE(coin->isRemoving());
    ASSERT_EQ(amountLabels().size(), 1u);
    eng::Label* label = amountLabels().front();
    EXPECT_EQ(label->getString(), "1.23M");
    EXPECT_EQ(label->getColor(), eng::Color3B(254, 215, 0));
    EXPECT_EQ(label->getTag(), tag::Drop);
    EXPECT_EQ(label->getLocalZOrder(), tag::Drop);
    EXPECT_EQ(model->getCoin(), 0) << "not while it flies";

    // 2.2 s in all, 0.1 s before the flight ends at 2.3 s.
    app.advance(0.8);
    EXPECT_EQ(model->getCoin(), 0);
    // Landing removes the coin from the layer. This reference keeps it alive for the parent check
    // below.
    eng::RefPtr<Coin> keep(coin);
    EXPECT_EQ(coin->getParent(), battleLayer);
    app.advance(0.2);
    EXPECT_EQ(model->getCoin(), 1234567);
    EXPECT_EQ(coin->getParent(), nullptr) << "the coin is gone";
    EXPECT_EQ(achievementEvents, 1) << "the counter pulsed";
}

TEST_F(DropsTest, TheCoinsOfOneKillHopAtDifferentMomentsAndEachPaysItsOwnAmount) {
    DataManager* model = DataManager::getInstance();
    const uint32_t waits[] = {0, 1, 3};  // tenths of a second before the hop
    const int amounts[] = {1, 10, 100};
    for (int i = 0; i < 3; ++i) {
        // The source is swapped before each launch, so each coin draws its own wait: a roll of 3
        // delays its hop by 0.3 s.
        rollAlways(waits[i]);
        drop(Coin::create(amounts[i]))->move();
    }
    // Hop 0.3 s, wait 1 s, flight 1 s: they land at 2.3, 2.4 and 2.6 s.
    std::vector<std::pair<int, cpp_int>> landings;  // frame, coins then
    cpp_int last = 0;
    // 90 frames are 3 s at 30 frames a second, enough for the last landing at 2.6 s, about frame
    // 78.
    for (int frame = 1; frame <= 90; ++frame) {
        app.frames(1);
        // Records a frame only when the balance changes. Two coins landing in the same frame would
        // merge into one entry and fail the size check below.
        if (model->getCoin() != last) landings.emplace_back(frame, last = model->getCoin());
    }
    ASSERT_EQ(landings.size(), 3u);
    // The amounts use different decimal digits, so the running totals 1, 11 and 111 also prove the
    // order of landing.
    EXPECT_EQ(landings[0].second, 1);
    EXPECT_EQ(landings[1].second, 11);
    EXPECT_EQ(landings[2].second, 111);
    // 2.3 s at 30 frames a second is frame 69. The later waits of 0.1 s and 0.3 s add 3 and 9
    // frames.
    EXPECT_NEAR(landings[0].first, 69, 1);
    EXPECT_NEAR(landings[1].first - landings[0].first, 3, 1);
    EXPECT_NEAR(landings[2].first - landings[0].first, 9, 1);
}

TEST_F(DropsTest, RemoveOnADropAlreadyFlyingChangesNothing) {
    struct Case {
        const char* name;
        std::function<eng::Node*()> start;  // places the drop and starts its flight
        std::function<void(eng::Node*)> again;
        // Amount labels expected after both calls; a gift coin and a diamond show none.
        size_t labels;
        float flight;
    };
    const Case cases[] = {
        {"coin",
         [&] {
             Coin* c = drop(Coin::create(5));
             c->remove();
             return c;
         },
         [](eng::Node* n) { static_cast<Coin*>(n)->remove(); }, 1, 1.0f},
        {"gift coin",
         [&] {
             Coin* c = drop(Coin::create(5));
             c->giftMove();
             return c;
         },
         [](eng::Node* n) { static_cast<Coin*>(n)->remove(); }, 0, 1.0f},
        {"crystal seed",
         [&] {
             CrystalSeed* s = drop(CrystalSeed::create(5));
             s->remove();
             return s;
         },
         [](eng::Node* n) { static_cast<CrystalSeed*>(n)->remove(); }, 1, 1.0f},
        {"diamond",
         [&] {
             Diamond* d = drop(Diamond::create(5));
             d->remove();
             return d;
         },
         [](eng::Node* n) { static_cast<Diamond*>(n)->remove(); }, 0, 1.6f},
    };
    DataManager* model = DataManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model is not reset between cases, so each payment is measured as a difference.
        const cpp_int coins = model->getCoin();
        const int seeds = model->getCrystalSeed(), diamonds = model->getDiamond();
        eng::RefPtr<eng::Node> flying = c.start();
        app.frames(1);
        // Counted after one frame of flight; a second launch would raise this number.
        const size_t actions = flying->getNumberOfRunningActions();
        c.again(flying);
        app.frames(1);
        EXPECT_EQ(amountLabels().size(), c.labels) << "no second label";
        EXPECT_EQ(flying->getNumberOfRunningActions(), actions) << "no second flight";
        app.advance(c.flight + 0.1);
        EXPECT_EQ(flying->getParent(), nullptr) << "landed on time";
        // The sum over the three balances is 5 for one payment and 10 for a double one. It does
        // not tell which counter was paid; the last test checks that.
        const int paid = static_cast<int>(model->getCoin() - coins) + (model->getCrystalSeed() - seeds) +
                         (model->getDiamond() - diamonds);
        EXPECT_EQ(paid, 5);
        // A label left over would be counted in the next case.
        app.advance(1.5);  // the labels fade away
    }
}

TEST_F(DropsTest, DropsStillInTheAirWhenTheSceneIsReplacedPayThen) {
    DataManager* model = DataManager::getInstance();
    // Starting from 10 shows that the payment is added to the balance and does not replace it.
    model->setDiamond(10);
    drop(Coin::create(500))->remove();
    drop(Coin::create(7))->move();  // still hopping
    drop(CrystalSeed::create(3))->remove();
    drop(Diamond::create(2))->remove();
    // Halfway through the 1 s flights and well inside the diamond's 1.6 s, so nothing has landed.
    app.advance(0.5);
    EXPECT_EQ(model->getCoin(), 0);
    EXPECT_EQ(model->getCrystalSeed(), 0);
    EXPECT_EQ(model->getDiamond(), 10);

    app.director().replaceScene(eng::Scene::create());
    app.frames(1);
    // 500 from the flying coin and 7 from the one still hopping: a drop pays in either phase.
    EXPECT_EQ(model->getCoin(), 507);
    EXPECT_EQ(model->getCrystalSeed(), 3);
    EXPECT_EQ(model->getDiamond(), 12);
}

TEST_F(DropsTest, DiamondsAndSeedsLandingOnTheBattleScenePayAndReachIt) {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<Game> game = Game::create();
    ASSERT_NE(game, nullptr);
    scene->addChild(game);
    // Uses the scene's own battle layer if it has one, otherwise adds one under the same tag.
    eng::Node* layer = game->getBattleLayer();
    if (!layer) {
        eng::RefPtr<eng::Layer> made = eng::Layer::create();
        game->addChild(made, tag::BattleLayer, tag::BattleLayer);
        layer = made.get();
    }
    app.run(scene);
    DataManager* model = DataManager::getInstance();
    const int diamonds = model->getDiamond(), seeds = model->getCrystalSeed();
    drop(Diamond::create(4), layer)->remove();
    drop(CrystalSeed::create(6), layer)->remove();
    // Just past the diamond's 1.6 s flight, the longer of the two.
    app.advance(1.7);
    EXPECT_EQ(model->getDiamond(), diamonds + 4);
    EXPECT_EQ(model->getCrystalSeed(), seeds + 6);
    // Once the battle scene has its display, the arrivals pulse its counters.
    if (UI* ui = game->getHud()) {
        const ScreenFrame screen = ScreenFrame::current();
        for (int panel : {tag::HudDiamondPanel, tag::HudSeedPanel}) {
            ASSERT_NE(ui->getChildByTag(panel), nullptr);
            EXPECT_EQ(ui->getChildByTag(panel)->getPositionX(), screen.W + screen.ox) << panel;
        }
    }
}

// With rolls other than 0 (a wait, a sideways hop, bent flights) every drop still ends on its own
// counter and pays only that counter: coins top left, seeds and diamonds on their panels at the
// right edge.
TEST_F(DropsTest, EachDropLandsOnItsOwnCounterWhateverTheRolls) {
    DataManager* model = DataManager::getInstance();
    const ScreenFrame screen = ScreenFrame::current();
    const eng::Vec2 coinCounter(screen.ox + 50, screen.top - 42);
    // Height is left at 0 because each case adds its own: the seed panel lies 50 below the diamond
    // panel.
    const eng::Vec2 rightEdge(screen.W + screen.ox - 105, 0);
    struct Case {
        const char* what;
        // Returns an owning reference, because the end position is read after the drop has left
        // the layer.
        std::function<eng::RefPtr<eng::Node>()> launch;
        eng::Vec2 end;
        int coins, diamonds, seeds;
    };
    const Case cases[] = {
        {"a coin's hop and flight",
         [&] {
             eng::RefPtr<Coin> c = Coin::create(5);
             drop(c)->move();
             return eng::RefPtr<eng::Node>(c);
         },
         coinCounter, 5, 0, 0},
        {"a gift coin",
         [&] {
             eng::RefPtr<Coin> c = Coin::create(7);
             drop(c)->giftMove();
             return eng::RefPtr<eng::Node>(c);
         },
         coinCounter, 7, 0, 0},
        {"a seed's hop and flight",
         [&] {
             eng::RefPtr<CrystalSeed> s = CrystalSeed::create(2);
             drop(s)->move();
             return eng::RefPtr<eng::Node>(s);
         },
         rightEdge + eng::Vec2(0, screen.cy + 349), 0, 0, 2},
        {"a diamond",
         [&] {
             eng::RefPtr<Diamond> d = Diamond::create(3);
             drop(d)->remove();
             return eng::RefPtr<eng::Node>(d);
         },
         rightEdge + eng::Vec2(0, screen.cy + 399), 0, 3, 0},
    };
    for (uint32_t rollValue : {7u, 123457u}) {
        rollAlways(rollValue);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " with rolls of " + std::to_string(rollValue));
            // Taking away the whole balance brings the coins to 0, so each case can compare exact
            // amounts.
            model->subCoin(model->getCoin());
            model->setDiamond(0);
            model->setCrystalSeed(0);
            eng::RefPtr<eng::Node> flying = c.launch();
            // Long enough for the slowest case, a rolled wait plus hop, pause and flight.
            app.advance(4);
            EXPECT_EQ(flying->getParent(), nullptr) << "arrived";
            EXPECT_NEAR(flying->getPositionX(), c.end.x, 0.5f);
            EXPECT_NEAR(flying->getPositionY(), c.end.y, 0.5f);
            EXPECT_EQ(model->getCoin(), c.coins);
            EXPECT_EQ(model->getDiamond(), c.diamonds);
            EXPECT_EQ(model->getCrystalSeed(), c.seeds);
        }
    }
}
