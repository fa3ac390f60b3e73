#include "screens/battle/Game.h"

#include "engine/base/Log.h"
#include "screens/battle/BgObj.h"
#include "screens/battle/Mob.h"
#include "screens/battle/UI.h"
#include "screens/common/LayerScene.h"
#include "screens/common/ScreenTags.h"

// STAND-IN: an empty battle layer until the battle scene is built.
eng::RefPtr<eng::Scene> Game::scene() {
    return sceneWithLayer<Game>();
}
eng::RefPtr<Game> Game::create() {
    return eng::makeRef<Game>();
}
Game::~Game() = default;
bool Game::init() {
    if (!eng::Layer::init()) return false;
    eng::log("Game: battle scene ready");
    return true;
}
void Game::onExit() {
    eng::Layer::onExit();
}
void Game::update(float) {}
eng::Node* Game::getBattleLayer() const {
    return getChildByTag(tag::BattleLayer);
}
void Game::togglePlayerUpgrade() {}
void Game::toggleMercenaryUpgrade() {}
void Game::toggleRelic() {}
void Game::toggleShop() {}
bool Game::isVisiblePlayerUpgrade() {
    return false;
}
bool Game::isVisibleMercenaryUpgrade() {
    return false;
}
bool Game::isVisibleRelic() {
    return false;
}
bool Game::isVisibleShop() {
    return false;
}
void Game::refreshShopDetail() {}
void Game::animationDiamond() {}
void Game::showCrystalSeed() {}
void Game::redrawMercenaryDps() {}
void Game::showPrestigeArmor() {}
void Game::showAchievementBtn() {}
void Game::showMainStatus() {}
void Game::initCharactor() {}
void Game::tap(const eng::Vec2&) {}
void Game::showNotice(int, const std::string&) {}
void Game::removeNotice(int) {}
void Game::showPresentSkillTime(int) {}
void Game::onBackKey() {}
void Game::queke() {}
void Game::showBg1() {}
void Game::showStage() {}
void Game::showArea() {}
void Game::showMob(bool) {}
void Game::showHp(const cpp_int&, const cpp_int&) {}
void Game::nextStage() {}
void Game::startBg() {}
void Game::stopBg() {}
void Game::stayMercenary() {}
void Game::attackMercenary() {}
void Game::showBossTime() {}
void Game::bossCutin() {}
void Game::newAreaCutin() {}
void Game::showEscape() {}
void Game::showChallenge() {}
void Game::lose() {}
void Game::challenge() {}
void Game::prevChallenge() {}
void Game::changeBg() {}
void Game::spawnGoddess() {}
void Game::tapGoddess() {}
void Game::show2xBtn() {}
void Game::showReviewBtn() {}
void Game::showSleepCoin() {}
void Game::showVaruPopupWindow() {}
void Game::tutorial() {}
