// Custom events of the whole program: the one place their names are written. Each is dispatched
// by name and delivered at once, inside the dispatching call, to every listener; none carries data
// except DamageMob. The events of the host bridge and the cloud restore, which the model and the
// services send too, are named in services/HostEvents.h, included here.
#pragma once

#include <string>

#include "services/HostEvents.h"

namespace event {

// ---- battle
constexpr const char* DamageMob = "damageMob";  // a strike on the front monster; payload `MobDamage`
constexpr const char* ReloadAchievement = "reloadAchivement";  // achievement progress may have moved
constexpr const char* PlayerReload = "playerReload";           // the hero's equipment changed: reload looks
constexpr const char* Skill0 = "skill0";                       // active skill 0 pressed: the hero's strike
constexpr const char* StayMercenary = "stayMercenary";         // companions stand still
constexpr const char* AttackMercenary = "attackMercenary";     // companions start attacking
constexpr const char* ReloadMercenaryFormat = "reloadMercenary_%d";  // one companion's looks changed
// The event that reloads the looks of the companion at `index`.
inline std::string reloadMercenary(int index) {
    return "reloadMercenary_" + std::to_string(index);
}

// ---- dialogs
constexpr const char* ModalGrayOff = "modal_gray_off";  // a dialog opens: the others stop dimming
constexpr const char* ModalGrayOn = "modal_gray_on";    // a dialog left: the rest dim again

}  // namespace event
