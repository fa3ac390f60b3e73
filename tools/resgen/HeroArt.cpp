// The hero: twelve forms and twenty-one weapons in six battle poses, drawn on one 100 x 100
// canvas so that body and weapon compose; the preview and shadow poses; strike flashes and
// sparks (white, tinted by the code); the drop shadow; and the equipment pictures.
#include <cmath>

#include "tools/resgen/Person.h"
#include "tools/resgen/UiKit.h"

namespace resgen {

namespace {

// Queues the jobs for the hero's frames: one job per hero form, one per weapon with a numeric id,
// and separate ones for aura, flash and shadow pictures. The recipes are read while queuing; the
// drawing waits until the jobs run, so each lambda copies its record or index and only the output
// is held by reference and must outlive the jobs. Body, weapon and shadow share this square canvas
// size, and body and weapon are drawn at the same placement, so frames of one pose line up when
// laid over each other at one origin.
const int kActor = 100;

// Ties a pose to the suffix its file names end in.
struct PoseName {
    Pose pose;
    const char* suffix;
    bool preview;  // also an avatar_player pose
};
// Four of the six poses are previews, so a form or weapon yields 6 + 4 pose frames plus one
// equipment picture.
const PoseName kPoses[] = {{Pose::Stand, "s_0", true},   {Pose::Run0, "r_0", false},
                           {Pose::Run1, "r_1", false},   {Pose::Strike0, "a_0", true},
                           {Pose::Strike1, "a_1", true}, {Pose::Strike2, "a_2", true}};

// A crescent slash, white, for the strike flash and the aura pictures.
void slash(cairo_t* cr, double cx, double cy, double r, double a0, double a1, double width, Rgb c,
           double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    // The inner arc runs backwards round a centre shifted right and up and stops 0.15 rad short at
    // both ends, which tapers the tips. With r 70 and width 30 its radius is 40 and its centre
    // moves by (18, -6), so the left side is thicker than the right. The width must stay below r.
    cairo_arc_negative(cr, cx + width * 0.6, cy - width * 0.2, r - width, a1 - 0.15, a0 + 0.15);
    cairo_close_path(cr);
    // Opacity climbs from 30 % at radius r - width to full at r; a cairo gradient pads past its
    // ends, so the part lying further in stays at 30 %.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r - width, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha * 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, alpha);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// A crescent between two arcs, as a path (outlined in the pictures).
PathFn crescent(double cx, double cy, double r, double a0, double a1, double width) {
    // Everything is captured by value, so the path can be drawn after this call has returned.
    return [=](cairo_t* c) {
        cairo_arc(c, cx, cy, r, a0, a1);
        cairo_arc_negative(c, cx + width * 0.6, cy - width * 0.2, r - width, a1 - 0.2, a0 + 0.2);
        cairo_close_path(c);
    };
}

// Item pictures of the aura kind: a bold slash in the aura's colour, doubled for tier 1.
void drawAuraPicture(cairo_t* cr, double w, double h, int item) {
    // Items 0..11 and 12..23 walk through the same twelve colours: items 3 and 15 share one and
    // differ only in the tier's decoration.
    Rgb c = palette().cloth(item % 12);
    bool tier1 = item >= 12;
    glowDisc(cr, w / 2, h / 2, 95, c, tier1 ? 0.55 : 0.35);
    body(cr, crescent(w / 2 - 10, h / 2 + 10, 82, -M_PI * 0.6, M_PI * 0.2, 36), c, 3);
    flat(cr, crescent(w / 2 - 14, h / 2 + 10, 74, -M_PI * 0.5, M_PI * 0.1, 14), hex(0xffffff), 0, 0.85);
    if (tier1) {
        body(cr, crescent(w / 2 + 24, h / 2 - 6, 58, M_PI * 0.4, M_PI * 1.15, 26), c.lighter(0.25), 3);
        for (int i = 0; i < 4; ++i)
            drawStarShape(cr, 36 + i * 56, 34 + (i % 2) * 124, 13, palette().get("gold"));
    } else {
        sparkle(cr, w - 52, 46, 20, 8, c.lighter(0.5));
    }
}

}  // namespace

void heroJobs(Output& out, Jobs& jobs) {
    // Read once here rather than in the jobs, which then need no file access for their records.
    auto people = readRecipe(out.recipeDir() + "/people.txt");
    auto weapons = readRecipe(out.recipeDir() + "/weapons.txt");
    for (const auto& r : recordsOf(people, "hero_form")) {
        // The record is copied because the loop variable is gone by the time the job runs.
        jobs.push_back([&out, r] {
            PersonSpec s = personFromRecord(r);
            std::string id = r.str("id");
            for (const auto& p : kPoses) {
                // Gives a fresh canvas on each call, since addFrame is handed ownership and a
                // preview pose needs the picture twice.
                auto draw = [&] {
                    auto c = std::make_unique<Canvas>(kActor, kActor);
                    drawPerson(c->cr, s, p.pose, p.pose == Pose::Stand ? Mood::Normal : Mood::Angry,
                               {0, 0, 1});
                    return c;
                };
                out.addFrame("hero_body", "p_form_" + id + "_" + p.suffix + ".png", draw());
                if (p.preview)
                    out.addFrame("hero_preview", "avatar_player_f_" + id + "_" + p.suffix + ".png", draw());
            }
            auto item = std::make_unique<Canvas>(240, 200);
            glowDisc(item->cr, 120, 110, 100, hex(0xfff4c0), 0.5);
            drawPerson(item->cr, s, Pose::Stand, Mood::Smile, {20, 2, 1.95});
            out.addFrame("equipment", "avatar_form_" + id + ".png", std::move(item));
        });
    }
    for (const auto& w : recordsOf(weapons, "weapon")) {
        std::string id = w.str("id");
        // An id such as "07" passes, one starting with a letter is skipped. The cast is needed
        // because isdigit is undefined for negative char values.
        if (id.size() != 2 || !std::isdigit(static_cast<unsigned char>(id[0])))
            continue;  // companions' weapons
        jobs.push_back([&out, w, id] {
            for (const auto& p : kPoses) {
                auto draw = [&] {
                    auto c = std::make_unique<Canvas>(kActor, kActor);
                    drawWeapon(c->cr, w, p.pose, {0, 0, 1});
                    return c;
                };
                out.addFrame("hero_weapon", "p_weapon_" + id + "_" + p.suffix + ".png", draw());
                if (p.preview)
                    out.addFrame("hero_preview", "avatar_player_w_" + id + "_" + p.suffix + ".png", draw());
            }
            auto item = std::make_unique<Canvas>(240, 200);
            glowDisc(item->cr, 120, 100, 100, hex(0xfff4c0), 0.5);
            drawWeaponItem(item->cr, w, 120, 100, 4.2);
            out.addFrame("equipment", "avatar_weapon_" + id + ".png", std::move(item));
        });
    }
    for (int i = 0; i < 24; ++i)
        addFrameJob(out, jobs, "equipment", "avatar_aura_" + id2(i) + ".png", 240, 200,
                    [i](cairo_t* cr, double w, double h) { drawAuraPicture(cr, w, h, i); });
    // Strike flashes: white crescents of three combo steps, tier 01 with sparks.
    for (int tier = 0; tier < 2; ++tier)
        for (int k = 0; k < 3; ++k)
            addFrameJob(out, jobs, "hero_aura", "p_aura_a_" + id2(tier) + "_" + std::to_string(k) + ".png",
                        160, 160, [tier, k](cairo_t* cr, double w, double h) {
                            // Each step starts 0.7 rad further round and sweeps longer: 126, 144,
                            // then 162 degrees.
                            double a0 = -M_PI * 0.6 + k * 0.7, a1 = a0 + M_PI * (0.7 + 0.1 * k);
                            slash(cr, w / 2, h / 2, 70, a0, a1, tier ? 30 : 22, hex(0xffffff), 1.0);
                            if (tier) {
                                // The second, smaller crescent lies half a turn away from the
                                // first.
                                slash(cr, w / 2, h / 2, 50, a0 + M_PI, a1 + M_PI, 16, hex(0xffffff), 0.8);
                                sparkle(cr, w / 2 + std::cos(a1) * 60, h / 2 + std::sin(a1) * 60, 16, 8,
                                        hex(0xffffff));
                            }
                        });
    for (int c = 0; c < 12; ++c)
        addFrameJob(out, jobs, "hero_aura", "p_aura_" + id2(c) + "_e.png", 40, 40,
                    [c](cairo_t* cr, double w, double h) {
                        // Points cycle through 4, 5, 6 while the inner radius alternates between 7
                        // and 5, so the shapes repeat after six; the last argument still differs
                        // for each c.
                        int points = 4 + c % 3;
                        glowDisc(cr, w / 2, h / 2, 18, hex(0xffffff), 0.6);
                        flat(cr, star(w / 2, h / 2, 17, c % 2 ? 5 : 7, points, c * 0.3), hex(0xffffff), 0);
                    });
    addFrameJob(out, jobs, "hero_aura", "chara_shadow.png", kActor, kActor, [](cairo_t* cr, double, double) {
        softEllipse(cr, 50, 95, 30, 6, Rgb{0.1, 0.05, 0.1}, 0.45);
    });
}

}  // namespace resgen
