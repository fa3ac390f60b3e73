#include "screens/battle/UI.h"

#include "model/DataManager.h"

// STAND-IN: the counters and the footer tabs come with the heads-up display work.
eng::RefPtr<UI> UI::create() {
    return eng::makeRef<UI>();
}
bool UI::init() {
    if (!eng::LayerColor::init()) return false;
    model = DataManager::getInstance();
    return true;
}
void UI::update(float) {}
void UI::showHeader() {}
void UI::showCoin() {}
void UI::showDiamond() {}
void UI::showCrystalSeed() {}
void UI::show2xTime() {}
void UI::animationCoin() {}
void UI::animationDiamond() {}
void UI::animationCrystalSeed() {}
void UI::showFooter() {}
void UI::showPlayerUpgradeBtn(bool) {}
void UI::showMercenaryUpgradeBtn(bool) {}
void UI::showRelicBtn(bool) {}
void UI::showShopBtn(bool) {}
void UI::closeOther(int) {}
float UI::tabLineHeight() const {
    return 0;
}
