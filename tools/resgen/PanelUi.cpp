// Sheet "main2": the upgrade panels, restructure window, equipment window and draw, companion
// catalogue, relic icons, shop, trophies, settings, review and cloud-backup pictures.
#include <algorithm>
#include <cmath>

#include "tools/resgen/Person.h"
#include "tools/resgen/UiKit.h"

namespace resgen {

namespace {

const std::string kFamily = "ui_panels";

void arrow(cairo_t* cr, double cx, double cy, double r, bool up, Rgb c) {
    double d = up ? -1 : 1;
    body(cr,
         polygon({cx - r * 0.35, cy - d * r * 0.6, cx + r * 0.35, cy - d * r * 0.6, cx + r * 0.35, cy,
                  cx + r * 0.75, cy, cx, cy + d * r * 0.8, cx - r * 0.75, cy, cx - r * 0.35, cy}),
         c, 2.5);
}

void hourglass(cairo_t* cr, double cx, double cy, double r) {
    body(cr,
         polygon({cx - r * 0.55, cy - r * 0.8, cx + r * 0.55, cy - r * 0.8, cx + r * 0.1, cy, cx + r * 0.55,
                  cy + r * 0.8, cx - r * 0.55, cy + r * 0.8, cx - r * 0.1, cy}),
         hex(0xd8ecff), 2.5);
    flat(cr, polygon({cx - r * 0.3, cy + r * 0.7, cx + r * 0.3, cy + r * 0.7, cx, cy + r * 0.3}),
         palette().get("gold"), 0);
    for (double y : {-0.85, 0.85})
        body(cr, roundRect(cx - r * 0.7, cy + y * r - r * 0.08, r * 1.4, r * 0.16, 2), palette().get("wood"),
             2);
}

void clockFace(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    body(cr, circle(cx, cy, r), c, 2.5);
    flat(cr, circle(cx, cy, r * 0.78), hex(0xffffff), 1.5);
    cairo_save(cr);
    cairo_set_line_width(cr, std::max(2.0, r * 0.12));
    cairo_set_source_rgb(cr, 0.17, 0.11, 0.16);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.55);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.4, cy + r * 0.1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void briefcase(cairo_t* cr, double cx, double cy, double r) {
    Rgb b = palette().get("wood").darker(0.1);
    body(cr, roundRect(cx - r * 0.3, cy - r * 0.75, r * 0.6, r * 0.35, r * 0.1), b.darker(0.2), 2.5);
    body(cr, roundRect(cx - r * 0.85, cy - r * 0.5, r * 1.7, r * 1.2, r * 0.15), b, 2.5);
    body(cr, roundRect(cx - r * 0.12, cy - r * 0.1, r * 0.24, r * 0.22, 2), palette().get("gold"), 2);
}

void skull(cairo_t* cr, double cx, double cy, double r) {
    body(cr, circle(cx, cy - r * 0.1, r * 0.7), hex(0xf4f1ea), 2.5);
    body(cr, roundRect(cx - r * 0.4, cy + r * 0.35, r * 0.8, r * 0.4, r * 0.1), hex(0xf4f1ea), 2.5);
    flat(cr, circle(cx - r * 0.28, cy - r * 0.1, r * 0.18), palette().outline, 0);
    flat(cr, circle(cx + r * 0.28, cy - r * 0.1, r * 0.18), palette().outline, 0);
}

void relicIcon(cairo_t* cr, int i, double w, double h) {
    double cx = w / 2, cy = h / 2, r = 30;
    Rgb base = palette().cloth(i * 7);
    // A gem-set medallion behind every relic.
    body(cr, star(cx, cy, 47, 40, 12, 0.1), palette().get("gold"), 2.5);
    badge(cr, cx, cy, 38, base.mix(palette().get("ui_dark"), 0.45));
    if (i == 0)
        typeSymbol(cr, 0, cx, cy, r);
    else if (i <= 6) {
        hourglass(cr, cx - 6, cy, r * 0.85);
        badge(cr, cx + 20, cy + 18, 13, palette().get("ui_dark"));
        skillSymbol(cr, i - 1, cx + 20, cy + 18, 10);
    } else if (i <= 11) {
        clockFace(cr, cx - 6, cy, r * 0.8, palette().get("cloth_green"));
        badge(cr, cx + 20, cy + 18, 13, palette().get("ui_dark"));
        skillSymbol(cr, i - 6, cx + 20, cy + 18, 10);
    } else if (i == 12) {
        skull(cr, cx, cy, r);
        arrow(cr, cx + 22, cy + 16, 14, false, palette().get("cloth_red"));
    } else if (i == 13)
        clockFace(cr, cx, cy, r, palette().get("cloth_red"));
    else if (i == 14)
        drawChest(cr, cx, cy + 4, 56, 44, palette().get("wood"));
    else if (i == 15)
        drawCrystal(cr, cx, cy, r, palette().get("crystal"));
    else if (i == 16) {  // idle earnings: a moon over coins
        drawCoin(cr, cx - 10, cy + 12, 14);
        drawCoin(cr, cx + 12, cy + 14, 14);
        flat(
            cr,
            [=](cairo_t* c) {
                cairo_arc(c, cx, cy - 10, 16, 0, 2 * M_PI);
                cairo_new_sub_path(c);
                cairo_arc_negative(c, cx + 8, cy - 14, 13, 2 * M_PI, 0);
            },
            palette().get("cloth_yellow"), 2);
    } else if (i == 17) {  // first stage: a flag
        body(cr, roundRect(cx - 16, cy - 28, 5, 56, 2), palette().get("wood"), 2);
        body(cr, polygon({cx - 11, cy - 26, cx + 24, cy - 16, cx - 11, cy - 4}), palette().get("cloth_red"),
             2.5);
    } else if (i == 18) {  // speed: a winged boot
        body(cr, polygon({cx - 22, cy - 4, cx + 4, cy - 20, cx + 4, cy - 30, cx - 24, cy - 14}),
             hex(0xffffff), 2.5);
        body(cr,
             polygon({cx - 6, cy - 20, cx + 8, cy - 20, cx + 10, cy + 8, cx + 26, cy + 14, cx + 26, cy + 24,
                      cx - 8, cy + 24}),
             palette().get("boots"), 2.5);
    } else
        skillSymbol(cr, 4, cx, cy, r);
}

// A speech balloon with its tail on the right side, pointing at (tx, ty).
void sideBalloon(cairo_t* cr, double x, double y, double w, double h, double tx, double ty, Rgb fill) {
    cairo_save(cr);
    cairo_new_path(cr);
    roundRect(x, y, w, h, std::min(w, h) * 0.3)(cr);
    double by = std::clamp(ty, y + h * 0.35, y + h * 0.65);
    cairo_move_to(cr, x + w - 2, by - 12);
    cairo_line_to(cr, tx, ty);
    cairo_line_to(cr, x + w - 2, by + 8);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Rgb o = palette().outline;
    cairo_set_source_rgb(cr, o.r, o.g, o.b);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
    cairo_fill(cr);
    cairo_restore(cr);
    gloss(cr, x + w * 0.45, y + h * 0.22, w * 0.36, h * 0.12, 0.25);
}

// The dark body of a list row inside its frame border, from `top` down to the border: a gradient
// of one ground colour, so that white texts read on it; `divider` draws a line along its top.
void darkRowBody(cairo_t* cr, double w, double h, double top, Rgb frame, Rgb dark, bool divider = false) {
    const double border = 5;
    cairo_save(cr);
    roundRect(border + 1.25, 2 + border + 1.25, w - 2 * border - 2.5, h - 4 - 2 * border - 2.5,
              16 - border)(cr);
    cairo_clip(cr);
    Rgb ground = frame.mix(dark, 0.35).lighter(0.12), hi = ground.lighter(0.08), lo = ground.darker(0.22);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, h - 2 - border);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, top, w, h - top);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (divider) {
        Rgb line = frame.darker(0.2);
        cairo_set_source_rgb(cr, line.r, line.g, line.b);
        cairo_rectangle(cr, 0, top - 1, w, 2);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace

void panelUiJobs(Output& out, Jobs& jobs) {
    auto F = [&](const std::string& name, int w, int h, DrawFn fn) {
        addFrameJob(out, jobs, kFamily, name, w, h, fn);
    };
    const Rgb base = palette().get("ui_base"), frame = palette().get("ui_frame"),
              panel = palette().get("ui_panel"), green = palette().get("ui_green"),
              red = palette().get("ui_red"), dark = palette().get("ui_dark"), gold = palette().get("gold"),
              orange = palette().get("ui_orange");
    auto label = [&out](const std::string& id) { return uiText(out, id); };

    // Placed by its centre 15 above the screen centre. The header runs from the top of the panel
    // background (85 above that centre) down to the top of the list (30 below it), so it holds the
    // header buttons, the counters and the close area and hides no row; the rest stays clear.
    F("tab_header_bg.png", 768, 170,
      [=](cairo_t* cr, double w, double) { framePanel(cr, 0, 0, w, 115, 16, 8, frame, dark.lighter(0.12)); });
    // Header buttons stand 190 apart, so the plate is 184 wide, centred. The canvas is wider: the
    // shop's video buttons put their icon at x 37 and their label (about 126 wide) centred at
    // canvas width / 2 + 10, which keeps the label clear of the icon only on a 220-wide canvas.
    F("tab_header_button.png", 220, 60,
      [=](cairo_t* cr, double w, double h) { plate(cr, 18, 0, w - 36, h, 18, base); });
    F("tab_unit_bg.png", 540, 70, [=](cairo_t* cr, double w, double h) { plate(cr, 0, 0, w, h, 20, dark); });
    F("tab_unit_0.png", 120, 50,
      [=](cairo_t* cr, double w, double h) { plate(cr, 0, 0, w, h, 16, hex(0x6a6a80)); });
    F("tab_unit_1.png", 120, 50, [=](cairo_t* cr, double w, double h) { plate(cr, 0, 0, w, h, 16, orange); });
    // A list row: names and levels (grey) stand on a light strip along the top, from 67 up; the
    // white effect texts and figures below them on a darker body.
    F("tab_chara_bg.png", 580, 100, [=](cairo_t* cr, double w, double h) {
        framePanel(cr, 0, 2, w, h - 4, 16, 5, frame, panel);
        darkRowBody(cr, w, h, h - 67, frame, dark, true);
    });
    // The portrait in it is an actor canvas (100 high, feet on its bottom edge) at the frame's
    // centre, so the frame is as high as that canvas and the feet stand on its lower edge.
    F("tab_chara_rare.png", 90, 100, [](cairo_t* cr, double w, double h) { whitePlate(cr, 0, 0, w, h, 14); });
    F("tab_main_button.png", 170, 90,
      [](cairo_t* cr, double w, double h) { whitePlate(cr, 0, 0, w, h, 18); });
    // Centred on the button, on its canvas: a dark band along the top, behind the price and the
    // coin, clear of the two texts below it.
    F("tab_main_button_number.png", 170, 90,
      [=](cairo_t* cr, double w, double) { plate(cr, 7, 4, w - 14, 32, 12, dark); });
    F("tab_main_button_c.png", 32, 32,
      [](cairo_t* cr, double w, double h) { drawCoin(cr, w / 2, h / 2, 14); });
    F("tab_main_button_s.png", 32, 32,
      [](cairo_t* cr, double w, double h) { drawCrystal(cr, w / 2, h / 2, 14, palette().get("crystal")); });
    // Its left part lies over the portrait beside it, so the plate is drawn only behind the
    // three figures (from x 130) and their symbols.
    F("tab_player_bonus.png", 200, 52, [=](cairo_t* cr, double w, double h) {
        plate(cr, 96, 0, w - 96, h, 12, dark);
        skillSymbol(cr, 4, 115, h - 42, 7);
        skillSymbol(cr, 2, 115, h - 26, 7);
        drawCoin(cr, 115, h - 9, 6);
    });
    // Placed by its centre 35 px inside the first skill row; a small tab in the upper part of the
    // canvas sits in the gap above that row, clear of its name and level.
    F("tab_player_skill_title.png", 160, 136, [=](cairo_t* cr, double w, double) {
        plate(cr, 10, 1, w - 20, 36, 14, frame);
        text(cr, label("tab_player_skill_title"), w / 2, 27, 22, hex(0xffffff));
    });
    for (int k = 0; k < 7; ++k)
        F("tab_player_skill_" + std::to_string(k) + ".png", 80, 80, [=](cairo_t* cr, double w, double h) {
            badge(cr, w / 2, h / 2, 36, k == 6 ? red.darker(0.2) : dark.mix(base, 0.5));
            if (k == 6)
                briefcase(cr, w / 2, h / 2 + 4, 26);
            else
                skillSymbol(cr, k, w / 2, h / 2, 26);
        });
    const int passiveSymbols[9] = {0, 0, 2, 4, 2, 1, 3, 4, 5};
    for (int k = 0; k < 9; ++k)
        F("tab_member_skill_" + std::to_string(k) + ".png", 60, 60, [=](cairo_t* cr, double w, double h) {
            badge(cr, w / 2, h / 2, 27, palette().cloth(k * 4 + 2).mix(dark, 0.3));
            if (k == 1 || k == 5)
                typeSymbol(cr, k == 1 ? 0 : 1, w / 2, h / 2, 19);
            else if (k == 4)
                typeSymbol(cr, 2, w / 2, h / 2, 19);
            else if (k == 7)
                skull(cr, w / 2, h / 2, 18);
            else if (k == 8)
                drawChest(cr, w / 2, h / 2 + 2, 34, 26, palette().get("wood"));
            else
                skillSymbol(cr, passiveSymbols[k], w / 2, h / 2, 19);
        });
    F("tab_member_skill_new.png", 48, 24, [=](cairo_t* cr, double w, double h) {
        plate(cr, 0, 0, w, h, 10, red);
        text(cr, label("tab_member_skill_new"), w / 2, h / 2 + 6, 15, hex(0xffffff), Align::Centre,
             Font::Latin, 1.5);
    });
    for (const char* n : {"hero_help.png", "relic_help.png"})
        F(n, 70, 60, [=](cairo_t* cr, double w, double h) {
            plate(cr, 0, 0, w, h, 18, green);
            text(cr, label("hero_help"), w / 2, h / 2 + 13, 36, hex(0xffffff), Align::Centre, Font::Latin,
                 2.5);
        });
    F("item_help.png", 170, 60, [=](cairo_t* cr, double w, double h) {
        plate(cr, 0, 0, w, h, 18, orange);
        text(cr, label("item_help"), w / 2, h / 2 + 9, 26, hex(0xffffff));
    });

    // Restructure. A reward box holds its title at y 130 (from its bottom), its icon at 70 and its
    // value at 30; titles are wider than the box spacing allows, so the box is a dark tile under
    // the icon, value and companion (white on dark) and the titles stand above it on the light
    // window, in dark grey.
    F("risutora_bg.png", 110, 160, [=](cairo_t* cr, double w, double h) {
        const double border = 5, top = h - 100;
        framePanel(cr, 0, top, w, 100, 14, border, frame, dark.lighter(0.18));
        // A lighter floor: the companion shown in the last box stands on the tile's lower edge.
        cairo_save(cr);
        roundRect(border + 1.5, top + border + 1.5, w - 2 * border - 3, 100 - 2 * border - 3,
                  14 - border)(cr);
        cairo_clip(cr);
        Rgb floor = dark.lighter(0.3);
        cairo_set_source_rgb(cr, floor.r, floor.g, floor.b);
        cairo_rectangle(cr, 0, h - border - 17, w, 17);
        cairo_fill(cr);
        cairo_restore(cr);
    });
    // Placed by their centre 120 above the window's centre, between the explanation (ending about
    // 195 above it) and the reward heading (about 10 above it): content stays in rows 72..252.
    for (int k = 0; k < 3; ++k)
        F("risutora_img_" + std::to_string(k) + ".png", 300, 300, [=](cairo_t* cr, double, double) {
            if (k == 0) {  // a pot of soil
                body(cr, polygon({100, 204, 200, 204, 186, 250, 114, 250}), hex(0xb06a44), 3.5);
                body(cr, roundRect(88, 190, 124, 20, 7), hex(0xc07a54), 3.5);
                flat(cr, ellipse(150, 195, 52, 5), hex(0x5a3a26), 0);
            } else if (k == 1) {  // the seed, resting in the pot
                glowDisc(cr, 150, 150, 76, palette().get("crystal"), 0.5);
                drawSeed(cr, 150, 150, 44);
            } else {  // the blossom of crystals
                glowDisc(cr, 150, 140, 80, hex(0xfff4c0), 0.7);
                body(cr, roundRect(145, 140, 10, 54, 4), palette().get("cloth_green"), 3);
                for (int i = 0; i < 6; ++i) {
                    double a = i * M_PI / 3;
                    drawCrystal(cr, 150 + std::cos(a) * 36, 136 + std::sin(a) * 36, 22,
                                palette().get("crystal").lighter(0.1));
                }
                body(cr, circle(150, 136, 20), gold, 3);
            }
        });
    // Shown under the rewards while the player still chooses, so it asks.
    F("risutora_txt.png", 420, 80, [=](cairo_t* cr, double w, double h) {
        text(cr, label("risutora_txt"), w / 2, h / 2 + 15, 42, hex(0xffe070), Align::Centre, Font::Japanese,
             5);
    });
    F("main_seed_1.png", 44, 44,
      [](cairo_t* cr, double w, double h) { drawCrystal(cr, w / 2, h / 2, 19, palette().get("crystal")); });

    // Equipment window and draw.
    // The level title and the profile on it are dark grey, so the plate is light. Centred 128
    // right of the preview background's right edge, it is 256 wide: it meets that edge and holds
    // the 240-wide profile from x 10.
    F("avatar_profile_bg.png", 256, 70,
      [=](cairo_t* cr, double w, double h) { framePanel(cr, 0, 0, w, h, 14, 3, frame, hex(0xfffaf0)); });
    F("avatar_player_bg.png", 240, 200, [=](cairo_t* cr, double w, double h) {
        framePanel(cr, 0, 0, w, h, 20, 6, frame, hex(0xbfe0f8));
        body(cr, ellipse(w / 2, h - 34, 90, 18), hex(0x8ac870), 2.5);
    });
    // The price plate (its own diamond and price) lies 15 below this picture's centre, so the
    // picture holds no price of its own: a plate behind it with a few stars above it.
    F("avatar_gacha_cost.png", 200, 90, [=](cairo_t* cr, double w, double h) {
        plate(cr, 0, 0, w, h, 20, dark);
        for (int i = 0; i < 3; ++i) drawStarShape(cr, w / 2 + 30 + 24 * i, 18 - (i % 2) * 4, 7, gold);
    });
    // Stands by its bottom 175 above the window's centre, under the profile plate (whose bottom
    // is 269 above it): the chest keeps to the lower 92 rows.
    F("avatar_gacha_icon.png", 130, 120, [=](cairo_t* cr, double w, double h) {
        glowDisc(cr, w / 2, h / 2 + 16, 50, hex(0xfff4c0), 0.7);
        drawChest(cr, w / 2, h - 42, 100, 76, base);
        text(cr, "?", w / 2, 64, 34, hex(0xffe070), Align::Centre, Font::Latin, 3);
    });
    F("avatar_list_tab.png", 150, 50,
      [](cairo_t* cr, double w, double h) { whitePlate(cr, 0, 0, w, h + 16, 16); });
    // The bonus and completion captions on it are white, and the cells are light plates.
    F("avatar_list_tab_bg.png", 100, 100,
      [=](cairo_t* cr, double w, double h) { framePanel(cr, 0, 0, w, h, 18, 6, frame, dark.lighter(0.12)); });
    F("avatar_bonus_1.png", 50, 50, [=](cairo_t* cr, double w, double h) {
        badge(cr, w / 2, h / 2, 22, green);
        arrow(cr, w / 2, h / 2, 16, true, hex(0xffffff));
    });
    F("avatar_list_waku.png", 140, 105,
      [](cairo_t* cr, double w, double h) { whitePlate(cr, 0, 0, w, h, 14); });
    F("avatar_list_label.png", 70, 30,
      [=](cairo_t* cr, double w, double h) { plate(cr, 0, 0, w, h, 12, dark); });
    F("avatar_star.png", 16, 16,
      [=](cairo_t* cr, double w, double h) { drawStarShape(cr, w / 2, h / 2, 7.5, gold); });
    F("avatar_list_e.png", 70, 30, [=](cairo_t* cr, double w, double h) {
        plate(cr, 0, 0, w, h, 12, red);
        text(cr, label("avatar_list_e"), w / 2, h / 2 + 6, 16, hex(0xffffff), Align::Centre, Font::Japanese,
             1.5);
    });
    F("gacha_icon.png", 180, 160, [=](cairo_t* cr, double w, double h) {
        glowDisc(cr, w / 2, h / 2, 80, hex(0xfff4c0), 0.6);
        drawChest(cr, w / 2, h - 62, 150, 116, base);
    });
    F("gacha_icon_1.png", 180, 160, [=](cairo_t* cr, double w, double h) {
        glowDisc(cr, w / 2, h / 2, 80, palette().get("crystal"), 0.5);
        drawChest(cr, w / 2, h - 62, 150, 116, red.darker(0.2));
    });
    F("gacha_item_bg_0.png", 180, 60,
      [=](cairo_t* cr, double w, double h) { plate(cr, 0, 0, w, h, 16, dark); });
    F("gacha_complete.png", 340, 80, [=](cairo_t* cr, double w, double h) {
        text(cr, label("gacha_complete"), w / 2, h / 2 + 14, 42, hex(0xffe070), Align::Centre, Font::Japanese,
             5);
    });

    // Companion status and catalogue.
    // Placed by its centre 50 px from the scroll view's left edge, so only the right part from
    // x 190 on is seen: the tab is drawn there, from 5 px inside the view.
    F("heroes_skill.png", 480, 40, [=](cairo_t* cr, double, double h) {
        const double left = 195, width = 280;
        plate(cr, left, 0, width, h, 14, frame);
        text(cr, label("heroes_skill"), left + width / 2, h / 2 + 8, 22, hex(0xffffff));
    });
    F("heroes_line.png", 480, 2, [=](cairo_t* cr, double w, double h) {
        cairo_set_source_rgba(cr, frame.r, frame.g, frame.b, 0.8);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
    });
    // The armour's effect text on it is white.
    F("heroes_bg_1.png", 100, 60,
      [=](cairo_t* cr, double w, double h) { framePanel(cr, 0, 0, w, h, 12, 5, frame, dark.lighter(0.12)); });
    F("heroes_list_bg_0.png", 90, 150,
      [=](cairo_t* cr, double w, double h) { framePanel(cr, 0, 0, w, h, 14, 5, frame, hex(0xd8e8f8)); });
    F("heroes_list_bg_1.png", 90, 150,
      [=](cairo_t* cr, double w, double h) { framePanel(cr, 0, 0, w, h, 14, 5, gold, hex(0xfff4d0)); });
    // The worn mark and the level mark are placed near the middle of a 90 x 150 armour button,
    // where the portrait's face is. The worn mark's canvas is centred at (55, 70) of the button,
    // so its check is drawn off-centre, in the button's top-right corner (about (70, 127)).
    F("heroes_list_check.png", 70, 150, [=](cairo_t* cr, double, double) {
        const double x = 50, y = 18;
        badge(cr, x, y, 15, green);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, x - 8, y);
        cairo_line_to(cr, x - 2, y + 7);
        cairo_line_to(cr, x + 9, y - 7);
        cairo_stroke(cr);
    });
    // Centred at (52, 80) of the button, with its "+n" at (28, 28) from its lower-left corner:
    // this canvas size puts that text, and the badge under it, in the button's lower-left corner
    // (about (24, 22)), beside the feet.
    F("heroes_list_plus.png", 112, 172,
      [=](cairo_t* cr, double, double h) { badge(cr, 28, h - 28, 17, orange); });
    F("main_button_long.png", 220, 70,
      [](cairo_t* cr, double w, double h) { whitePlate(cr, 0, 0, w, h, 20); });
    F("main_button_mini.png", 130, 70,
      [](cairo_t* cr, double w, double h) { whitePlate(cr, 0, 0, w, h, 18); });
    // Centred on the button (2 px lower), on its canvas: a dark band along the top, behind the
    // price and the diamond, clear of the label and the gain text below it.
    F("main_button_mini_number.png", 130, 70,
      [=](cairo_t* cr, double w, double) { plate(cr, 6, 2, w - 12, 25, 10, dark); });

    // Relics and shop.
    for (int i = 0; i < 20; ++i)
        F("relic_icon_" + id2(i) + ".png", 100, 100,
          [i](cairo_t* cr, double w, double h) { relicIcon(cr, i, w, h); });
    for (int k = 0; k < 4; ++k)
        F("item_icon_" + std::to_string(k) + ".png", 80, 80, [=](cairo_t* cr, double w, double h) {
            badge(cr, w / 2, h / 2, 36, palette().cloth(k * 3 + 1).mix(dark, 0.35));
            double cx = w / 2, cy = h / 2;
            if (k == 0) {
                drawCoin(cr, cx - 12, cy + 8, 14);
                drawCoin(cr, cx + 12, cy + 8, 14);
                drawCoin(cr, cx, cy - 10, 15);
            } else if (k == 1)
                hourglass(cr, cx, cy, 24);
            else if (k == 2) {
                flat(cr,
                     polygon({cx - 12, cy - 20, cx - 12, cy + 18, cx - 3, cy + 10, cx + 3, cy + 24, cx + 9,
                              cy + 21, cx + 3, cy + 7, cx + 15, cy + 7}),
                     hex(0xffffff), 2.5);
                text(cr, "AUTO", cx, cy - 22, 12, hex(0xffe070), Align::Centre, Font::Latin, 2);
            } else
                briefcase(cr, cx, cy + 4, 26);
        });
    // The video offers place the balloon by its centre 30 above their centred two-line message and
    // put its contents 55 above its bottom edge (the coin in the middle, the diamond and a white
    // "x3" at x 30 and 55). On a canvas this tall the contents fall below the message, beside the
    // prize plate, so the balloon is drawn round them in the lower rows and the rows above stay
    // clear. It is dark, so that the white "x3" reads.
    F("item_window_balloon.png", 140, 310, [=](cairo_t* cr, double, double h) {
        sideBalloon(cr, 6, h - 92, 106, 72, 134, h - 42, dark.mix(base, 0.35));
    });
    F("item_window_coin.png", 200, 60, [=](cairo_t* cr, double w, double h) {
        plate(cr, 0, 0, w, h, 18, dark);
        drawCoin(cr, 26, h / 2, 16);
    });

    // Trophies.
    // Every text on an achievement row is white (title, reward, progress, "達 成"), so the whole row
    // is the dark body of the list rows.
    F("trophy_bg.png", 480, 100, [=](cairo_t* cr, double w, double h) {
        framePanel(cr, 0, 2, w, h - 4, 16, 5, frame, panel);
        darkRowBody(cr, w, h, 0, frame, dark);
    });
    const Rgb medals[5] = {hex(0x9a9aa8), hex(0xc8844a), hex(0xd0d8e0), gold, hex(0x8ae0f0)};
    for (int k = 0; k < 5; ++k)
        F("trophy_medal_" + std::to_string(k) + ".png", 64, 64, [=](cairo_t* cr, double w, double) {
            body(cr, polygon({18, 2, 30, 2, 36, 24, 24, 26}), palette().get("cloth_red"), 2);
            body(cr, polygon({46, 2, 34, 2, 28, 24, 40, 26}), palette().get("cloth_blue"), 2);
            badge(cr, w / 2, 40, 21, medals[k]);
            flat(cr, star(w / 2, 40, 11, 5, 5), medals[k].lighter(0.4), 1.5);
        });
    F("trophy_point_0.png", 26, 26,
      [=](cairo_t* cr, double w, double h) { drawStarShape(cr, w / 2, h / 2, 12, gold); });
    F("trophy_point_1.png", 26, 26,
      [=](cairo_t* cr, double w, double h) { drawStarShape(cr, w / 2, h / 2, 12, hex(0x7a7a88)); });
    F("trophy_reward.png", 120, 40, [=](cairo_t* cr, double w, double h) {
        plate(cr, 0, 0, w, h, 14, dark);
        drawDiamond(cr, 20, h / 2, 12);
    });
    F("trophy_button.png", 120, 50,
      [=](cairo_t* cr, double w, double h) { button(cr, 0, 0, w, h, green, label("trophy_button"), 20); });
    F("trophy_bar_0.png", 150, 18, [](cairo_t* cr, double w, double h) {
        body(cr, roundRect(1.5, 1.5, w - 3, h - 3, 7), hex(0x2a2030), 3);
    });
    // A deep green, so that the white progress figures over the bar read on the filled part too.
    F("trophy_bar_1.png", 150, 18, [=](cairo_t* cr, double w, double h) {
        body(cr, roundRect(4, 4, w - 8, h - 8, 5), green.darker(0.25), 0);
        gloss(cr, w / 2, 6, w / 2 - 6, 2.5, 0.5);
    });

    // Settings, review, cloud.
    for (int k : {0, 1, 2, 3, 4, 6})
        F("setting_" + std::to_string(k) + ".png", 120, 120, [=](cairo_t* cr, double w, double h) {
            badge(cr, w / 2, h / 2, 54, base);
            double cx = w / 2, cy = h / 2;
            Rgb white = hex(0xffffff);
            switch (k) {
                case 0:  // effects: a speaker
                    body(cr,
                         polygon({cx - 26, cy - 10, cx - 12, cy - 10, cx + 6, cy - 26, cx + 6, cy + 26,
                                  cx - 12, cy + 10, cx - 26, cy + 10}),
                         white, 3);
                    cairo_set_source_rgb(cr, 1, 1, 1);
                    cairo_set_line_width(cr, 4);
                    cairo_arc(cr, cx + 8, cy, 18, -0.8, 0.8);
                    cairo_stroke(cr);
                    break;
                case 1:  // music: a note
                    body(cr, ellipse(cx - 10, cy + 18, 12, 9), white, 3);
                    body(cr, roundRect(cx, cy - 28, 6, 46, 2), white, 3);
                    body(cr, polygon({cx + 6, cy - 28, cx + 24, cy - 18, cx + 24, cy - 8, cx + 6, cy - 16}),
                         white, 3);
                    break;
                case 2:  // notifications: a bell
                    body(
                        cr,
                        [=](cairo_t* c) {
                            cairo_move_to(c, cx - 26, cy + 16);
                            cairo_curve_to(c, cx - 18, cy + 6, cx - 24, cy - 26, cx, cy - 26);
                            cairo_curve_to(c, cx + 24, cy - 26, cx + 18, cy + 6, cx + 26, cy + 16);
                            cairo_close_path(c);
                        },
                        gold, 3);
                    body(cr, circle(cx, cy + 22, 6), gold, 3);
                    break;
                case 3:  // statistics: bars
                    for (int i = 0; i < 3; ++i)
                        body(cr, roundRect(cx - 26 + i * 18, cy + 20 - (i + 1) * 14, 14, (i + 1) * 14, 2),
                             palette().cloth(i * 2 + 2), 2.5);
                    break;
                case 4:
                    drawStarShape(cr, cx, cy, 30, gold);
                    break;
                default:  // data transfer: two arrows
                    arrow(cr, cx - 14, cy, 22, true, white);
                    arrow(cr, cx + 14, cy, 22, false, white);
            }
        });
    F("setting_x.png", 60, 60, [=](cairo_t* cr, double, double) {
        cairo_set_source_rgb(cr, 0.17, 0.11, 0.16);
        cairo_set_line_width(cr, 14);
        cairo_move_to(cr, 10, 10);
        cairo_line_to(cr, 50, 50);
        cairo_move_to(cr, 50, 10);
        cairo_line_to(cr, 10, 50);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, red.r, red.g, red.b);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    });
    const Rgb shares[3] = {hex(0x3b5bb0), hex(0x3fa8e0), hex(0x3ab04a)};
    const char* shareNames[3] = {"f", "t", "l"};
    for (int i = 0; i < 3; ++i)
        F(std::string("window_button_sns_") + shareNames[i] + ".png", 100, 100,
          [=](cairo_t* cr, double w, double h) {
              badge(cr, w / 2, h / 2, 44, shares[i]);
              for (int k = 0; k < 3; ++k)
                  flat(cr, circle(k == 0 ? 34 : 64, k == 1 ? 32 : (k == 2 ? 68 : 50), 9), hex(0xffffff), 0);
              cairo_set_source_rgb(cr, 1, 1, 1);
              cairo_set_line_width(cr, 4);
              cairo_move_to(cr, 64, 32);
              cairo_line_to(cr, 34, 50);
              cairo_line_to(cr, 64, 68);
              cairo_stroke(cr);
          });
    F("review_star_0.png", 80, 80,
      [=](cairo_t* cr, double w, double h) { drawStarShape(cr, w / 2, h / 2, 36, gold); });
    F("review_star_1.png", 80, 80,
      [=](cairo_t* cr, double w, double h) { drawStarShape(cr, w / 2, h / 2, 36, hex(0x8a8a98)); });
    for (int k = 0; k < 2; ++k)
        F(k ? "setting_cloud_game_icon_1.png" : "setting_cloud_game_icon.png", 120, 120,
          [=](cairo_t* cr, double w, double h) {
              badge(cr, w / 2, h / 2, 54, k ? hex(0x8a8a98) : green);
              body(cr, roundRect(24, 44, 72, 36, 16), hex(0xf4f1ea), 3);
              body(cr, roundRect(36, 58, 18, 6, 2), dark, 0);
              body(cr, roundRect(42, 52, 6, 18, 2), dark, 0);
              flat(cr, circle(74, 56, 4), red, 1.5);
              flat(cr, circle(82, 66, 4), base, 1.5);
          });
    for (int k = 0; k < 2; ++k)
        F(k ? "setting_cloud_load.png" : "setting_cloud_save.png", 120, 120,
          [=](cairo_t* cr, double w, double h) {
              badge(cr, w / 2, h / 2, 54, base);
              for (auto [x, y, r] : {std::tuple{42.0, 60.0, 18.0}, {62.0, 50.0, 22.0}, {80.0, 62.0, 16.0}})
                  body(cr, circle(x, y, r), hex(0xffffff), 0);
              body(cr, roundRect(30, 60, 64, 18, 9), hex(0xffffff), 0);
              arrow(cr, 60, 66, 20, k == 0, palette().get("cloth_orange"));
          });
    F("loading.png", 64, 64, [](cairo_t* cr, double w, double h) {
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            flat(cr, circle(w / 2 + std::cos(a) * 22, h / 2 + std::sin(a) * 22, 4 + i * 0.5), hex(0xffffff),
                 1.5, 0.3 + i * 0.09);
        }
    });
}

}  // namespace resgen
