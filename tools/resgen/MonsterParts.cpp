// Shared monster parts behind MonsterParts.h.
//
// Sections: the outline weight; skins and patterns; eyes and mouths; horns, wings, limbs; held items; back
// and front parts (head gear, face and neck wear, elements).
#include "tools/resgen/MonsterParts.h"

#include <cmath>

#include "tools/resgen/Person.h"
#include "tools/resgen/UiKit.h"

namespace resgen {

namespace {

// The colour stays the cairo source until another source is set or cairo_restore runs, so one call
// can serve several strokes.
void setRgb(cairo_t* cr, Rgb c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

Rgb ink() {
    return palette().outline;
}

// The outline weight of the picture being drawn on this thread (each job draws its own).
thread_local double tLineWeight = 1.8;

}  // namespace

// Most parts multiply this by a factor such as 0.8 or 0.5, so their outlines keep their
// proportions when the weight changes. Strokes with a literal width, such as the glasses, ignore
// it.
double lineWeight() {
    return tLineWeight;
}

// The old weight is stored before it is changed, and the factor applies to the current weight, so
// nested objects multiply: 1.8 with factor 1.5 gives 2.7, and a second 1.5 inside it gives 4.05.
WiderOutlines::WiderOutlines(double factor) : saved(tLineWeight) {
    tLineWeight = saved * factor;
}

// Puts back the stored value instead of dividing by the factor, so no rounding error builds up.
// Nested objects must end in reverse order, and on the thread that made them, because the weight
// is per thread.
WiderOutlines::~WiderOutlines() {
    tLineWeight = saved;
}

// --- skins and patterns ----------------------------------------------------------------------

void stripes(cairo_t* cr, const PathFn& path, Rgb c, double angle, double gap, double width) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    // Clipping also clears the current path, so the stripe segments start from an empty one. The
    // restore at the end lifts the clip again.
    cairo_clip(cr);
    setRgb(cr, c, 0.9);
    cairo_set_line_width(cr, width);
    double ca = std::cos(angle), sa = std::sin(angle);
    // Each segment is 300 long and runs at right angles to (ca, sa), shifted by d from the point
    // (50, 50). Angle 0 gives vertical lines at x = 50 + d. The gap must be above zero, or d never
    // passes 150 and the loop does not end.
    for (double d = -150; d <= 150; d += gap) {
        cairo_move_to(cr, 50 + ca * d - sa * 150, 50 + sa * d + ca * 150);
        cairo_line_to(cr, 50 + ca * d + sa * 150, 50 + sa * d - ca * 150);
    }
    // All segments are stroked as one path, so the 0.9 alpha is applied once even where wide
    // stripes touch.
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Works in layers: the base fill, then the pattern clipped to the shape, then the outline on top,
// so the pattern cannot cover the inner half of the outline. The path function is called again for
// each layer and must give the same shape every time. A pattern name that matches no branch leaves
// plain skin.
void skin(cairo_t* cr, const PathFn& path, Rgb base, const Mon& m, double lw) {
    body(cr, path, base, 0);
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    // The extents must be taken before the clip, because cairo_clip clears the path they are
    // measured from. The pattern branches place their marks relative to this box.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_clip(cr);
    // Seeding from the monster makes its marks the same on every run. Adding or removing a draw
    // from rng shifts the values that later draws in the same branch receive.
    Rng rng(m.seed + 17);
    Rgb d = base.darker(0.28), l = base.lighter(0.35);
    const std::string& p = m.pattern;
    double w = x1 - x0, h = y1 - y0;
    if (p == "spots") {
        // Centres stay inside the box, but a spot may still cross the edge of the shape, where the
        // clip cuts it. In a box 40 by 30 the radius runs from 2.8 to 4.3.
        for (int i = 0; i < 7; ++i)
            flat(cr,
                 circle(x0 + rng.uniform(0.1, 0.9) * w, y0 + rng.uniform(0.2, 0.9) * h,
                        rng.uniform(0.06, 0.11) * std::min(w, h) + 1),
                 m.accent.mix(d, 0.4), 0, 0.85);
    } else if (p == "stripes") {
        // stripes() saves, clips and restores by itself, so the clip set here is dropped first.
        // The save after the call pairs with the shared restore below the branches. A shape 60
        // wide gets stripes 5 wide every 12 units; one 20 wide falls back to the minimums, 2 and
        // 6.
        cairo_restore(cr);
        stripes(cr, path, d, 0.5, std::max(6.0, w / 5), std::max(2.0, w / 12));
        cairo_save(cr);
    } else if (p == "rings") {
        setRgb(cr, d, 0.8);
        cairo_set_line_width(cr, 1.6);
        // Rings start 6 below the top and repeat every 7. Their ends lie 2 outside the box so the
        // clip trims them at the edge, and the lower control points make each line sag by just
        // under 2.
        for (double y = y0 + 6; y < y1; y += 7) {
            cairo_move_to(cr, x0 - 2, y);
            cairo_curve_to(cr, x0 + w * 0.3, y + 2.5, x0 + w * 0.7, y + 2.5, x1 + 2, y);
        }
        cairo_stroke(cr);
    } else if (p == "scales") {
        // Every second row is shifted by 3, half a scale, so the rows interlock. The first row has
        // (y - y0) / 6 = 0.67, which truncates to 0 and gets no shift; the next has 1.67, which
        // gives 1 and a shift of 3.
        for (double y = y0 + 4; y < y1; y += 6)
            for (double x = x0 + (int((y - y0) / 6) % 2) * 3; x < x1; x += 6) {
                // Without a new path, cairo_arc would join each scale to the end of the previous
                // one with a straight line. With y pointing down, the angles 0 to pi draw the
                // lower half of the circle.
                cairo_new_path(cr);
                cairo_arc(cr, x, y, 3, 0, M_PI);
                setRgb(cr, d, 0.55);
                cairo_set_line_width(cr, 1.1);
                cairo_stroke(cr);
            }
    } else if (p == "patches") {
        for (int i = 0; i < 3; ++i) {
            double px = x0 + rng.uniform(0.15, 0.7) * w, py = y0 + rng.uniform(0.3, 0.75) * h,
                   s = std::min(w, h) * 0.18;
            flat(cr, roundRect(px, py, s * 1.3, s, 1.5), m.accent.mix(base, 0.3), 0.9);
            setRgb(cr, ink(), 0.8);
            cairo_set_line_width(cr, 0.8);
            // Three stitches cross the top edge of the patch, from 1 above to 1.5 below it. With s
            // = 7.2 the patch is 9.36 wide and the stitches sit at 2.16, 4.32 and 6.48, so all of
            // them stay on it.
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(cr, px + s * 0.3 * (k + 1), py - 1);
                cairo_line_to(cr, px + s * 0.3 * (k + 1), py + 1.5);
            }
            cairo_stroke(cr);
        }
    } else if (p == "zigzag") {
        std::vector<double> z;
        // The band lies 45% down the box and swings 3.5 to either side. It starts before the left
        // edge and runs past the right one, so its ends are hidden by the clip.
        double y = y0 + h * 0.45;
        for (double x = x0 - 4; x < x1 + 8; x += 6)
            z.push_back(x), z.push_back(y + ((int((x - x0) / 6) % 2) ? -3.5 : 3.5));
        cairo_new_path(cr);
        // z holds x and y in turn, hence the step of 2. The first pair moves the pen and each
        // later pair draws a line to it.
        for (size_t i = 0; i < z.size(); i += 2) (i ? cairo_line_to : cairo_move_to)(cr, z[i], z[i + 1]);
        setRgb(cr, d, 0.9);
        cairo_set_line_width(cr, 3.2);
        cairo_stroke(cr);
    } else if (p == "cracks") {
        Rgb glow = m.accent;
        setRgb(cr, glow, 0.95);
        cairo_set_line_width(cr, 1.6);
        for (int i = 0; i < 4; ++i) {
            double x = x0 + rng.uniform(0.15, 0.85) * w, y = y0 + rng.uniform(0.25, 0.8) * h;
            cairo_move_to(cr, x, y);
            // Each crack is a random walk of three steps that always goes down by 2 to 5 and
            // drifts sideways by at most 5, so it ends 6 to 15 below its start.
            for (int k = 0; k < 3; ++k) {
                x += rng.uniform(-5, 5);
                y += rng.uniform(2, 5);
                cairo_line_to(cr, x, y);
            }
        }
        cairo_stroke(cr);
    }
    (void)l;
    // Drops the clip before the outline is drawn; with it still active, only the inner half of the
    // stroke would show.
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    setRgb(cr, ink());
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// --- eyes and mouths ---------------------------------------------------------------------------

void eye(cairo_t* cr, double x, double y, double r, int style, Rgb iris) {
    flat(cr, circle(x, y, r), hex(0xffffff), lineWeight() * 0.8);
    // The iris sits left of centre, so the eye looks left. Its far edge is 0.3 + 0.55 = 0.85 of r
    // from the centre, and about 0.91 in style 2, where it also drops, so it stays inside the
    // white.
    double px = x - r * 0.3, py = y + (style == 2 ? r * 0.2 : 0);
    flat(cr, circle(px, py, r * 0.55), iris, 0);
    flat(cr, circle(px - r * 0.2, py - r * 0.25, r * 0.18), hex(0xffffff), 0);
    if (style == 1) {  // angry lid
        // The lower edge of the lid slopes from 1.3 r above the centre on the left to 0.45 r above
        // it on the right.
        flat(cr, polygon({x - r * 1.2, y - r * 1.3, x + r * 1.2, y - r * 0.45, x + r * 1.2, y - r * 1.35}),
             ink(), 0);
    } else if (style == 2) {  // sleepy lid
        cairo_save(cr);
        cairo_new_path(cr);
        // With y pointing down, pi to 2 pi is the upper half. Closing the path makes a straight
        // lid edge through the centre of the eye, and the extra 0.3 carries the lid past the rim
        // of the white.
        cairo_arc(cr, x, y, r + 0.3, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        setRgb(cr, ink());
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void eyePair(cairo_t* cr, const Mon& m, double x, double y, double r, double gap) {
    // Sleepy wins over boss and angry, and those win over the monster's own eyeStyle, so a sleepy
    // boss has half-closed eyes.
    int style = m.has("sleepy") ? 2 : (m.boss || m.has("angry")) ? 1 : m.eyeStyle;
    eye(cr, x, y, r, style);
    // x is the centre of the left eye, and gap is the distance between the two centres. The right
    // eye is a little smaller and higher, which makes the head look turned.
    eye(cr, x + gap, y - r * 0.1, r * 0.88, style);
    if (m.has("sleepy")) {  // rings under the eyes of a monster that never sleeps
        setRgb(cr, hex(0x5a3a6a), 0.7);
        cairo_set_line_width(cr, 1.0);
        for (double ex : {x, x + gap}) {
            cairo_new_path(cr);
            // The arc is the lower part of a circle centred 0.6 r below the eye, so its lowest
            // point is 1.3 r down, clear of the white.
            cairo_arc(cr, ex, y + r * 0.6, r * 0.7, 0.15 * M_PI, 0.85 * M_PI);
            cairo_stroke(cr);
        }
    }
}

// w is half the width of the mouth. The tags are checked after the monster's own mouth number and
// override it; grin comes last, so it wins when fangs is set too.
void mouth(cairo_t* cr, const Mon& m, double cx, double cy, double w) {
    Rgb red = hex(0xb8404a);
    int kind = m.mouth;
    if (m.has("fangs")) kind = 0;
    if (m.has("grin")) kind = 1;
    switch (kind) {
        case 0:  // fangs
            flat(
                cr,
                [=](cairo_t* c) {
                    cairo_move_to(c, cx - w, cy);
                    cairo_curve_to(c, cx - w * 0.5, cy + w * 0.7, cx + w * 0.5, cy + w * 0.7, cx + w, cy);
                    cairo_close_path(c);
                },
                red, lineWeight());
            // The teeth hang from just under the upper lip and end within the red. For w = 6 their
            // tips are 2.7 down, while the mouth is 3.15 deep in the middle.
            flat(cr, polygon({cx - w * 0.6, cy + 0.3, cx - w * 0.35, cy + w * 0.45, cx - w * 0.15, cy + 0.3}),
                 hex(0xffffff), lineWeight() * 0.5);
            flat(cr, polygon({cx + w * 0.6, cy + 0.3, cx + w * 0.35, cy + w * 0.45, cx + w * 0.15, cy + 0.3}),
                 hex(0xffffff), lineWeight() * 0.5);
            break;
        case 1:  // grin
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_set_line_width(cr, lineWeight());
            setRgb(cr, ink());
            // The circle is centred above cy, and only its lower arc is drawn, so the smile
            // reaches its lowest point 0.6 w below cy.
            cairo_arc(cr, cx, cy - w * 0.4, w, 0.2 * M_PI, 0.8 * M_PI);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        case 2:  // tongue out
            flat(cr, ellipse(cx, cy, w * 0.7, w * 0.35), red.darker(0.3), lineWeight());
            flat(cr, ellipse(cx + w * 0.1, cy + w * 0.35, w * 0.3, w * 0.35), hex(0xf07a90),
                 lineWeight() * 0.8);
            break;
        // Any mouth number other than 0, 1 or 2 ends up here.
        default:  // zigzag teeth
            flat(
                cr,
                polygon({cx - w, cy, cx - w * 0.6, cy + w * 0.4, cx - w * 0.2, cy, cx + w * 0.2, cy + w * 0.4,
                         cx + w * 0.6, cy, cx + w, cy + w * 0.4, cx + w, cy + w * 0.5, cx - w, cy + w * 0.5}),
                hex(0xffffff), lineWeight() * 0.8);
    }
}

// --- horns, wings, limbs ---------------------------------------------------------------------

void horn(cairo_t* cr, double x, double y, double len, double width, double lean, Rgb c) {
    // The base is centred on x at height y, and the two side curves meet at the tip, (x + lean, y
    // - len). A negative lean bends the horn to the left.
    body(
        cr,
        [=](cairo_t* p) {
            cairo_move_to(p, x - width / 2, y);
            cairo_curve_to(p, x - width / 2, y - len * 0.5, x + lean * 0.5, y - len * 0.9, x + lean, y - len);
            cairo_curve_to(p, x + lean * 0.4, y - len * 0.6, x + width / 2, y - len * 0.35, x + width / 2, y);
            cairo_close_path(p);
        },
        c, lineWeight() * 0.9);
}

// x and y are the joint at the body. Mirroring only flips the sign of the horizontal offsets, so
// both sides share one shape: it grows to the right by default and to the left when mirrored.
void batWing(cairo_t* cr, double x, double y, double span, double rise, Rgb c, bool mirror) {
    double s = mirror ? -1 : 1;
    body(
        cr,
        [=](cairo_t* p) {
            cairo_move_to(p, x, y);
            cairo_line_to(p, x + s * span * 0.55, y - rise);
            cairo_line_to(p, x + s * span, y - rise * 0.75);
            cairo_curve_to(p, x + s * span * 0.9, y - rise * 0.2, x + s * span * 0.85, y, x + s * span * 0.82,
                           y + rise * 0.2);
            cairo_curve_to(p, x + s * span * 0.7, y + rise * 0.02, x + s * span * 0.6, y + rise * 0.05,
                           x + s * span * 0.55, y + rise * 0.25);
            cairo_curve_to(p, x + s * span * 0.45, y + rise * 0.08, x + s * span * 0.3, y + rise * 0.1,
                           x + s * span * 0.25, y + rise * 0.3);
            cairo_close_path(p);
        },
        c, lineWeight());
    // Bones go on after the membrane or it would hide them. The two long ones run from the top
    // joint towards points of the scalloped edge and stop just short, at 0.22 and 0.15 of rise
    // instead of 0.25 and 0.2.
    line(cr, x, y, x + s * span * 0.55, y - rise, 1.2, c.darker(0.35));
    line(cr, x + s * span * 0.55, y - rise, x + s * span * 0.55, y + rise * 0.22, 1.0, c.darker(0.35));
    line(cr, x + s * span * 0.55, y - rise, x + s * span * 0.82, y + rise * 0.15, 1.0, c.darker(0.35));
}

void featherWing(cairo_t* cr, double x, double y, double span, double rise, Rgb c, bool mirror) {
    double s = mirror ? -1 : 1;
    // Draws from back to front: k is 0.56, then 0.78, then 1. The smaller layers are darker and
    // sit lower, and the full-size one in the plain colour goes on last.
    for (int i = 2; i >= 0; --i) {
        double k = 1.0 - i * 0.22;
        body(
            cr,
            [=](cairo_t* p) {
                cairo_move_to(p, x, y + i * 2);
                cairo_curve_to(p, x + s * span * 0.3 * k, y - rise * k, x + s * span * 0.8 * k,
                               y - rise * 1.05 * k, x + s * span * k, y - rise * 0.7 * k + i * 3);
                cairo_curve_to(p, x + s * span * 0.7 * k, y - rise * 0.2 * k + i * 3, x + s * span * 0.35 * k,
                               y + i * 3, x, y + 6 + i * 2);
                cairo_close_path(p);
            },
            i ? c.darker(0.08 * i) : c, lineWeight() * 0.9);
    }
}

// Saving keeps the caller's colour and line width, but the current path is not part of the saved
// state. A path the caller has begun is lost, so finish and paint it before calling this.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setRgb(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
    curveLimb(cr, {x0, y0, x1, y1}, width, c);
}

// xy holds x and y in turn and needs at least one point. Exactly eight numbers are read as a
// single Bezier curve, so a polyline of four points cannot be drawn; other lengths give straight
// segments.
void curveLimb(cairo_t* cr, std::vector<double> xy, double width, Rgb c) {
    // cairo_stroke clears the path, so it is built anew for each of the two strokes.
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, xy[0], xy[1]);
        if (xy.size() == 8)
            cairo_curve_to(cr, xy[2], xy[3], xy[4], xy[5], xy[6], xy[7]);
        else
            for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, xy[i], xy[i + 1]);
    };
    cairo_save(cr);
    path();
    setRgb(cr, ink());
    // The outline is a wider stroke under the coloured one. With width 6 and weight 1.8 it is 9.6
    // wide, which leaves 1.8 showing on each side.
    cairo_set_line_width(cr, width + 2 * lineWeight());
    cairo_stroke(cr);
    path();
    setRgb(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void shadow(cairo_t* cr, double cx, double rx) {
    flat(cr, ellipse(cx, 95, rx, 3.5), ink(), 0, 0.22);
}

void flameShape(cairo_t* cr, double x, double y, double h, Rgb outer, Rgb inner) {
    // The returned function copies the position and height, since it is used after this lambda has
    // returned. fy is close to the bottom of the flame, and fh is its height above that.
    auto shape = [](double fx, double fy, double fh) {
        return [=](cairo_t* p) {
            cairo_move_to(p, fx, fy - fh);
            cairo_curve_to(p, fx + fh * 0.15, fy - fh * 0.6, fx + fh * 0.45, fy - fh * 0.45, fx + fh * 0.38,
                           fy - fh * 0.12);
            cairo_curve_to(p, fx + fh * 0.32, fy + fh * 0.05, fx - fh * 0.32, fy + fh * 0.05, fx - fh * 0.38,
                           fy - fh * 0.12);
            cairo_curve_to(p, fx - fh * 0.45, fy - fh * 0.45, fx - fh * 0.05, fy - fh * 0.5, fx, fy - fh);
            cairo_close_path(p);
        };
    };
    body(cr, shape(x, y, h), outer, lineWeight() * 0.8);
    // The inner flame shares the base point and is 55% as high, so it sits at the foot of the
    // outer one: 11 units inside a flame of 20.
    flat(cr, shape(x, y, h * 0.55), inner, 0);
}

// --- held items ------------------------------------------------------------------------------

std::string heldItemOf(const Mon& m) {
    // The list order is the priority: a monster tagged with several items holds the first one
    // found here.
    for (const char* item : {"club", "axe", "sword", "spear", "trident", "staff", "wand", "broom", "fork",
                             "pickaxe", "lantern", "briefcase", "papers", "abacus", "bone"})
        if (m.has(item)) return item;
    return "";
}

void heldItem(cairo_t* cr, const std::string& item, double x, double y, double angle, double scale,
              const Mon& m) {
    Record w;
    // The outer key is the item name, while "kind" is the shape passed to drawWeaponAt, and the
    // two may differ: a fork is a dark trident and a bone is a cream club. Items not in this table
    // are drawn by hand further down.
    const std::map<std::string, std::map<std::string, std::string>> weapons = {
        {"club", {{"kind", "club"}, {"blade", "wood"}, {"handle", "wood"}, {"length", "22"}}},
        {"axe", {{"kind", "axe"}, {"blade", "steel"}, {"handle", "wood"}, {"length", "22"}}},
        {"sword",
         {{"kind", "sword"},
          {"blade", "steel"},
          {"handle", "#6a4a30"},
          {"gem", "#8a8a9a"},
          {"length", "22"}}},
        {"spear", {{"kind", "spear"}, {"blade", "steel"}, {"handle", "wood"}, {"length", "30"}}},
        {"trident", {{"kind", "trident"}, {"blade", "gold"}, {"handle", "#3a6a8a"}, {"length", "30"}}},
        {"staff",
         {{"kind", "staff"},
          {"blade", "steel"},
          {"handle", "#6a4a30"},
          {"gem", "cloth_violet"},
          {"length", "28"}}},
        {"wand",
         {{"kind", "wand"},
          {"blade", "steel"},
          {"handle", "#3a2c4a"},
          {"gem", "cloth_cyan"},
          {"length", "22"}}},
        {"broom", {{"kind", "broom"}, {"blade", "#e0c070"}, {"handle", "wood"}, {"length", "30"}}},
        {"fork", {{"kind", "trident"}, {"blade", "#3a2c3a"}, {"handle", "#3a2c3a"}, {"length", "26"}}},
        {"pickaxe", {{"kind", "pickaxe"}, {"blade", "steel"}, {"handle", "wood"}, {"length", "22"}}},
        {"bone", {{"kind", "club"}, {"blade", "cream"}, {"handle", "cream"}, {"length", "20"}}},
    };
    auto it = weapons.find(item);
    if (it != weapons.end()) {
        w.values = it->second;
        // Only a knight's sword reacts to the flame tag, by swapping the blade colour. w.values is
        // a copy, so the table entry is not changed.
        if (item == "sword" && m.kind == "knight") w.values["blade"] = m.has("flame") ? "#f08a3c" : "steel";
        drawWeaponAt(cr, w, x, y, angle, scale);
        // The fist is painted in the body colour after the weapon, so it covers the grip and looks
        // closed around it.
        body(cr, circle(x, y, 3.6 * scale), m.body, lineWeight() * 0.8);
        return;
    }
    cairo_save(cr);
    // From here on, coordinates are relative to the hand and in unscaled units. The angle has no
    // effect on these items, which always hang upright.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // Papers and an abacus are held by their right edge, in front of the body.
    if (item == "papers" || item == "abacus") cairo_translate(cr, -10, 2);
    if (item == "lantern") {
        line(cr, 0, 0, 0, 8, 1.2, ink());
        body(cr, roundRect(-5, 8, 10, 3, 1), hex(0x3a3448), lineWeight() * 0.7);
        // The glow is painted before the glass so that it shows only as a halo around it.
        glowDisc(cr, 0, 16, 12, hex(0xfff0a0), 0.7);
        body(cr, roundRect(-4.5, 11, 9, 11, 2), hex(0xffe080), lineWeight() * 0.8);
        body(cr, roundRect(-5, 21, 10, 3, 1), hex(0x3a3448), lineWeight() * 0.7);
    } else if (item == "briefcase") {
        body(cr, roundRect(-3.5, -1, 7, 5, 2), hex(0x3a2a22), lineWeight() * 0.6);
        body(cr, roundRect(-10, 3, 20, 14, 2.5), hex(0x6a4a30), lineWeight() * 0.8);
        body(cr, roundRect(-1.8, 8, 3.6, 3, 1), palette().get("gold"), lineWeight() * 0.5);
    } else if (item == "papers") {
        // Sheets go from back to front: the rearmost is shifted by 3 right and 4 up and is
        // slightly darker, and the front one lands last, ready for the text lines and the seal.
        for (int i = 2; i >= 0; --i)
            body(cr, roundRect(-9 + i * 1.5, -10 - i * 2, 16, 20, 1), hex(0xf4f1ea).darker(0.05 * i),
                 lineWeight() * 0.7);
        for (int k = 0; k < 4; ++k) line(cr, -6, -7 + k * 4, 4, -7 + k * 4, 1.0, hex(0x8a8a9a));
        flat(cr, circle(3, 6, 2.5), palette().get("cloth_red"), lineWeight() * 0.5);
    } else if (item == "abacus") {
        body(cr, roundRect(-12, -8, 24, 16, 1.5), hex(0x6a4a30), lineWeight() * 0.8);
        flat(cr, roundRect(-10, -6, 20, 12, 1), hex(0xf4e6c8), 0);
        // Odd rows shift their beads by 1.5. The last bead then has its centre at 7.9 and its edge
        // at 9.4, still inside the inner panel, which ends at 10.
        for (int row = 0; row < 3; ++row) {
            line(cr, -10, -3 + row * 3.5, 10, -3 + row * 3.5, 0.8, hex(0x6a4a30));
            for (int b = 0; b < 5; ++b)
                flat(cr, ellipse(-8 + b * 3.6 + (row % 2) * 1.5, -3 + row * 3.5, 1.5, 1.3),
                     palette().get("cloth_red"), 0.4);
        }
    }
    // The hand below is placed in the caller's coordinates and scales its own radius, so the local
    // transform has to be gone first.
    cairo_restore(cr);
    body(cr, circle(x, y, 3.6 * scale), m.body, lineWeight() * 0.8);
}

// --- back and front parts ------------------------------------------------------------------

void backParts(cairo_t* cr, const Mon& m, const Anchor& a) {
    // Order sets the depth here: the glow lies under the wing, and the cape covers both.
    if (m.has("glow")) glowDisc(cr, a.hx, a.hy + a.hr * 0.8, a.hr * 2.6, m.accent.lighter(0.5), 0.6);
    if (m.has("wings")) {
        featherWing(cr, a.hx + a.hr * 0.6, a.hy + a.hr * 0.7, a.hr * 1.5, a.hr * 1.1, hex(0xfbf8ff));
    }
    // The width of the cape follows the head radius, but its hem is tied to kGround, so it reaches
    // almost to the ground however high the head is.
    if (m.has("cape"))
        body(cr,
             polygon({a.hx - a.hr * 0.2, a.hy + a.hr * 0.9, a.hx + a.hr * 0.9, a.hy + a.hr * 0.9,
                      a.hx + a.hr * 1.9, kGround - 4, a.hx + a.hr * 0.1, kGround - 2}),
             m.accent.darker(0.1), lineWeight());
}

namespace {

// y is the bottom edge, and the points rise from it. For w = 12, h is 8.4: the outer points are
// 8.4 high and the middle one 9.66.
void crown(cairo_t* cr, double cx, double y, double w) {
    double h = w * 0.7;
    body(cr,
         polygon({cx - w / 2, y, cx + w / 2, y, cx + w * 0.6, y - h, cx + w * 0.25, y - h * 0.45, cx,
                  y - h * 1.15, cx - w * 0.25, y - h * 0.45, cx - w * 0.6, y - h}),
         palette().get("gold"), lineWeight());
    flat(cr, circle(cx, y - h * 0.35, w * 0.1), palette().get("cloth_red"), lineWeight() * 0.5);
}

// Calls fn with a position and a size factor for each of n marks on an arc above the body. Every
// call starts its own sequence from the monster's seed, so adding one element does not move the
// marks of another.
void sprinkle(const Mon& m, const Anchor& a, const std::function<void(double, double, double)>& fn, int n) {
    Rng rng(m.seed + 99);
    for (int i = 0; i < n; ++i) {
        // Each mark has its own slice of the arc, so marks cannot bunch up. With n = 4 the first
        // lies between 0.12 pi and 0.28 pi; the minus sign turns the arc upwards, as y grows
        // downwards.
        double ang = -M_PI * (0.1 + 0.8 * (i + rng.uniform(0.1, 0.9)) / n);
        double d = a.hr * rng.uniform(1.25, 1.7);
        fn(a.hx + std::cos(ang) * d * 1.3, a.hy + a.hr * 0.6 + std::sin(ang) * d, rng.uniform(0.8, 1.2));
    }
}

}  // namespace

// Parts are painted in the order of the checks, so a later one covers an earlier one where they
// overlap. Most head gear scales with the head radius, and pieces that sit on top of the head are
// placed from a.top.
void frontParts(cairo_t* cr, const Mon& m, const Anchor& a) {
    const double hx = a.hx, hy = a.hy, r = a.hr;
    // These four kinds get no horns from here, even when they carry the tag.
    if (m.has("horns") && m.kind != "demon" && m.kind != "oni" && m.kind != "minotaur" && m.kind != "imp") {
        horn(cr, hx - r * 0.45, hy - r * 0.7, r * 0.7, r * 0.3, -r * 0.25, hex(0xf0e8d8));
        horn(cr, hx + r * 0.45, hy - r * 0.7, r * 0.7, r * 0.3, r * 0.25, hex(0xf0e8d8));
    }
    if (m.has("helmet")) {
        Rgb steel = palette().get("steel");
        body(
            cr,
            [=](cairo_t* p) {
                cairo_arc(p, hx, hy - r * 0.1, r * 1.05, M_PI, 2 * M_PI);
                cairo_close_path(p);
            },
            steel, lineWeight());
        body(cr, roundRect(hx - r * 1.1, hy - r * 0.22, r * 2.2, r * 0.26, r * 0.1), steel.darker(0.15),
             lineWeight());
        body(cr,
             polygon({hx - r * 0.08, hy - r * 1.12, hx + r * 0.08, hy - r * 1.12, hx + r * 0.2, hy - r * 1.5,
                      hx - r * 0.25, hy - r * 1.45}),
             palette().get("cloth_red"), lineWeight() * 0.8);
    }
    // Both tags share one strip, so a monster with both gets a single red one. Only the bandana
    // adds the loose end on the right.
    if (m.has("band") || m.has("bandana")) {
        Rgb c = m.has("bandana") ? palette().get("cloth_red") : hex(0xf4f1ea);
        body(cr, roundRect(hx - r * 1.0, hy - r * 0.62, r * 2.0, r * 0.3, r * 0.1), c, lineWeight() * 0.8);
        if (m.has("bandana"))
            body(cr,
                 polygon({hx + r * 0.95, hy - r * 0.5, hx + r * 1.55, hy - r * 0.1, hx + r * 1.4,
                          hy + r * 0.2, hx + r * 0.9, hy - r * 0.3}),
                 c, lineWeight() * 0.8);
    }
    if (m.has("hat")) {
        Rgb c = m.accent.darker(0.1);
        body(cr,
             polygon({hx - r * 0.75, hy - r * 0.7, hx + r * 0.75, hy - r * 0.7, hx + r * 0.5, hy - r * 1.9}),
             c, lineWeight());
        // The brim comes after the cone because it has to hide the cone's flat lower edge.
        body(cr, ellipse(hx, hy - r * 0.68, r * 1.35, r * 0.28), c.darker(0.1), lineWeight());
    }
    // The crown is never narrower than 12, so it stays readable on small heads: r = 10 would give
    // 9 and is raised to 12. Its base sinks 1.5 below the top of the head so that it does not
    // float.
    if (m.has("crown")) crown(cr, hx, a.top + 1.5, std::max(12.0, r * 0.9));
    if (m.has("halo")) {
        cairo_save(cr);
        cairo_new_path(cr);
        // The inner save limits the squashing to the shape of the ring. Restoring before the
        // strokes keeps the pen round; otherwise the line would be thinner at the top and bottom
        // than at the sides.
        cairo_save(cr);
        cairo_translate(cr, hx, a.top - 5);
        cairo_scale(cr, r * 0.75, r * 0.22);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setRgb(cr, ink());
        cairo_set_line_width(cr, 4.2);
        // The path is kept for the second stroke. Gold 2.4 wide over ink 4.2 wide leaves an ink
        // rim of 0.9 on each side.
        cairo_stroke_preserve(cr);
        setRgb(cr, palette().get("gold"));
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    if (m.has("sprout")) {
        line(cr, hx, a.top + 1, hx + 1, a.top - 6, 1.6, hex(0x3a8a4a));
        body(cr, ellipse(hx - 3.5, a.top - 6, 4, 2.2), hex(0x6cc86c), lineWeight() * 0.6);
        body(cr, ellipse(hx + 4.5, a.top - 7, 4, 2.2), hex(0x6cc86c), lineWeight() * 0.6);
    }
    if (m.has("leaf")) {
        body(cr, star(hx + r * 0.3, a.top - 1, 6.5, 3, 5, 0.3),
             palette().get("cloth_red").mix(palette().get("cloth_orange"), 0.4), lineWeight() * 0.7);
        line(cr, hx + r * 0.3, a.top + 1, hx + r * 0.4, a.top + 5, 1.2, hex(0x6a4a30));
    }
    // The middle spike ends 8 above the top of the head and the outer two 6 above it. Their bases
    // start 3 below the top, so they look rooted in the head.
    if (m.has("icicle"))
        for (int i = -1; i <= 1; ++i)
            body(cr,
                 polygon({hx + i * r * 0.45 - 3, a.top + 3, hx + i * r * 0.45 + 3, a.top + 3,
                          hx + i * r * 0.5, a.top - 8 + std::abs(i) * 2}),
                 hex(0xd8f4ff), lineWeight() * 0.7);
    // Other kinds get no head flame from this tag; a knight's sword, for one, shows it in
    // heldItem() instead.
    if (m.has("flame") && (m.kind == "slime" || m.kind == "rat" || m.kind == "boar" || m.kind == "worm" ||
                           m.kind == "giant" || m.kind == "demon" || m.kind == "scorpion" || m.kind == "bat"))
        flameShape(cr, hx + r * 0.1, a.top + 4, r * 0.9, palette().get("cloth_orange"), hex(0xfff080));
    // An eye radius of zero gives the anchor no eyes to fit, so the glasses and the eyepatch are
    // both skipped.
    if (m.has("glasses") && a.eyeR > 0) {
        for (double ex : {a.eyeX, a.eyeX + a.eyeGap}) {
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_arc(cr, ex, a.eyeY, a.eyeR * 1.35, 0, 2 * M_PI);
            setRgb(cr, ink());
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        // The bridge runs between the inner edges of the two rims. With eyeR = 4 and eyeGap = 14
        // it goes from 5.4 to 8.6 right of the first eye.
        line(cr, a.eyeX + a.eyeR * 1.35, a.eyeY, a.eyeX + a.eyeGap - a.eyeR * 1.35, a.eyeY, 1.2, ink());
    }
    if (m.has("eyepatch") && a.eyeR > 0) {
        // The strap is drawn first so that the patch covers the part crossing the eye. The patch
        // is always on the eye at eyeX.
        line(cr, a.eyeX - a.eyeR * 2, a.eyeY - a.eyeR * 2.2, a.eyeX + a.eyeGap + a.eyeR * 2,
             a.eyeY - a.eyeR * 0.5, 1.2, ink());
        body(cr, ellipse(a.eyeX, a.eyeY, a.eyeR * 1.2, a.eyeR * 1.1), hex(0x2b1d2a), lineWeight() * 0.6);
    }
    if (a.neck && m.has("tie")) {
        // Neck wear is drawn only when the anchor has a neck. The sizes are fixed and do not
        // follow the head radius.
        body(cr,
             polygon({a.neckX - 2, a.neckY, a.neckX + 2, a.neckY, a.neckX + 2.6, a.neckY + 9, a.neckX,
                      a.neckY + 12, a.neckX - 2.6, a.neckY + 9}),
             m.parts.count("glasses") ? palette().get("cloth_blue") : palette().get("cloth_red"),
             lineWeight() * 0.6);
        flat(cr,
             polygon({a.neckX - 3, a.neckY - 1.5, a.neckX + 3, a.neckY - 1.5, a.neckX + 1.6, a.neckY + 1.5,
                      a.neckX - 1.6, a.neckY + 1.5}),
             palette().get("cloth_red").darker(0.2), lineWeight() * 0.5);
    }
    if (a.neck && m.has("scarf")) {
        body(cr, roundRect(a.neckX - 10, a.neckY - 2, 20, 5, 2.5), palette().get("cloth_red"),
             lineWeight() * 0.8);
        body(cr, roundRect(a.neckX + 4, a.neckY + 1, 5, 12, 2), palette().get("cloth_red"),
             lineWeight() * 0.8);
    }
    // Elements around the body.
    if (m.has("frost"))
        sprinkle(
            m, a,
            [cr](double x, double y, double k) {
                // Three strokes through the same centre, 60 degrees apart, make a snowflake with
                // six arms, each 3.5 k long.
                for (int i = 0; i < 3; ++i) {
                    double ang = i * M_PI / 3;
                    line(cr, x - std::cos(ang) * 3.5 * k, y - std::sin(ang) * 3.5 * k,
                         x + std::cos(ang) * 3.5 * k, y + std::sin(ang) * 3.5 * k, 1.3, hex(0xe8f8ff));
                }
            },
            4);
    if (m.has("sparks"))
        sprinkle(
            m, a,
            [cr](double x, double y, double k) {
                body(cr,
                     polygon({x, y - 6 * k, x - 3 * k, y, x, y, x - 1.5 * k, y + 6 * k, x + 3.5 * k,
                              y - 1.5 * k, x + 0.5 * k, y - 1.5 * k}),
                     palette().get("cloth_yellow"), lineWeight() * 0.6);
            },
            3);
    if (m.has("stars"))
        sprinkle(
            m, a, [cr](double x, double y, double k) { sparkle(cr, x, y, 4.5 * k, 8, hex(0xfff8c0)); }, 4);
    if (m.has("dark"))
        sprinkle(
            m, a, [cr](double x, double y, double k) { glowDisc(cr, x, y, 6 * k, hex(0x7a3ab0), 0.55); }, 5);
    if (m.has("drip")) {
        // Drips use a random sequence of their own, apart from the skin and the sprinkled
        // elements. They fall within the width of the head, 1.3 to 2 radii below hy.
        Rng rng(m.seed + 5);
        for (int i = 0; i < 2; ++i) {
            double x = hx + rng.uniform(-r, r), y = hy + r * rng.uniform(1.3, 2.0);
            body(
                cr,
                [=](cairo_t* p) {
                    cairo_move_to(p, x, y - 4);
                    cairo_curve_to(p, x + 3, y, x + 2.5, y + 3, x, y + 3);
                    cairo_curve_to(p, x - 2.5, y + 3, x - 3, y, x, y - 4);
                    cairo_close_path(p);
                },
                m.accent.lighter(0.4), lineWeight() * 0.6);
        }
    }
    // Three crystals stand at 0.2, 0.65 and 1.1 radii right of hx; the middle one is larger and
    // sits 5 higher.
    if (m.has("crystal"))
        for (int i = 0; i < 3; ++i)
            drawCrystal(cr, hx + r * (0.2 + i * 0.45), a.top + 6 - (i == 1 ? 5 : 0), 4.5 + (i == 1 ? 2 : 0),
                        m.accent.lighter(0.2));
    // Four tufts run from 0.6 r left of hx to 0.75 r right of it, and every second one sits 2
    // lower so the row looks uneven.
    if (m.has("moss"))
        for (int i = 0; i < 4; ++i)
            body(cr, ellipse(hx - r * 0.6 + i * r * 0.45, a.top + 2 + (i % 2) * 2, 3.8, 2.4), hex(0x5cb85c),
                 lineWeight() * 0.6);
}

}  // namespace resgen
