// Stages, areas and boss fights: the health bar, kills through the bar moving the stage and the
// area, walk-ins, the boss plate with its cut-in, timer and escape button, the lost fight and
// farming, the challenge, and every fifth area's change of background with its milestone story.
#include <string>

#include "engine/render/TextureCache.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "tests/kit/TestServer.h"
#include "tests/screens/battle/GameTestSupport.h"

namespace {

// Counts direct children only. Several nodes may share one tag, as the cut-in letters do, so a
// lookup by tag could not tell ten from one.
int countTagged(eng::Node* parent, int tag) {
    int n = 0;
    for (auto& child : parent->getChildren()) n += child->getTag() == tag;
    return n;
}

}  // namespace

// Tests set area, stage and relics in the model before the scene starts, because the scene builds
// its line-up from them. They then kill, tick or tap, and compare the model with the nodes on
// screen.
class GameStagesTest : public BattleTest {
protected:
    // The fight at the boss of `area`.
    void startAtBoss(int area) {
        // Both numbers count from 0: stage 9 is the tenth and last of the line-up, the boss, and
        // area 4 is the fifth area.
        model->setArea(area);
        model->setStage(9);
        start();
    }
    // The menu and the item inside it carry the same tag, so the tag is looked up twice. Gives
    // null when the button is not there.
    eng::MenuItem* button(int tag) const {
        eng::Node* menu = at(tag);
        return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
    }
    // -1 stands for a missing bar, which no real percentage can match.
    float hpPercent() const {
        auto* bar = dynamic_cast<eng::ProgressTimer*>(onPlate(tag::HpBar));
        return bar ? bar->getPercentage() : -1;
    }
    // Ticks the boss clock by hand, without frames.
    void tick(float dt, int times) {
        // Calling update() directly leaves actions such as walk-ins and cut-in letters where they
        // are.
        for (int i = 0; i < times; ++i) game->update(dt);
    }
    // Where the front monster stands once it has walked in; those behind it queue 150 apart to the
    // right.
    eng::Vec2 zakoBase() const { return {screen.cx - 80, screen.top - 470}; }
};

TEST_F(GameStagesTest, TheHealthBarShowsTheFrontMonstersHitPoints) {
    start();
    eng::Node* bar = onPlate(tag::HpBar);
    ASSERT_NE(bar, nullptr);
    const cpp_int full = front()->getMaxHp();
    EXPECT_EQ(plateText(tag::HpLabel), Utils::formatNumberK(full));
    EXPECT_EQ(plateText(tag::MobName), TranslateManager::getInstance()->getMobName(front()->getFileName()));
    EXPECT_EQ(hpPercent(), 100);

    game->showHp(1234567, 2469134);
    EXPECT_EQ(plateText(tag::HpLabel), "1.23M");
    EXPECT_EQ(hpPercent(), 50);
    EXPECT_EQ(onPlate(tag::HpBar), bar) << "made once, then only updated";
    // These values exceed any built-in integer, so the percentage has to be worked out in cpp_int.
    // One third gives 33, cut down and not rounded.
    game->showHp(cpp_int(1) << 300, (cpp_int(1) << 300) * 3);
    EXPECT_EQ(hpPercent(), 33);
    game->showHp(5, 0);  // no maximum: no division
    EXPECT_EQ(hpPercent(), 0);
    EXPECT_EQ(model->getStage(), 0) << "no kill while hit points remain";
}

TEST_F(GameStagesTest, TenKillsTakeTheLineUpThroughItsBossToTheNextArea) {
    start();
    for (int kill = 1; kill <= 9; ++kill) {
        killFront();
        EXPECT_EQ(model->getStage(), kill);
        EXPECT_EQ(front()->getStage(), kill);
        // The walk-in takes 1 s, so it is over before the next kill.
        app.advance(1.1);  // the walk-in
    }
    EXPECT_TRUE(shows(at(tag::StagePlate), "main_mo_st_bg_2.png")) << "the boss plate";
    EXPECT_EQ(at(tag::StageCounter), nullptr);
    EXPECT_TRUE(front()->getBossFlg());
    const int cleared = model->getTotalClearArea();
    killFront();  // the boss
    EXPECT_EQ(model->getArea(), 1);
    EXPECT_EQ(model->getStage(), 0);
    EXPECT_EQ(model->getTotalClearArea(), cleared + 1);
    EXPECT_EQ(model->getEscape(), 0);
    EXPECT_EQ(game->getMobs().size(), 10u) << "a new line-up";
    // The screen counts areas from 1, so area 1 in the model reads "2".
    EXPECT_EQ(text(tag::AreaNumber), "2");
    EXPECT_EQ(dynamic_cast<eng::Label*>(at(tag::StageCounter))->getString(), "1");
    EXPECT_FALSE(game->isAreaChangePending());
}

