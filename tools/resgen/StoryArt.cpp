// Sheet "story": the cast on the shared 400 x 480 canvas (characters, face overlays with moods,
// emotion marks placed by the head), and the story player's own frames.
#include <cmath>
#include <sstream>

#include "tools/resgen/Person.h"
#include "tools/resgen/UiKit.h"

namespace resgen {

namespace {

const std::string kFamily = "story";
const int kW = 400, kH = 480;
const Place kPlace{0, 87, 4.0};
// Where the emotion marks go: above and in front of the head.
const double kMarkX = 292, kMarkY = 120;

Mood moodOf(const std::string& m) {
    if (m == "smile") return Mood::Smile;
    if (m == "sad") return Mood::Sad;
    if (m == "angry") return Mood::Angry;
    return Mood::Surprise;
}

void emotion(cairo_t* cr, const std::string& kind) {
    double x = kMarkX, y = kMarkY;
    if (kind == "sweat")
        body(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, x, y - 34);
                cairo_curve_to(c, x + 26, y, x + 22, y + 26, x, y + 26);
                cairo_curve_to(c, x - 22, y + 26, x - 26, y, x, y - 34);
                cairo_close_path(c);
            },
            hex(0x8ad0f8), 4);
    else if (kind == "anger") {
        // The popping-vein mark: four bulging red corners around a cross-shaped gap.
        const double g = 6, len = 32;
        for (int q = 0; q < 4; ++q) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, q * M_PI / 2);
            auto corner = [&] {
                cairo_new_path(cr);
                cairo_move_to(cr, g, -len);
                cairo_curve_to(cr, g + 2, -g - 8, g + 8, -g - 2, len, -g);
            };
            Rgb o = palette().outline, red = palette().get("cloth_red");
            corner();
            cairo_set_source_rgb(cr, o.r, o.g, o.b);
            cairo_set_line_width(cr, 19);
            cairo_stroke(cr);
            corner();
            cairo_set_source_rgb(cr, red.r, red.g, red.b);
            cairo_set_line_width(cr, 11);
            cairo_stroke(cr);
            corner();
            Rgb hi = red.lighter(0.45);
            cairo_set_source_rgba(cr, hi.r, hi.g, hi.b, 0.8);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    } else if (kind == "exclaim")
        text(cr, "!", x, y + 30, 96, palette().get("cloth_yellow"), Align::Centre, Font::Latin, 5);
    else if (kind == "question")
        text(cr, "?", x, y + 30, 96, palette().get("cloth_cyan"), Align::Centre, Font::Latin, 5);
    else if (kind == "heart")
        typeSymbol(cr, 3, x, y, 40);
    else {  // note
        body(cr, ellipse(x - 12, y + 24, 16, 12), palette().get("cloth_purple"), 4);
        body(cr, roundRect(x, y - 36, 8, 60, 3), palette().get("cloth_purple"), 4);
        body(cr, polygon({x + 8, y - 36, x + 34, y - 22, x + 34, y - 8, x + 8, y - 20}),
             palette().get("cloth_purple"), 4);
    }
}

}  // namespace

