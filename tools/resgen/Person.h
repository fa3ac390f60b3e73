// One drawer for every person in the game (hero, companions, goddess, story cast), so they
// share proportions and style. Coordinates are in units of a 100 x 100 field canvas with the
// feet at (50, 97); `scale` and `origin` place that box on the target.
#pragma once

#include "tools/resgen/Paint.h"
#include "tools/resgen/Recipe.h"

namespace resgen {

enum class Pose { Stand, Run0, Run1, Strike0, Strike1, Strike2 };
enum class Mood { Normal, Smile, Sad, Angry, Surprise };

struct PersonSpec {
    Rgb skin = hex(0xf6c9a0), hair = hex(0x4a3426), top = hex(0x4a6fd0), bottom = hex(0x3a3448),
        trim = hex(0xf2c438), eyes = hex(0x2b1d2a), boots = hex(0x5a3a2a);
    std::string hairStyle = "short";  // short, receding, long, ponytail, spiky, bob, twin, bun, none
    // suit, tunic, robe, armour, dress, track, ninja, breastplate, chainmail, sweater, formal
    std::string outfit = "tunic";
    std::string head = "none";  // none, helmet, hat, hood, tiara, bandana, horns, crown, band, halo
    std::string pattern;        // "scales" on the top
    bool moustache = false, belly = false, cape = false, wings = false;
    Rgb cape_ = hex(0xc03a3a), wingColour = hex(0xf8f4ff);
    double height = 1.0;   // body height factor
    bool relaxed = false;  // unarmed: the front arm hangs when standing
};

PersonSpec personFromRecord(const Record& r);
// Companion `id` in its armour k: the companion record with the armour record's looks.
PersonSpec companionSpec(const std::vector<Record>& people, const std::string& id, int k);
// The "cast" record `id` of <recipeDir>/people.txt; throws when there is none.
PersonSpec castMember(const std::string& recipeDir, const std::string& id);

// Hand position and weapon angle (radians, 0 = pointing right, clockwise positive) of a pose.
struct Grip {
    double x, y, angle;
};
Grip gripOf(Pose p);

struct Place {
    double ox = 0, oy = 0, scale = 1;  // unit (0,0) maps to (ox, oy)
    bool faceOnly = false;             // draw the head only (face overlays)
};

void drawPerson(cairo_t* cr, const PersonSpec& spec, Pose pose, Mood mood, const Place& place);
// Weapon of `kind` held in the pose's grip (same units and placement).
void drawWeapon(cairo_t* cr, const Record& weapon, Pose pose, const Place& place, Rgb hand = hex(0xf6c9a0));
// The weapon with its grip at (x, y), turned by `angle` (monsters' held items).
void drawWeaponAt(cairo_t* cr, const Record& weapon, double x, double y, double angle, double scale);
// The weapon alone, diagonal, centred at (cx, cy) (equipment pictures).
void drawWeaponItem(cairo_t* cr, const Record& weapon, double cx, double cy, double scale);
// The coin-boost cat (ケット・シー) standing, units as above.
void drawCat(cairo_t* cr, const Place& place, Mood mood);

}  // namespace resgen