TEST_F(GameStagesTest, TheNextMonsterWalksInWhileTheBackgroundScrolls) {
    start();
    app.advance(1.1);
    killFront();
    Mob* next = front();
    ASSERT_EQ(next, onBattle(tag::mob(1)));
    // The kill only starts the walk, so the next monster is still one place, 150, to the right of
    // the front.
    EXPECT_EQ(next->getPosition(), zakoBase() + eng::Vec2(150, 0));
    EXPECT_GT(onBattle(tag::StripB)->getNumberOfRunningActions(), 0u) << "scrolling";
    EXPECT_EQ(onBattle(tag::mob(2))->getPosition(), zakoBase() + eng::Vec2(300, 0));
    app.advance(1.1);
    EXPECT_EQ(next->getPosition(), zakoBase());
    EXPECT_EQ(onBattle(tag::mob(2))->getPosition(), zakoBase() + eng::Vec2(150, 0));
    EXPECT_EQ(onBattle(tag::StripB)->getNumberOfRunningActions(), 0u) << "stopped at the walk's end";

    // Relic 18 at level 10: the walk takes 0.1 s.
    model->setRelicLv(18, 10);
    killFront();
    // Four frames are about 0.13 s, just longer than the shortened walk.
    app.frames(4);
    EXPECT_EQ(front()->getPosition(), zakoBase());
}

TEST_F(GameStagesTest, ANewAreaBeginsAtTheFirstStageTheShortcutRelicGives) {
    model->setRelicLv(17, 3);
    startAtBoss(0);
    killFront();
    EXPECT_EQ(model->getArea(), 1);
    EXPECT_EQ(model->getStage(), 3);
    // Stages 3 to 9 remain, which makes 7 monsters including the boss.
    EXPECT_EQ(game->getMobs().size(), 7u);
    EXPECT_EQ(front()->getStage(), 3);
}

TEST_F(GameStagesTest, TheBossHitPointsShrinkByTheReductionOnly) {
    for (int level : {0, 30}) {
        // Each level starts from a new game, so nothing from the first round reaches the second.
        freshGame();
        model->setRelicLv(12, level);
        startAtBoss(2);
        const cpp_int h = model->getEnemyHp(2, true);
        // The reduction is what gets rounded down, not the result. With 1005 hit points and level
        // 30 it is 301, leaving 704, while 1005 * 70 / 100 would give 703.
        const cpp_int want = level ? h - h * level / 100 : h;
        EXPECT_EQ(front()->getHp(), want) << level;
        EXPECT_EQ(front()->getMaxHp(), want) << level;
        EXPECT_EQ(plateText(tag::HpLabel), Utils::formatNumberK(want)) << level;
    }
}

TEST_F(GameStagesTest, TheBossFightHasItsCutInTimerAndEscapeButton) {
    model->setRelicLv(13, 5);
    startAtBoss(0);
    // The basic 30 s plus one second for each of the relic's 5 levels.
    EXPECT_FLOAT_EQ(game->getBossTimeLeft(), 35);
    EXPECT_EQ(countTagged(game, tag::BossCutIn), 10);
    ASSERT_NE(button(tag::EscapeButton), nullptr);
    // The button is dead at the start of the fight and comes alive within the first second.
    EXPECT_FALSE(button(tag::EscapeButton)->isEnabled());
    app.advance(1.0);
    EXPECT_TRUE(button(tag::EscapeButton)->isEnabled());
    EXPECT_EQ(plateText(tag::BossTimeLabel), "34.0");
    app.advance(2.0);
    EXPECT_EQ(countTagged(game, tag::BossCutIn), 0) << "the letters have flown off";
    EXPECT_EQ(at(tag::ChallengeButton), nullptr);
}

