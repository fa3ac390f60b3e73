// A player's first hours, played through the real screens in well under a minute of real time:
// a new game and its tutorial, hero levels in every unit, companions hired in turn, skills
// learned and used, bosses won and one lost, the goddess, a restructure, a relic from the chest,
// the achievements, a shop purchase, the settings' switches and a cloud backup; then the back key,
// a relaunch on the same folder that resumes every persisted value, and the backup restored on a
// second device. Pictures of every step go to <build>/review/playthrough/.
//
// Coins come from fast-forwarded fighting, except for the two goals a first session does not
// reach: the restructure's hero level and the last companions' hire prices (see unlockByHours).
#include <algorithm>
#include <cstdio>

#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "screens/battle/Skill.h"
#include "screens/common/CButton.h"
#include "screens/panels/EquipmentWindow.h"
#include "screens/panels/MercenaryUpgrade.h"
#include "screens/panels/PlayerUpgrade.h"
#include "screens/panels/Relic.h"
#include "screens/panels/Shop.h"
#include "screens/windows/Achievement.h"
#include "screens/windows/CloudSave.h"
#include "screens/windows/Setting.h"
#include "tests/screens/PlaythroughSupport.h"

namespace {

constexpr int kUnitMax = 3;  // the fourth entry of a unit drop-down
constexpr int kRestructureLv = 450;
// Forty minutes of fighting: past the tenth area's boss and well into the party.
constexpr double kPlaySeconds = 2400;

}  // namespace

// The suite is named in lower case so that `ctest -R playthrough` finds it.
class playthrough : public PlaythroughPlayer {
protected:
    PlayerUpgrade* heroPanel() const { return dynamic_cast<PlayerUpgrade*>(at(tag::PlayerUpgrade)); }
    MercenaryUpgrade* partyPanel() const {
        return dynamic_cast<MercenaryUpgrade*>(at(tag::MercenaryUpgrade));
    }
    Relic* relicPanel() const { return dynamic_cast<Relic*>(at(tag::Relic)); }
    Shop* shopPanel() const { return dynamic_cast<Shop*>(at(tag::Shop)); }
    eng::Node* heroList() const { return heroPanel()->getChildByTag(PlayerUpgrade::kScrollView); }
    eng::Node* heroLvUpButton() const { return heroList()->getChildByTag(PlayerUpgrade::kLvUpBtn); }
    eng::Node* skillRowButton(int i) const {
        return heroList()->getChildByTag(PlayerUpgrade::skillRowBtn(i));
    }
    eng::Node* partyRowButton(int m) const {
        eng::Node* list = partyPanel()->getChildByTag(tag::PartyScrollView);
        return list ? list->getChildByTag(tag::partyRowButton(m)) : nullptr;
    }
    // The content of the window in the dialog slot (a dialog's or an overlay's).
    eng::Node* windowContent() const {
        if (auto* modal = dynamic_cast<Modal*>(dialog())) return modal->getChildLayer();
        if (auto* overlay = dynamic_cast<Overlay*>(dialog())) return overlay->getContentLayer();
        return nullptr;
    }
    eng::Node* inWindow(const char* name) const {
        eng::Node* content = windowContent();
        return content ? content->findDescendantByName(name) : nullptr;
    }

    // ---- the tutorial, followed as a player follows it: stories read, the button it points at
    // pressed, the monster tapped while it waits for coins.
    void playTutorial() {
        for (int f = 0; f < 30 * 600 && !model->getTutorialEndFlg(); ++f) {
            if (story()) {
                readStory();
                continue;
            }
            eng::Node* hint = at(tag::Hint);
            Game* g = game();
            const bool arrow =
                hint && hint->getOpacity() > 0 && hint->getAnchorPoint() == eng::Vec2(0.5f, 0.5f);
            if (arrow && g->isVisiblePlayerUpgrade()) {
                pressAndWait(heroLvUpButton(), "tutorial: hero level-up", 0.2);
            } else if (arrow && g->isVisibleMercenaryUpgrade()) {
                pressAndWait(partyRowButton(0), "tutorial: first hire", 0.2);
            } else if (arrow && tabButton(tag::HudMercenaryTab)) {
                pressAndWait(tabButton(tag::HudMercenaryTab), "tutorial: party tab", 0.2);
            } else if (arrow && tabButton(tag::HudPlayerTab)) {
                pressAndWait(tabButton(tag::HudPlayerTab), "tutorial: hero tab", 0.2);
            } else {
                if (f % 3 == 0) tapAndNote(fieldSpot(), "field");
                app.frames(1);
            }
        }
        ASSERT_TRUE(model->getTutorialEndFlg());
        app.advance(1.0);
        if (story()) readStory();
        // The full screen stands.
        for (int tab : {tag::HudPlayerTab, tag::HudMercenaryTab, tag::HudRelicTab, tag::HudShopTab})
            ASSERT_NE(tabButton(tab), nullptr) << tab;
        ASSERT_NE(at(tag::SettingButton), nullptr);
        ASSERT_NE(at(tag::TrophyButton), nullptr);
        closePanel(tag::HudPlayerTab, tag::PlayerUpgrade, "hero");
        closePanel(tag::HudMercenaryTab, tag::MercenaryUpgrade, "party");
    }

