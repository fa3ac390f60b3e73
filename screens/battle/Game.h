// The battle scene: one layer, alone in its scene, that builds and runs the whole play screen:
// backgrounds, the monster queue, the hero and companions, the heads-up display, the plates,
// side buttons and hidden panels, the frame loop, taps, notices, stages, areas and bosses.
//
// Implementation files: Game.cpp (construction, panels, side buttons, cross-screen calls),
// GameLoop.cpp (frame loop, taps, notices, back key), GameStages.cpp (monster queue, health bar,
// stages, areas, bosses, farming, cut-ins), GameOffers.cpp (goddess, idle coins and offers),
// GameTutorial.cpp (the tutorial's state table).
//
// Keyed one-shot timers on the layer (arming an armed key restarts its delay): "show2xBtn" 5 s
// after init, "showEscape" and "showChallenge" 1 s after their button appears, "prevchallenge"
// 0.5 s after a farm monster dies, "changeBg" 1 s after the boss of every fifth area dies,
// "gamefinishedPlaying" 0.1 s after the goddess's video finished.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "model/BigNumber.h"
#include "screens/common/LiveModel.h"
#include "screens/common/ScreenFrame.h"

namespace eng {
class EventListenerCustom;
class Label;
class MenuItemSprite;
class Sprite;
}  // namespace eng
class BgObj;
class Mob;
class UI;

class Game : public eng::Layer {
public:
    // A new scene holding one new battle layer (a failed init gives a scene without it).
    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<Game> create();
    ~Game() override;
    bool init() override;
    void onExit() override;
    void update(float dt) override;

    // ---- panels (hero 7068, party 7069, relic 7070, shop 7071) ----
    void togglePlayerUpgrade();
    void toggleMercenaryUpgrade();
    void toggleRelic();
    void toggleShop();
    bool isVisiblePlayerUpgrade();
    bool isVisibleMercenaryUpgrade();
    bool isVisibleRelic();
    bool isVisibleShop();

    // ---- refreshes other screens call ----
    void refreshShopDetail();
    void animationDiamond();
    void showCrystalSeed();
    void redrawMercenaryDps();
    void showPrestigeArmor();
    void showAchievementBtn();
    void showMainStatus();
    void initCharactor();

    // ---- frame loop, taps, notices ----
    void tap(const eng::Vec2& position);
    void showNotice(int id, const std::string& text);
    void removeNotice(int id);
    void showPresentSkillTime(int id);
    void onBackKey();
    void queke();

    // ---- stages, areas, bosses ----
    void showBg1();
    void showStage();
    void showArea();
    void showMob(bool newLineUp);
    void showHp(const cpp_int& hp, const cpp_int& maxHp);
    void nextStage();
    void startBg();
    void stopBg();
    void stayMercenary();
    void attackMercenary();
    void showBossTime();
    void bossCutin();
    void newAreaCutin();
    void showEscape();
    void showChallenge();
    void lose();
    void challenge();
    void prevChallenge();
    void changeBg();
    // The next background's images start decoding while the boss of a fifth area falls, so the
    // change of background itself decodes nothing.
    void preloadBackground(int bg);
    static std::string bgSheetImage(int bg);
    static std::string skyImage(int bg);

    // ---- goddess, idle coins, offers ----
    void spawnGoddess();
    void tapGoddess();
    void show2xBtn();
    void showReviewBtn();
    void showSleepCoin();
    void showVaruPopupWindow();

    // ---- tutorial ----
    void tutorial();

    // ---- read access for tests and sibling screens ----
    UI* getHud() const { return hud; }
    eng::Node* getBattleLayer() const;
    const std::list<eng::RefPtr<Mob>>& getMobs() const { return mobs; }
    float getBossTimeLeft() const { return bossTimeLeft; }
    const std::vector<int>& getNoticeIds() const { return noticeIds; }
    bool isAreaChangePending() const { return areaChangePending; }
    // -1 before the trophy button was first built, 0 plain, 1 a reward is waiting.
    int getTrophyState() const { return trophyState; }

    // Notice banners live this long (seconds) unless their id says otherwise.
    static constexpr float kNoticeLifetime = 2.0f;
    // The auto-tap notice's lifetime.
    static constexpr float kAutoTapNoticeLifetime = 120.1f;

private:
    void landDropsInFlight();
    // ---- construction (Game.cpp)
    void addHeader();
    void addFooterBackground();
    void initMenuLayer();
    void addSkillButtons();
    void addSideButtons();
    void addSettingButton();
    void addArmorSkillIcons();
    void addListeners();
    void playPrestigeStory();
    // A one-item menu at the layer's origin whose item shows `frame`, anchored and placed as given.
    eng::MenuItemSprite* addSideButton(const std::string& frame, int tag, float y,
                                       std::function<void()> onTap);
    void openSetting();
    void openAchievement();
    void tapTrophy();
    // Shows or hides the panel at `tag`; false when it is missing. `wasVisible` gets its state before.
    bool togglePanel(int tag, bool& wasVisible);
    bool isVisiblePanel(int tag) const;
    // Plays a story in the story slot; `then` (may be empty) runs when it ends.
    void playStory(const std::string& path, std::function<void()> then);
    // A one-time help story: marks help `n`, records `path` as shown and plays it.
    void playHelp(int n, const std::string& path, std::function<void()> then);
    // The blinking pointing hint (tag 7117), flipped vertically, that removes itself after five blinks.
    void blinkHint(const eng::Vec2& at);