TEST_F(GameStagesTest, TheBossIsLostOnTheFirstFrameBelowZeroAndZeroStillShows) {
    startAtBoss(3);
    Mob* boss = front();
    // 60 steps of 0.5 s use up the 30 s exactly. 0.5 has an exact float value, so the clock
    // reaches a true 0; steps of 0.1 could miss it.
    tick(0.5f, 60);
    EXPECT_EQ(game->getBossTimeLeft(), 0);
    EXPECT_EQ(plateText(tag::BossTimeLabel), "0.0");
    EXPECT_EQ(model->getStage(), 9) << "exactly 0 is not lost yet";
    tick(0.5f, 1);

    // Stage 8 together with the escape flag is the farming state.
    EXPECT_EQ(model->getStage(), 8);
    EXPECT_EQ(model->getEscape(), 1);
    ASSERT_EQ(game->getMobs().size(), 2u);
    EXPECT_EQ(front(), onBattle(tag::FarmMob)) << "a farm monster in front";
    EXPECT_EQ(front()->getPosition(), zakoBase());
    EXPECT_EQ(game->getMobs().back().get(), boss) << "the boss waits behind it";
    EXPECT_EQ(onBattle(tag::BossMob), boss);
    EXPECT_EQ(at(tag::StageCounter), nullptr) << "no counter while farming";
    EXPECT_EQ(at(tag::EscapeButton), nullptr);
    ASSERT_NE(button(tag::ChallengeButton), nullptr);
    EXPECT_FALSE(button(tag::ChallengeButton)->isEnabled());

    // The first loss explains farming once, then points at the challenge button.
    ASSERT_NE(story(), nullptr);
    EXPECT_FALSE(model->isShowHelp(0));
    finishStory();
    ASSERT_NE(at(tag::Hint), nullptr);
    EXPECT_EQ(at(tag::Hint)->getPosition(), eng::Vec2(screen.W + screen.ox - 58, screen.top - 140));
    EXPECT_TRUE(button(tag::ChallengeButton)->isEnabled());
}

TEST_F(GameStagesTest, FarmMonstersComeHalfASecondApartAndNeverMoveTheStage) {
    // Marks the farming help as already given, so its story does not come up on the loss.
    model->setShowHelp(0);
    startAtBoss(3);
    // Gives the fight up directly, without running the clock down.
    game->lose();
    for (int farm = 0; farm < 3; ++farm) {
        killFront();
        EXPECT_EQ(game->getMobs().size(), 1u) << "only the boss is left";
        // 0.4 s is still inside the half-second pause; the 0.2 s below carry it past the end.
        app.advance(0.4);
        EXPECT_EQ(game->getMobs().size(), 1u);
        app.advance(0.2);
        ASSERT_EQ(game->getMobs().size(), 2u) << "the next farm monster";
        EXPECT_EQ(front(), onBattle(tag::FarmMob));
        EXPECT_FALSE(front()->isDead());
        EXPECT_EQ(front()->getHp(), front()->getMaxHp());
        // An ordinary kill would have moved the stage to 9.
        EXPECT_EQ(model->getStage(), 8);
        EXPECT_EQ(model->getArea(), 3);
    }
}

TEST_F(GameStagesTest, TheChallengeBringsTheBossBackWithAFreshTime) {
    model->setShowHelp(0);
    startAtBoss(3);
    Mob* boss = front();
    // The 30th tick brings the clock to 0 and the 31st below it, which loses the fight.
    tick(1.0f, 31);
    ASSERT_EQ(model->getEscape(), 1);
    app.advance(2.0);  // the first cut-in has flown off, the challenge button is live
    ASSERT_TRUE(button(tag::ChallengeButton)->isEnabled());
    Mob* farm = front();

    app.tap(screen.W + screen.ox - 20, screen.top - 50);  // on the challenge button
    EXPECT_EQ(model->getStage(), 9);
    EXPECT_EQ(model->getEscape(), 0);
    ASSERT_EQ(game->getMobs().size(), 1u);
    // The same boss object comes back, with its hit points and the clock refilled.
    EXPECT_EQ(front(), boss);
    EXPECT_EQ(farm->getParent(), nullptr) << "the farm monster leaves";
    EXPECT_FLOAT_EQ(game->getBossTimeLeft(), 30);
    EXPECT_EQ(boss->getHp(), boss->getMaxHp());
    EXPECT_EQ(at(tag::ChallengeButton), nullptr);
    EXPECT_EQ(countTagged(game, tag::BossCutIn), 10);
    // The walk is measured from wherever the boss stands now, so the check needs no fixed starting
    // place.
    const eng::Vec2 from = boss->getPosition();
    app.advance(1.1);
    EXPECT_EQ(boss->getPosition(), from + eng::Vec2(-150, 0)) << "the boss walks in again";

    // Escaping gives the fight up at once.
    ASSERT_TRUE(button(tag::EscapeButton)->isEnabled());
    // The escape button takes the challenge button's place, so the same point now hits the other
    // one.
    app.tap(screen.W + screen.ox - 20, screen.top - 50);
    EXPECT_EQ(model->getStage(), 8);
    EXPECT_EQ(model->getEscape(), 1);
}

