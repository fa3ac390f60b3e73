// A battle-screen mock-up for the contact folder: the generated frames placed roughly where the
// game shows them on a 768 x 1024 screen, to judge the art together at phone size.
#include <cairo.h>

#include <cstdio>
#include <filesystem>

#include "tools/resgen/UiKit.h"

namespace resgen {

namespace {

// Draws frame `name` with its centre at (x, y), or anchored by (ax, ay) in 0..1 of its size.
void put(Output& out, cairo_t* cr, const std::string& name, double x, double y, double ax = 0.5,
         double ay = 0.5, double scale = 1.0) {
    auto it = out.frames().find(name);
    if (it == out.frames().end()) return;
    Canvas& c = *it->second;
    cairo_save(cr);
    cairo_translate(cr, x - c.w * ax * scale, y - c.h * ay * scale);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, c.surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void putFile(Output& out, cairo_t* cr, const std::string& rel, double x, double y, double scale = 1.0) {
    std::string path = (std::filesystem::path(out.resourceDir()) / rel).string();
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(s);
}

}  // namespace

void writeBattleMockup(Output& out, int background) {
    Canvas c(768, 1024);
    cairo_t* cr = c.cr;
    const std::string s = id2(background);
    for (int x = 0; x < 768; x += 512) putFile(out, cr, "main_bg/main_bg_a_" + s + ".png", x, 0);
    cairo_set_source_rgb(cr, 64 / 255.0, 40 / 255.0, 48 / 255.0);
    cairo_rectangle(cr, 0, 512, 768, 512);
    cairo_fill(cr);
    for (int x = 0; x < 768; x += 800) {
        put(out, cr, "main_bg_b_" + s + ".png", x, 0, 0, 0);
        put(out, cr, "main_bg_c_" + s + ".png", x, 512, 0, 1);
        put(out, cr, "main_bg_d_" + s + ".png", x, 0, 0, 0);
    }
    // Actors stand with their feet 470 px below the top (a boss 490 px): an ordinary monster at
    // half size from 80 px left of the centre, the first scene's boss at full size from 130 px left.
    if (background == 0)
        putFile(out, cr, "mob/monster_n_006.png", 384 - 80, 470 - 150, 0.5);
    else
        putFile(out, cr, "mob/monster_c_0" + std::to_string(background % 10) + ".png", 384 - 130, 490 - 300);
    for (int i = 0; i < 4; ++i) {
        char n[40];
        std::snprintf(n, sizeof n, "h_%02d_%d_r_0.png", i * 3, i % 5);
        put(out, cr, "chara_shadow.png", 40 + i * 48, 484 - 50);
        put(out, cr, n, 40 + i * 48, 484, 0.5, 1);
    }
    put(out, cr, "chara_shadow.png", 384 - 32, 470 - 50);
    put(out, cr, "p_form_04_a_1.png", 384 - 32, 470, 0.5, 1);
    put(out, cr, "p_weapon_05_a_1.png", 384 - 32, 470, 0.5, 1);
    put(out, cr, "p_aura_a_00_1.png", 384 - 32, 470 - 50, 0.5, 0.5, 0.6);
    for (int x = 0; x < 768; x += 800) put(out, cr, "main_bg_e_" + s + ".png", x, 384, 0, 0);
    // Heads-up display.
    put(out, cr, "main_header_bg.png", 384, 0, 0.5, 0);
    put(out, cr, "main_mo_st_bg_2.png", 384, 110);
    put(out, cr, "main_mo_st_bar_0.png", 394, 112);
    put(out, cr, "main_mo_st_bar_1.png", 394, 112);
    put(out, cr, "main_area_bg.png", 768, 60, 1, 1);
    for (int k = 0; k < 3; ++k)
        put(out, cr, "main_area_0" + std::to_string(k) + ".png", 768 - 190 + 40 * k, 60 - 22);
    put(out, cr, "main_coin.png", 300, 60, 0.5, 0.5, 0.75);
    put(out, cr, "main_setting.png", 10, 130, 0, 0.5);
    put(out, cr, "main_trophy_1.png", 10, 210, 0, 0.5);
    put(out, cr, "main_ad_2x_cat.png", 768, 512 + 40, 1, 1);
    put(out, cr, "main_ad_random.png", 600, 250);
    // The lower half: footer ground, status panel, skills, tabs.
    putFile(out, cr, "main_bg/main_bg_footer.png", 0, 512);
    putFile(out, cr, "main_bg/main_bg_footer.png", 512, 512);
    put(out, cr, "main_status.png", 384, 512 + 130);
    for (int k = 0; k < 6; ++k) {
        double x = 384 + (k - 2.5) * 95, y = 1024 - 230;
        put(out, cr, k < 4 ? "main_skill_bg.png" : "main_skill_x.png", x, y);
        if (k < 4) put(out, cr, "main_skill_" + std::to_string(k) + ".png", x, y);
    }
    const char* tabs[4] = {"p", "h", "a", "c"};
    for (int t = 0; t < 4; ++t) {
        double x = 384 + (t - 1.5) * 140;
        put(out, cr, t == 0 ? "footer_bg_1.png" : "footer_bg_0.png", x, 1024 - 188, 0.5, 0);
        put(out, cr, std::string("footer_") + tabs[t] + (t == 0 ? "_1.png" : "_0.png"), x, 1024 - 100);
    }
    for (int i = 0; i < 10; ++i) put(out, cr, "txt_cutin_b_" + std::to_string(i) + ".png", 384, 312);
    out.writeContactPicture("battle_mockup_" + s + ".png", c);
}

}  // namespace resgen