    // ---- frame loop (GameLoop.cpp)
    void skillParticle();
    void autoTap(float dt);
    void bossTimer(float dt);
    void shadowSkill();
    bool isSkillRunning(int skill);
    // True while the tutorial waits for a panel: taps do not strike then.
    bool isTapBlockedByTutorial();
    void addTapEffects(const eng::Vec2& position);
    void restackNotices();
    eng::Vec2 noticeRow(size_t index) const;
    eng::RefPtr<eng::Sprite> createNotice(int id, const std::string& text);
    static float noticeLifetime(int id);
    static float presentSkillTime(int id);
    void addKeyListener();

    // ---- tutorial (GameTutorial.cpp)
    // Records tutorial story `n` as shown and plays it; `then` runs when it ends.
    void playTutorialStory(int n, std::function<void()> then);
    // The pointing hints (tag::Hint): the rocking hand over the monster, fading in after `delay`
    // seconds, and the blinking arrow at `at`. Each replaces the hint shown before.
    void addTapHint(float delay);
    void addArrowHint(const eng::Vec2& at);
    // The last step's actions, all in one frame.
    void finishTutorial();

    // ---- stages (GameStages.cpp)
    // Walk-in time of the monsters (relic 18 speeds it up).
    float walkInTime();
    // The boss's hit points after the equipment's and relic 12's reduction (unchanged when 0 %).
    cpp_int reducedBossHp(const cpp_int& hp);
    // Sets the monster's hit points and maximum to h when it is a boss and the reduction applies.
    cpp_int frontHp(Mob* mob, bool boss);
    void walkIn(Mob* mob, bool front);
    eng::Sprite* stagePlate() const;
    // A horizontal bar over "main_mo_st_bar_1.png" tinted `color` with its frame, both at `at`
    // on the stage plate; the bar gets `tag`.
    void addPlateBar(eng::Node* plate, const eng::Vec2& at, const eng::Color3B& color, int tag);
    eng::Label* plateLabel(eng::Node* plate, int tag, const eng::Vec2& at, const eng::Vec2& anchor);
    void refreshAreaLabel(eng::Node* label, int tag, const std::string& text, int size, const eng::Vec2& at);
    void showAreaIcon(const std::string& frame, int iconTag, int labelTag, int number, int size, float dx,
                      float labelDy);
    // A menu button at the area plate's corner (escape or challenge), created disabled and enabled by
    // the timer `key` after 1 s.
    eng::MenuItemSprite* addAreaButton(const std::string& frame, int tag, const std::string& key,
                                       std::function<void()> onTap);
    void removeAreaButton(int tag, const std::string& key);
    // Letters "<prefix><i>.png", i = 0..letters - 1, fly in one by one and off to the left.
    void cutin(const std::string& prefix, int letters, int tag);
    void resumeShadow();
    void stopShadow();
    void playMilestoneStory();
    void nextArea();

    // ---- goddess, idle coins and offers (GameOffers.cpp)
    bool isAnyPresentSkillRunning();
    // The battle layer, with `from` set to the goddess's position; null (logged) without either.
    eng::Node* prizeLayer(eng::Vec2& from);
    void goddessCoin();
    void goddessDiamond();
    // A free run of a skill that is not running; the goddess coins below hero level 3 or with none.
    void presentSkill();
    // `count` gift coins of `per` each from `from` on the battle layer.
    void addGiftCoins(eng::Node* battle, const cpp_int& per, int count, const eng::Vec2& from);
    void showGoddessWindow();
    // The goddess video's prize, paid and saved; the prize window follows on the running battle scene.
    static void goddessVideoFinished(const cpp_int& prize);
    static Game* runningGame();
    void showGoddessPresent(const std::string& message);
    void tapPig();
    void show2xWindow();
    void showReview();
    void showVaruAdBtn();

    int trophyState = -1;
    cpp_int videoReward = 0;
    ScreenFrame screen;  // W, H, ox, oy and the terms built on them, read once in init
    LiveModel model;
    BgObj* b = nullptr;
    BgObj* c = nullptr;
    BgObj* d = nullptr;
    BgObj* e = nullptr;
    UI* hud = nullptr;
    std::list<eng::RefPtr<Mob>> mobs;
    float bossTimeLeft = 30.0f;
    std::vector<int> noticeIds;
    eng::EventListenerCustom* achievementListener = nullptr;
    bool areaChangePending = false;
};
