// Sheet "main": the loading bar, the battle screen's plates and buttons, the heads-up display,
// footer tabs, offers, skills, cut-in letters and the shared dialog frames.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "tools/resgen/MonsterParts.h"
#include "tools/resgen/Person.h"
#include "tools/resgen/UiKit.h"

namespace resgen {

namespace {

// Queues the drawing of the main sheet's frames, from small icons to dialog frames, as jobs that
// each paint one canvas in its own pixel coordinates. mainUiJobs sends its frames through a local
// helper under one family, while the cut-in letters go to a family of their own and look up their
// recipe here. Colours, indices and the goddess's description are copied into the drawing lambdas;
// the output is held by reference for its texts and recipes, so it must outlive the jobs. A
// missing cut-in recipe throws from the letter's job, when it is drawn, and not while the jobs are
// queued.
const Record& cutinRecipe(const Output& out, const std::string& id) {
    for (const auto& r : uiRecipe(out))
        if (r.kind == "cutin" && r.str("id") == id) return r;
    throw std::runtime_error("no cut-in recipe " + id);
}

// Shared by the frames added through F in mainUiJobs; the cut-in letters use "cutin" instead.
const std::string kFamily = "ui_main";

// Cut-in words: every letter on one canvas at its place in the word.
void cutinJobs(Output& out, Jobs& jobs, const std::string& id, int letters) {
    // The count must equal the number of characters other than spaces in the recipe's text: a
    // larger one leaves the last frames empty, a smaller one drops the last letters.
    for (int i = 0; i < letters; ++i) {
        addFrameJob(out, jobs, "cutin", "txt_cutin_" + id + "_" + std::to_string(i) + ".png", 720, 150,
                    [&out, id, i](cairo_t* cr, double w, double h) {
                        const Record& r = cutinRecipe(out, id);
                        std::string word = r.str("text");
                        double size = r.num("size", 88);
                        // Every letter's job repeats the same measurement and walk from the same
                        // start, so the separate frames form the centred word again when they are
                        // laid over each other.
                        double total = textWidth(cr, word, size, Font::Latin);
                        double x = (w - total) / 2;
                        int index = 0;
                        // Walks byte by byte, so the text has to be made of single-byte
                        // characters; a multi-byte UTF-8 letter would be split into pieces.
                        for (char ch : word) {
                            std::string s(1, ch);
                            double adv = textWidth(cr, s, size, Font::Latin);
                            // A space moves x on but takes no index. In "GO ON" index 2 is the
                            // second O, and its x still includes the gap.
                            if (ch != ' ') {
                                if (index == i) {
                                    setFont(cr, Font::Latin, size);
                                    cairo_new_path(cr);
                                    // The baseline lies 0.36 of the size below the middle, which
                                    // centres capitals by eye: at size 88 on the 150-px canvas it
                                    // is at about y 107.
                                    cairo_move_to(cr, x, h / 2 + size * 0.36);
                                    cairo_text_path(cr, s.c_str());
                                    Rgb o = palette().outline;
                                    cairo_set_source_rgb(cr, o.r, o.g, o.b);
                                    cairo_set_line_width(cr, 12);
                                    // Stroked before the fill and with the path kept: the fill
                                    // then covers the inner half of the 12-px line and leaves a
                                    // 6-px rim outside the letter.
                                    cairo_stroke_preserve(cr);
                                    // The gradient runs from just above the capitals down to the
                                    // baseline, so a letter shows the full change from the top to
                                    // the bottom colour.
                                    cairo_pattern_t* g = cairo_pattern_create_linear(0, h / 2 - size * 0.4, 0,
                                                                                     h / 2 + size * 0.36);
                                    Rgb t = r.colour("top"), b = r.colour("bottom");
                                    cairo_pattern_add_color_stop_rgb(g, 0, t.r, t.g, t.b);
                                    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
                                    cairo_set_source(cr, g);
                                    cairo_fill(cr);
                                    cairo_pattern_destroy(g);
                                }
                                ++index;
                            }
                            x += adv;
                        }
                    });
    }
}

// Draws one half of a progress bar: the dark trough, or the coloured fill that lies inside it.
// Both halves are drawn on canvases of the same size, so the fill keeps an even margin when it is
// placed over its trough. The colour is ignored for the trough, which is why callers pass an empty
// one there.
void bar(cairo_t* cr, double w, double h, bool fill, Rgb fillColour) {
    // The margin is a fifth of the height but at least 3 px: a 40-px bar gets 8 and a fill 24
    // high, a 14-px bar gets 3 instead of 2.8 and a fill 8 high.
    double in = std::max(3.0, h * 0.2);
    if (!fill) {
        body(cr, roundRect(1.5, 1.5, w - 3, h - 3, h / 2 - 1.5), hex(0x2a2030), 3);
        return;
    }
    body(cr, roundRect(in, in, w - 2 * in, h - 2 * in, (h - 2 * in) / 2), fillColour, 0);
    gloss(cr, w / 2, in + (h - 2 * in) * 0.3, w / 2 - in, (h - 2 * in) * 0.25, 0.5);
}

// The symbol of area theme t, centred at (cx, cy), about 28 px across.
void areaSymbol(cairo_t* cr, int t, double cx, double cy) {
    // Thinner than the outlines of the larger pictures, because a symbol has only about 28 px to
    // show its shapes in.
    const double lw = 1.4;
    Rgb white = hex(0xffffff), leaf = hex(0x5cb85c), rock = hex(0x8a8a94);
    // The case numbers follow the order of the sky colours in mainUiJobs, so a theme moved here
    // must be moved there too. Within a case the shapes are painted back to front.
    switch (t) {
        case 0:  // grassland: a green hill under the sun
            body(cr, circle(cx + 6, cy - 6, 5), hex(0xfff080), lw);
            body(cr, ellipse(cx - 2, cy + 14, 18, 12), leaf, lw);
            break;
        case 1:  // forest: two round trees
            for (int k = 0; k < 2; ++k) {
                // The second tree stands 12 px to the right and 3 px lower, is a pixel smaller in
                // radius and darker, and overlaps the first as if it were nearer.
                double x = cx - 6 + k * 12, y = cy - 2 + k * 3;
                body(cr, roundRect(x - 1.5, y + 4, 3, 8, 1), hex(0x8a5a34), lw);
                body(cr, circle(x, y, 7 - k), k ? leaf.darker(0.15) : leaf, lw);
            }
            break;
        case 2:  // desert: a cactus on a dune
            body(cr, ellipse(cx, cy + 14, 20, 8), hex(0xf0d090), lw);
            body(cr, roundRect(cx - 2.5, cy - 9, 5, 18, 2.5), leaf, lw);
            body(cr, roundRect(cx - 8, cy - 3, 4, 8, 2), leaf, lw);
            body(cr, roundRect(cx + 4, cy - 6, 4, 8, 2), leaf, lw);
            break;
        case 3:  // snow peaks
            body(cr, polygon({cx - 14, cy + 12, cx - 2, cy - 10, cx + 12, cy + 12}), hex(0x9ab0d0), lw);
            // The cap shares the peak point (cx - 2, cy - 10) with the mountain under it; if one
            // moves, the other has to follow.
            flat(cr,
                 polygon(
                     {cx - 6, cy - 2.5, cx - 2, cy - 10, cx + 2.5, cy - 2, cx, cy - 3.5, cx - 2, cy - 1.5}),
                 white, lw * 0.6);
            body(cr, polygon({cx + 2, cy + 12, cx + 9, cy, cx + 16, cy + 12}), hex(0x8aa0c0), lw);
            break;
        case 4:  // volcano with fire
            body(cr, polygon({cx - 14, cy + 12, cx - 4, cy - 4, cx + 4, cy - 4, cx + 14, cy + 12}),
                 hex(0x5a3a3a), lw);
            // The flames start and end on the crater's corners (cx - 4, cy - 4) and (cx + 4, cy -
            // 4), so no gap shows between fire and rock.
            body(cr,
                 polygon({cx - 4, cy - 4, cx - 6, cy - 12, cx - 1, cy - 8, cx + 1, cy - 14, cx + 3, cy - 8,
                          cx + 6, cy - 11, cx + 4, cy - 4}),
                 hex(0xf08a3c), lw);
            flat(cr, polygon({cx - 3, cy - 4, cx - 1, cy + 4, cx + 1, cy - 1, cx + 3, cy - 4}), hex(0xf2c438),
                 0);
            break;
        case 5:  // beach: a wave
            body(
                cr,
                [=](cairo_t* c) {
                    // Up the back of the wave to the crest at (cx + 8, cy - 6), back under it to
                    // form the curl, then along the trough to the right edge and down to the flat
                    // base.
                    cairo_move_to(c, cx - 16, cy + 14);
                    cairo_curve_to(c, cx - 14, cy - 2, cx - 2, cy - 12, cx + 8, cy - 6);
                    cairo_curve_to(c, cx + 2, cy - 6, cx - 2, cy, cx + 4, cy + 4);
                    cairo_curve_to(c, cx + 10, cy + 6, cx + 14, cy + 2, cx + 16, cy + 4);
                    cairo_line_to(c, cx + 16, cy + 14);
                    cairo_close_path(c);
                },
                hex(0x3a90d0), lw);
            flat(cr, ellipse(cx + 4, cy - 6, 3.5, 1.6), white, 0);
            break;
        case 6:  // cave: a dark mouth with stalactites
            body(cr, ellipse(cx, cy + 8, 16, 14), rock, lw);
            flat(cr, ellipse(cx, cy + 10, 9, 9), hex(0x1e1a22), 0);
            // Three teeth 5 px apart hang from the top of the dark mouth and are drawn after it,
            // otherwise the mouth would cover them.
            for (int k = -1; k <= 1; ++k)
                flat(cr, polygon({cx + k * 5 - 2, cy + 1, cx + k * 5 + 2, cy + 1, cx + k * 5, cy + 6}),
                     rock.lighter(0.2), 0);
            break;
        case 7:  // swamp: reeds over murky water
            body(cr, ellipse(cx, cy + 10, 16, 6), hex(0x5a7a4a), lw);
            for (int k = -1; k <= 1; ++k) {
                // abs(k) * 3 lowers the outer two reeds, so the middle one stands 3 px taller; the
                // brown heads use the same offset to stay on their stalks.
                body(cr, roundRect(cx + k * 5 - 1, cy - 8 + std::abs(k) * 3, 2, 16, 1), hex(0x7a9a4a),
                     lw * 0.7);
                body(cr, roundRect(cx + k * 5 - 2, cy - 10 + std::abs(k) * 3, 4, 7, 2), hex(0x8a5a34),
                     lw * 0.7);
            }
            break;
        case 8:  // old town: two houses
            for (int k = 0; k < 2; ++k) {
                // The second house is 12 px to the right and 3 px higher than the first.
                double x = cx - 7 + k * 12, y = cy + 2 - k * 3;
                body(cr, roundRect(x - 6, y - 2, 12, 12, 1), hex(0xe8dcc0), lw);
                body(cr, polygon({x - 8, y - 1, x, y - 9, x + 8, y - 1}), hex(0xb05a3a), lw);
                flat(cr, roundRect(x - 1.5, y + 3, 3, 5, 0.5), hex(0x5a3a2a), 0);
            }
            break;
        case 9:  // night forest: a crescent moon over a dark tree
            body(cr, circle(cx + 6, cy - 7, 6), hex(0xfff4c0), lw);
            // The crescent is made by covering part of the moon with a disc in the night theme's
            // sky colour. It is the same value as entry 9 of the sky table in mainUiJobs; changing
            // only one would make the disc visible.
            flat(cr, circle(cx + 9, cy - 9, 5), hex(0x2a3060), 0);
            body(cr, polygon({cx - 10, cy + 14, cx - 4, cy - 6, cx + 2, cy + 14}), hex(0x2a4a48), lw);
            break;
        case 10: {  // autumn: a maple leaf, five toothed lobes on a stem
            std::vector<double> p;
            // Directions in degrees with y pointing down, so -90 is the lobe pointing straight up;
            // the lengths belong to the lobes by index.
            const double lobes[5] = {-90, -148, -32, 152, 28}, len[5] = {13, 11, 11, 7, 7};
            // This order takes the lobes by rising angle, 152, 212, 270, 328 and 388 degrees, so
            // the outline goes once round the leaf. Plain index order would jump from side to side
            // and make the polygon cross itself.
            for (int k : {3, 1, 0, 2, 4}) {
                double a = lobes[k] * M_PI / 180, l = len[k];
                // Adds a point d out along the lobe's axis and off to its side, measured from one
                // pixel below the centre. For the top lobe at(13, 0) gives (cx, cy - 12).
                auto at = [&](double d, double off) {
                    p.push_back(cx + std::cos(a) * d - std::sin(a) * off);
                    p.push_back(cy + 1 + std::sin(a) * d + std::cos(a) * off);
                };
                // Seven points make one lobe: out along one edge, widest at 60 % of its length, in
                // to a tooth at 70 %, the tip, then the same mirrored.
                at(l * 0.35, -l * 0.38);
                at(l * 0.6, -l * 0.45);
                at(l * 0.7, -l * 0.2);
                at(l, 0);
                at(l * 0.7, l * 0.2);
                at(l * 0.6, l * 0.45);
                at(l * 0.35, l * 0.38);
            }
            // The stem comes first, so that the leaf covers its upper end.
            line(cr, cx, cy + 2, cx + 1, cy + 13, 1.8, hex(0x6a4a30));
            body(cr, polygon(p), hex(0xe0502a), lw);
            line(cr, cx, cy - 9, cx, cy + 3, 0.9, hex(0xa02a1a));
            break;
        }
        case 11:  // sky: a cloud with a wing
            featherWing(cr, cx + 2, cy - 2, 12, 8, white);
            // Three puffs 7 px apart with the middle one 3 px higher, drawn over the root of the
            // wing.
            for (int k = 0; k < 3; ++k)
                body(cr, circle(cx - 8 + k * 7, cy + 5 - (k == 1 ? 3 : 0), 6), white, lw);
            break;
        case 12:  // crystal cave
            drawCrystal(cr, cx - 6, cy + 3, 8, hex(0xb070f0));
            drawCrystal(cr, cx + 5, cy, 11, hex(0xc8a0f8));
            break;
        case 13:  // the dark realm: a castle tower
            body(cr, roundRect(cx - 6, cy - 6, 12, 20, 1), hex(0x3a3448), lw);
            body(cr, polygon({cx - 8, cy - 5, cx, cy - 15, cx + 8, cy - 5}), hex(0x6a2030), lw);
            flat(cr, roundRect(cx - 1.5, cy - 1, 3, 4, 1), hex(0xff5040), 0);
            break;
        default:  // heaven: a halo over white wings
            featherWing(cr, cx + 1, cy + 4, 13, 9, white);
            featherWing(cr, cx - 1, cy + 4, 13, 9, white, true);
            cairo_save(cr);
            cairo_new_path(cr);
            // Only the path is built under the squashing scale. The scale is undone before the
            // strokes below, otherwise the line would come out thick at the sides and thin at the
            // top and bottom.
            cairo_save(cr);
            cairo_translate(cr, cx, cy - 8);
            cairo_scale(cr, 8, 3);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_set_source_rgb(cr, palette().outline.r, palette().outline.g, palette().outline.b);
            cairo_set_line_width(cr, 3.6);
            // The path is kept for the gold stroke: 2 px of gold over 3.6 px of dark leaves a
            // 0.8-px rim on both sides of the ring.
            cairo_stroke_preserve(cr);
            Rgb gold = palette().get("gold");
            cairo_set_source_rgb(cr, gold.r, gold.g, gold.b);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            cairo_restore(cr);
    }
}

// The crystal-seed icon: a brown husk split down the middle over a glowing crystal core, with a
// sprout on top, so that it reads as a seed beside the crystal icon (a cut purple gem).
void crystalSeedIcon(cairo_t* cr, double cx, double cy, double r) {
    // An eighth of the radius, but no thinner than 1.5 px; the minimum takes over below a radius
    // of 12. The footer icon with 13.5 gets about 1.7.
    const double lw = std::max(1.5, r / 8);
    const Rgb husk = palette().get("wood").lighter(0.12), leaf = palette().get("cloth_green"),
              core = palette().get("crystal");
    // The point both leaves grow from. The husk is drawn later and begins slightly above it, which
    // hides the leaves' lower ends.
    const double tipY = cy - r * 0.5;
    // Makes a leaf from the sprout point to the tip (tx, ty). The returned path copies all its
    // values, so it does not depend on this call's variables.
    auto leafPath = [=](double tx, double ty, double bend) {
        return [=](cairo_t* c) {
            // (nx, ny) is the line from base to tip turned by 90 degrees and scaled by bend, so
            // longer leaves bulge more. For the left leaf the line is (-0.8r, -0.55r) and the
            // offset about (0.25r, -0.36r).
            double mx = (cx + tx) / 2, my = (tipY + ty) / 2, nx = -(ty - tipY) * bend, ny = (tx - cx) * bend;
            cairo_move_to(c, cx, tipY);
            // The second control point coincides with the tip, which makes the tip sharp; the
            // curve back uses the opposite offset to give the other edge.
            cairo_curve_to(c, mx + nx, my + ny, tx, ty, tx, ty);
            cairo_curve_to(c, tx, ty, mx - nx, my - ny, cx, tipY);
            cairo_close_path(c);
        };
    };
    body(cr, leafPath(cx - r * 0.8, cy - r * 1.05, 0.45), leaf, lw);
    body(cr, leafPath(cx + r * 0.7, cy - r * 1.15, 0.45), leaf.lighter(0.1), lw);
    body(
        cr,
        [=](cairo_t* c) {
            // Two mirrored curves meet at the top and at the bottom, 0.95r below the centre.
            cairo_move_to(c, cx, tipY - r * 0.05);
            cairo_curve_to(c, cx + r * 0.8, cy - r * 0.3, cx + r * 0.85, cy + r * 0.95, cx, cy + r * 0.95);
            cairo_curve_to(c, cx - r * 0.85, cy + r * 0.95, cx - r * 0.8, cy - r * 0.3, cx, tipY - r * 0.05);
            cairo_close_path(c);
        },
        husk, lw);
    // A seam down the husk, and a small crystal shard glinting through it.
    Rgb seam = husk.darker(0.35);
    cairo_save(cr);
    cairo_set_source_rgb(cr, seam.r, seam.g, seam.b);
    cairo_set_line_width(cr, lw * 0.8);
    cairo_move_to(cr, cx, tipY + r * 0.15);
    cairo_curve_to(cr, cx + r * 0.25, cy, cx - r * 0.2, cy + r * 0.4, cx + r * 0.05, cy + r * 0.85);
    cairo_stroke(cr);
    cairo_restore(cr);
    // A diamond centred on (cx + 0.08r, cy + 0.3r), painted over the seam so that the seam seems
    // to open around it.
    body(cr,
         polygon({cx + r * 0.08, cy - r * 0.02, cx + r * 0.4, cy + r * 0.3, cx + r * 0.08, cy + r * 0.62,
                  cx - r * 0.24, cy + r * 0.3}),
         core.lighter(0.1), lw * 0.8);
    flat(cr,
         polygon({cx + r * 0.08, cy + r * 0.06, cx + r * 0.2, cy + r * 0.3, cx + r * 0.08, cy + r * 0.34}),
         hex(0xffffff), 0, 0.8);
    gloss(cr, cx - r * 0.45, cy + r * 0.05, r * 0.14, r * 0.3, 0.55);
}

}  // namespace

// Builds the list of main-sheet frames. Apart from reading the palette and the goddess's
// description it draws nothing itself; the lambdas run later, possibly on several threads at once,
// so they must not keep references to locals of this function.
void mainUiJobs(Output& out, Jobs& jobs) {
    // Capturing by reference is fine for this helper, since it is only called while mainUiJobs
    // runs; the drawing function it passes on is what lives longer.
    auto F = [&](const std::string& name, int w, int h, DrawFn fn) {
        addFrameJob(out, jobs, kFamily, name, w, h, fn);
    };
    // Local copies, so that lambdas capturing by value take the colours along with them.
    const Rgb base = palette().get("ui_base"), frame = palette().get("ui_frame"),
              panel = palette().get("ui_panel"), green = palette().get("ui_green"),
              red = palette().get("ui_red"), dark = palette().get("ui_dark"), gold = palette().get("gold");

    F("loading_bar_0.png", 400, 40, [](cairo_t* cr, double w, double h) { bar(cr, w, h, false, {}); });
    F("loading_bar_1.png", 400, 40,
      [=](cairo_t* cr, double w, double h) { bar(cr, w, h, true, palette().get("cloth_lime")); });
    F("main_header_bg.png", 768, 150, [=](cairo_t* cr, double w, double h) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        // The bar is translucent, from 85 % opacity at the top to 35 % at the bottom.
        cairo_pattern_add_color_stop_rgba(g, 0, dark.r, dark.g, dark.b, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 1, dark.r, dark.g, dark.b, 0.35);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, 0, 0, w, h - 8);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Starts 4 px left of the canvas and ends 4 px right of it, which pushes the rounded ends
        // and their outline out of sight. It covers y 138..146 and so hides the lower edge of the
        // shade at 142.
        body(cr, roundRect(-4, h - 12, w + 8, 8, 3), gold, 2);
    });
    F("main_status.png", 560, 180, [=](cairo_t* cr, double w, double h) {
        framePanel(cr, 0, 0, w, h, 18, 8, frame, dark.lighter(0.1));
        for (int i = 0; i < 3; ++i)
            flat(cr, roundRect(24, 62 + i * 24, w - 48, 2, 1), hex(0xffffff), 0, 0.15);
    });
    F("main_mo_st_bg_1.png", 300, 70,
      [=](cairo_t* cr, double w, double h) { plate(cr, 0, 0, w, h, 16, dark.mix(base, 0.4)); });
    F("main_mo_st_bg_2.png", 300, 70, [=](cairo_t* cr, double w, double h) {
        plate(cr, 0, 0, w, h, 16, red.darker(0.25));
        for (int s : {0, 1}) {
            double x = s ? w - 18 : 18;
            flat(cr, circle(x, h / 2, 8), hex(0xf4f1ea), 2);
            flat(cr, circle(x - 3, h / 2 - 1, 2), dark, 0);
            flat(cr, circle(x + 3, h / 2 - 1, 2), dark, 0);
        }
    });
    F("main_mo_st_bar_0.png", 180, 14, [](cairo_t* cr, double w, double h) { bar(cr, w, h, false, {}); });
    F("main_mo_st_bar_1.png", 180, 14,
      [](cairo_t* cr, double w, double h) { bar(cr, w, h, true, hex(0xffffff)); });
    F("main_area_bg.png", 230, 60,
      [=](cairo_t* cr, double w, double h) { plate(cr, 0, 0, w, h, 14, dark.lighter(0.15)); });
    // Area icons: the area's theme (its background: grassland, forest, desert, snow peaks,
    // volcano, beach, cave, swamp, old town, night forest, autumn, sky, crystal cave, the dark
    // realm, heaven) on a badge of its sky colour; dots count the area within its block of five.
    for (int i = 0; i < 75; ++i) {
        char name[32];
        // Two digits, zero-padded: main_area_00.png to main_area_74.png. F takes a std::string, so
        // the buffer can be reused in the next round.
        std::snprintf(name, sizeof name, "main_area_%02d.png", i);
        F(name, 40, 40, [i](cairo_t* cr, double w, double h) {
            // Indexed by theme in the order of the cases in areaSymbol. It is constant, so jobs on
            // different threads can share it.
            static const uint32_t sky[15] = {0x6ab8f0, 0x4a9a6a, 0xf0b060, 0x8ab0e0, 0xc0503a,
                                             0x40b8f0, 0x6a5a6a, 0x6a8a5a, 0xa08ab0, 0x2a3060,
                                             0xe09050, 0x80c8ff, 0x7050a0, 0x6a2030, 0xf0d070};
            // Five areas in a row share a theme: area 37 gives 37 / 5 = 7, the swamp. The 75 areas
            // use the 15 themes exactly once; the modulo would only start over from area 75.
            int theme = (i / 5) % 15;
            badge(cr, w / 2, h / 2, 18, hex(sky[theme]));
            cairo_save(cr);
            // The symbol is clipped to radius 16 inside the badge of radius 18, so wide ones such
            // as the dune or the wave cannot run over the badge's rim. The clip is dropped before
            // the dots are drawn.
            cairo_new_path(cr);
            cairo_arc(cr, w / 2, h / 2, 16, 0, 2 * M_PI);
            cairo_clip(cr);
            areaSymbol(cr, theme, w / 2, h / 2);
            cairo_restore(cr);
            // The loop includes i % 5, so the first area of a block already has one dot. Area 37
            // gets three, at x 12, 16 and 20; a full five ends at 28 and is centred on the icon.
            for (int k = 0; k <= i % 5; ++k)
                flat(cr, circle(w / 2 - 8 + k * 4, h - 6, 1.4), hex(0xffffff), 0.6);
        });
    }
    F("main_setting.png", 70, 70, [=](cairo_t* cr, double w, double h) {
        badge(cr, w / 2, h / 2, 32, dark.lighter(0.2));
        gear(cr, w / 2, h / 2, 22, palette().get("steel"));
    });
    for (int k = 0; k < 2; ++k)
        F("main_trophy_" + std::to_string(k) + ".png", 70, 70, [=](cairo_t* cr, double w, double h) {
            badge(cr, w / 2, h / 2, 32, dark.lighter(0.2));
            trophyCup(cr, w / 2, h / 2 + 2, 22);
            // Only variant 1 carries the red mark; the cup is the same in both, so switching
            // between them does not move it.
            if (k) {
                badge(cr, w - 14, 14, 12, red);
                text(cr, "!", w - 14, 21, 20, hex(0xffffff), Align::Centre, Font::Latin, 2);
            }
        });
    F("main_area_escape.png", 95, 46, [&out, base](cairo_t* cr, double w, double h) {
        button(cr, 0, 0, w, h, base, uiText(out, "main_area_escape"), 20);
    });
    // Plate and label are separate pictures on canvases of equal size, so the label fits when it
    // is laid at the plate's position.
    F("main_area_next.png", 95, 46, [=](cairo_t* cr, double w, double h) { plate(cr, 0, 0, w, h, 16, red); });
    F("main_area_next_t.png", 95, 46, [&out](cairo_t* cr, double w, double h) {
        text(cr, uiText(out, "main_area_next_t"), w / 2, h / 2 + 7, 20, hex(0xfff080));
    });
    F("main_ef_tap_0.png", 150, 150, [](cairo_t* cr, double w, double h) {
        glowDisc(cr, w / 2, h / 2, 70, hex(0xfff4c0), 0.8);
        sparkle(cr, w / 2, h / 2, 72, 12, hex(0xffffff));
    });
    // The counts must match the letters, without spaces, of the recipes "b" and "n".
    cutinJobs(out, jobs, "b", 10);
    cutinJobs(out, jobs, "n", 11);
    F("main_event_bg.png", 360, 40, [](cairo_t* cr, double w, double h) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
        // Stays nearly opaque up to 70 % of the width, x 252, then fades out completely at the
        // right edge.
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        // The path function is called directly because the fill is a gradient, while the flat and
        // body helpers are given a plain colour.
        roundRect(0, 2, w, h - 4, 10)(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    for (int k = 0; k < 6; ++k)
        F("main_event_s_" + std::to_string(k) + ".png", 34, 34, [k](cairo_t* cr, double w, double h) {
            badge(cr, w / 2, h / 2, 15, palette().get("ui_dark").lighter(0.25));
            // The same symbol index as the main_skill pictures below, at radius 11 instead of 30,
            // so an event icon matches its skill button.
            skillSymbol(cr, k, w / 2, h / 2, 11);
        });
    F("main_event_i.png", 34, 34, [=](cairo_t* cr, double w, double h) {
        badge(cr, w / 2, h / 2, 15, base);
        flat(cr, polygon({12, 8, 12, 26, 17, 21, 20, 28, 23, 27, 20, 20, 26, 20}), hex(0xffffff), 1.5);
    });
    F("main_event_c.png", 34, 34, [](cairo_t* cr, double w, double h) { drawCoin(cr, w / 2, h / 2, 14); });
    F("main_event_d.png", 34, 34, [](cairo_t* cr, double w, double h) { drawDiamond(cr, w / 2, h / 2, 14); });
    F("heroes_get_bg.png", 500, 500, [](cairo_t* cr, double w, double h) {
        for (int i = 0; i < 16; ++i) {
            // Each ray is pi / 16 wide and a new one starts every pi / 8, so rays and gaps have
            // equal width.
            double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
            cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 20, w / 2, h / 2, 245);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
            // Fully transparent at radius 245, just inside the 250 available, so the rays show no
            // hard end at the canvas edge.
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
            cairo_set_source(cr, g);
            cairo_move_to(cr, w / 2, h / 2);
            cairo_arc(cr, w / 2, h / 2, 245, a0, a1);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        // Laid over the rays to soften the centre, where all the wedges meet in one point.
        glowDisc(cr, w / 2, h / 2, 140, hex(0xffffff), 0.7);
    });
    F("heroes_get_txt.png", 420, 90, [=](cairo_t* cr, double w, double h) {
        plate(cr, 0, 0, w, h, 20, dark.lighter(0.1));
        flat(cr, circle(50, 45, 30), hex(0xffffff), 2, 0.25);
    });

    // Goddess, offers and side buttons.
    PersonSpec goddess = castMember(out.recipeDir(), "goddess");
    // Has to be set before the lambdas below are made, because each of them copies the description
    // as it is at that moment.
    goddess.relaxed = true;
    F("main_ad_random.png", 120, 120, [goddess](cairo_t* cr, double, double) {
        glowDisc(cr, 60, 60, 58, hex(0xfff4c0), 0.6);
        drawPerson(cr, goddess, Pose::Stand, Mood::Smile, {5, 8, 1.1});
    });
    // The goddess's and the cat's speech is white, so their balloon is dark. The goddess's last
    // line is indented with spaces: her speech is about 270 wide, centred 10 left of the balloon.
    F("ad_window_balloon.png", 300, 200, [](cairo_t* cr, double w, double h) {
        balloon(cr, 6, 6, w - 12, h - 40, w - 40, h - 4, hex(0x4a3a52));
    });
    F("ad_window_goddess.png", 220, 280, [goddess](cairo_t* cr, double, double) {
        glowDisc(cr, 110, 150, 120, hex(0xfff4c0), 0.5);
        // At scale 2.7 the figure's 100-px box is 270 wide and runs from x -25 to 245, so it
        // overhangs the 220-px canvas equally on both sides and is centred on the glow at x 110.
        drawPerson(cr, goddess, Pose::Stand, Mood::Smile, {-25, 14, 2.7});
    });
    F("ad_window_4h2x.png", 220, 280, [](cairo_t* cr, double, double) {
        glowDisc(cr, 110, 150, 120, hex(0xfff4c0), 0.5);
        // The same placement as the goddess on a canvas of the same size, so either picture can
        // stand in the other's place.
        drawCat(cr, {-25, 14, 2.7}, Mood::Smile);
    });
    // Centred 20 above the middle of the GET button, over its label: low enough to keep inside
    // the button's top edge and clear of the label.
    F("item_window_ad.png", 46, 32, [=](cairo_t* cr, double w, double h) {
        plate(cr, 0, 0, w, h, 8, red);
        // A play triangle pointing right.
        flat(cr, polygon({18, 8, 18, 24, 31, 16}), hex(0xffffff), 1.5);
    });
    F("main_diamond.png", 64, 64, [](cairo_t* cr, double w, double h) { drawDiamond(cr, w / 2, h / 2, 28); });
    F("main_coin.png", 64, 64, [](cairo_t* cr, double w, double h) { drawCoin(cr, w / 2, h / 2, 28); });
    F("main_pig_0.png", 100, 100, [](cairo_t* cr, double, double) {
        Rgb pink = palette().get("cloth_pink").lighter(0.3);
        body(cr, ellipse(50, 58, 36, 28), pink, 3);
        for (int x : {28, 64}) body(cr, roundRect(x, 76, 10, 14, 3), pink.darker(0.1), 3);
        body(cr, polygon({30, 36, 34, 20, 44, 32}), pink, 3);
        body(cr, ellipse(84, 58, 8, 10), pink.darker(0.08), 3);
        flat(cr, circle(82, 55, 1.8), palette().outline, 0);
        flat(cr, circle(86, 61, 1.8), palette().outline, 0);
        flat(cr, circle(70, 48, 3.2), palette().outline, 0);
        // The slot is drawn before the coin, whose lower edge reaches y 33 and so overlaps the
        // slot's top at 32: the coin looks as if it were dropping in.
        body(cr, roundRect(40, 32, 20, 5, 2), palette().outline, 0);
        drawCoin(cr, 50, 22, 11);
    });
    F("main_pig_1.png", 100, 100, [](cairo_t* cr, double, double) {
        // Only the glow and a sparkle, on the same canvas size as the pig, so it can be laid at
        // the pig's position.
        glowDisc(cr, 50, 55, 48, hex(0xfff080), 0.75);
        sparkle(cr, 78, 24, 14, 8, hex(0xffffff));
    });
    F("main_ad_2x_cat.png", 110, 150, [](cairo_t* cr, double, double) {
        drawCat(cr, {-18, 10, 1.42}, Mood::Smile);
    });
    F("main_ad_2x_0.png", 80, 64, [](cairo_t* cr, double w, double h) {
        balloon(cr, 4, 4, w - 8, h - 20, 20, h - 3);
        text(cr, "2x", w / 2, 36, 26, palette().get("cloth_red"), Align::Centre, Font::Latin, 2.5);
    });
    F("main_ad_2x_1.png", 80, 64, [](cairo_t* cr, double w, double h) {
        cairo_set_source_rgba(cr, 1, 1, 0.6, 0.6);
        // Follows the outline of the balloon in main_ad_2x_0, without its tail: both end at y 48,
        // and the ring lies 2 px outside at the left, right and top.
        roundRect(2, 2, w - 4, h - 18, 14)(cr);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });
    F("main_ad_2x_bar.png", 120, 24, [=](cairo_t* cr, double w, double h) {
        plate(cr, 0, 0, w, h, 10, dark);
        drawCoin(cr, 13, h / 2, 8);
    });
    F("main_review.png", 90, 90, [=, &out](cairo_t* cr, double w, double h) {
        badge(cr, w / 2, h / 2 - 6, 36, palette().get("cloth_orange"));
        drawStarShape(cr, w / 2, h / 2 - 10, 22, gold);
        body(cr, roundRect(10, h - 28, w - 20, 24, 10), red, 2.5);
        text(cr, uiText(out, "main_review"), w / 2, h - 10, 16, hex(0xffffff), Align::Centre, Font::Japanese,
             2);
    });

    // Heads-up display and drops.
    F("main_get_bg.png", 200, 46, [=](cairo_t* cr, double w, double h) { plate(cr, 0, 0, w, h, 18, dark); });
    F("tab_main_button_d.png", 32, 32,
      [](cairo_t* cr, double w, double h) { drawDiamond(cr, w / 2, h / 2, 14); });
    F("tab_main_button_s0.png", 32, 32,
      [](cairo_t* cr, double w, double h) { crystalSeedIcon(cr, w / 2, h / 2 + 1, 13.5); });
    // Variant 1 is the highlighted look, with a lighter plate, a gold strip and a glow behind the
    // symbol; variant 0 is the plain one.
    for (int k = 0; k < 2; ++k) {
        F("footer_bg_" + std::to_string(k) + ".png", 140, 188, [=](cairo_t* cr, double w, double h) {
            Rgb c = k ? base.lighter(0.15) : dark.lighter(0.12);
            // The plate is 20 px taller than the canvas, so its lower rounded corners and bottom
            // outline are cut off and it seems to continue below the edge.
            body(cr, roundRect(4, 4, w - 8, h + 20, 22), c, 0, h, 3);
            if (k) body(cr, roundRect(14, 10, w - 28, 8, 4), gold, 2);
        });
        // The order must agree with the cases of the switch below, since t picks both the letter
        // in the file name and the drawing.
        const char* tabs[4] = {"p", "h", "a", "c"};
        for (int t = 0; t < 4; ++t)
            F(std::string("footer_") + tabs[t] + "_" + std::to_string(k) + ".png", 100, 100,
              [=](cairo_t* cr, double w, double h) {
                  double cx = w / 2, cy = h / 2;
                  if (k) glowDisc(cr, cx, cy, 48, hex(0xfff4b0), 0.6);
                  switch (t) {
                      case 0: {  // hero: helmet with a crest
                          Rgb c = k ? gold : palette().get("steel");
                          body(
                              cr,
                              [=](cairo_t* c2) {
                                  // With y pointing down, the arc from pi to 2 pi is the upper
                                  // half of the circle, the helmet's dome; the lines then add
                                  // straight sides down to cy + 22.
                                  cairo_arc(c2, cx, cy + 6, 28, M_PI, 2 * M_PI);
                                  cairo_line_to(c2, cx + 28, cy + 22);
                                  cairo_line_to(c2, cx - 28, cy + 22);
                                  cairo_close_path(c2);
                              },
                              c, 3);
                          body(cr, roundRect(cx - 22, cy + 6, 44, 8, 3), palette().outline.lighter(0.2), 0);
                          body(
                              cr,
                              polygon({cx - 4, cy - 22, cx + 4, cy - 22, cx + 10, cy - 38, cx - 12, cy - 36}),
                              red, 3);
                          break;
                      }
                      case 1:  // party: three heads
                          for (int i = 0; i < 3; ++i) {
                              // The heads are 22 px apart and the middle one is 12 px higher. The
                              // bodies are 26 px wide, so each overlaps the one before it by 4 px.
                              double x = cx - 22 + i * 22, y = cy + (i == 1 ? -6 : 6);
                              Rgb c = palette().cloth(i * 3 + (k ? 0 : 6)).mix(hex(0x888888), k ? 0 : 0.4);
                              body(cr, roundRect(x - 13, y + 8, 26, 24, 10), c, 3);
                              body(cr, circle(x, y, 12), palette().get("skin"), 3);
                          }
                          break;
                      case 2:
                          drawCrystal(cr, cx, cy, 32,
                                      k ? palette().get("crystal")
                                        : palette().get("crystal").mix(hex(0x888888), 0.4));
                          break;
                      default: {  // shop: a bag of coins
                          Rgb c =
                              k ? palette().get("cloth_brown").lighter(0.2) : palette().get("cloth_brown");
                          body(cr, ellipse(cx, cy + 10, 30, 26), c, 3);
                          body(cr,
                               polygon(
                                   {cx - 12, cy - 14, cx + 12, cy - 14, cx + 18, cy - 28, cx - 18, cy - 28}),
                               c, 3);
                          body(cr, roundRect(cx - 14, cy - 18, 28, 7, 3), gold, 2.5);
                          drawCoin(cr, cx, cy + 12, 12);
                      }
                  }
              });
    }
    // Width factors of a spinning coin: full, narrow, nearly edge-on, narrow. Frame 3 equals frame
    // 1, so playing 0 to 3 in a loop turns the coin without a jump.
    const double squash[4] = {1.0, 0.62, 0.16, 0.62};
    for (int k = 0; k < 4; ++k)
        F("coin_" + std::to_string(k) + ".png", 40, 40,
          [=](cairo_t* cr, double w, double h) { drawCoin(cr, w / 2, h / 2, 17, squash[k]); });
    // The smoke is laid at the middle of the dying monster's picture, 20 px below its centre line,
    // at the monster's scale; the creature stands in the right part of its picture, so the cloud
    // does too: one canvas pixel here is one pixel of the monster's picture, 20 px higher.
    F("smoke.png", 300, 300, [](cairo_t* cr, double, double) {
        // The generator is local and has a fixed seed, so the cloud is the same in every run,
        // whichever thread draws it.
        Rng rng(7);
        // Puffs over the creature's place (x 180..297 of the picture, from its feet up), none
        // over the hero left of it; the cloud is laid in front of him.
        std::vector<std::array<double, 3>> puffs = {{236, 200, 42}, {208, 236, 32}, {264, 238, 30},
                                                    {216, 164, 30}, {260, 166, 28}, {238, 128, 22}};
        // Eight smaller puffs are spread round the biggest one, 45 degrees apart from 0.4 rad on.
        // Distance and radius are drawn in turn from the same generator, so adding or reordering a
        // draw changes the whole cloud.
        for (int i = 0; i < 8; ++i) {
            double a = i * 2 * M_PI / 8 + 0.4, d = rng.uniform(44, 52);
            puffs.push_back({236 + std::cos(a) * d * 0.95, 200 + std::sin(a) * d, rng.uniform(15, 20)});
        }
        // Rebuilds the path each time, because stroke, fill and clip all consume it. The new
        // sub-path before each circle keeps cairo from joining the circles with straight lines.
        auto cloud = [&] {
            cairo_new_path(cr);
            for (const auto& p : puffs) {
                cairo_new_sub_path(cr);
                // Keeps each circle between x 180 and 294. A puff at 278 with radius 18 moves to
                // 276. With 4 px of rim outside, the cloud ends at 298, still on the canvas. The
                // limits cross for a radius above 57; the largest here is 42.
                cairo_arc(cr, std::clamp(p[0], 180 + p[2], 294 - p[2]), p[1], p[2], 0, 2 * M_PI);
            }
        };
        // A dark rim round the whole cloud (a stroke behind the fill), so it stands out on a pale sky.
        Rgb o = palette().outline;
        // The stroke outlines every circle, inner ones included; the fill that follows covers
        // those inside and leaves only the rim round the whole cloud.
        cloud();
        cairo_set_source_rgb(cr, o.r, o.g, o.b);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        cloud();
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 110, 0, 280);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 0.5, 0.94, 0.93, 0.97);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.66, 0.63, 0.76);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Shading under the big puffs and a few swirls give the cloud its volume.
        cairo_save(cr);
        // From here on drawing is clipped to the cloud, so shadows and swirls near its edge cannot
        // spill past the rim.
        cloud();
        cairo_clip(cr);
        // Only the first five entries, which are hand-placed puffs; the small random ones begin at
        // index 6, so they must stay behind these in the list.
        for (size_t i = 0; i < 5; ++i)
            softEllipse(cr, puffs[i][0] + 4, puffs[i][1] + puffs[i][2] * 0.5, puffs[i][2] * 0.75,
                        puffs[i][2] * 0.32, hex(0x8a80a4), 0.5);
        cairo_set_source_rgba(cr, o.r, o.g, o.b, 0.45);
        cairo_set_line_width(cr, 3);
        for (size_t i = 0; i < 5; ++i) {
            cairo_new_path(cr);
            // A short arc at half the puff's radius over its upper left, from 0.9 pi to 1.55 pi.
            cairo_arc(cr, puffs[i][0] - puffs[i][2] * 0.15, puffs[i][1] - puffs[i][2] * 0.05,
                      puffs[i][2] * 0.5, 0.9 * M_PI, 1.55 * M_PI);
            cairo_stroke(cr);
        }
        gloss(cr, 222, 160, 24, 11, 0.8);
        cairo_restore(cr);
    });
    F("battle_ef_00.png", 80, 80, [](cairo_t* cr, double w, double h) {
        glowDisc(cr, w / 2, h / 2, 38, hex(0xffffff), 0.8);
        sparkle(cr, w / 2, h / 2, 38, 8, hex(0xfff080));
    });
    F("main_newcomer.png", 110, 40, [=, &out](cairo_t* cr, double w, double h) {
        plate(cr, 0, 0, w, h, 16, palette().get("cloth_orange"));
        text(cr, uiText(out, "main_newcomer"), w / 2, h / 2 + 7, 20, hex(0xffffff), Align::Centre,
             Font::Japanese, 2);
    });
    F("new.png", 64, 32, [=, &out](cairo_t* cr, double w, double h) {
        plate(cr, 0, 0, w, h, 14, red);
        text(cr, uiText(out, "new"), w / 2, h / 2 + 7, 18, hex(0xffffff), Align::Centre, Font::Latin, 2);
    });

    // Skill buttons and armour-type icons.
    F("main_skill_x.png", 90, 90, [=](cairo_t* cr, double w, double h) {
        badge(cr, w / 2, h / 2, 42, hex(0x6a6a78));
        lockShape(cr, w / 2, h / 2, 20);
    });
    F("main_skill_bg.png", 90, 90, [=](cairo_t* cr, double w, double h) {
        badge(cr, w / 2, h / 2, 42, dark.mix(base, 0.5));
        // The disc ends at radius 34, which leaves a free band inside the badge for the ring of
        // main_skill_bar.
        flat(cr, circle(w / 2, h / 2, 34), dark, 2);
    });
    F("main_skill_bar.png", 90, 90, [](cairo_t* cr, double w, double h) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        // A 7-px line at radius 38 covers 34.5 to 41.5: just outside the disc of main_skill_bg and
        // inside its badge of radius 42. Change the three radii together.
        cairo_set_line_width(cr, 7);
        cairo_arc(cr, w / 2, h / 2, 38, 0, 2 * M_PI);
        cairo_stroke(cr);
    });
    for (int k = 0; k < 6; ++k)
        F("main_skill_" + std::to_string(k) + ".png", 70, 70,
          [k](cairo_t* cr, double w, double h) { skillSymbol(cr, k, w / 2, h / 2, 30); });
    for (int t = 0; t < 6; ++t)
        F("heroes_type_" + std::to_string(t) + ".png", 64, 64, [t](cairo_t* cr, double w, double h) {
            // Takes every second cloth colour, 1, 3, up to 11, and mixes in a dark tone, so the
            // six types stay apart and the symbol stands out.
            badge(cr, w / 2, h / 2, 29, palette().cloth(t * 2 + 1).mix(hex(0x3a2c3a), 0.35));
            typeSymbol(cr, t, w / 2, h / 2, 20);
        });

    // Dialog frames and plates.
    // The title is placed 230 px left of the window's centre and 50 px below its top, so in the
    // narrowest window (500 wide) it starts 20 px from the edge: the title bar runs edge to edge
    // over the frame's top border (the title keeps clear of its left end) and is centred on the
    // title's line. It ends 86 below the top: the title line's plates reach 72 and a second
    // header line (grey, size 20) stands 100 below the top on the light panel. Cap insets
    // (90, 110, 90, 70) keep the bar in the unstretched top rows.
    F("window_waku.png", 270, 290, [=](cairo_t* cr, double w, double h) {
        // The gold strip below starts 2 px above this and is 6 high, which gives the 86 px named
        // above; moving the bar's end means checking the header lines again.
        const double barEnd = 82;
        framePanel(cr, 0, 0, w, h, 28, 12, frame, panel);
        // Inside this lambda the name hides the progress-bar function bar. The path has round
        // upper corners and a square lower edge, which the gold strip then covers.
        PathFn bar = [=](cairo_t* c) {
            cairo_move_to(c, 1.5, barEnd);
            cairo_line_to(c, 1.5, 28);
            // Radius 26.5 round (28, 28) puts the edge 1.5 px from the canvas border, so the whole
            // width of the 3-px outline fits.
            cairo_arc(c, 28, 28, 26.5, M_PI, 1.5 * M_PI);
            cairo_line_to(c, w - 28, 1.5);
            cairo_arc(c, w - 28, 28, 26.5, 1.5 * M_PI, 2 * M_PI);
            cairo_line_to(c, w - 1.5, barEnd);
            cairo_close_path(c);
        };
        body(cr, bar, base, 0, barEnd, 3);
        gloss(cr, w / 2, 20, w * 0.42, 10, 0.3);
        body(cr, roundRect(1.5, barEnd - 2, w - 3, 6, 2), gold, 2);
        body(cr, roundRect(30, 4, w - 60, 6, 3), base.lighter(0.35), 0);
    });
    F("window_x.png", 60, 60, [=](cairo_t* cr, double w, double h) {
        badge(cr, w / 2, h / 2, 26, red);
        cairo_set_line_width(cr, 7);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, 20, 20);
        cairo_line_to(cr, 40, 40);
        // Moving without drawing starts the second diagonal, so one stroke call paints both lines
        // of the cross.
        cairo_move_to(cr, 40, 20);
        cairo_line_to(cr, 20, 40);
        cairo_stroke(cr);
    });
    // Both kinds share a canvas. At most 196 x 84: the story's next button is centred 100 from the
    // right edge of a 576-wide screen, and a dialog's side buttons, 130 either side of a 480-wide
    // window's centre and 54 above its bottom, stay inside its 12-px border. The plate fills the
    // canvas: the GET variant puts its 36-px label 20 below the centre and the video mark 20 above.
    F("window_button_00.png", 196, 84,
      [=](cairo_t* cr, double w, double h) { button(cr, 2, 1, w - 4, h - 2, green); });
    // The grey button uses the same inset as the green one, so swapping them changes only the
    // colour.
    F("window_button_01.png", 196, 84,
      [=](cairo_t* cr, double w, double h) { button(cr, 2, 1, w - 4, h - 2, hex(0x8a8a9a)); });
    F("window_attention.png", 700, 140,
      [=](cairo_t* cr, double w, double h) { framePanel(cr, 0, 0, w, h, 20, 10, red, panel); });
    F("window_error_x.png", 50, 50, [=](cairo_t* cr, double w, double h) {
        badge(cr, w / 2, h / 2, 22, dark);
        text(cr, "x", w / 2, h / 2 + 9, 28, hex(0xffffff), Align::Centre, Font::Latin, 0);
    });
    // The catalogue's companion names and the goddess's prize amount on it are white.
    F("heroes_bg_0.png", 120, 120,
      [=](cairo_t* cr, double w, double h) { framePanel(cr, 0, 0, w, h, 20, 7, frame, dark.lighter(0.12)); });
    F("window_cost_bg.png", 180, 44,
      [=](cairo_t* cr, double w, double h) { plate(cr, 0, 0, w, h, 18, dark); });
    F("cost_bg.png", 140, 36, [=](cairo_t* cr, double w, double h) { plate(cr, 0, 0, w, h, 14, dark); });
    // 90 square so that the (30, 30, 30, 30) insets leave three equal 30-px bands each way.
    F("avatar_bonus_bg.png", 90, 90, [](cairo_t* cr, double w, double h) { whitePlate(cr, 0, 0, w, h, 20); });
}

}  // namespace resgen
