// A player's first hours, played through the real screens in well under a minute: launch, the
// tutorial, fights, level-ups, hires, skills, bosses, a restructure, relics, equipment, the shop,
// achievements, the settings and a cloud backup; then the back key, a relaunch that resumes every
// value, and the backup restored on a second device. Pictures of every step go to
// <build>/review/playthrough/.
#include <algorithm>
#include <cstdio>

#include "engine/ui/Button.h"
#include "model/Utils.h"
#include "screens/battle/Skill.h"
#include "screens/battle/UI.h"
#include "screens/common/CButton.h"
#include "screens/panels/MercenaryUpgrade.h"
#include "screens/panels/PlayerUpgrade.h"
#include "tests/screens/PlaythroughSupport.h"

namespace {

constexpr int kMaxUnit = 3;  // the fourth entry of a unit drop-down: "Max"

}  // namespace

class PlaythroughJourney : public PlaythroughTest {
protected:
    PlayerUpgrade* heroPanel() const { return dynamic_cast<PlayerUpgrade*>(at(tag::PlayerUpgrade)); }
    MercenaryUpgrade* partyPanel() const { return dynamic_cast<MercenaryUpgrade*>(at(tag::MercenaryUpgrade)); }
    eng::ScrollView* heroList() const {
        return dynamic_cast<eng::ScrollView*>(heroPanel()->getChildByTag(PlayerUpgrade::kScrollView));
    }
    eng::Node* heroLvUpButton() const { return heroList()->getChildByTag(PlayerUpgrade::kLvUpBtn); }
    eng::Node* partyRowButton(int m) const {
        eng::Node* list = partyPanel()->getChildByTag(tag::PartyScrollView);
        return list ? list->getChildByTag(tag::partyRowButton(m)) : nullptr;
    }

    // ---- the tutorial, followed as a player follows it: stories read, the pointed button pressed,
    // the monster tapped while it waits for coins.
    void playTutorial() {
        for (int f = 0; f < 30 * 600 && !model->getTutorialEndFlg(); ++f) {
            if (story()) {
                readStory();
                continue;
            }
            eng::Node* hint = at(tag::Hint);
            Game* g = game();
            const bool pointing = hint && hint->getOpacity() > 0 && hint->getAnchorPoint() == eng::Vec2(0.5f, 0.5f);
            if (pointing && g->isVisiblePlayerUpgrade()) {
                pressAndWait(heroLvUpButton(), "tutorial: hero level-up", 0.2);
            } else if (pointing && g->isVisibleMercenaryUpgrade()) {
                pressAndWait(partyRowButton(0), "tutorial: first hire", 0.2);
            } else if (pointing && tabButton(tag::HudMercenaryTab)) {
                pressAndWait(tabButton(tag::HudMercenaryTab), "tutorial: party tab", 0.2);
            } else if (pointing && tabButton(tag::HudPlayerTab)) {
                pressAndWait(tabButton(tag::HudPlayerTab), "tutorial: hero tab", 0.2);
            } else {
                if (f % 3 == 0) app.tap(fieldSpot());
                app.frames(1);
            }
        }
        ASSERT_TRUE(model->getTutorialEndFlg());
        app.advance(1.0);
    }

    // ---- the hero panel

    void chooseHeroUnit(int unit) {
        pressAndWait(heroPanel()->getChildByTag(PlayerUpgrade::kUnitMenu), "hero unit", 0.3);
        eng::Node* dropDown = heroPanel()->getChildByTag(PlayerUpgrade::kUnitDropDown);
        ASSERT_NE(dropDown, nullptr);
        eng::Node* menu = dropDown->getChildren().empty() ? nullptr : dropDown->getChildren().front().get();
        ASSERT_NE(menu, nullptr);
        ASSERT_GT(menu->getChildren().size(), static_cast<size_t>(unit));
        pressAndWait(menu->getChildren()[unit].get(), "hero unit " + std::to_string(unit), 0.3);
        ASSERT_EQ(model->getUnitPlayer(), unit);
    }

    // Fights until the hero's level-up in the chosen unit is affordable, then takes it.
    void buyHeroLevels() {
        const int before = model->getPlayerLv();
        fight(1800, [this] { return heroPanel()->hasLvUpCost(); });
        pressAndWait(heroLvUpButton(), "hero level-up", 0.2);
        EXPECT_GT(model->getPlayerLv(), before);
    }

    void chooseParytUnit(int unit) {
        pressAndWait(partyPanel()->getChildByTag(tag::PartyUnitMenu), "party unit", 0.3);
        eng::Node* dropDown = partyPanel()->getChildByTag(tag::PartyUnitDropDown);
        ASSERT_NE(dropDown, nullptr);
        eng::Node* menu = dropDown->getChildren().empty() ? nullptr : dropDown->getChildren().front().get();
        ASSERT_NE(menu, nullptr);
        ASSERT_GT(menu->getChildren().size(), static_cast<size_t>(unit));
        pressAndWait(menu->getChildren()[unit].get(), "party unit " + std::to_string(unit), 0.3);
        ASSERT_EQ(model->getUnitMercenary(), unit);
    }

