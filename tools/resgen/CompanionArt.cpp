// The thirteen companions: for each of five armours (described in people.txt with the names the
// table shows), two walking frames and a portrait on the shared 100 x 100 actor canvas, and the
// armour art (worn with the item the companion holds, not worn without), each again in the
// strengthened look (a golden rim and sparkles).
#include <stdexcept>

#include "tools/resgen/Person.h"
#include "tools/resgen/UiKit.h"

namespace resgen {

// Lays the armour's values over a copy of the companion's record, so an armour need state only
// what differs. The first armour with this owner and k is used. One without a k reads as -1 and so
// never matches the 0 to 4 asked for below.
PersonSpec companionSpec(const std::vector<Record>& people, const std::string& id, int k) {
    for (const auto& c : recordsOf(people, "companion")) {
        if (c.str("id") != id) continue;
        for (const auto& a : recordsOf(people, "armour"))
            if (a.str("of") == id && a.integer("k", -1) == k) {
                Record look = c;
                // These three keys describe the armour itself; copying "name" would replace the
                // companion's name with the armour's.
                for (const auto& [key, value] : a.values)
                    if (key != "name" && key != "of" && key != "k") look.values[key] = value;
                return personFromRecord(look);
            }
    }
    // Reached for an unknown id and also for a known companion that has no armour k.
    throw std::runtime_error("no armour " + std::to_string(k) + " for companion " + id);
}

namespace {

Record weaponOf(const std::vector<Record>& weapons, const std::string& id) {
    for (const auto& w : weapons)
        if (w.str("id") == id) return w;
    throw std::runtime_error("no weapon recipe " + id);
}

// A null weapon draws the person with empty hands. The drawing is kept in a lambda so that the
// plain and the strengthened look share it.
void figure(cairo_t* cr, const PersonSpec& s, const Record* weapon, Pose pose, Mood mood, const Place& place,
            bool strong) {
    auto draw = [&] {
        drawPerson(cr, s, pose, mood, place);
        if (weapon) drawWeapon(cr, *weapon, pose, place, s.skin);
    };
    if (!strong) {
        draw();
        return;
    }
    // The rim grows with the figure but never gets thinner than 2.2: scale 1 gives 2.2, and 1.9
    // gives 2.2 * 1.52, about 3.3.
    withRim(cr, hex(0xffd84a), 2.2 * std::max(1.0, place.scale * 0.8), draw);
    double k = place.scale;
    sparkle(cr, place.ox + 22 * k, place.oy + 30 * k, 6 * k, 8, hex(0xffffff));
    sparkle(cr, place.ox + 80 * k, place.oy + 58 * k, 5 * k, 8, hex(0xfff4a0));
}

}  // namespace

void companionJobs(Output& out, Jobs& jobs) {
    // The recipes are read once and shared by pointer, so they stay alive for as long as a job
    // holds them, even after this function has returned.
    auto people = std::make_shared<std::vector<Record>>(readRecipe(out.recipeDir() + "/people.txt"));
    auto weapons = std::make_shared<std::vector<Record>>(
        recordsOf(readRecipe(out.recipeDir() + "/weapons.txt"), "weapon"));
    for (const auto& r : recordsOf(*people, "companion"))
        for (int k = 0; k < 5; ++k)
            jobs.push_back([&out, r, k, weapons, people] {
                PersonSpec s = companionSpec(*people, r.str("id"), k);
                Record w = weaponOf(*weapons, r.str("weapon"));
                std::string base = id2(r.integer("id")) + "_" + std::to_string(k);
                // Each job makes ten pictures: three field poses and two armour views, in both
                // looks.
                for (bool strong : {false, true}) {
                    std::string m = strong ? "_m" : "";
                    const std::pair<Pose, std::string> field[] = {
                        {Pose::Run0, "r_0"}, {Pose::Run1, "r_1"}, {Pose::Stand, "s_0"}};
                    for (const auto& [pose, suffix] : field) {
                        auto c = std::make_unique<Canvas>(100, 100);
                        // The weapon is passed for all three field poses; it is left out only in
                        // the unworn armour view.
                        figure(c->cr, s, &w, pose, Mood::Normal, {0, 0, 1}, strong);
                        out.addFrame("companion_field", "h_" + base + "_" + suffix + m + ".png",
                                     std::move(c));
                    }
                    for (bool worn : {true, false}) {
                        auto c = std::make_unique<Canvas>(160, 240);
                        PersonSpec look = s;
                        look.relaxed = !worn;
                        // At scale 1.9 the 100 x 100 figure takes 190 x 190, placed from x -20 to
                        // 170 and y 48 to 238, so 20 px on the left and 10 on the right fall
                        // outside the 160 x 240 canvas.
                        figure(c->cr, look, worn ? &w : nullptr, Pose::Stand,
                               worn ? Mood::Smile : Mood::Normal, {-20, 48, 1.9}, strong);
                        // The suffixes add up in a fixed order, so the strengthened, unworn
                        // picture ends in "_s_m.png".
                        out.addFrame("companion_armour", "heroes_" + base + (worn ? "" : "_s") + m + ".png",
                                     std::move(c));
                    }
                }
            });
}

}  // namespace resgen