    // ---- units: the header button opens the drop-down, the entry chooses
    void chooseUnit(eng::Node* panel, int menuTag, int dropDownTag, int unit, const std::string& what) {
        pressAndWait(panel->getChildByTag(menuTag), what + " unit", 0.3);
        eng::Node* dropDown = panel->getChildByTag(dropDownTag);
        ASSERT_NE(dropDown, nullptr) << what;
        eng::Node* menu = dropDown->getChildren().empty() ? nullptr : dropDown->getChildren().front().get();
        ASSERT_TRUE(menu && menu->getChildren().size() > static_cast<size_t>(unit)) << what;
        pressAndWait(menu->getChildren()[unit].get(), what + " unit " + std::to_string(unit), 0.3);
        EXPECT_EQ(panel->getChildByTag(dropDownTag), nullptr) << what << ": the drop-down closes";
    }

    // ---- shopping between fights

    // The hero's level-up in the chosen unit, after fighting until it is affordable.
    void buyHeroLevels(int levels) {
        const int before = model->getPlayerLv();
        fight(1800, [this] { return heroPanel()->hasLvUpCost(); });
        openPanel(tag::HudPlayerTab, tag::PlayerUpgrade, "hero");
        pressAndWait(heroLvUpButton(), "hero level-up", 0.2);
        if (levels > 0) {
            EXPECT_EQ(model->getPlayerLv(), before + levels);
        } else {
            EXPECT_GT(model->getPlayerLv(), before);
        }
    }

    // On the party, the cheapest rows the coins pay for, the next hire among them.
    void spendOnParty(int presses) {
        openPanel(tag::HudMercenaryTab, tag::MercenaryUpgrade, "party");
        for (int p = 0; p < presses; ++p) {
            int cheapest = -1;
            for (int m = 0; m < partyPanel()->getRowCount(); ++m)
                if (partyPanel()->hasLvUpCost(m) &&
                    (cheapest < 0 || partyPanel()->getCost(m) < partyPanel()->getCost(cheapest)))
                    cheapest = m;
            if (cheapest < 0) break;
            const int hired = model->getCurrentMercenaryNum();
            pressAndWait(partyRowButton(cheapest), "party row " + std::to_string(cheapest), 0.1);
            if (cheapest == hired) {
                EXPECT_EQ(model->getCurrentMercenaryNum(), hired + 1) << "hired in turn";
            }
        }
    }

    // On the hero, as many levels as the coins buy, and every skill the coins and the level unlock.
    void spendOnHero() {
        openPanel(tag::HudPlayerTab, tag::PlayerUpgrade, "hero");
        if (heroPanel()->hasLvUpCost()) pressAndWait(heroLvUpButton(), "hero level-up", 0.2);
        for (int i = 0; i < 6; ++i) {
            if (!heroPanel()->isVisible()) break;  // the first skill explains itself over the battle
            if (model->getPlayerLv() < model->getSkillUnlockLv(i) || !heroPanel()->hasSkillUpCost(i))
                continue;
            const int lv = model->getSkillLv(i);
            pressAndWait(skillRowButton(i), "skill row " + std::to_string(i), 0.2);
            EXPECT_EQ(model->getSkillLv(i), lv + 1) << "skill " << i;
        }
    }

