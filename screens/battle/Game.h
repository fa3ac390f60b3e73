// The battle scene: one layer, alone in its scene, that builds and runs the whole play screen:
// backgrounds, the monster queue, the hero and companions, the heads-up display, the plates,
// side buttons and hidden panels, the frame loop, taps, notices, stages, areas and bosses.
//
// Implementation files: Game.cpp (construction, panels, side buttons, cross-screen calls),
// GameLoop.cpp (frame loop, taps, notices, back key), GameStages.cpp (monster queue, health bar,
// stages, areas, bosses, farming, cut-ins).
#pragma once

#include <list>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "model/BigNumber.h"

namespace eng {
class EventListenerCustom;
}
class BgObj;
class DataManager;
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

private:
    int trophyState = -1;
    cpp_int videoReward = 0;
    float W = 0, H = 0, ox = 0, oy = 0;
    DataManager* model = nullptr;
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
