/*
 * Draws the shapes that the interface frames share and queues the frames themselves as jobs.
 * addFrameJob only stores a closure; main later runs the queue on up to four threads, where each
 * job makes a canvas, calls its DrawFn and hands the canvas to Output. The shape functions paint
 * back to front on the cairo context they are given, so the order of calls inside them decides
 * what stays visible. Many take colours from the shared palette, which main loads before any job
 * is built or run. The label records are the other shared state, read on first use.
 */
#include "tools/resgen/UiKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace resgen {

// The first caller's Output decides which folder is read; later calls get the same records
// whatever they pass. call_once makes this work from several workers at once, and if readRecipe
// throws, the flag stays unset and the next call tries again.
const std::vector<Record>& uiRecipe(const Output& out) {
    static std::once_flag once;
    static std::vector<Record> records;
    std::call_once(once, [&] { records = readRecipe(out.recipeDir() + "/ui.txt"); });
    return records;
}

// Scans the records in file order, so the first of two labels with the same id wins. A label whose
// text is empty gives the same result as a missing one.
std::string uiText(const Output& out, const std::string& id) {
    for (const auto& r : uiRecipe(out))
        if (r.kind == "label" && r.str("id") == id) return r.str("text");
    return "";
}

std::string id2(int i) {
    char b[8];
    // Pads but does not shorten: 7 gives "07" and 123 gives "123". The buffer holds seven
    // characters and the terminator, and snprintf cuts off anything longer.
    std::snprintf(b, sizeof b, "%02d", i);
    return b;
}

void addFrameJob(Output& out, Jobs& jobs, const std::string& family, const std::string& name, int w, int h,
                 DrawFn fn) {
    // The names and fn are copied because the job runs after this call has returned. out is held
    // by reference, so it must outlive the queue.
    jobs.push_back([&out, family, name, w, h, fn] {
        // Each job has its own canvas, so no two workers draw on the same cairo context.
        auto c = std::make_unique<Canvas>(w, h);
        fn(c->cr, w, h);
        out.addFrame(family, name, std::move(c));
    });
}

void button(cairo_t* cr, double x, double y, double w, double h, Rgb base, const std::string& label,
            double size) {
    // The corner radius follows the height up to a limit: h = 40 gives 14, while h = 60 would give
    // 21 and is held at 18.
    plate(cr, x, y, w, h, std::min(h * 0.35, 18.0), base, 3);
    if (!label.empty())
        text(cr, label, x + w / 2, y + h / 2 + (size ? size : h * 0.4) * 0.36, size ? size : h * 0.4,
             hex(0xffffff));
}

void whitePlate(cairo_t* cr, double x, double y, double w, double h, double r) {
    plate(cr, x, y, w, h, r, hex(0xe6e6ea), 3);
}

void framePanel(cairo_t* cr, double x, double y, double w, double h, double r, double border, Rgb frame,
                Rgb inner, double band, Rgb bandColour) {
    body(cr, roundRect(x + 1.5, y + 1.5, w - 3, h - 3, r), frame, y, y + h, 3);
    gloss(cr, x + w / 2, y + border * 0.35, w * 0.45, border * 0.3, 0.25);
    // Taking the border off the radius keeps the inner corners concentric with the outer ones: r =
    // 18 with border 8 gives 10. The floor of 2 covers borders nearly as thick as the radius or
    // thicker.
    flat(cr, roundRect(x + border, y + border, w - 2 * border, h - 2 * border, std::max(2.0, r - border)),
         inner, 2.5);
    // Painted last because it lies over the top of the inner panel; a band of 0 leaves the panel
    // plain.
    if (band > 0) {
        body(cr, roundRect(x + border, y + border, w - 2 * border, band, std::max(2.0, r - border)),
             bandColour, y + border, y + border + band, 2.5);
    }
}