    // Every ready skill pressed, as a player does when a boss comes; the open panel, which
    // covers the skill buttons, is closed first.
    void useSkills() {
        closePanels();
        for (int s = 0; s < 6; ++s) {
            Skill* button = dynamic_cast<Skill*>(at(tag::skillButton(s)));
            if (!button || !button->isShown() || !model->availableSkill(s) || model->getSkillLv(s) == 0)
                continue;
            const int used = model->getTotalUsedSkillNum();
            press(button, "skill " + std::to_string(s));
            app.frames(1);
            if (model->getTotalUsedSkillNum() > used) ++skillsUsed;
        }
    }

    void closePanels() {
        closePanel(tag::HudPlayerTab, tag::PlayerUpgrade, "hero");
        closePanel(tag::HudMercenaryTab, tag::MercenaryUpgrade, "party");
        closePanel(tag::HudRelicTab, tag::Relic, "relic");
        closePanel(tag::HudShopTab, tag::Shop, "shop");
    }

    void challengeBoss() {
        auto* challenge = dynamic_cast<eng::MenuItem*>(itemOf(at(tag::ChallengeButton)));
        if (challenge && challenge->isEnabled()) pressAndWait(challenge, "challenge", 0.3);
    }

    // Plays `seconds` of game time by rounds: a fight with the skills pressed when a boss comes,
    // then shopping. A lost boss is farmed for a minute, then challenged again.
    void play(double seconds) {
        const double end = app.director().getTotalTime() + seconds;
        double farmingSince = -1;
        for (int round = 0; app.director().getTotalTime() < end; ++round) {
            const int area = model->getArea();
            fight(12, [this] { return model->getStage() == 9 && model->getEscape() == 0; });
            if (model->getStage() == 9 && model->getEscape() == 0) useSkills();
            fight(8);
            if (model->getArea() > area) ++bossesWon;
            spendOnParty(3);
            if (round % 2 == 1) spendOnHero();
            if (model->getEscape() == 1) {
                if (farmingSince < 0) farmingSince = app.director().getTotalTime();
                if (app.director().getTotalTime() - farmingSince > 60) {
                    challengeBoss();
                    farmingSince = -1;
                }
            }
        }
        closePanel(tag::HudPlayerTab, tag::PlayerUpgrade, "hero");
        closePanel(tag::HudMercenaryTab, tag::MercenaryUpgrade, "party");
    }

    // The two goals a first session does not reach are given their coins here, in one place:
    // the restructure's hero level (the run stalls at a boss some twenty levels short of it after
    // an hour or more of play, the very wall the restructure is for) and the hire prices of the
    // companions past the party that play affords (the last one costs 5 * 10^14 coins, some two
    // hundred areas in). Everything else is earned by fighting.
    void unlockByHours(const cpp_int& coins) { model->addCoin(coins); }

    int skillsUsed = 0;
    int bossesWon = 0;
};