void storyJobs(Output& out, Jobs& jobs) {
    auto people = readRecipe(out.recipeDir() + "/people.txt");
    const auto weapons = recordsOf(readRecipe(out.recipeDir() + "/weapons.txt"), "weapon");
    auto F = [&](const std::string& name, int w, int h, DrawFn fn) {
        addFrameJob(out, jobs, kFamily, name, w, h, fn);
    };
    for (const auto& r : people) {
        if (r.kind != "cast" && r.kind != "companion") continue;
        PersonSpec s = r.kind == "companion" ? companionSpec(people, r.str("id"), 0) : personFromRecord(r);
        std::string id = r.kind == "cast" ? r.str("id") : "comp_" + r.str("id");
        Record weapon;
        bool armed = false;
        if (r.kind == "companion")
            for (const auto& w : weapons)
                if (w.str("id") == r.str("weapon")) weapon = w, armed = true;
        s.relaxed = !armed;
        F("story_chara_" + id + ".png", kW, kH, [=](cairo_t* cr, double, double) {
            drawPerson(cr, s, Pose::Stand, Mood::Normal, kPlace);
            if (armed) drawWeapon(cr, weapon, Pose::Stand, kPlace, s.skin);
        });
        if (id == "hero" || id == "goddess" || id == "dark_goddess")
            for (const char* mood : {"smile", "sad", "angry", "surprise"})
                F("story_look_" + id + "_" + mood + ".png", kW, kH, [=](cairo_t* cr, double, double) {
                    Place face = kPlace;
                    face.faceOnly = true;
                    drawPerson(cr, s, Pose::Stand, moodOf(mood), face);
                });
    }
    F("story_chara_cat.png", kW, kH, [](cairo_t* cr, double, double) { drawCat(cr, kPlace, Mood::Normal); });
    F("story_chara_chest.png", kW, kH,
      [](cairo_t* cr, double, double) { drawMonster(cr, "monster_g_00.png", 20, 100, 360); });
    for (int i = 0; i < 7; ++i)
        F("story_chara_boss_" + std::to_string(i) + ".png", kW, kH, [i](cairo_t* cr, double, double) {
            drawMonster(cr, "monster_s_0" + std::to_string(i) + ".png", 0, 78, 400);
        });
    for (const char* kind : {"sweat", "anger", "exclaim", "question", "heart", "note"})
        F(std::string("story_emo_") + kind + ".png", kW, kH,
          [kind](cairo_t* cr, double, double) { emotion(cr, kind); });
    // The story player writes white text on this balloon, and the right one starts at cx + 80,
    // so it is dark and at most 200 wide to stay on a 576-wide screen.
    F("story_header_balloon.png", 200, 100,
      [](cairo_t* cr, double w, double h) { balloon(cr, 5, 5, w - 10, h - 28, 40, h - 3, hex(0x34549a)); });
    // The speaker's name sits 10 px from the plate's left end, and the plate at the screen's left
    // edge: so the plate is a tab coming in from that edge (no border on the left), as tall as
    // the size-20 name needs, solid behind the first seven characters and fading out after them.
    F("story_name.png", 260, 34, [](cairo_t* cr, double w, double h) {
        Rgb base = palette().get("ui_frame");
        PathFn tab = [=](cairo_t* c) {
            cairo_move_to(c, -10, 2);
            cairo_line_to(c, w - 18, 2);
            cairo_arc(c, w - 18, h / 2, h / 2 - 2, -M_PI / 2, M_PI / 2);
            cairo_line_to(c, -10, h - 2);
            cairo_close_path(c);
        };
        cairo_push_group(cr);
        body(cr, tab, base, 2, h - 2, 3);
        flat(cr, roundRect(-10, 5, w - 14, 4, 2), hex(0xffffff), 0, 0.18);
        body(cr, roundRect(0, 3, 4, h - 6, 0), palette().get("gold"), 0);
        cairo_pop_group_to_source(cr);
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(fade, 150 / w, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
        cairo_mask(cr, fade);
        cairo_pattern_destroy(fade);
    });
    F("story_x.png", 100, 50, [&out](cairo_t* cr, double w, double h) {
        button(cr, 0, 0, w, h, palette().get("ui_dark").lighter(0.2), uiText(out, "story_x"), 20);
    });
    F("story_tap.png", 150, 44, [&out](cairo_t* cr, double w, double h) {
        text(cr, uiText(out, "story_tap"), w / 2 - 14, h / 2 + 10, 28, hex(0xffffff), Align::Centre,
             Font::Japanese, 3);
        flat(cr, polygon({w - 34, h / 2 - 10, w - 14, h / 2, w - 34, h / 2 + 10}), hex(0xffffff), 3);
    });
}

}  // namespace resgen