void balloon(cairo_t* cr, double x, double y, double w, double h, double tx, double ty, Rgb fill) {
    PathFn p = [=](cairo_t* c) {
        roundRect(x, y, w, h, std::min(w, h) * 0.3)(c);
        // Keeps the 24-wide tail base away from the rounded ends while the tip stays at tx. This
        // needs w of at least 40, since std::clamp requires its lower bound not to exceed the
        // upper.
        double bx = std::clamp(tx, x + 20, x + w - 20);
        // The base starts 2 inside the edge so that tail and plate overlap. A tip that is not
        // below the balloon gets its tail from the top edge.
        double by = ty > y + h ? y + h - 2 : y + 2;
        cairo_move_to(c, bx - 12, by);
        cairo_line_to(c, tx, ty);
        cairo_line_to(c, bx + 12, by);
        cairo_close_path(c);
    };
    cairo_save(cr);
    // cairo_save does not cover the current path, so whatever the caller left there is dropped
    // first.
    cairo_new_path(cr);
    p(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Rgb o = palette().outline;
    cairo_set_source_rgb(cr, o.r, o.g, o.b);
    cairo_set_line_width(cr, 6);
    // Stroked before filling, with the path kept for the fill. The fill then covers the inner half
    // of the 6-wide line and leaves about 3 showing outside.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
    cairo_fill(cr);
    cairo_restore(cr);
}

void badge(cairo_t* cr, double cx, double cy, double r, Rgb base) {
    body(cr, circle(cx, cy, r), base, std::max(2.0, r / 10));
    gloss(cr, cx - r * 0.2, cy - r * 0.45, r * 0.55, r * 0.3, 0.45);
}

void gear(cairo_t* cr, double cx, double cy, double r, Rgb base) {
    std::vector<double> p;
    for (int i = 0; i < 32; ++i) {
        // Points go in pairs, two at full radius and then two at 78%, so 32 points make 8 teeth.
        double a = i * M_PI / 16, rr = (i / 2) % 2 ? r * 0.78 : r;
        p.push_back(cx + rr * std::cos(a));
        p.push_back(cy + rr * std::sin(a));
    }
    body(cr, polygon(p), base, 3);
    body(cr, circle(cx, cy, r * 0.32), base.darker(0.35), 3);
}

void trophyCup(cairo_t* cr, double cx, double cy, double r) {
    Rgb gold = palette().get("gold");
    body(cr, roundRect(cx - r * 0.5, cy + r * 0.6, r, r * 0.3, 3), gold.darker(0.2), 2.5);
    body(cr, roundRect(cx - r * 0.12, cy + r * 0.2, r * 0.24, r * 0.45, 2), gold, 2.5);
    // The handles are whole ellipses; the bowl is painted after them and hides their inner parts.
    for (int s : {-1, 1})
        body(cr, ellipse(cx + s * r * 0.55, cy - r * 0.35, r * 0.28, r * 0.3), gold.darker(0.1), 2.5);
    body(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx - r * 0.65, cy - r * 0.8);
            cairo_line_to(c, cx + r * 0.65, cy - r * 0.8);
            cairo_curve_to(c, cx + r * 0.6, cy + r * 0.1, cx + r * 0.3, cy + r * 0.3, cx, cy + r * 0.3);
            cairo_curve_to(c, cx - r * 0.3, cy + r * 0.3, cx - r * 0.6, cy + r * 0.1, cx - r * 0.65,
                           cy - r * 0.8);
            cairo_close_path(c);
        },
        gold, 2.5);
    flat(cr, star(cx, cy - r * 0.3, r * 0.25, r * 0.11, 5), hex(0xffffff), 0, 0.8);
}

