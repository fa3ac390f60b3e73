// Monsters: one recipe per family (monsters.txt); the number of a picture chooses its body shape,
// hue and features, so 208 pictures share one style and each looks different. Drawn in a
// 100 x 100 unit box with the feet on the bottom edge, facing left (towards the hero).
//
// Sections: the look of a picture and its features (eyes, mouth, horns, spikes, spots, feet);
// drawBody, one branch per body kind; the families from monsters.txt; drawMonster (the two
// special monsters, then the families); monsterJobs.
#include <cmath>
#include <mutex>

#include "tools/resgen/Families.h"
#include "tools/resgen/Person.h"
#include "tools/resgen/Recipe.h"
#include "tools/resgen/UiKit.h"

namespace resgen {

namespace {

struct Look {
    Rgb base, accent, belly;
    int eyes, eyeStyle, mouth, horns, spikes;
    bool spots, crown;
    Rgb aura;
    bool hasAura;
    double lw;
};

const double kLw = 1.8;

void eye(cairo_t* cr, double x, double y, double r, int style) {
    flat(cr, circle(x, y, r), hex(0xffffff), kLw * 0.8);
    double px = x - r * 0.3, py = y + (style == 2 ? r * 0.2 : 0);
    flat(cr, circle(px, py, r * 0.55), hex(0x2b1d2a), 0);
    flat(cr, circle(px - r * 0.2, py - r * 0.25, r * 0.18), hex(0xffffff), 0);
    if (style == 1) {  // angry lid
        flat(cr, polygon({x - r * 1.2, y - r * 1.25, x + r * 1.2, y - r * 0.5, x + r * 1.2, y - r * 1.3}), hex(0x2b1d2a), 0);
    } else if (style == 2) {  // sleepy lid
        cairo_save(cr);
        cairo_arc(cr, x, y, r + 0.3, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.17, 0.11, 0.16);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void eyes(cairo_t* cr, const Look& k, double cx, double cy, double r) {
    if (k.eyes == 1)
        eye(cr, cx, cy, r * 1.4, k.eyeStyle);
    else if (k.eyes == 3) {
        eye(cr, cx - r * 1.6, cy, r, k.eyeStyle);
        eye(cr, cx + r * 1.2, cy, r, k.eyeStyle);
        eye(cr, cx - r * 0.2, cy - r * 1.6, r * 0.8, k.eyeStyle);
    } else {
        eye(cr, cx - r * 1.4, cy, r, k.eyeStyle);
        eye(cr, cx + r * 1.1, cy, r * 0.9, k.eyeStyle);
    }
}

void mouth(cairo_t* cr, const Look& k, double cx, double cy, double w) {
    Rgb red = hex(0xb8404a);
    switch (k.mouth) {
        case 0:  // fangs
            flat(cr, [=](cairo_t* c) {
                cairo_move_to(c, cx - w, cy);
                cairo_curve_to(c, cx - w * 0.5, cy + w * 0.7, cx + w * 0.5, cy + w * 0.7, cx + w, cy);
                cairo_close_path(c);
            }, red, kLw);
            flat(cr, polygon({cx - w * 0.6, cy + 0.3, cx - w * 0.35, cy + w * 0.45, cx - w * 0.15, cy + 0.3}), hex(0xffffff), kLw * 0.5);
            flat(cr, polygon({cx + w * 0.6, cy + 0.3, cx + w * 0.35, cy + w * 0.45, cx + w * 0.15, cy + 0.3}), hex(0xffffff), kLw * 0.5);
            break;
        case 1:  // grin
            cairo_save(cr);
            cairo_set_line_width(cr, kLw);
            cairo_set_source_rgb(cr, 0.17, 0.11, 0.16);
            cairo_arc(cr, cx, cy - w * 0.4, w, 0.2 * M_PI, 0.8 * M_PI);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        case 2:  // tongue out
            flat(cr, ellipse(cx, cy, w * 0.7, w * 0.35), red.darker(0.3), kLw);
            flat(cr, ellipse(cx + w * 0.1, cy + w * 0.35, w * 0.3, w * 0.35), hex(0xf07a90), kLw * 0.8);
            break;
        default:  // zigzag teeth
            flat(cr, polygon({cx - w, cy, cx - w * 0.6, cy + w * 0.4, cx - w * 0.2, cy, cx + w * 0.2, cy + w * 0.4,
                              cx + w * 0.6, cy, cx + w, cy + w * 0.4, cx + w, cy + w * 0.5, cx - w, cy + w * 0.5}),
                 hex(0xffffff), kLw * 0.8);
    }
}

void horns(cairo_t* cr, const Look& k, double cx, double cy, double r) {
    if (!k.horns) return;
    for (int s = 0; s < k.horns; ++s) {
        double x = k.horns == 1 ? cx : cx + (s ? r * 0.5 : -r * 0.5);
        body(cr, [=](cairo_t* c) {
            cairo_move_to(c, x - r * 0.18, cy);
            cairo_curve_to(c, x - r * 0.2, cy - r * 0.4, x - r * 0.05, cy - r * 0.7, x + r * 0.15, cy - r * 0.8);
            cairo_curve_to(c, x + r * 0.05, cy - r * 0.5, x + r * 0.2, cy - r * 0.2, x + r * 0.18, cy);
            cairo_close_path(c);
        }, k.accent.lighter(0.4), kLw);
    }
}

void spikes(cairo_t* cr, const Look& k, double cx, double cy, double r, double a0, double a1) {
    if (!k.spikes) return;
    int n = 3 + k.spikes;
    for (int i = 0; i < n; ++i) {
        double a = a0 + (a1 - a0) * (i + 0.5) / n, w = 0.18;
        body(cr, polygon({cx + std::cos(a - w) * r, cy + std::sin(a - w) * r, cx + std::cos(a) * r * 1.3,
                          cy + std::sin(a) * r * 1.3, cx + std::cos(a + w) * r, cy + std::sin(a + w) * r}),
             k.accent, kLw);
    }
}

void spotsOn(cairo_t* cr, const Look& k, double cx, double cy, double r, Rng& rng) {
    if (!k.spots) return;
    for (int i = 0; i < 4; ++i)
        flat(cr, circle(cx + rng.uniform(-r, r) * 0.6, cy + rng.uniform(-r, r) * 0.5, rng.uniform(r * 0.08, r * 0.16)),
             k.base.darker(0.25), 0, 0.8);
}

void feet(cairo_t* cr, const Look& k, double x0, double x1) {
    for (double x : {x0, x1}) body(cr, ellipse(x, 94, 9, 5), k.base.darker(0.3), kLw);
}

void drawBody(cairo_t* cr, const std::string& kind, const Look& k, Rng& rng) {
    if (kind == "slime") {
        body(cr, [](cairo_t* c) {
            cairo_move_to(c, 10, 96);
            cairo_curve_to(c, 6, 60, 30, 22, 50, 22);
            cairo_curve_to(c, 72, 22, 96, 60, 90, 96);
            cairo_close_path(c);
        }, k.base, kLw);
        spikes(cr, k, 50, 62, 36, -M_PI * 0.85, -M_PI * 0.15);
        gloss(cr, 36, 40, 12, 8, 0.7);
        spotsOn(cr, k, 55, 70, 30, rng);
        eyes(cr, k, 42, 58, 6);
        mouth(cr, k, 42, 74, 8);
        horns(cr, k, 50, 26, 30);
    } else if (kind == "beast") {
        body(cr, polygon({72, 64, 92, 50, 88, 72}), k.base.darker(0.1), kLw);  // tail
        for (double x : {30, 44, 62, 76}) body(cr, roundRect(x - 5, 76, 10, 20, 4), k.base.darker(0.15), kLw);
        body(cr, ellipse(56, 66, 32, 20), k.base, kLw);
        body(cr, ellipse(52, 72, 18, 9), k.belly, 0);
        spikes(cr, k, 58, 66, 22, -M_PI * 0.8, -M_PI * 0.3);
        body(cr, polygon({18, 34, 22, 14, 32, 30}), k.base, kLw);
        body(cr, polygon({38, 30, 46, 12, 50, 32}), k.base, kLw);
        body(cr, circle(30, 46, 20), k.base, kLw);
        body(cr, ellipse(16, 54, 10, 8), k.belly, kLw);
        flat(cr, ellipse(9, 51, 3, 2.4), hex(0x2b1d2a), 0);
        eyes(cr, k, 28, 40, 4.5);
        mouth(cr, k, 18, 60, 6);
        horns(cr, k, 32, 28, 20);
        spotsOn(cr, k, 60, 62, 26, rng);
    } else if (kind == "bird") {
        for (double x : {42, 58}) {
            cairo_save(cr);
            cairo_set_line_width(cr, 3);
            cairo_set_source_rgb(cr, 0.9, 0.6, 0.2);
            cairo_move_to(cr, x, 78);
            cairo_line_to(cr, x, 94);
            cairo_stroke(cr);
            cairo_restore(cr);
            body(cr, ellipse(x - 3, 95, 7, 3), hex(0xf0a040), kLw * 0.8);
        }
        body(cr, [](cairo_t* c) {
            cairo_move_to(c, 70, 50);
            cairo_curve_to(c, 96, 30, 100, 56, 92, 70);
            cairo_curve_to(c, 86, 74, 76, 70, 70, 66);
            cairo_close_path(c);
        }, k.accent, kLw);
        body(cr, ellipse(50, 58, 28, 24), k.base, kLw);
        body(cr, ellipse(44, 66, 16, 12), k.belly, 0);
        body(cr, polygon({16, 50, 28, 44, 28, 56}), hex(0xf0a040), kLw);
        eyes(cr, k, 38, 46, 5);
        body(cr, polygon({44, 34, 50, 18, 56, 34}), k.accent, kLw);
        spotsOn(cr, k, 56, 56, 20, rng);
    } else if (kind == "golem") {
        feet(cr, k, 34, 68);
        body(cr, roundRect(18, 40, 64, 50, 8), k.base, kLw);
        body(cr, roundRect(6, 46, 16, 34, 6), k.base.darker(0.1), kLw);
        body(cr, roundRect(78, 46, 16, 34, 6), k.base.darker(0.1), kLw);
        body(cr, roundRect(30, 14, 40, 30, 6), k.base.lighter(0.1), kLw);
        flat(cr, polygon({30, 56, 46, 62, 40, 76}), k.base.darker(0.2), 0, 0.7);
        flat(cr, circle(60, 68, 6), k.accent, kLw * 0.7);
        eyes(cr, k, 47, 28, 4.5);
        mouth(cr, k, 46, 38, 6);
        horns(cr, k, 50, 16, 22);
        spikes(cr, k, 50, 40, 30, -M_PI * 0.9, -M_PI * 0.1);
    } else if (kind == "ghost") {
        flat(cr, ellipse(50, 95, 22, 4), hex(0x2b1d2a), 0, 0.25);
        body(cr, [](cairo_t* c) {
            cairo_move_to(c, 18, 84);
            cairo_curve_to(c, 10, 30, 34, 14, 50, 14);
            cairo_curve_to(c, 70, 14, 92, 30, 82, 84);
            for (int i = 0; i < 4; ++i) {
                double x = 82 - i * 16;
                cairo_curve_to(c, x - 4, 92, x - 10, 92, x - 16, 84);
            }
            cairo_close_path(c);
        }, k.base.lighter(0.3), kLw);
        body(cr, ellipse(16, 56, 8, 12), k.base.lighter(0.3), kLw);
        gloss(cr, 40, 30, 12, 8, 0.6);
        eyes(cr, k, 42, 46, 6);
        mouth(cr, k, 40, 64, 7);
        horns(cr, k, 50, 18, 26);
    } else if (kind == "plant") {
        body(cr, polygon({30, 72, 70, 72, 64, 96, 36, 96}), hex(0xb06a44), kLw);
        body(cr, roundRect(26, 68, 48, 8, 3), hex(0xc07a54), kLw);
        body(cr, roundRect(46, 40, 8, 30, 3), hex(0x5cb85c), kLw);
        for (int s : {-1, 1})
            body(cr, ellipse(50 + s * 16, 58, 14, 6), hex(0x6cc86c), kLw);
        int petals = 7;
        for (int i = 0; i < petals; ++i) {
            double a = i * 2 * M_PI / petals;
            body(cr, ellipse(50 + std::cos(a) * 20, 32 + std::sin(a) * 20, 11, 11), k.accent, kLw);
        }
        body(cr, circle(50, 32, 18), k.base, kLw);
        eyes(cr, k, 46, 28, 4);
        mouth(cr, k, 46, 40, 6);
    } else if (kind == "dragon") {
        body(cr, [](cairo_t* c) {  // tail
            cairo_move_to(c, 70, 78);
            cairo_curve_to(c, 92, 80, 98, 66, 94, 52);
            cairo_curve_to(c, 90, 66, 82, 70, 70, 68);
            cairo_close_path(c);
        }, k.base, kLw);
        body(cr, [](cairo_t* c) {  // wing
            cairo_move_to(c, 60, 50);
            cairo_line_to(c, 84, 14);
            cairo_line_to(c, 90, 36);
            cairo_line_to(c, 80, 42);
            cairo_line_to(c, 80, 58);
            cairo_close_path(c);
        }, k.accent, kLw);
        feet(cr, k, 40, 66);
        body(cr, ellipse(54, 70, 24, 20), k.base, kLw);
        body(cr, ellipse(48, 76, 12, 12), k.belly, 0);
        body(cr, roundRect(32, 36, 14, 34, 7), k.base, kLw);
        body(cr, ellipse(30, 34, 18, 13), k.base, kLw);
        body(cr, ellipse(16, 40, 9, 6), k.belly, kLw);
        spikes(cr, k, 56, 70, 22, -M_PI * 0.75, -M_PI * 0.2);
        eyes(cr, k, 30, 30, 4.5);
        mouth(cr, k, 16, 44, 5);
        Look h = k;
        if (!h.horns) h.horns = 2;
        horns(cr, h, 34, 24, 18);
    } else if (kind == "bug") {
        for (int i = 0; i < 3; ++i) {
            double x = 38 + i * 14;
            cairo_save(cr);
            cairo_set_line_width(cr, 3);
            cairo_set_source_rgb(cr, 0.17, 0.11, 0.16);
            cairo_move_to(cr, x, 74);
            cairo_line_to(cr, x - 6, 86);
            cairo_line_to(cr, x - 4, 95);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        body(cr, ellipse(66, 66, 22, 18), k.base, kLw);
        body(cr, ellipse(42, 66, 14, 14), k.base.darker(0.05), kLw);
        flat(cr, polygon({66, 48, 66, 84}), k.base.darker(0.3), kLw);
        spotsOn(cr, k, 66, 64, 20, rng);
        body(cr, circle(24, 58, 14), k.accent, kLw);
        for (double x : {18, 28}) {
            cairo_save(cr);
            cairo_set_line_width(cr, 2.2);
            cairo_set_source_rgb(cr, 0.17, 0.11, 0.16);
            cairo_move_to(cr, x, 46);
            cairo_curve_to(cr, x - 4, 36, x - 10, 32, x - 14, 34);
            cairo_stroke(cr);
            cairo_restore(cr);
            flat(cr, circle(x - 14, 34, 3), k.accent, kLw * 0.7);
        }
        eyes(cr, k, 22, 56, 3.5);
        mouth(cr, k, 16, 66, 4.5);
    } else if (kind == "mushroom") {
        feet(cr, k, 38, 62);
        body(cr, roundRect(32, 50, 36, 42, 14), k.belly, kLw);
        body(cr, [](cairo_t* c) {
            cairo_move_to(c, 8, 56);
            cairo_curve_to(c, 8, 20, 30, 10, 50, 10);
            cairo_curve_to(c, 70, 10, 92, 20, 92, 56);
            cairo_close_path(c);
        }, k.base, kLw);
        for (int i = 0; i < 4; ++i) flat(cr, circle(24 + i * 17, 32 + (i % 2) * 10, 5 + (i % 2) * 2), hex(0xffffff), kLw * 0.6);
        eyes(cr, k, 48, 66, 4);
        mouth(cr, k, 47, 80, 5);
    } else if (kind == "bat") {
        flat(cr, ellipse(50, 95, 20, 4), hex(0x2b1d2a), 0, 0.25);
        for (int s : {-1, 1})
            body(cr, polygon({50 + s * 14.0, 40, 50 + s * 48.0, 22, 50 + s * 42.0, 44, 50 + s * 46.0, 60, 50 + s * 34.0, 56,
                              50 + s * 26.0, 66, 50 + s * 14.0, 56}),
                 k.accent.darker(0.2), kLw);
        body(cr, polygon({36, 30, 40, 12, 46, 28}), k.base, kLw);
        body(cr, polygon({54, 28, 60, 12, 64, 30}), k.base, kLw);
        body(cr, circle(50, 46, 20), k.base, kLw);
        Look one = k;
        one.eyes = k.eyes == 2 ? 1 : k.eyes;
        eyes(cr, one, 48, 44, 5);
        mouth(cr, k, 48, 58, 6);
    } else {  // goblin: a person of the monster's colours
        PersonSpec p;
        p.skin = k.base.lighter(0.1);
        p.hair = k.accent.darker(0.3);
        p.top = k.accent.darker(0.1);
        p.bottom = k.base.darker(0.4);
        p.trim = palette().get("steel");
        p.hairStyle = rng.range(0, 1) ? "spiky" : "none";
        p.head = k.horns ? "horns" : (rng.range(0, 1) ? "helmet" : "band");
        p.outfit = rng.range(0, 1) ? "armour" : "tunic";
        p.belly = rng.range(0, 1);
        // The person drawer faces right; monsters face left.
        cairo_save(cr);
        cairo_translate(cr, 100, 0);
        cairo_scale(cr, -1, 1);
        drawPerson(cr, p, Pose::Stand, k.eyeStyle == 1 ? Mood::Angry : Mood::Normal, {0, 1, 1.0});
        Record club;
        club.values = {{"kind", rng.range(0, 1) ? "club" : "axe"}, {"blade", "steel"}, {"handle", "wood"}, {"length", "24"}};
        drawWeapon(cr, club, Pose::Stand, {0, 1, 1.0}, p.skin);
        cairo_restore(cr);
    }
}

struct Family {
    std::string prefix;
    int count;
    std::vector<std::string> bodies;
    Record r;
};

const std::vector<Family>& families(const std::string& recipeDir) {
    static std::once_flag once;
    static std::vector<Family> all;
    std::call_once(once, [&] {
        for (const auto& r : recordsOf(readRecipe(recipeDir + "/monsters.txt"), "family")) {
            Family f{r.str("prefix"), r.integer("count"), {}, r};
            std::string b = r.str("bodies");
            size_t pos = 0;
            while (pos <= b.size()) {
                size_t comma = b.find(',', pos);
                if (comma == std::string::npos) comma = b.size();
                f.bodies.push_back(b.substr(pos, comma - pos));
                pos = comma + 1;
            }
            all.push_back(f);
        }
    });
    return all;
}

// Set by monsterJobs before any job runs; drawMonster reads it, also when the story bosses and
// the battle mock-up call it.
std::string gRecipeDir;

}  // namespace

// The 208 monsters plus the two special ones, by file name (without "mob/").
void drawMonster(cairo_t* cr, const std::string& name, double x, double y, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100, size / 100);
    Rng rng(Rng::hash(name));
    if (name == "monster_g_00.png") {  // the treasure-chest monster
        flat(cr, ellipse(50, 95, 34, 4), hex(0x2b1d2a), 0, 0.25);
        drawChest(cr, 50, 66, 70, 56, palette().get("wood"), false);
        Look k{};
        k.eyes = 2;
        k.eyeStyle = 0;
        k.mouth = 3;
        eyes(cr, k, 50, 54, 5);
        mouth(cr, k, 50, 74, 14);
        cairo_restore(cr);
        return;
    }
    if (name == "monster_g_01.png") {  // the crystal boss: the dark goddess on her crystals
        for (int i = 0; i < 5; ++i)
            drawCrystal(cr, 14 + i * 18, 80 - (i % 2) * 6, 16 + (i % 2) * 4, palette().get("crystal"));
        PersonSpec d = castMember(gRecipeDir, "dark_goddess");
        glowDisc(cr, 50, 50, 48, palette().get("crystal"), 0.5);
        cairo_translate(cr, 100, 0);
        cairo_scale(cr, -1, 1);
        drawPerson(cr, d, Pose::Stand, Mood::Angry, {0, -8, 1.0});
        cairo_restore(cr);
        return;
    }
    for (const auto& f : families(gRecipeDir)) {
        if (name.rfind(f.prefix, 0) != 0) continue;
        int n = std::stoi(name.substr(f.prefix.size()));
        Look k{};
        double hue = f.r.num("hue") + n * 0.618034;
        k.base = hsv(hue, f.r.num("sat", 0.55) + rng.uniform(-0.08, 0.08), f.r.num("val", 0.85));
        k.accent = hsv(hue + 0.45 + rng.uniform(-0.1, 0.1), 0.6, 0.8);
        k.belly = k.base.lighter(0.55);
        k.eyes = rng.range(0, 5) == 0 ? 1 : (rng.range(0, 7) == 0 ? 3 : 2);
        k.eyeStyle = rng.range(0, 2);
        k.mouth = rng.range(0, 3);
        k.horns = f.r.values.count("horns") ? f.r.integer("horns") : (rng.range(0, 3) == 0 ? rng.range(1, 2) : 0);
        k.spikes = rng.range(0, 2) == 0 ? rng.range(1, 3) : 0;
        k.spots = rng.range(0, 2) == 0;
        k.crown = f.r.integer("crown") != 0;
        k.hasAura = f.r.values.count("aura") != 0;
        if (k.hasAura) k.aura = f.r.colour("aura");
        if (k.hasAura) glowDisc(cr, 50, 56, 50, k.aura, 0.55);
        const std::string& kind = f.bodies[size_t(n) % f.bodies.size()];
        // Bosses of the later families grow a little within their box.
        drawBody(cr, kind, k, rng);
        if (k.crown) {
            cairo_save(cr);
            cairo_translate(cr, 36, 6);
            body(cr, polygon({0, 14, 20, 14, 22, 0, 15, 7, 10, -2, 5, 7, -2, 0}), palette().get("gold"), kLw);
            flat(cr, circle(10, 9, 2.2), palette().get("cloth_red"), kLw * 0.5);
            cairo_restore(cr);
        }
        cairo_restore(cr);
        return;
    }
    cairo_restore(cr);
    throw std::runtime_error("no monster recipe for " + name);
}

void monsterJobs(Output& out, Jobs& jobs) {
    gRecipeDir = out.recipeDir();
    std::vector<std::string> names = {"monster_g_00.png", "monster_g_01.png"};
    for (const auto& f : families(gRecipeDir))
        for (int i = 0; i < f.count; ++i) {
            char b[64];
            std::snprintf(b, sizeof b, "%s%0*d.png", f.prefix.c_str(), f.prefix == "monster_n_" ? 3 : 2, i);
            names.push_back(b);
        }
    // A few pictures per job keeps the threads busy without a job per file.
    for (size_t i = 0; i < names.size(); i += 8) {
        std::vector<std::string> chunk(names.begin() + long(i), names.begin() + long(std::min(names.size(), i + 8)));
        jobs.push_back([&out, chunk] {
            for (const auto& n : chunk) {
                Canvas c(300, 300);
                drawMonster(c.cr, n, 0, 0, 300);
                out.writePng("monsters", "mob/" + n, c);
            }
        });
    }
}

}  // namespace resgen