TEST_F(playthrough, APlayersFirstHoursThroughTheRealScreens) {
    const auto started = std::chrono::steady_clock::now();

    // The journey's clock starts in the past, so the window play-through, which starts its later
    // steps from this journey's save on the real clock, finds a player coming back after a while.
    now = 1'700'000'000;
    step("new-game");
    launch(app.writableDir());
    ASSERT_EQ(model->getTotalCoin(), 0) << "a fresh folder is a new game";
    picture();

    step("tutorial");
    playTutorial();
    EXPECT_EQ(model->getMercenaryLv(0), 1) << "the tutorial's hire";
    picture();

    step("hero-levels");
    openPanel(tag::HudPlayerTab, tag::PlayerUpgrade, "hero");
    const int unitLevels[] = {1, 10, 100, 0};  // 0: as many as the coins buy
    for (int unit = 0; unit < 4; ++unit) {
        chooseUnit(heroPanel(), PlayerUpgrade::kUnitMenu, PlayerUpgrade::kUnitDropDown, unit, "hero");
        ASSERT_EQ(model->getUnitPlayer(), unit);
        buyHeroLevels(unitLevels[unit]);
    }
    picture();

    step("fights");
    openPanel(tag::HudMercenaryTab, tag::MercenaryUpgrade, "party");
    chooseUnit(partyPanel(), tag::PartyUnitMenu, tag::PartyUnitDropDown, kUnitMax, "party");
    ASSERT_EQ(model->getUnitMercenary(), kUnitMax);
    play(kPlaySeconds);
    EXPECT_GE(model->getArea(), 20);
    EXPECT_GE(model->getBossKillNum(), 20);
    EXPECT_GT(model->getTapGoddessNum(), 0) << "the goddess was tapped";
    picture();

    step("boss-lost");
    fight(600, [this] { return model->getStage() == 9 && at(tag::EscapeButton); });
    app.advance(1.1);  // the escape button works 1 s after it shows
    pressAndWait(at(tag::EscapeButton), "escape", 0.5);
    EXPECT_EQ(model->getEscape(), 1);
    EXPECT_NE(model->getStage(), 9);
    picture();
    if (story()) readStory();  // the first loss explains the challenge button
    fight(30);
    challengeBoss();
    EXPECT_EQ(model->getStage(), 9) << "the boss again";
    useSkills();
    const int area = model->getArea();
    fight(60, [&] { return model->getArea() > area; });
    EXPECT_EQ(model->getArea(), area + 1) << "won at the second try";
    EXPECT_GT(skillsUsed, 0);

    const int areaByPlay = model->getArea() + 1;
    const int heroLvByPlay = model->getPlayerLv();
    const int hiredByPlay = model->getCurrentMercenaryNum();

    step("every-companion");
    openPanel(tag::HudMercenaryTab, tag::MercenaryUpgrade, "party");
    for (int m = model->getCurrentMercenaryNum(); m < DataManager::kMercenaryCount; ++m) {
        if (!partyPanel()->hasLvUpCost(m)) unlockByHours(partyPanel()->getCost(m) - model->getCoin());
        pressAndWait(partyRowButton(m), "hire " + std::to_string(m), 0.3);
        ASSERT_EQ(model->getMercenaryLv(m), 1) << "companion " << m;
    }
    EXPECT_EQ(model->getCurrentMercenaryNum(), DataManager::kMercenaryCount);
    app.advance(2);
    picture();

    step("restructure");
    openPanel(tag::HudPlayerTab, tag::PlayerUpgrade, "hero");
    if (model->getPlayerLv() < kRestructureLv)
        unlockByHours(model->getPlayerLvUpCost(kRestructureLv - model->getPlayerLv(), 0));
    app.frames(2);
    pressAndWait(heroLvUpButton(), "hero level-up", 0.3);
    ASSERT_GE(model->getPlayerLv(), kRestructureLv);
    const int crystalsBefore = model->getCrystal();
    const int areaBonus = model->getPrestigeAreaBonus(model->getArea());
    pressAndWait(skillRowButton(PlayerUpgrade::kPrestigeRow), "restructure row", 0.3);
    if (story()) readStory();  // the first restructure explains itself
    ASSERT_NE(inWindow("yesbtn"), nullptr) << "the restructure window";
    picture("-window");
    pressAndWait(inWindow("yesbtn"), "restructure yes", 3.0);
    waitForBattle(5);
    EXPECT_EQ(model->getTotalPrestigeNum(), 1);
    EXPECT_EQ(model->getArea(), 0);
    EXPECT_EQ(model->getPlayerLv(), 1);
    EXPECT_EQ(model->getMercenaryLv(0), 0);
    EXPECT_GE(model->getCrystal(), crystalsBefore + areaBonus);
    if (story()) readStory();  // the restructure story
    app.advance(1);
    if (dialog()) {  // a companion's new armour
        picture("-armor");
        closeStrayWindow();
    }
    picture();

    step("relic");
    const int crystals = model->getCrystal();
    const int price = model->getRelicPrice();
    openPanel(tag::HudRelicTab, tag::Relic, "relic");
    pressAndWait(relicPanel()->getChildByTag(tag::RelicChestMenu), "treasure chest", 0.5);
    ASSERT_NE(inWindow(Relic::kChestYes), nullptr);
    pressAndWait(inWindow(Relic::kChestYes), "chest yes", 2.0);
    EXPECT_EQ(model->getOpenRelic().size(), 1u);
    EXPECT_EQ(model->getCrystal(), crystals - price);
    picture();
    closeStrayWindow();
    closePanel(tag::HudRelicTab, tag::Relic, "relic");

    step("achievements");
    fight(120);
    const int diamondsBefore = model->getDiamond();
    pressAndWait(at(tag::TrophyButton), "trophy", 0.5);
    if (story()) readStory();  // the first visit explains the trophies
    ASSERT_NE(dynamic_cast<Achievement*>(dialog()), nullptr);
    int claims = 0;
    eng::Node* list = windowContent()->getChildByTag(Achievement::kList);
    for (int a = 0; a < DataManager::kAchievementCount; ++a) {
        eng::Node* row = list->getChildByName("bg_" + std::to_string(a));
        for (int k = 0; row && k < 5 && row->getChildByTag(Achievement::kClaim); ++k, ++claims)
            pressAndWait(row->getChildByTag(Achievement::kClaim), "claim " + std::to_string(a), 0.1);
    }
    EXPECT_GT(claims, 0);
    EXPECT_GT(model->getDiamond(), diamondsBefore);
    picture();
    app.backKey();
    app.advance(0.5);
    EXPECT_EQ(dialog(), nullptr);

    step("equipment-draw");
    openPanel(tag::HudPlayerTab, tag::PlayerUpgrade, "hero");
    pressAndWait(heroPanel()->getChildByTag(PlayerUpgrade::kEquipMenu), "equipment", 0.5);
    if (story()) readStory();  // the first visit explains the equipment
    ASSERT_NE(dynamic_cast<EquipmentWindow*>(dialog()), nullptr);
    picture("-window");
    const int diamondsForDraw = model->getDiamond();
    ASSERT_GE(diamondsForDraw, EquipmentWindow::kPrice);
    const int restBefore = model->getGachaRestNum();
    pressAndWait(windowContent()->getChildByTag(EquipmentWindow::kDrawMenu), "draw", 0.5);
    pressAndWait(inWindow("yes"), "draw yes", 1.5);
    EXPECT_NE(inWindow("prize"), nullptr);
    EXPECT_EQ(model->getGachaRestNum(), restBefore - 1);
    EXPECT_EQ(model->getDiamond(), diamondsForDraw - EquipmentWindow::kPrice);
    picture();
    app.backKey();
    app.advance(0.6);
    EXPECT_EQ(dialog(), nullptr);
    closePanel(tag::HudPlayerTab, tag::PlayerUpgrade, "hero");

    step("shop");
    openPanel(tag::HudShopTab, tag::Shop, "shop");
    const int diamonds = model->getDiamond();
    ASSERT_GE(diamonds, Shop::getShopItem(0).price);
    const cpp_int coins = model->getCoin();
    pressAndWait(shopPanel()->getBuyBtn(0), "coin gift", 1.0);
    EXPECT_EQ(model->getDiamond(), diamonds - Shop::getShopItem(0).price);
    EXPECT_GT(model->getCoin(), coins);
    picture();
    // The diamond video: its offer, the desktop host's stand-in video, the prize.
    pressAndWait(shopPanel()->getChildByTag(tag::ShopDiamondMovieMenu), "shop video", 0.5);
    ASSERT_NE(inWindow(Shop::kOfferGet), nullptr);
    const int beforeVideo = model->getDiamond();
    press(inWindow(Shop::kOfferGet), "video offer get");
    ASSERT_TRUE(runUntil([&] { return model->getDiamond() > beforeVideo; })) << "the video's prize";
    app.advance(0.5);
    picture("-video");
    closeStrayWindow();
    EXPECT_EQ(dialog(), nullptr);
    closePanel(tag::HudShopTab, tag::Shop, "shop");

    step("settings");
    pressAndWait(at(tag::SettingButton), "settings", 0.5);
    ASSERT_NE(dynamic_cast<Setting*>(dialog()), nullptr);
    eng::Settings* store = eng::Settings::getInstance();
    for (const auto& [name, key] : {std::pair{Setting::kMusicName, Setting::kKeySound},
                                    std::pair{Setting::kEffectName, Setting::kKeySe},
                                    std::pair{Setting::kPushName, Setting::kKeyPush}}) {
        const int was = store->getInt(key, 1);
        pressAndWait(inWindow(name), std::string("switch ") + name, 0.2);
        EXPECT_EQ(store->getInt(key, 1), 1 - was) << name;
    }
    picture();
    // Back on: the music and the effects play through the rest of the journey.
    for (const char* name : {Setting::kMusicName, Setting::kEffectName, Setting::kPushName})
        pressAndWait(inWindow(name), std::string("switch ") + name, 0.2);

    step("cloud-upload");
    pressAndWait(inWindow(Setting::kTransferName), "data transfer", 0.5);
    ASSERT_NE(dynamic_cast<CloudSave*>(app.scene()), nullptr);
    const auto cloudIdle = [this] {
        return dynamic_cast<CloudSave*>(app.scene()) && !app.scene()->getChildByTag(CloudSave::kDialogTag);
    };
    ASSERT_TRUE(runUntil(cloudIdle));
    press(app.scene()->getChildByName("button1"), "sign in");
    ASSERT_TRUE(runUntil(cloudIdle));
    press(app.scene()->getChildByName("button2"), "upload");
    app.advance(0.3);
    auto* confirm = dynamic_cast<Modal*>(app.scene()->getChildByTag(CloudSave::kDialogTag));
    ASSERT_NE(confirm, nullptr);
    press(confirm->getChildLayer()->getChildByName("rbutton"), "upload yes");
    ASSERT_TRUE(runUntil([this] { return model->getCloudSaveTime() > 0; }));
    ASSERT_TRUE(runUntil(cloudIdle));
    // The save time every batch stamps anew is compared as the backup holds it.
    auto uploaded = persisted();
    uploaded.erase("_lastSaveTime");
    const std::string uploadedSaveTime = DataManager::getSqliteValue("_lastSaveTime", "");
    picture();
    press(app.findByName(CloudSave::kCloseName), "cloud close");
    waitForBattle(2);

    step("back-key");
    fight(5);
    picture();
    app.backKey();
    // Every batch stamps the save time anew, so the quit's own stamp is checked as the file holds it.
    auto saved = persisted();
    const std::string quitSaveTime = DataManager::getSqliteValue("_lastSaveTime", "");
    saved.erase("_lastSaveTime");
    app.frames(1);
    EXPECT_TRUE(app.director().isEnded()) << "the game quits";
    keepSave("quit-save");

    step("relaunch");
    std::map<std::string, std::string> resumed;
    launch(app.writableDir(), false, &resumed);
    EXPECT_EQ(DataManager::getSqliteValue("_lastSaveTime", ""), quitSaveTime);
    resumed.erase("_lastSaveTime");
    EXPECT_EQ(differences(resumed, saved), "") << "every value resumes";
    app.advance(3.5);  // the hero and the party walk in
    picture();

    step("second-device");
    kit::TempDir phone;
    launch(phone.path(), true);
    ASSERT_EQ(model->getTotalCoin(), 0) << "a new game on the new phone";
    playTutorial();
    pressAndWait(at(tag::SettingButton), "settings", 0.5);
    pressAndWait(inWindow(Setting::kTransferName), "data transfer", 0.5);
    ASSERT_TRUE(runUntil(cloudIdle));
    if (!dynamic_cast<eng::Button*>(app.scene()->getChildByName("button3"))->isEnabled()) {
        press(app.scene()->getChildByName("button1"), "sign in");
        ASSERT_TRUE(runUntil(cloudIdle));
    }
    press(app.scene()->getChildByName("button3"), "restore");
    app.advance(0.3);
    confirm = dynamic_cast<Modal*>(app.scene()->getChildByTag(CloudSave::kDialogTag));
    ASSERT_NE(confirm, nullptr);
    press(confirm->getChildLayer()->getChildByName("rbutton"), "restore yes");
    ASSERT_TRUE(runUntil([this] { return !dynamic_cast<CloudSave*>(app.scene()); }));
    EXPECT_EQ(DataManager::getSqliteValue("_lastSaveTime", ""), uploadedSaveTime);
    auto restored = persisted();
    restored.erase("_lastSaveTime");
    EXPECT_EQ(differences(restored, uploaded), "") << "the backup gives the same game";
    waitForBattle(10);
    app.advance(3.5);
    picture();

    const double realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "play-through: %.0f s of game time in %.1f s; by play: area %d, hero level %d, %d companions, %d "
        "bosses "
        "won, %d skills used, %d goddess taps; %d story pages read\n",
        gameTime(), realSeconds, areaByPlay, heroLvByPlay, hiredByPlay, bossesWon, skillsUsed, goddessTaps,
        storyPages);
}
