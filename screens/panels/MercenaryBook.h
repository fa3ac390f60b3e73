// The party panel's catalogue ("仲間図鑑") in the battle scene's dialog slot: one armour card per
// companion, companion 0 at the top, in a scroll view named "book", and the diamond plate.
//
// - While it is open the party panel's row buttons are unscheduled; its close callback schedules
//   them again.
// - The cards are built once per opening; afterwards only their named parts change.
#pragma once

#include "screens/panels/MercenaryEquipWindow.h"

namespace eng {
class ScrollView;
}
class Game;

class MercenaryBook : public MercenaryEquipWindow {
public:
    static constexpr const char* kBookName = "book";
    static constexpr float kInnerHeight = 2545;

    // Opens the catalogue in `game`'s dialog slot. Null (logged) without a battle scene or when
    // the slot is taken.
    static MercenaryBook* open(Game* game);

    // The scroll view holding the cards.
    eng::ScrollView* getBook() const;

private:
    void showBook();
    void scheduleRowButtons(bool on);
};