TEST_F(GameStagesTest, TheBossOfEveryFifthAreaChangesTheBackground) {
    // Area 4 is the fifth, so this boss triggers the change of background.
    startAtBoss(4);
    eng::Node* oldLayer = battle();
    const int cleared = model->getTotalClearArea();
    killFront();
    EXPECT_TRUE(game->isAreaChangePending());
    EXPECT_EQ(model->getArea(), 4) << "a second's pause first";
    EXPECT_TRUE(game->getMobs().empty()) << "no monster on the field";
    // The field is empty during the pause, and both calls must leave the stage alone.
    game->lose();
    game->challenge();
    EXPECT_EQ(model->getStage(), 9) << "neither loses nor challenges meanwhile";
    // The new background decodes during the pause.
    eng::TextureCache* textures = eng::TextureCache::getInstance();
    // Waits for the decoding without advancing the pause, so the sheet is ready before the change.
    ASSERT_TRUE(drainUntil([&] { return textures->getPendingCount() == 0; }));
    // Holding the texture keeps it alive for the comparison with the strip's texture below.
    const eng::RefPtr<eng::Texture> sheet = textures->getTextureForKey("images/bg1.png");
    EXPECT_NE(sheet, nullptr);
    EXPECT_NE(textures->getTextureForKey("main_bg/main_bg_a_01.png"), nullptr);

    app.advance(1.0);
    EXPECT_FALSE(game->isAreaChangePending());
    EXPECT_EQ(model->getArea(), 5);
    EXPECT_EQ(model->getStage(), 0);
    EXPECT_EQ(model->getTotalClearArea(), cleared + 1);
    EXPECT_NE(battle(), oldLayer) << "a new battle layer";
    EXPECT_NE(onBattle(tag::Player), nullptr);
    EXPECT_EQ(game->getMobs().size(), 10u);
    EXPECT_NE(at(tag::AreaWhiteFlash), nullptr);
    EXPECT_NE(at(tag::AreaDarkFlash), nullptr);
    EXPECT_EQ(text(tag::AreaNumber), "6");
    const eng::RefPtr<eng::SpriteFrame> strip =
        eng::SpriteFrameCache::getInstance()->findSpriteFrame("main_bg_b_01.png");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getTexture(), sheet.get()) << "the decoded sheet is the one drawn";
    // The white flash lasts 2 s, and the letters start only when it is gone.
    app.advance(2.05);
    EXPECT_EQ(at(tag::AreaWhiteFlash), nullptr);
    EXPECT_EQ(countTagged(game, tag::AreaCutIn), 11) << "the new-area letters after the flash";
    app.advance(2.0);
    EXPECT_EQ(at(tag::AreaDarkFlash), nullptr);
    EXPECT_EQ(story(), nullptr) << "area 6 has no story";
}

TEST_F(GameStagesTest, TheBossOfTheFourthAreaDoesNotChangeIt) {
    startAtBoss(3);
    eng::Node* layer = battle();
    killFront();
    // Without a background change there is no pause: the area moves on at the kill itself and the
    // layer stays.
    EXPECT_FALSE(game->isAreaChangePending());
    EXPECT_EQ(model->getArea(), 4);
    EXPECT_EQ(battle(), layer);
}

TEST_F(GameStagesTest, TheFifthAreaChangeSavesAndAMilestoneStoryPlaysOnce) {
    // The first round must show the story of area 10 and the second must not.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            // Back to area 10 (as after a restructure): its story has been seen.
            model->save();
            // Only the scene goes; the model lives on and still knows that the story was seen.
            app.director().reset();
            model->setArea(9);
            model->setStage(9);
            app.run(Game::scene());
            // The fixture's pointer has to follow the new scene, because killFront() and the other
            // helpers work on it.
            game = dynamic_cast<Game*>(app.scene()->getChildren().front().get());
        } else {
            startAtBoss(9);
        }
        killFront();
        if (round == 0) {
            // The save made before the change, written beside the battle.
            DataManager::waitForBackgroundSaves();
            // The save holds the state at the kill, area 9 and stage 9, although the change to
            // area 10 follows a second later.
            EXPECT_EQ(DataManager::getSqliteValue("_area", ""), "9");
            EXPECT_EQ(DataManager::getSqliteValue("_stage", ""), "9");
        }
        app.advance(1.0);
        EXPECT_EQ(model->getArea(), 10);
        EXPECT_EQ(story() != nullptr, round == 0) << "round " << round;
        EXPECT_TRUE(model->isShowStoryFile("story/_story_11.plist"));
    }
}
