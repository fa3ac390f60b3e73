// The payload of the "damageMob" event: one hit on the front monster. The sender builds it on
// its own stack and dispatches synchronously; a listener copies what it needs before returning.
#pragma once

#include "model/BigNumber.h"

struct MobDamage {
    cpp_int damage = 0;
    bool critical = false;
    // Displayed hits (the hero's) get the boss bonus, the coin skills' coins, a number and a shake;
    // companions' hits do not.
    bool show = false;
};
