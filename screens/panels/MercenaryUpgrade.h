// The party panel, the second footer-tab panel of the battle scene: a row per hired companion
// and one for the next to hire, each with its portrait, level, DPS, passive-skill icons and a
// per-frame purchase button (hire, level-up in the chosen unit, evolution every 1000 levels,
// passive unlock); the party's DPS and total level on the panel and on the battle scene's
// status panel; the "new" mark while a hire is affordable; the header's unit drop-down, help,
// catalogue and close controls. Created once and hidden by the battle scene (tag 7069).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"
#include "model/BigNumber.h"
#include "model/GameTables.h"
#include "screens/common/LiveModel.h"
#include "screens/common/ScreenFrame.h"

class CButton;
class Game;

class MercenaryUpgrade : public eng::LayerColor {
public:
    // Names of passive-skill icon k and of its unlock mark on a row background.
    static std::string skillIconName(int k);
    static std::string skillNewMarkName(int k);

    // What a row's button offers, tested in this order.
    enum class RowState { Hire, PassiveUnlock, Evolution, LevelUp };

    static eng::RefPtr<MercenaryUpgrade> create() { return eng::makeRef<MercenaryUpgrade>(); }
    bool init() override;
    // Also schedules (shown) or unschedules (hidden) the row buttons' per-frame refresh.
    void setVisible(bool visible) override;
    // Every frame, hidden or not: the "new" mark and the DPS texts.
    void update(float dt) override;

    // ---- header (added by init after the tutorial, else by the tutorial's last step)
    void showHeaderBtn();
    void showCloseBtn();
    void showHelpBtn();
    void showBookBtn();
    void showUnitBtn();
    void toggleUnitBtn();

    // ---- rows
    void showScrollView();
    void showLvUpBg(int i, float ih);
    void showChara(int i);
    void showLv(int i);
    void showDps(int i);
    void showPassiveSkillIcon(int i);
    void showLvUpBtn(int i);
    void showLvUpLabel(int i);
    void setLvUpBtnColor(int i, bool force);
    bool isVisibledBtn(int i);
    void addLvUpBtn(int n);
    void scrollEvent(eng::Ref* sender, eng::ScrollView::EventType type);

    // ---- purchases
    RowState getRowState(int i);
    cpp_int getCost(int i);
    bool hasLvUpCost(int i);
    void tapLvUpBtn(int i);
    void tapSkillUpBtn(int i);

    // ---- totals and the battle scene's "new" mark
    void redrawAllDps();
    void showTotalDps();
    void showNewMark();

    // ---- windows
    void showDetailWindow(int i);
    void showHelp();
    void showBook();

    // ---- developer aid (no screen adds it): a red square on row i's background whose taps put
    // the next armour (owned or not) on companion i.
    static constexpr const char* kDebugName = "debug";
    void debug(int i);

    int getLastArmor() const { return lastArmor; }
    void setLastArmor(int a) { lastArmor = a; }
    eng::ScrollView* getScrollView() const { return scrollView; }
    // The row button of companion i, null when that row does not exist yet.
    CButton* getRowButton(int i) const;
    // Rows shown: every hired companion and the next one to hire.
    int getRowCount() const;

private:
    // The battle scene the panel is a child of (null outside one).
    Game* game() const;
    eng::Node* rowBg(int i) const;
    float rowY(int i, float ih) const { return ih - 50 - 100 * static_cast<float>(i); }
    // Sets the text of `tag` on `parent`, or makes the label there.
    void setLabel(eng::Node* parent, int tag, const std::string& text, int size, const eng::Vec2& at,
                  const eng::Vec2& anchor, const eng::Color3B& colour);
    void tapRowButton(int i);
    // The level a level-up tap buys from `level`, with the Max count read before the change.
    int nextLevel(int level, int maxCount);

    // The height of the rows' scroll view: from the bottom of the screen to under the header.
    float viewHeight() const { return screen.H / 2 + screen.oy - 200; }

    ScreenFrame screen;  // read once in init
    LiveModel model;
    int lastArmor = -1;
    eng::ScrollView* scrollView = nullptr;  // owned as a child

    // What the DPS labels show now: the per-frame refresh formats only a value that changed
    // (formatting a big number is the expensive part of the frame).
    std::array<std::optional<cpp_int>, tables::kMercenaryCount> shownDps;
    std::optional<cpp_int> shownTotalDps;
    int shownTotalLevel = -1;
};
