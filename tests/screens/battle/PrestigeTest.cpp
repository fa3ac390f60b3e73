// The restructure transition: the model's restructure runs once, after the old battle scene
// has left, and a fresh battle scene takes over in the same frame.
#include <string>

#include "host/ScriptedHost.h"
#include "screens/battle/Game.h"
#include "screens/battle/Prestige.h"
#include "tests/screens/ScreenTestSupport.h"

// Starts a battle scene, swaps in the transition scene and runs a single frame, in which the model
// is restructured and a second battle scene takes over. What holds only midway through that frame
// is sampled inside the scripted host call; the rest is checked once the frame is over.
class PrestigeTest : public ScreenTest {
protected:
    ScriptedHost host;
};

TEST_F(PrestigeTest, RestructuresOnceWhileNoBattleSceneExistsThenStartsAFreshOne) {
    loadSheets();
    endTutorial();
    DataManager* model = DataManager::getInstance();
    model->setArea(70);
    model->setCrystalSeed(5);
    model->setMercenaryLv(0, 1000);
    model->setPlayerLv(500);  // total level 1500
    const int crystals = model->getCrystal();
    app.run(Game::scene());
    // Holding a reference keeps the old node valid after its scene is dropped, so it can still be
    // asked whether it runs, and the fresh node cannot reuse its address.
    eng::RefPtr<eng::Node> oldGame = app.scene()->getChildren().front();

    // The restructure reports itself to the host; at that moment the old scene must be gone.
    int reports = 0, storyFlag = 0;
    bool oldSceneRunning = true;
    eng::Scene* runningThen = nullptr;
    host.script(hostmethod::sendScreen, [&](const HostArgs& args) -> HostResult {
        // A match at position 0 is a prefix test, so other screen reports are not counted.
        if (std::get<std::string>(args.at(0)).rfind("prestige_", 0) == 0) {
            ++reports;
            oldSceneRunning = oldGame->isRunning();
            runningThen = app.scene();
            // Sampled here because the flag is back at 0 by the end of the frame.
            storyFlag = model->getPrestigeMovie();
        }
        return {};
    });

    eng::RefPtr<eng::Scene> transition = Prestige::scene();
    app.director().replaceScene(transition);
    app.frames(1);

    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(oldSceneRunning);
    EXPECT_EQ(runningThen, transition.get()) << "the transition scene runs the restructure";
    auto* fresh = dynamic_cast<Game*>(app.scene()->getChildren().front().get());
    ASSERT_NE(fresh, nullptr) << "a battle scene took over in the same frame";
    EXPECT_NE(fresh, oldGame.get());
    EXPECT_FALSE(transition->isRunning());

    // The seed set above gives the 5; with 1 and 30 more the gain is 36.
    EXPECT_EQ(model->getCrystal(), crystals + 5 + 1 + 30);
    EXPECT_EQ(model->getCrystalSeed(), 0);
    EXPECT_EQ(model->getPrestigeArmor(), 1) << "companion 0's armour 1";
    EXPECT_TRUE(model->hasMercenaryArmor(0, 1));
    EXPECT_EQ(storyFlag, 1) << "the story flag is up before the fresh battle scene is built";
    EXPECT_EQ(model->getPrestigeMovie(), 0) << "and lowers it";
    EXPECT_NE(fresh->getChildByTag(tag::StorySlot), nullptr) << "playing the restructure story";
    // Another second of play must neither restructure again nor add crystals.
    app.advance(1.0);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(model->getCrystal(), crystals + 36);
}