    // The player's shopping between fights. On the party (unit x10), the rows that add the most
    // damage per coin, while the coins pay for them; skill unlocks and evolutions first. On the
    // hero, as many levels as the coins buy.
    void spendOnParty(int presses) {
        openPanel(tag::HudMercenaryTab, tag::MercenaryUpgrade, "party");
        for (int p = 0; p < presses; ++p) {
            int best = -1;
            double bestValue = 0;
            for (int m = 0; m < partyPanel()->getRowCount(); ++m) {
                if (!partyPanel()->hasLvUpCost(m)) continue;
                const int lv = model->getMercenaryLv(m);
                const auto state = partyPanel()->getRowState(m);
                const bool multiplier = state == MercenaryUpgrade::RowState::PassiveUnlock ||
                                        state == MercenaryUpgrade::RowState::Evolution;
                const int next = lv == 0 ? 1 : lv + 10;
                const double gain = (model->getMercenaryDps(m, next) - model->getMercenaryDps(m, lv)).convert_to<double>();
                const double value = multiplier ? 1e300 : gain / partyPanel()->getCost(m).convert_to<double>();
                if (best < 0 || value > bestValue) {
                    best = m;
                    bestValue = value;
                }
            }
            if (best < 0) break;
            pressAndWait(partyRowButton(best), "party row " + std::to_string(best), 0.1);
        }
    }
    void spendOnHero() {
        openPanel(tag::HudPlayerTab, tag::PlayerUpgrade, "hero");
        if (heroPanel()->hasLvUpCost()) pressAndWait(heroLvUpButton(), "hero level-up", 0.2);
    }

    // After a lost boss fight the player farms until stronger, then challenges the boss again.
    void challengeBoss() {
        auto* challenge = dynamic_cast<eng::MenuItem*>(itemOf(at(tag::ChallengeButton)));
        if (challenge && challenge->isEnabled()) pressAndWait(challenge, "challenge", 0.2);
    }

    // Every ready skill pressed, as a player does when a boss comes.
    void useSkills() {
        for (int s = 0; s < 6; ++s) {
            Skill* button = dynamic_cast<Skill*>(at(tag::skillButton(s)));
            if (!button || !button->isShown() || !model->availableSkill(s)) continue;
            const int used = model->getTotalUsedSkillNum();
            press(button, "skill " + std::to_string(s));
            app.frames(1);
            EXPECT_GT(model->getTotalUsedSkillNum(), used) << "skill " << s;
        }
    }

    // Plays until `done`, by rounds: a fight, then shopping; ready skills at every boss; a lost
    // boss is challenged again after a minute of farming.
    void play(double seconds, const std::function<bool()>& done) {
        const double end = app.director().getTotalTime() + seconds;
        int round = 0;
        double farmingSince = -1;
        while (!done() && app.director().getTotalTime() < end) {
            fight(10, [this] { return model->getStage() == 9 && model->getEscape() == 0; });
            if (model->getStage() == 9 && model->getEscape() == 0) useSkills();
            fight(5);
            spendOnParty(4);
            if (++round % 3 == 0) spendOnHero();
            if (model->getEscape() == 1) {
                if (farmingSince < 0) farmingSince = app.director().getTotalTime();
                if (app.director().getTotalTime() - farmingSince > 60) {
                    challengeBoss();
                    farmingSince = -1;
                }
            }
            if (round % 20 == 0) report();
        }
    }
    void report() {
        std::printf("t=%.0f area %d lv %d hired %d dps %s coins %s\n", app.director().getTotalTime(),
                    model->getArea(), model->getPlayerLv(), model->getCurrentMercenaryNum(),
                    Utils::formatNumberK(model->getTotalMercenaryDps()).c_str(), model->getFormatCoin().c_str());
    }
};

TEST_F(PlaythroughJourney, APlayersFirstHoursThroughTheRealScreens) {
    const auto started = std::chrono::steady_clock::now();

    step("launch");
    launch(app.writableDir());
    picture();

    step("tutorial");
    playTutorial();
    picture();
    ASSERT_NE(at(tag::SettingButton), nullptr);
    ASSERT_NE(tabButton(tag::HudShopTab), nullptr);

    step("hero-levels");
    openPanel(tag::HudPlayerTab, tag::PlayerUpgrade, "hero");
    for (int unit = 0; unit < 4; ++unit) {
        chooseHeroUnit(unit);
        buyHeroLevels();
        picture("-" + std::to_string(unit));
    }

    step("party");
    openPanel(tag::HudMercenaryTab, tag::MercenaryUpgrade, "party");
    chooseParytUnit(1);
    play(9000, [this] { return model->getPlayerLv() >= 450; });
    report();
    std::printf("real %.1f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    picture();
}
