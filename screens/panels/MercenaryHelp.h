// The party panel's help window in the battle scene's dialog slot: three fixed texts on DPS, the
// party and companion armour.
#pragma once

#include "screens/common/Modal.h"

class Game;

class MercenaryHelp : public Modal {
public:
    // Opens the help window in `game`'s dialog slot. Null (logged) without a battle scene or when
    // the slot is taken.
    static MercenaryHelp* open(Game* game);

private:
    void showHelp();
};
