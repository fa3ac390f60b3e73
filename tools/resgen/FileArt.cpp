// Pictures read by path that are no sprite frames: the splash, the dialog backdrop pattern, the
// restructure iris stencil, the panel background, the two tutorial hints and the particle textures.
#include <cmath>
#include <stdexcept>

#include "tools/resgen/Person.h"
#include "tools/resgen/UiKit.h"

namespace resgen {

namespace {

void splash(Output& out) {
    Canvas c(768, 1024);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1024);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.65, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 0.7, 0.95, 0.92, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.4, 0.7, 0.4);
    cairo_set_source(c.cr, g);
    cairo_paint(c.cr);
    cairo_pattern_destroy(g);
    glowDisc(c.cr, 384, 420, 380, hex(0xfff8d0), 0.8);
    for (int i = 0; i < 16; ++i) {  // rays
        double a0 = i * M_PI / 8;
        cairo_move_to(c.cr, 384, 420);
        cairo_arc(c.cr, 384, 420, 700, a0, a0 + M_PI / 20);
        cairo_close_path(c.cr);
        cairo_set_source_rgba(c.cr, 1, 1, 1, 0.18);
        cairo_fill(c.cr);
    }
    body(c.cr, ellipse(384, 1010, 520, 170), hex(0x5cb85c), 4);
    // Everything that matters stays inside the middle 576 px (x 96..672): a tall phone shows
    // only that much of the 768-wide picture. The figures and the title are recorded first and
    // their extent checked, so that a change that pushes one out fails the build.
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    drawMonster(cr, "monster_n_003.png", 446, 560, 210);
    drawMonster(cr, "monster_n_000.png", 540, 716, 118);
    PersonSpec goddess = castMember(out.recipeDir(), "goddess");
    goddess.relaxed = true;
    drawPerson(cr, goddess, Pose::Stand, Mood::Smile, {150, 250, 2.6});
    drawPerson(cr, castMember(out.recipeDir(), "hero"), Pose::Strike1, Mood::Angry, {140, 480, 4.0});
    Record sword;
    sword.values = {{"kind", "sword"}, {"blade", "steel"}, {"handle", "wood"}, {"length", "28"}};
    drawWeapon(cr, sword, Pose::Strike1, {140, 480, 4.0});
    std::string title = uiText(out, "title");
    double size = 80;
    while (size > 40 && textWidth(cr, title, size, Font::Japanese) > 576 - 2 * 40) size -= 2;
    text(cr, title, 384, 190, size, hex(0xffe070), Align::Centre, Font::Japanese, 8);
    cairo_destroy(cr);
    double x0, y0, w, h;
    cairo_recording_surface_ink_extents(rec, &x0, &y0, &w, &h);
    if (x0 < 96 + 8 || x0 + w > 672 - 8)
        throw std::runtime_error("splash: the figures reach past the middle 576 px (x " + std::to_string(x0) +
                                 ".." + std::to_string(x0 + w) + ")");
    cairo_set_source_surface(c.cr, rec, 0, 0);
    cairo_paint(c.cr);
    cairo_surface_destroy(rec);
    out.writePng("files", "768x1024.png", c);
}

void particle(Output& out, const std::string& kind) {
    Canvas c(32, 32);
    Rgb w = hex(0xffffff);
    if (kind == "spark") {
        glowDisc(c.cr, 16, 16, 16, w, 0.6);
        flat(c.cr, star(16, 16, 15, 3, 4), w, 0);
    } else if (kind == "star") {
        flat(c.cr, star(16, 16, 15, 6.5, 5), w, 0);
    } else if (kind == "glow") {
        glowDisc(c.cr, 16, 16, 16, w, 1.0);
    } else {
        flat(
            c.cr,
            [](cairo_t* cr) {
                cairo_move_to(cr, 16, 2);
                cairo_curve_to(cr, 30, 10, 26, 26, 16, 30);
                cairo_curve_to(cr, 6, 26, 2, 10, 16, 2);
                cairo_close_path(cr);
            },
            w, 0, 0.95);
    }
    out.writePng("particles", "plist/particle_" + kind + ".png", c);
}

}  // namespace

void fileArtJobs(Output& out, Jobs& jobs) {
    jobs.push_back([&out] { splash(out); });
    jobs.push_back([&out] {
        Canvas c(64, 64);  // faint diagonal stripes, seamless when repeated
        cairo_set_source_rgba(c.cr, 1, 1, 1, 0.07);
        for (int k = -2; k < 3; ++k) {
            cairo_move_to(c.cr, k * 32 - 8, 64);
            cairo_line_to(c.cr, k * 32 + 64 - 8, 0);
            cairo_line_to(c.cr, k * 32 + 64 + 8, 0);
            cairo_line_to(c.cr, k * 32 + 8, 64);
            cairo_close_path(c.cr);
        }
        cairo_fill(c.cr);
        out.writePng("files", "window/window_bg2.png", c);
    });
    jobs.push_back([&out] {
        Canvas c(400, 400);
        cairo_set_source_rgb(c.cr, 1, 1, 1);
        cairo_arc(c.cr, 200, 200, 198, 0, 2 * M_PI);
        cairo_fill(c.cr);
        out.writePng("files", "window/maru.png", c);
    });
    jobs.push_back([&out] {
        // Placed by its centre 200 below the screen centre: the panel starts 300 above that centre,
        // under the header, so the fight above stays visible, and reaches 480 below it, the bottom
        // of the tallest phone screens. The top of the canvas stays clear.
        const int w = 768, h = 960, top = h / 2 - 300;
        Canvas c(w, h);
        Rgb base = palette().get("ui_dark").lighter(0.08);
        body(c.cr, roundRect(0, top, w, h - top + 20, 0), base, top, h, 0);
        Rgb line = base.lighter(0.08);
        for (int y = top + 40; y < h; y += 40) {
            cairo_set_source_rgb(c.cr, line.r, line.g, line.b);
            cairo_rectangle(c.cr, 0, y, w, 2);
            cairo_fill(c.cr);
        }
        body(c.cr, roundRect(0, top, w, 12, 0), palette().get("ui_frame"), 0);
        out.writePng("files", "upgrade/tab_bg.png", c);
    });
    jobs.push_back([&out] {
        Canvas c(150, 130);  // a pointing hand with "TAP"
        Rgb skin = palette().get("skin");
        body(c.cr, roundRect(70, 52, 56, 50, 18), skin, 3);
        body(c.cr, roundRect(40, 40, 52, 18, 9), skin, 3);  // index finger towards the top-left
        for (int i = 0; i < 3; ++i) body(c.cr, roundRect(84 + i * 2, 62 + i * 13, 40, 15, 7), skin, 2.5);
        body(c.cr, roundRect(98, 100, 40, 26, 6), palette().get("cloth_blue"), 3);
        text(c.cr, "TAP!", 48, 30, 26, hex(0xffe070), Align::Centre, Font::Latin, 3);
        out.writePng("files", "op/tutorial_img_00.png", c);
    });
    jobs.push_back([&out] {
        Canvas c(90, 110);  // a downward arrow
        body(c.cr, polygon({28, 4, 62, 4, 62, 56, 84, 56, 45, 104, 6, 56, 28, 56}),
             palette().get("cloth_orange"), 4);
        gloss(c.cr, 45, 24, 12, 14, 0.5);
        out.writePng("files", "op/tutorial_img_01.png", c);
    });
    for (const char* k : {"spark", "star", "glow", "petal"}) jobs.push_back([&out, k] { particle(out, k); });
}

}  // namespace resgen
