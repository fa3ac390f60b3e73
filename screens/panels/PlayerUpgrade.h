// The hero panel: the first footer-tab panel of the battle scene, where coins buy hero levels
// (in units of 1, 10, 100 or as many as the coins allow) and active skills, and whose last skill
// row opens the restructure window. Created hidden by the battle scene at tag::PlayerUpgrade.
//
// - The panel's own per-frame update runs from init on, also while hidden: the new-skill mark
//   on the battle scene and the tap-damage figures (the panel and the main status panel).
// - The level-up button and the skill-row buttons are CButtons whose per-frame callbacks run
//   only while the panel is shown and no window of it is open (buttonScheduleUpdate). They
//   redraw only after the model's hero refresh flag was raised (every coin spend, every pulse
//   of the coin counter, a unit change), so an unchanged panel costs a flag test per frame.
//   Skill rows also redraw when they scroll into view or the panel is shown again, and only
//   while they are on screen.
//
// Implementation files: PlayerUpgrade.cpp (construction, layout, header, close control,
// per-frame texts), PlayerUpgradeLevel.cpp (the hero row: portrait, level, level-up button,
// unit drop-down), PlayerUpgradeSkills.cpp (the skill rows), PlayerUpgradePrestige.cpp (the
// restructure window and its iris wipe).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "model/BigNumber.h"
#include "screens/common/LiveModel.h"
#include "screens/common/ScreenFrame.h"

namespace eng {
class ScrollView;
}
class CButton;
class Game;

class PlayerUpgrade : public eng::LayerColor {
public:
    // Node tags of the panel (z-order = tag). On the panel:
    enum PanelTag {
        kScrollView = 40,
        kHeaderBg = 41,
        kEquipMenu = 42,
        kUnitMenu = 43,
        kStoryMenu = 44,
        kUnitDropDown = 61,
        kCloseMenu = 62,
        kTdmgLabel = 63,  // the tap-damage value and its caption
    };
    // In the scroll view:
    enum RowTag {
        kHeroRowBg = 1,
        kSkillRowBgBase = 2,    // skill row i's background: kSkillRowBgBase + i
        kSkillRowBtnBase = 13,  // skill row i's button: kSkillRowBtnBase + i
        kLvUpBtn = 24,
        kLvUpPlate = 25,
        kLvUpCoin = 28,
        kLvLabel = 29,
        kTitleLabel = 30,  // also named "title"
        kMiniPlayer = 31,  // also named "miniPlayer"
        kBonusPlate = 32,
        kLvUpCost = 34,
        kSkillTitle = 41,
    };
    // On the level-up button, a skill row's background and a skill row's button:
    enum PartTag {
        kLvUpUpper = 26,
        kLvUpLower = 27,
        kRowLv = 33,
        kRowDetail = 45,
        kRowPlate = 35,
        kRowCoin = 36,
        kRowCost = 37,
        kRowUpper = 38,
        kRowLower = 39,
    };
    static constexpr int skillRowBg(int i) { return kSkillRowBgBase + i; }
    static constexpr int skillRowBtn(int i) { return kSkillRowBtnBase + i; }

    static constexpr int kSkillRows = 7;  // six active skills and the restructure row
    static constexpr int kPrestigeRow = 6;
    static constexpr int kMaxSkillLv = 30;

    static eng::RefPtr<PlayerUpgrade> create() { return eng::makeRef<PlayerUpgrade>(); }
    ~PlayerUpgrade() override;
    bool init() override;
    // Shows or hides the panel and starts or stops its buttons' per-frame callbacks.
    void setVisible(bool visible) override;
    // The new-skill mark, then the tap-damage figures.
    void update(float dt) override;

    // ---- building (PlayerUpgrade.cpp, PlayerUpgradeLevel.cpp)
    void showScrollView();
    void showCloseBtn();
    // The unit, equipment and story buttons; the tutorial adds them at its end.
    void showHeaderBtn();
    void showUnitBtn();
    void showEquipBtn();
    void showStoryBtn();
    // Rebuilt after equipment changes and on return to the foreground.
    void showMiniPlayer();
    void showLvUpBtn();
    void showLv();
    void showLvUpLabel();
    void toggleUnitBtn();
    // Starts (true) or stops the level-up and skill buttons' per-frame callbacks; the panel's
    // windows stop them while open.
    void buttonScheduleUpdate(bool b);

    // ---- hero level-up (PlayerUpgradeLevel.cpp)
    // Coins for the current unit ("Max": as many levels as the coins buy, at least one).
    cpp_int getCost();
    bool hasLvUpCost();
    // Redraws the button when forced or when the model's hero refresh flag was raised.
    void setLvUpBtnColor(bool force);
    void tapLvUpBtn();

    // ---- per-frame texts (PlayerUpgrade.cpp)
    void showNewMark();
    void showTdmg();

    // ---- skill rows (PlayerUpgradeSkills.cpp)
    void showSkillBtn(int i);
    void showSkillLv(int i);
    void showActiveSkillDetail(int i);
    bool isVisibledSkillBtn(int i);
    // Below the top level and the next level affordable.
    bool hasSkillUpCost(int i);
    void tapSkillBtn(int i);

    // ---- restructure window (PlayerUpgradePrestige.cpp)
    void prestige();
    // The confirmed restructure: the iris closes and the transition scene takes over.
    void execPrestige();

    // ---- the panel's other windows
    void showEquip();
    void showStory();

    int getAttackPattern() const { return attackPattern; }
    int getEquipTab() const { return equipTab; }

private:
    eng::Node* battleScene() const { return getParent(); }
    Game* game() const;
    // A CButton on `parent` under `tag` (reused when present), its normal image loaded, its
    // per-frame callback and its touch-ended handler set.
    CButton* makeRowButton(eng::Node* parent, int tag, std::function<void(CButton*)> refresh,
                           std::function<void()> tapped);
    // Resets the hero tab's face and hides the panel through the battle scene.
    void hidePanel();
    // Plays a story in the battle scene's story slot; `then` runs when it ends.
    void playStory(const std::string& path, std::function<void()> then);
    // The one-time help story n (recorded as seen) before `then`, or `then` at once.
    void helpThen(int n, std::function<void()> then);
    // One header button: the menu item at `x` holding `build`'s labels on both of its images.
    void addHeaderButton(int tag, float x, std::function<void(eng::Node*)> build,
                         std::function<void()> tapped);
    void chooseUnit(int v);
    void refreshSkillRow(int i, CButton* button);
    void showSkillHint();

    int attackPattern = 0;  // the equipment window's hero preview pattern
    ScreenFrame screen;     // read once in init
    LiveModel model;
    int equipTab = 0;                       // the equipment window's kind tab
    eng::ScrollView* scrollView = nullptr;  // owned as a child

    // Skill rows redraw once per refresh of the level-up button (which reads and clears the
    // model's hero flag), once when they come into view, once when the panel is shown and when
    // the coins they were drawn for have changed (a gift raises no flag).
    int refreshCount = 0;
    std::array<int, kSkillRows> rowRefreshSeen{};
    std::array<cpp_int, kSkillRows> rowCoinSeen{};
};
