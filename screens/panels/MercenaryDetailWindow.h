// The status window of one companion in the battle scene's dialog slot, opened from its portrait
// on the party panel: level and DPS, its armour card (the same card and actions as in the
// catalogue), how DPS grows, and its seven passive skills with their names, effects and locks.
//
// - Built once when opened; it does not follow level or coin changes behind it.
// - The party panel's row buttons keep running while it is open.
#pragma once

#include <string>

#include "screens/panels/MercenaryEquipWindow.h"

namespace eng {
class ScrollView;
}
class Game;

class MercenaryDetailWindow : public MercenaryEquipWindow {
public:
    static constexpr int kPassiveSkills = 7;
    static constexpr float kInnerHeight = 720;
    static constexpr const char* kSkillView = "skills";
    static constexpr const char* kStatusLine = "status";
    static constexpr const char* kGrowthText =
        "仲間のDPSは1000レベル毎に進化で10倍、\nそれ以降は25レベル毎に4倍されます。";

    // Names in the skill view: passive skill k's icon (its unlock level label is the icon's child).
    static std::string skillIconName(int k);

    // Opens companion i's (0..12) status window in `game`'s dialog slot. Null (logged) without a
    // battle scene, for an index outside 0..12, or when the slot is taken.
    static MercenaryDetailWindow* open(Game* game, int i);

    int getIndex() const { return index; }
    eng::ScrollView* getSkillView() const;

private:
    void showDetailWindow();
    void showPassiveRow(eng::ScrollView* view, int k);

    int index = 0;
};