void lockShape(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    Rgb o = palette().outline;
    cairo_set_source_rgb(cr, o.r, o.g, o.b);
    cairo_set_line_width(cr, r * 0.32);
    // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle.
    cairo_arc(cr, cx, cy - r * 0.2, r * 0.45, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.8);
    // The same arc again at half the width, which leaves a dark rim of 0.08 r on each side.
    cairo_set_line_width(cr, r * 0.16);
    cairo_arc(cr, cx, cy - r * 0.2, r * 0.45, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Its top edge is 0.05 r above the ends of the arc, so it must come after the shackle to cover
    // them.
    body(cr, roundRect(cx - r * 0.7, cy - r * 0.25, r * 1.4, r * 1.05, r * 0.2), palette().get("gold"), 2.5);
    flat(cr, circle(cx, cy + r * 0.2, r * 0.14), palette().outline, 0);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, int rays, Rgb colour, double alpha) {
    cairo_save(cr);
    for (int i = 0; i < rays; ++i) {
        // Every second ray has 60% of the length. An even count keeps the alternation unbroken all
        // the way round; an odd one puts two long rays side by side.
        double a = i * 2 * M_PI / rays, len = (i % 2) ? r * 0.6 : r;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + std::cos(a + 0.12) * r * 0.15, cy + std::sin(a + 0.12) * r * 0.15);
        cairo_line_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
        cairo_line_to(cr, cx + std::cos(a - 0.12) * r * 0.15, cy + std::sin(a - 0.12) * r * 0.15);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Painted last, as it covers the ray bases, which start at 0.15 r.
    glowDisc(cr, cx, cy, r * 0.45, colour.lighter(0.6), alpha);
}

void glowDisc(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    // Same colour with zero alpha, so the disc fades out without changing hue or showing an edge.
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // Releases only this function's reference; the context keeps its own while the pattern is its
    // source.
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// k is not wrapped: every value outside 0 to 4 draws the coins, unlike typeSymbol, which takes its
// number modulo 6.
void skillSymbol(cairo_t* cr, int k, double cx, double cy, double r) {
    Rgb white = hex(0xffffff);
    double lw = std::max(1.5, r / 12);
    switch (k) {
        case 0: {  // a great slash
            body(cr,
                 polygon({cx - r * 0.8, cy + r * 0.7, cx + r * 0.55, cy - r * 0.75, cx + r * 0.8,
                          cy - r * 0.8, cx + r * 0.7, cy - r * 0.5, cx - r * 0.6, cy + r * 0.8}),
                 palette().get("steel"), lw);
            body(cr, roundRect(cx - r * 0.85, cy + r * 0.45, r * 0.45, r * 0.18, 2), palette().get("gold"),
                 lw);
            sparkle(cr, cx + r * 0.5, cy - r * 0.5, r * 0.45, 8, hex(0xfff2a0));
            break;
        }
        case 1:  // shadow clone: two silhouettes
            for (int i = 0; i < 2; ++i) {
                // The left figure comes first at half opacity, then the solid right one overlaps
                // it.
                double x = cx + (i ? r * 0.25 : -r * 0.25), a = i ? 1.0 : 0.5;
                flat(cr, circle(x, cy - r * 0.4, r * 0.3), i ? hex(0x3a2c4a) : hex(0x7a6a9a), lw, a);
                flat(cr, roundRect(x - r * 0.32, cy - r * 0.1, r * 0.64, r * 0.8, r * 0.2),
                     i ? hex(0x3a2c4a) : hex(0x7a6a9a), lw, a);
            }
            break;
        case 2:
            body(cr, star(cx, cy, r * 0.9, r * 0.4, 8), palette().get("cloth_red").lighter(0.2), lw);
            text(cr, "!", cx, cy + r * 0.3, r * 0.9, white, Align::Centre, Font::Latin, lw);
            break;
        case 3:  // companions faster: double chevrons
            for (int i = 0; i < 2; ++i) {
                double x = cx - r * 0.45 + i * r * 0.5;
                body(cr, polygon({x, cy - r * 0.7, x + r * 0.5, cy, x, cy + r * 0.7, x + r * 0.05, cy}),
                     palette().get("cloth_cyan"), lw);
            }
            break;
        case 4:  // tap power: a fist-like glove with burst
            sparkle(cr, cx, cy, r * 0.95, 12, hex(0xffd060));
            body(cr, roundRect(cx - r * 0.45, cy - r * 0.4, r * 0.9, r * 0.8, r * 0.3), palette().get("skin"),
                 lw);
            for (int i = 0; i < 3; ++i)
                flat(cr, roundRect(cx - r * 0.4 + i * r * 0.28, cy - r * 0.55, r * 0.26, r * 0.35, r * 0.12),
                     palette().get("skin"), lw);
            break;
        default:  // coin rain
            drawCoin(cr, cx - r * 0.35, cy + r * 0.3, r * 0.38);
            drawCoin(cr, cx + r * 0.35, cy + r * 0.35, r * 0.38);
            drawCoin(cr, cx, cy - r * 0.35, r * 0.42);
    }
}

void typeSymbol(cairo_t* cr, int t, double cx, double cy, double r) {
    double lw = std::max(1.5, r / 12);
    // Numbers past 5 start over, so 7 draws the coin like 1. A negative remainder matches no case
    // and ends at the diamond.
    switch (t % 6) {
        case 0:  // party damage: crossed swords
            // s mirrors one blade about cx; the second pass lies on top where they cross.
            for (int s : {-1, 1})
                body(cr,
                     polygon({cx - s * r * 0.7, cy + r * 0.7, cx + s * r * 0.55, cy - r * 0.6,
                              cx + s * r * 0.7, cy - r * 0.7, cx + s * r * 0.65, cy - r * 0.5,
                              cx - s * r * 0.55, cy + r * 0.75}),
                     palette().get("steel"), lw);
            break;
        case 1:
            drawCoin(cr, cx, cy, r * 0.75);
            break;
        case 2:  // lightning
            body(cr,
                 polygon({cx + r * 0.2, cy - r * 0.85, cx - r * 0.55, cy + r * 0.1, cx - r * 0.05,
                          cy + r * 0.1, cx - r * 0.25, cy + r * 0.85, cx + r * 0.55, cy - r * 0.15,
                          cx + r * 0.05, cy - r * 0.15}),
                 palette().get("cloth_yellow"), lw);
            break;
        case 3:  // heart
            body(
                cr,
                [=](cairo_t* c) {
                    // Starts at the bottom tip; the two mirrored curves meet in the notch at 0.35
                    // r above the centre.
                    cairo_move_to(c, cx, cy + r * 0.75);
                    cairo_curve_to(c, cx - r * 1.1, cy - r * 0.05, cx - r * 0.55, cy - r * 0.95, cx,
                                   cy - r * 0.35);
                    cairo_curve_to(c, cx + r * 0.55, cy - r * 0.95, cx + r * 1.1, cy - r * 0.05, cx,
                                   cy + r * 0.75);
                    cairo_close_path(c);
                },
                palette().get("cloth_pink"), lw);
            break;
        case 4:  // shield
            body(
                cr,
                [=](cairo_t* c) {
                    cairo_move_to(c, cx - r * 0.7, cy - r * 0.7);
                    cairo_line_to(c, cx + r * 0.7, cy - r * 0.7);
                    cairo_curve_to(c, cx + r * 0.7, cy + r * 0.2, cx + r * 0.3, cy + r * 0.6, cx,
                                   cy + r * 0.85);
                    cairo_curve_to(c, cx - r * 0.3, cy + r * 0.6, cx - r * 0.7, cy + r * 0.2, cx - r * 0.7,
                                   cy - r * 0.7);
                    cairo_close_path(c);
                },
                palette().get("cloth_blue"), lw);
            flat(cr, star(cx, cy - r * 0.05, r * 0.3, r * 0.14, 5), palette().get("gold"), lw * 0.6);
            break;
        default:  // diamond
            drawDiamond(cr, cx, cy, r * 0.75);
    }
}

}  // namespace resgen
