// The person drawer behind Person.h.
//
// Sections: pose shapes and limbs; face, hair and headgear; torso; the person from a recipe
// record and the pose grips; drawPerson; weapons (shape, held, as an item); the cat.
#include "tools/resgen/Person.h"

#include <cmath>
#include <stdexcept>

namespace resgen {

namespace {

// One row of numbers per pose, in units of the figure's own canvas. shapeOf fills the fields by
// position, so a new field or a changed order must be matched in each of its rows.
struct PoseShape {
    double bob, shift;         // body raised by bob, moved forward by shift
    double backLeg, frontLeg;  // leg angles (radians from straight down, forward positive)
    // Where the back hand ends up before the body moves: drawPerson adds shift to x and takes bob
    // off y, so Strike2 with 36 and a shift of 4 puts the hand at x = 40.
    double backArmX, backArmY;
};

// Run1 swaps the signs of the two leg angles against Run0, which is what makes the legs cross
// between the two frames. A value outside the enum falls through to the empty braces, an all-zero
// shape with straight legs.
PoseShape shapeOf(Pose p) {
    switch (p) {
        case Pose::Stand:
            return {0, 0, -0.08, 0.08, 38, 70};
        case Pose::Run0:
            return {1, 2, -0.55, 0.5, 36, 64};
        case Pose::Run1:
            return {0, 2, 0.35, -0.3, 40, 70};
        case Pose::Strike0:
            return {0, -1, -0.25, 0.2, 36, 66};
        case Pose::Strike1:
            return {1, 3, -0.4, 0.45, 34, 64};
        case Pose::Strike2:
            return {0, 4, -0.45, 0.5, 36, 70};
    }
    return {};
}

void setRgb(cairo_t* cr, Rgb c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// A limb: a thick outlined stroke from (x0,y0) to (x1,y1).
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c, double lw) {
    // The line is stroked twice: first in the outline colour and 2 * lw wider, then in the limb's
    // own colour on top. With width 8.5 and lw 2.3 the first pass is 13.1 wide, which leaves 2.3
    // of outline showing on either side. The preserving stroke keeps the path alive for the second
    // pass.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setRgb(cr, palette().outline);
    cairo_set_line_width(cr, width + 2 * lw);
    cairo_stroke_preserve(cr);
    setRgb(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// (hx, hy) is the hip. The foot is found by swinging the leg length from straight down: y grows
// downwards, so the cosine goes to y, and a positive angle moves the foot to the right, the way
// the figure faces. With showBottom false the leg is left out but the boot is still drawn.
void leg(cairo_t* cr, double hx, double hy, double angle, const PersonSpec& s, double lw, bool showBottom) {
    // drawPerson places the hip with the same 17 * height, so the two must change together or the
    // feet leave the ground line when the height differs from 1.
    double len = 17 * s.height;
    double fx = hx + std::sin(angle) * len, fy = hy + std::cos(angle) * len;
    // The leg stops 2 units short of the foot, and the boot is painted afterwards so that it
    // covers the end.
    if (showBottom) limb(cr, hx, hy, fx, fy - 2, 8.5, s.bottom, lw);
    body(cr, ellipse(fx + 2.5, fy - 1.5, 6, 4), s.boots, lw);
}

// (cx, cy) is the centre of the head, not of the face: the features all sit to the right of it,
// giving a face turned to the right. For r = 19 the eyes are about 4.2 and 12.9 units right of the
// centre. Offsets taken from r follow the head size, while the eye, brow and mouth sizes are fixed
// numbers.
void drawFace(cairo_t* cr, double cx, double cy, double r, Mood mood, const PersonSpec& s, double lw) {
    double ex1 = cx + r * 0.22, ex2 = cx + r * 0.68, ey = cy + r * 0.05;
    Rgb ink = palette().outline;
    cairo_save(cr);
    cairo_set_line_width(cr, lw * 0.9);
    // k scales the eye and its highlight together, and the highlight sits up and to the left of
    // the centre.
    auto eye = [&](double x, double y, double k) {
        flat(cr, ellipse(x, y, 2.2 * k, 3.0 * k), s.eyes, 0);
        flat(cr, circle(x - 0.6 * k, y - 1.0 * k, 0.9 * k), hex(0xffffff), 0);
    };
    switch (mood) {
        case Mood::Smile:
            for (double x : {ex1, ex2}) {
                cairo_new_path(cr);
                // Angles in cairo run clockwise on screen because y points down, so going from 1.1
                // pi to 1.9 pi passes over the top and gives a closed, arched eye.
                cairo_arc(cr, x, ey + 1, 2.6, M_PI * 1.1, M_PI * 1.9);
                setRgb(cr, ink);
                cairo_stroke(cr);
            }
            break;
        case Mood::Surprise:
            for (double x : {ex1, ex2}) {
                flat(cr, circle(x, ey, 3.4), hex(0xffffff), lw * 0.6);
                flat(cr, circle(x, ey, 1.3), s.eyes, 0);
            }
            break;
        default:
            eye(ex1, ey, 1.0);
            eye(ex2, ey, 1.0);
    }
    // Brows
    double by = ey - 5.5;
    setRgb(cr, s.hair.darker(0.3));
    cairo_set_line_width(cr, lw * 1.1);
    for (int i = 0; i < 2; ++i) {
        // inner is the direction towards the other eye: +1 for the first eye, -1 for the second.
        // Multiplying the x offsets by it mirrors one brow into the other, so dIn and dOut need no
        // left and right versions.
        double x = i ? ex2 : ex1, inner = i ? -1 : 1;  // inner side faces the other eye
        double dIn = 0, dOut = 0;
        // Positive offsets lower an end of the brow. Angry pulls the inner ends down by 2.2, Sad
        // lifts them by 1.2 and drops the outer ends, and Surprise raises both ends equally. Other
        // moods keep the brow level.
        if (mood == Mood::Angry) dIn = 2.2;
        // The comma joins both assignments into one statement, so both depend on the condition.
        if (mood == Mood::Sad) dOut = 1.6, dIn = -1.2;
        if (mood == Mood::Surprise) dIn = dOut = -1.5;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 2.8 * inner, by + dOut);
        cairo_line_to(cr, x + 2.4 * inner, by + dIn);
        cairo_stroke(cr);
    }
    // Blush and mouth
    flat(cr, ellipse(cx + r * 0.78, cy + r * 0.38, 3, 1.8), hex(0xff7f9a), 0, 0.35);
    double mx = cx + r * 0.5, my = cy + r * 0.52;
    // The brows left their own colour and width behind. Ink is set again here because the Sad and
    // default mouths stroke straight away without choosing a colour.
    setRgb(cr, ink);
    cairo_set_line_width(cr, lw * 0.9);
    cairo_new_path(cr);
    switch (mood) {
        case Mood::Smile:
            // An arc through the bottom of the circle, closed by its chord, makes an open mouth.
            // It is filled first and then stroked, so the ink line lies over the edge of the fill.
            cairo_arc(cr, mx, my - 1, 3.2, 0.1 * M_PI, 0.9 * M_PI);
            cairo_close_path(cr);
            setRgb(cr, hex(0xb8404a));
            cairo_fill_preserve(cr);
            setRgb(cr, ink);
            cairo_stroke(cr);
            break;
        case Mood::Sad:
            // This arc runs over the top of its circle, which turns the mouth down. The centre is
            // lowered by 2.5 to nearly match the radius of 2.6, so the highest point stays at
            // about my.
            cairo_arc(cr, mx, my + 2.5, 2.6, 1.2 * M_PI, 1.8 * M_PI);
            cairo_stroke(cr);
            break;
        case Mood::Angry:
            // The shape helpers return a function that adds the path to a context. Calling it
            // directly, rather than through body or flat, leaves the path in place to be filled
            // and stroked by hand.
            roundRect(mx - 3, my - 1.5, 6, 3, 1)(cr);
            setRgb(cr, hex(0xffffff));
            cairo_fill_preserve(cr);
            setRgb(cr, ink);
            cairo_stroke(cr);
            break;
        case Mood::Surprise:
            flat(cr, ellipse(mx, my, 2, 2.6), hex(0xb8404a), lw * 0.8);
            break;
        default:
            cairo_arc(cr, mx, my - 1.5, 2.4, 0.2 * M_PI, 0.8 * M_PI);
            cairo_stroke(cr);
    }
    if (s.moustache) {
        // Painted after the mouth so that it lies over the upper lip. The outline goes out along a
        // high curve and returns along a lower one to its starting point, which leaves a thin
        // crescent.
        body(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, mx - 4.5, my - 1.2);
                cairo_curve_to(c, mx - 2, my - 5, mx + 2, my - 5, mx + 5, my - 1.5);
                cairo_curve_to(c, mx + 2, my - 2.8, mx - 2, my - 2.8, mx - 4.5, my - 1.2);
                cairo_close_path(c);
            },
            s.hair.darker(0.15), lw * 0.6);
    }
    cairo_restore(cr);
}

// The part of the hair behind the head. It has to be painted before the head circle, which then
// covers the middle and leaves just the rim, tail or bunches showing. A style not named here, such
// as "none", draws nothing.
void backHair(cairo_t* cr, double cx, double cy, double r, const PersonSpec& s, double lw) {
    const auto& h = s.hairStyle;
    if (h == "long")
        body(cr, roundRect(cx - r * 1.05, cy - r * 0.6, r * 1.7, r * 2.1, r * 0.6), s.hair, lw);
    else if (h == "ponytail")
        body(cr, ellipse(cx - r * 1.05, cy + r * 0.2, r * 0.45, r * 0.9), s.hair, lw);
    else if (h == "twin") {
        // The two bunches differ in size and are not mirror images: the one at the back of the
        // head is larger, and the one on the side the face is turned to is smaller and hangs
        // lower.
        body(cr, ellipse(cx - r * 1.0, cy + r * 0.55, r * 0.38, r * 0.85), s.hair, lw);
        body(cr, ellipse(cx + r * 0.55, cy + r * 0.75, r * 0.3, r * 0.7), s.hair, lw);
    } else if (h == "bun")
        body(cr, circle(cx - r * 0.55, cy - r * 0.85, r * 0.45), s.hair, lw);
    else if (h == "receding")
        body(cr, ellipse(cx - r * 0.1, cy + r * 0.02, r * 1.0, r * 0.95), s.hair, lw);
    else if (h == "bob" || h == "short" || h == "spiky")
        body(cr, ellipse(cx - r * 0.25, cy - r * 0.05, r * 1.0, r * 1.0), s.hair, lw);
}

// The part of the hair over the forehead, painted after the face. "none", "receding" and "spiky"
// return early. Any other name, including "long", "ponytail", "twin", "bun" and an unknown one,
// gets the cap at the end, so those styles differ by what backHair adds.
void frontHair(cairo_t* cr, double cx, double cy, double r, const PersonSpec& s, double lw) {
    const auto& h = s.hairStyle;
    if (h == "none") return;
    if (h == "receding") {
        // Thin on top: a few strands and a shiny crown.
        cairo_save(cr);
        setRgb(cr, s.hair);
        cairo_set_line_width(cr, lw);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 0.1, cy - r * 0.98);
        cairo_curve_to(cr, cx + r * 0.15, cy - r * 1.25, cx + r * 0.35, cy - r * 1.05, cx + r * 0.3,
                       cy - r * 0.9);
        cairo_stroke(cr);
        cairo_restore(cr);
        gloss(cr, cx + r * 0.15, cy - r * 0.6, r * 0.35, r * 0.2, 0.6);
        return;
    }
    if (h == "spiky") {
        std::vector<double> p;
        for (int i = 0; i <= 8; ++i) {
            // Nine points go over the crown from left to right in steps of 22.5 degrees. Odd ones
            // are pushed out to 1.45 r and even ones stay at 1.02 r, so i = 1, 3, 5 and 7 become
            // four spikes.
            double a = M_PI + i * M_PI / 8, rr = (i % 2) ? r * 1.45 : r * 1.02;
            p.push_back(cx + std::cos(a) * rr);
            p.push_back(cy + std::sin(a) * rr);
        }
        // Two more points bring the outline back across the forehead from right to left, so that
        // closing the polygon gives a hairline and not a cut straight through the face.
        p.push_back(cx + r * 0.9);
        p.push_back(cy - r * 0.15);
        p.push_back(cx - r * 1.0);
        p.push_back(cy + r * 0.1);
        body(cr, polygon(p), s.hair, lw);
        return;
    }
    // A cap of hair over the crown with a fringe.
    body(
        cr,
        [=](cairo_t* c) {
            // The arc begins and ends a little below the centre line, and the lines that follow
            // zigzag back from right to left as the fringe. The last point is the lock in front of
            // the ear, which reaches 0.7 r below the centre for "bob" and 0.2 r otherwise.
            cairo_arc(c, cx, cy, r * 1.07, M_PI * 0.95, M_PI * 2.05);
            cairo_line_to(c, cx + r * 0.85, cy - r * 0.2);
            cairo_line_to(c, cx + r * 0.55, cy - r * 0.45);
            cairo_line_to(c, cx + r * 0.3, cy - r * 0.15);
            cairo_line_to(c, cx + r * 0.05, cy - r * 0.5);
            cairo_line_to(c, cx - r * 0.2, cy - r * 0.2);
            cairo_line_to(c, cx - r * 0.5, cy - r * 0.45);
            cairo_line_to(c, cx - r * 0.95, cy + (h == "bob" ? r * 0.7 : r * 0.2));
            cairo_close_path(c);
        },
        s.hair, lw);
    gloss(cr, cx - r * 0.1, cy - r * 0.8, r * 0.45, r * 0.15, 0.4);
}

// Painted after the front hair so that it lies on top. All positions are multiples of r around the
// head's centre. A name that matches no branch, "none" among them, leaves the head bare.
void headgear(cairo_t* cr, double cx, double cy, double r, const PersonSpec& s, double lw) {
    const auto& g = s.head;
    Rgb gold = palette().get("gold");
    if (g == "helmet") {
        body(
            cr,
            [=](cairo_t* c) {
                // The dome is the upper half circle, slightly larger than the head. The rim below
                // is painted after it and hides its flat edge, and the plume comes last, in the
                // colour of the top and not the trim.
                cairo_arc(c, cx, cy, r * 1.12, M_PI, 2 * M_PI);
                cairo_close_path(c);
            },
            s.trim, lw);
        body(cr, roundRect(cx - r * 1.18, cy - r * 0.12, r * 2.36, r * 0.28, r * 0.1), s.trim.darker(0.15),
             lw);
        body(cr,
             polygon({cx - r * 0.1, cy - r * 1.1, cx + r * 0.1, cy - r * 1.1, cx + r * 0.05, cy - r * 1.6,
                      cx - r * 0.3, cy - r * 1.55}),
             s.top, lw);
    } else if (g == "hat") {
        body(cr,
             polygon({cx - r * 0.8, cy - r * 0.7, cx + r * 0.8, cy - r * 0.7, cx - r * 0.4, cy - r * 1.75}),
             s.trim, lw);
        // The brim goes on after the cone to hide its base. The cone's tip is 0.4 r left of the
        // centre, so the hat leans backwards.
        body(cr, ellipse(cx, cy - r * 0.68, r * 1.4, r * 0.3), s.trim.darker(0.1), lw);
        flat(cr, star(cx - r * 0.05, cy - r * 1.2, r * 0.22, r * 0.1, 5), gold, lw * 0.5);
    } else if (g == "hood") {
        body(
            cr,
            [=](cairo_t* c) {
                cairo_arc(c, cx, cy, r * 1.2, M_PI * 0.8, M_PI * 2.1);
                // The inner edge runs back the other way, making a band with the face left open.
                // Its circle is moved right and down and is smaller, so the band is about 0.45 r
                // thick at the back of the head but 0.15 r in front.
                cairo_arc_negative(c, cx + r * 0.15, cy + r * 0.05, r * 0.9, M_PI * 2.05, M_PI * 0.85);
                cairo_close_path(c);
            },
            s.trim, lw);
    } else if (g == "tiara") {
        body(cr,
             polygon({cx - r * 0.6, cy - r * 0.78, cx + r * 0.6, cy - r * 0.78, cx + r * 0.4, cy - r * 1.05,
                      cx + r * 0.15, cy - r * 0.95, cx, cy - r * 1.3, cx - r * 0.15, cy - r * 0.95,
                      cx - r * 0.4, cy - r * 1.05}),
             gold, lw * 0.7);
        flat(cr, circle(cx, cy - r * 1.0, r * 0.1), s.trim, lw * 0.4);
    } else if (g == "crown") {
        body(cr,
             polygon({cx - r * 0.65, cy - r * 0.75, cx + r * 0.65, cy - r * 0.75, cx + r * 0.75,
                      cy - r * 1.45, cx + r * 0.35, cy - r * 1.1, cx, cy - r * 1.6, cx - r * 0.35,
                      cy - r * 1.1, cx - r * 0.75, cy - r * 1.45}),
             gold, lw);
    } else if (g == "bandana" || g == "band") {
        body(cr, roundRect(cx - r * 1.02, cy - r * 0.62, r * 2.04, r * 0.3, r * 0.1), s.trim, lw * 0.8);
        // A band and a bandana share the strip across the forehead, and the bandana adds the
        // knot's tail behind the head.
        if (g == "bandana")
            body(cr,
                 polygon({cx - r * 0.95, cy - r * 0.5, cx - r * 1.6, cy - r * 0.1, cx - r * 1.45,
                          cy + r * 0.2, cx - r * 0.9, cy - r * 0.3}),
                 s.trim, lw * 0.8);
    } else if (g == "halo") {
        cairo_save(cr);
        cairo_new_path(cr);
        // The inner save and restore hold the scaling that flattens a unit circle into an ellipse.
        // It is undone before stroking because cairo shapes the pen by the current matrix: with
        // the scale still in force the ring would have an uneven and far too thick line. The path
        // itself survives the restore.
        cairo_save(cr);
        cairo_translate(cr, cx - r * 0.05, cy - r * 1.35);
        cairo_scale(cr, r * 0.8, r * 0.24);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, palette().outline.r, palette().outline.g, palette().outline.b);
        cairo_set_line_width(cr, lw * 2.2);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, gold.r, gold.g, gold.b);
        cairo_set_line_width(cr, lw * 1.1);
        cairo_stroke(cr);
        cairo_restore(cr);
    } else if (g == "horns") {
        for (int side = 0; side < 2; ++side) {
            double bx = side ? cx + r * 0.5 : cx - r * 0.55;
            // dir mirrors the curves towards the tip, so the horns bend apart. The base is not
            // mirrored: on both sides it runs from bx - 0.2 r to bx + 0.25 r.
            double dir = side ? 1 : -1;
            body(
                cr,
                [=](cairo_t* c) {
                    cairo_move_to(c, bx - r * 0.2, cy - r * 0.8);
                    cairo_curve_to(c, bx + dir * r * 0.2, cy - r * 1.4, bx + dir * r * 0.6, cy - r * 1.5,
                                   bx + dir * r * 0.7, cy - r * 1.7);
                    cairo_curve_to(c, bx + dir * r * 0.3, cy - r * 1.2, bx + r * 0.2, cy - r * 1.0,
                                   bx + r * 0.25, cy - r * 0.8);
                    cairo_close_path(c);
                },
                s.trim, lw * 0.8);
        }
    }
}

// (x, y) is the top left corner. The width is fixed at 26, and drawPerson passes bx - 13 to centre
// it on the body. The height grows with the person: 25 against the 24 between shoulders and hip,
// so the lower edge reaches just past the hip and covers the tops of the legs.
void torso(cairo_t* cr, double x, double y, const PersonSpec& s, double lw) {
    const auto& o = s.outfit;
    double w = 26, h = 25 * s.height;
    if (o == "robe" || o == "dress") {
        // The hem is a fixed height on the canvas and not an offset from y, so a short and a tall
        // person have it at the same distance from the ground.
        double hem = o == "robe" ? 93 : 88;
        body(cr, polygon({x + 6, y, x + w - 6, y, x + w + 5, hem, x - 5, hem}), s.top, y, hem, lw);
        body(cr, roundRect(x - 5, hem - 5, w + 10, 5, 2), s.trim, lw * 0.8);
        body(cr, roundRect(x + 3, y + 12, w - 6, 4, 1.5), s.trim, lw * 0.7);
        return;
    }
    // Like the robe and dress above, this branch returns early, so the scale pattern has no effect
    // on these three outfits.
    if (o == "formal") {  // a long white coat with a gold sash and buttons
        body(cr, polygon({x + 2, y, x + w - 2, y, x + w + 3, y + h + 8, x - 3, y + h + 8}), s.top, y,
             y + h + 8, lw);
        // The sash, the buttons and the lower edge take the recipe's trim colour, which is gold
        // when the record names none.
        body(cr, polygon({x + 2, y + 2, x + 6, y, x + w - 2, y + h - 6, x + w - 6, y + h - 2}), s.trim,
             lw * 0.6);
        for (int i = 0; i < 3; ++i) flat(cr, circle(x + w * 0.3, y + 6 + i * 6, 1.3), s.trim, lw * 0.4);
        body(cr, roundRect(x - 3, y + h + 5, w + 6, 3.5, 1.5), s.trim, lw * 0.6);
        return;
    }
    body(cr, roundRect(x, y, w, h, 8), s.top, y, y + h, lw);
    if (s.pattern == "scales" || o == "chainmail") {  // rows of little arcs: scales or mail rings
        cairo_save(cr);
        cairo_new_path(cr);
        roundRect(x, y, w, h, 8)(cr);
        // The clip keeps the arcs inside the rounded torso, because the rows below deliberately
        // start and end beyond its sides. The surrounding save and restore are needed to lift the
        // clip again before the belt and shoulder pieces.
        cairo_clip(cr);
        Rgb line = o == "chainmail" ? s.top.darker(0.35) : s.trim;
        cairo_set_source_rgba(cr, line.r, line.g, line.b, 0.8);
        cairo_set_line_width(cr, o == "chainmail" ? 0.9 : 1.2);
        double step = o == "chainmail" ? 3.2 : 4.5;
        // Odd rows move right by half a step so that the arcs interlock. For scales the step is
        // 4.5: the first row has (yy - y) / step = 0.44, which truncates to 0, and the next has
        // 1.44, which gives 1. Starting 2 units down keeps the quotient away from whole numbers,
        // where rounding could flip a row.
        for (double yy = y + 2; yy < y + h; yy += step)
            for (double xx = x + (int((yy - y) / step) % 2) * step / 2; xx < x + w + step; xx += step) {
                cairo_new_path(cr);
                // From 0 to pi is the lower half of the circle, and with a radius of half a step
                // neighbouring arcs just touch.
                cairo_arc(cr, xx, yy, step / 2, 0, M_PI);
                cairo_stroke(cr);
            }
        cairo_restore(cr);
    }
    // The outfit's own pieces come after the pattern, so plates and belts lie over the scales or
    // rings.
    if (o == "suit") {
        flat(cr, polygon({x + 9, y + 1, x + w - 9, y + 1, x + w / 2, y + 12}), hex(0xf4f1ea), lw * 0.6);
        flat(cr,
             polygon({x + w / 2 - 1.6, y + 3, x + w / 2 + 1.6, y + 3, x + w / 2 + 2, y + 14, x + w / 2,
                      y + 17, x + w / 2 - 2, y + 14}),
             s.trim, lw * 0.5);
    } else if (o == "armour") {
        body(cr, roundRect(x + 3, y + 2, w - 6, h - 8, 5), s.trim, lw * 0.7);
        gloss(cr, x + w * 0.4, y + 6, 6, 3, 0.6);
        body(cr, ellipse(x + 2, y + 3, 6, 4.5), s.trim.darker(0.1), lw * 0.7);
        body(cr, ellipse(x + w - 2, y + 3, 6, 4.5), s.trim.darker(0.1), lw * 0.7);
    } else if (o == "track") {
        cairo_save(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 1.8);
        cairo_move_to(cr, x + 5, y + 2);
        cairo_line_to(cr, x + 5, y + h - 2);
        cairo_move_to(cr, x + w - 5, y + 2);
        cairo_line_to(cr, x + w - 5, y + h - 2);
        cairo_stroke(cr);
        cairo_restore(cr);
        body(cr, roundRect(x + w / 2 - 1, y + 1, 2, h - 4, 1), s.trim, 0);
    } else if (o == "breastplate") {  // a leather plate on straps over a plain shirt
        body(cr, roundRect(x + 3, y + 4, w - 6, h - 10, 6), s.trim, lw * 0.7);
        // The straps are painted over the plate: they start at the shoulder and are 6 long, so the
        // last 2 units overlap the plate, which begins at y + 4.
        for (double sx : {x + 7, x + w - 9})
            body(cr, roundRect(sx, y, 2.6, 6, 1), s.trim.darker(0.2), lw * 0.5);
        flat(cr, circle(x + w / 2, y + 10, 1.2), palette().get("gold"), lw * 0.4);
        gloss(cr, x + w * 0.4, y + 8, 5, 2.5, 0.5);
        body(cr, roundRect(x + 1, y + h - 6, w - 2, 4, 1.5), s.trim.darker(0.25), lw * 0.6);
    } else if (o == "chainmail") {
        body(cr, roundRect(x + 1, y + h - 8, w - 2, 4.5, 1.5), s.trim, lw * 0.7);
        flat(cr, roundRect(x + w / 2 - 2, y + h - 8.5, 4, 5.5, 1), palette().get("steel"), lw * 0.5);
    } else if (o == "sweater") {  // hand knit: a ribbed hem and collar, a cable and a heart
        Rgb rib = s.top.darker(0.15);
        body(cr, roundRect(x + 1, y + h - 6, w - 2, 5, 2), rib, lw * 0.6);
        body(cr, roundRect(x + 7, y - 1, w - 14, 4, 2), rib, lw * 0.6);
        cairo_save(cr);
        cairo_set_source_rgba(cr, rib.r, rib.g, rib.b, 0.9);
        cairo_set_line_width(cr, 1.2);
        for (double cx : {x + 6, x + w - 6}) {
            cairo_new_path(cr);
            // One small cross is added every 3 units. The limit stops the cable above the ribbed
            // hem: with h = 25 the last cross starts at y + 16 and ends at y + 17.5, while the hem
            // begins at y + 19.
            for (double yy = y + 4; yy < y + h - 7; yy += 3) {
                cairo_move_to(cr, cx - 1.5, yy);
                cairo_line_to(cr, cx + 1.5, yy + 1.5);
                cairo_move_to(cr, cx + 1.5, yy);
                cairo_line_to(cr, cx - 1.5, yy + 1.5);
            }
            // All crosses of one cable are stroked as a single path, so the translucent colour
            // does not build up where the lines meet.
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        double hx = x + w / 2, hy = y + 10;
        body(
            cr,
            [=](cairo_t* c) {
                // The outline starts and ends at the lower point of the heart, and the middle
                // point at hy - 1.5 is the notch between the two halves.
                cairo_move_to(c, hx, hy + 4);
                cairo_curve_to(c, hx - 5, hy, hx - 3, hy - 4, hx, hy - 1.5);
                cairo_curve_to(c, hx + 3, hy - 4, hx + 5, hy, hx, hy + 4);
                cairo_close_path(c);
            },
            s.trim, lw * 0.5);
    } else if (o == "ninja") {
        body(cr, roundRect(x - 2, y - 2, w + 4, 6, 3), s.trim, lw * 0.7);
        body(cr, roundRect(x + 1, y + h - 9, w - 2, 4, 1.5), s.trim, lw * 0.6);
    } else {  // tunic
        // This also serves any outfit name not listed above: the plain torso gets a belt and
        // buckle and no error is raised.
        body(cr, roundRect(x + 1, y + h - 9, w - 2, 4.5, 1.5), s.trim, lw * 0.7);
        flat(cr, roundRect(x + w / 2 - 2, y + h - 9.5, 4, 5.5, 1), palette().get("gold"), lw * 0.5);
    }
}

}  // namespace

// Turns a recipe record into a spec, with a fallback for nearly every look that the record leaves
// out. The field relaxed is not read here and keeps the value PersonSpec gives it.
PersonSpec personFromRecord(const Record& r) {
    PersonSpec s;
    s.skin = r.colour("skin", "skin");
    s.hair = r.colour("hair", "hair_brown");
    s.top = r.colour("top", "cloth_blue");
    s.bottom = r.colour("bottom", "dark");
    s.trim = r.colour("trim", "gold");
    s.eyes = r.colour("eyes", "outline");
    s.boots = r.colour("boots", "boots");
    s.hairStyle = r.str("hairstyle", "short");
    s.outfit = r.str("outfit", "tunic");
    s.head = r.str("head", "none");
    s.moustache = r.integer("moustache") != 0;
    s.belly = r.integer("belly") != 0;
    // The key both switches the cape on and names its colour, so its mere presence counts, unlike
    // the wings, which have a number as a switch and a separate colour key.
    s.cape = r.values.count("cape") != 0;
    if (s.cape) s.cape_ = r.colour("cape");
    s.wings = r.integer("wings") != 0;
    // Without the key the colour already in PersonSpec stays.
    if (r.has("wingcolour")) s.wingColour = r.colour("wingcolour");
    s.pattern = r.str("pattern");
    s.height = r.num("height", 1.0);
    return s;
}

// Goes through the "cast" records in order and returns the first whose id matches, so a later
// record with the same id is never reached. An unknown id throws and does not fall back to a
// default person.
PersonSpec castMember(const std::string& recipeDir, const std::string& id) {
    for (const auto& r : recordsOf(readRecipe(recipeDir + "/people.txt"), "cast"))
        if (r.str("id") == id) return personFromRecord(r);
    throw std::runtime_error("no cast member " + id);
}

// Where the front hand is and how far a weapon turns in it, as x, y and radians. Negative angles
// lift the blade because y points down: at -1.05 it points about 60 degrees up and forward, and at
// -2.95 almost straight back over the head. drawPerson and drawWeapon both read this, so hand and
// weapon move together. The positions do not follow the person's height, shift or bob.
Grip gripOf(Pose p) {
    // Chosen so that every weapon (at most 28 units of blade plus its tip) stays on the canvas.
    switch (p) {
        case Pose::Stand:
            return {66, 70, -1.05};
        case Pose::Run0:
            return {66, 64, -0.8};
        case Pose::Run1:
            return {66, 67, -0.8};
        case Pose::Strike0:
            return {67, 21, -2.95};
        case Pose::Strike1:
            return {60, 62, -0.3};
        case Pose::Strike2:
            return {60, 70, 0.5};
    }
    return {};
}

// Paints from back to front, so the order of the calls decides what covers what: wings, cape, back
// hair, back arm, legs, torso, head, face, front hair, headgear, and the front arm last. The
// transform from place makes all coordinates below independent of the final size.
void drawPerson(cairo_t* cr, const PersonSpec& s, Pose pose, Mood mood, const Place& place) {
    cairo_save(cr);
    cairo_translate(cr, place.ox, place.oy);
    cairo_scale(cr, place.scale, place.scale);
    // Dividing by the root of the scale makes outlines grow more slowly than the figure. At scale
    // 4 lw is 1.15 units, or 4.6 on the target, where a fixed 2.3 would give 9.2. The scale must
    // be above zero.
    double lw = 2.3 / std::sqrt(place.scale);
    PoseShape ps = shapeOf(pose);
    double bx = 50 + ps.shift, by = -ps.bob;
    // Worked up from the ground: the leg length is taken off 97, so the feet stay level whatever
    // the height. At height 1 without bob the hip is at 97 - 17 - 1 = 79 and the shoulders at 55.
    double hipY = 97 - 17 * s.height + by - 1, torsoY = hipY - 24 * s.height;
    // The head has the same radius at every height. The 4 sinks it into the top of the torso, so
    // no neck has to be drawn.
    double headR = 19, headX = bx + 1, headY = torsoY - headR + 4;
    Grip g = gripOf(pose);
    // Lets the arm hang beside the body, at (58, 77) for height 1. This replaces the grip for this
    // figure alone: drawWeapon still takes its position from gripOf.
    if (s.relaxed && pose == Pose::Stand) g = {bx + 8, torsoY + 22, 0};

    // A portrait uses the same head position as the full figure, so place has to move and scale
    // that spot into view. The ear is left out along with everything below the head. This path
    // returns early and therefore needs its own restore.
    if (place.faceOnly) {
        backHair(cr, headX, headY, headR, s, lw);
        body(cr, circle(headX, headY, headR), s.skin, lw);
        drawFace(cr, headX, headY, headR, mood, s, lw);
        frontHair(cr, headX, headY, headR, s, lw);
        headgear(cr, headX, headY, headR, s, lw);
        cairo_restore(cr);
        return;
    }

    if (s.wings) {
        for (int i = 0; i < 2; ++i) {
            // The second wing is 4 units further back and 3 higher, a little darker, and painted
            // over the first.
            double wx = bx - 12 - i * 4, wy = torsoY + 6 - i * 3;
            Rgb wing = i ? s.wingColour.darker(0.12) : s.wingColour;
            body(
                cr,
                [=](cairo_t* c) {
                    cairo_move_to(c, wx + 8, wy);
                    cairo_curve_to(c, wx - 10, wy - 22, wx - 26, wy - 10, wx - 24, wy + 6);
                    cairo_curve_to(c, wx - 16, wy + 4, wx - 12, wy + 14, wx + 6, wy + 10);
                    cairo_close_path(c);
                },
                wing, lw);
            // Feather lines, light on a dark wing so that it reads as feathers, not a shadow.
            Rgb feather = wing.r + wing.g + wing.b < 1.5 ? wing.lighter(0.45) : wing.darker(0.15);
            cairo_save(cr);
            cairo_set_source_rgb(cr, feather.r, feather.g, feather.b);
            cairo_set_line_width(cr, lw * 0.5);
            for (int k = 0; k < 3; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, wx + 4, wy + 4 + k * 2);
                cairo_curve_to(cr, wx - 6, wy - 6 + k * 4, wx - 14, wy - 4 + k * 4, wx - 20 + k * 2,
                               wy + 2 + k * 3);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
        }
    }
    // The lower back corner takes shift off again. As bx is 50 + shift, that corner is at x = 30
    // in all poses, so the cape trails behind when the body lunges forward.
    if (s.cape)
        body(cr,
             polygon(
                 {bx - 8, torsoY + 1, bx + 6, torsoY + 1, bx - 4, hipY + 12, bx - 20 - ps.shift, hipY + 8}),
             s.cape_, lw);
    backHair(cr, headX, headY, headR, s, lw);
    // Back arm behind everything else of the body.
    limb(cr, bx - 6, torsoY + 5, ps.backArmX + ps.shift, ps.backArmY + by, 7, s.top.darker(0.2), lw);
    body(cr, circle(ps.backArmX + ps.shift, ps.backArmY + by, 3.8), s.skin.darker(0.1), lw * 0.8);
    // A robe reaches over the legs, so they are skipped and just the boots show below the hem. A
    // dress ends higher, and the legs are drawn.
    bool legsShow = s.outfit != "robe";
    leg(cr, bx - 5, hipY, ps.backLeg, s, lw, legsShow);
    leg(cr, bx + 5, hipY, ps.frontLeg, s, lw, legsShow);
    torso(cr, bx - 13, torsoY, s, lw);
    if (s.belly) {
        // The belly covers the front of the torso, including the lower part of a tie, so for a
        // suit a strip in the trim colour is painted over it again.
        body(cr, ellipse(bx + 9, torsoY + 16, 9, 8.5), s.top, lw);
        if (s.outfit == "suit") body(cr, roundRect(bx + 8, torsoY + 9, 3, 12, 1), s.trim, lw * 0.5);
    }
    body(cr, circle(headX, headY, headR), s.skin, lw);
    flat(cr, ellipse(headX - headR * 0.5, headY + headR * 0.15, 2.8, 3.8), s.skin.darker(0.1),
         lw * 0.7);  // ear
    drawFace(cr, headX, headY, headR, mood, s, lw);
    frontHair(cr, headX, headY, headR, s, lw);
    headgear(cr, headX, headY, headR, s, lw);
    if (pose == Pose::Strike0) {
        // The wind-up: the elbow out in front of the face, the forearm up beside it, so that the
        // hand holding the weapon above the head is plainly his.
        double ex = g.x + 8, ey = torsoY - 11;
        limb(cr, bx + 6, torsoY + 8, ex, ey, 7.5, s.top, lw);
        limb(cr, ex, ey, g.x, g.y, 7, s.top, lw);
        // A disc over the joint hides the corner where the two separate strokes meet. At height 1
        // the elbow is at (75, 44) and the hand at (67, 21).
        body(cr, circle(ex, ey, 3.6), s.top, lw * 0.7);
    } else
        limb(cr, bx + 4, torsoY + 5, g.x, g.y, 7.5, s.top, lw);
    // The hand comes after the sleeve to cover its end. drawWeapon later paints another fist over
    // the handle.
    body(cr, circle(g.x, g.y, 4.2), s.skin, lw * 0.8);
    cairo_restore(cr);
}

namespace {

// Strokes the current path, which cairo then discards, and leaves colour and width changed. The
// code using it relies on the save and restore around weaponShape.
void stroke(cairo_t* cr, Rgb c, double width, double alpha = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Decorations a blade can carry (parts=...), drawn along a blade from x0 to x1.
void bladeParts(cairo_t* cr, const Record& w, double x0, double x1, double bw, double lw) {
    Rgb gem = w.colour("gem", "gold");
    double mid = (x0 + x1) / 2;
    if (w.hasItem("parts", "glow")) softEllipse(cr, mid, 0, (x1 - x0) * 0.75, bw * 2.4, hex(0xfff8d0), 0.55);
    if (w.hasItem("parts", "flame"))
        for (int i = 0; i < 3; ++i) {
            // Each flame stands further along the blade and is taller than the last: on a blade
            // 5.5 wide they are about 8.8, 10.5 and 12.1 high, rising from the edge on the -y
            // side.
            double x = x0 + (x1 - x0) * (0.3 + 0.25 * i), h = bw * (1.6 + 0.3 * i);
            body(
                cr,
                [=](cairo_t* c) {
                    cairo_move_to(c, x - 3, -bw / 2);
                    cairo_curve_to(c, x - 3, -bw / 2 - h * 0.6, x + 1, -bw / 2 - h * 0.7, x + 3, -bw / 2 - h);
                    cairo_curve_to(c, x + 3, -bw / 2 - h * 0.5, x + 4, -bw / 2 - h * 0.3, x + 3, -bw / 2);
                    cairo_close_path(c);
                },
                palette().get("cloth_orange"), lw * 0.7);
        }
    if (w.hasItem("parts", "frost"))
        for (int i = 0; i < 3; ++i) {
            double x = x0 + (x1 - x0) * (0.3 + 0.22 * i);
            body(cr, polygon({x - 1.5, -bw / 2, x + 1.5, -bw / 2, x, -bw / 2 - 4 - i}), hex(0xe8f8ff),
                 lw * 0.6);
            body(cr, polygon({x - 1.2, bw / 2, x + 1.2, bw / 2, x + 0.5, bw / 2 + 3}), hex(0xe8f8ff),
                 lw * 0.6);
        }
    if (w.hasItem("parts", "bolt")) {
        // Five segments zigzag from 2 units inside one end to 2 units inside the other. A swing of
        // a quarter of the width keeps the line within the blade.
        cairo_new_path(cr);
        cairo_move_to(cr, x0 + 2, 0);
        for (int i = 1; i <= 5; ++i)
            cairo_line_to(cr, x0 + 2 + (x1 - x0 - 4) * i / 5.0, (i % 2 ? -1 : 1) * bw * 0.25);
        stroke(cr, palette().get("cloth_yellow").lighter(0.3), 1.4);
    }
    if (w.hasItem("parts", "runes"))
        for (int i = 0; i < 4; ++i)
            flat(cr, circle(x0 + (x1 - x0) * (0.2 + 0.18 * i), 0, 0.9), hex(0xffffff), 0, 0.9);
    if (w.hasItem("parts", "stars"))
        for (int i = 0; i < 3; ++i)
            flat(cr, star(x0 + (x1 - x0) * (0.25 + 0.25 * i), (i % 2 ? -0.8 : 0.8), 1.8, 0.8, 4),
                 hex(0xfff4a0), 0);
    if (w.hasItem("parts", "clock")) {
        // The dial is centred 1 unit before x0. With the 8 that weaponShape passes this is x = 7,
        // where the blade leaves the guard, so the clock covers the joint.
        body(cr, circle(x0 - 1, 0, 4.2), gem, lw * 0.8);
        cairo_new_path(cr);
        cairo_move_to(cr, x0 - 1, 0);
        cairo_line_to(cr, x0 - 1, -2.8);
        cairo_move_to(cr, x0 - 1, 0);
        cairo_line_to(cr, x0 + 1.2, 0.8);
        stroke(cr, palette().outline, 0.9);
    }
    if (w.hasItem("parts", "wings"))
        for (int s : {-1, 1})
            body(
                cr,
                [=](cairo_t* c) {
                    cairo_move_to(c, x0, s * 2);
                    cairo_curve_to(c, x0 - 2, s * 7, x0 - 6, s * 10, x0 - 9, s * 11);
                    cairo_curve_to(c, x0 - 7, s * 7, x0 - 5, s * 5, x0 - 3, s * 2);
                    cairo_close_path(c);
                },
                hex(0xfbf8ff), lw * 0.7);
}

// The weapon's shape at the origin, handle towards -x, blade towards +x.
void weaponShape(cairo_t* cr, const Record& w, double lw) {
    // The origin is the point held in the hand, which is why each kind is laid out around it. A
    // record without a kind becomes a sword, and a kind that no branch knows ends up as the fan.
    std::string kind = w.str("kind", "sword");
    Rgb blade = w.colour("blade", "steel"), handle = w.colour("handle", "wood"),
        gem = w.colour("gem", "gold");
    // The length is measured from the hand, not from the guard, and most heads and tips go beyond
    // it: a plain sword of 30 has its blade from 7 to 30 and a point at 35. drawWeaponItem uses
    // the same default of 30 for centring, so the two must agree.
    double len = w.num("length", 30);
    if (kind == "sword" || kind == "katana" || kind == "great" || kind == "dagger") {
        double bw = kind == "great" ? 8.5 : (kind == "katana" ? 3.6 : kind == "dagger" ? 4.5 : 5.5);
        body(cr, roundRect(-8, -2, 12, 4, 1.5), handle, lw);
        if (kind == "katana")
            body(cr, ellipse(4, 0, 2, 5), gem, lw * 0.8);
        else
            body(cr, roundRect(3, -bw / 2 - 3, 4, bw + 6, 1.5), gem, lw * 0.8);
        body(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, 7, -bw / 2);
                // A katana's back curves up to a raised end beyond len, while the other kinds run
                // straight. All then share the same way to the point and back along the lower
                // edge.
                if (kind == "katana")
                    cairo_curve_to(c, len * 0.5, -bw / 2 - 2, len * 0.9, -bw - 2, len + 4, -bw - 3);
                else
                    cairo_line_to(c, len, -bw / 2);
                cairo_line_to(c, len + (kind == "great" ? 4 : 5), 0);
                cairo_line_to(c, len, bw / 2);
                cairo_line_to(c, 7, bw / 2);
                cairo_close_path(c);
            },
            blade, lw);
        // The groove runs from 9 to len - 3, so it stops short of the point.
        if (kind == "great") flat(cr, roundRect(9, -0.8, len - 12, 1.6, 0.8), blade.darker(0.25), 0, 0.8);
        gloss(cr, len * 0.55, -bw * 0.15, len * 0.3, bw * 0.18, 0.7);
        bladeParts(cr, w, 8, len, bw, lw);
    } else if (kind == "axe" || kind == "hammer" || kind == "mace" || kind == "club") {
        body(cr, roundRect(-10, -2.2, len + 10, 4.4, 2), handle, lw);
        if (kind == "axe")
            body(
                cr,
                [=](cairo_t* c) {
                    cairo_move_to(c, len - 8, -2);
                    cairo_curve_to(c, len - 12, -14, len + 6, -16, len + 6, -12);
                    cairo_line_to(c, len + 6, 4);
                    cairo_curve_to(c, len + 4, 8, len - 10, 6, len - 8, 2);
                    cairo_close_path(c);
                },
                blade, lw);
        else if (kind == "hammer")
            body(cr, roundRect(len - 6, -9, 12, 18, 2.5), blade, lw);
        else if (kind == "mace") {
            // The disc has the star's inner radius of 6, so it covers the middle and leaves just
            // the tips of the eight points standing out.
            body(cr, star(len + 2, 0, 9, 6, 8), blade, lw);
            body(cr, circle(len + 2, 0, 6), blade, lw);
            body(cr, circle(len + 2, 0, 2.4), gem, lw * 0.6);
        } else
            body(cr, ellipse(len - 2, 0, 11, 6), blade.lighter(0.1), lw);
        gloss(cr, len, -3, 4, 2, 0.6);
    } else if (kind == "spear" || kind == "scythe" || kind == "trident" || kind == "pickaxe" ||
               kind == "broom") {
        body(cr, roundRect(-14, -1.8, len + 14, 3.6, 1.5), handle, lw);
        if (kind == "spear")
            body(cr, polygon({len - 2, -4.5, len + 11, 0, len - 2, 4.5}), blade, lw);
        else if (kind == "trident") {
            body(cr, roundRect(len - 3, -7, 3, 14, 1), blade, lw * 0.8);
            // s picks the lower, middle or upper prong. The middle one ends at len + 8, and the
            // outer two are 2 units shorter.
            for (int s : {-1, 0, 1})
                body(cr,
                     polygon({len, s * 5.5 - 1.6, len + 8 - std::abs(s) * 2, s * 5.5, len, s * 5.5 + 1.6}),
                     blade, lw * 0.8);
        } else if (kind == "pickaxe")
            body(
                cr,
                [=](cairo_t* c) {
                    cairo_move_to(c, len - 2, -2);
                    cairo_curve_to(c, len - 4, -10, len - 10, -14, len - 14, -15);
                    cairo_curve_to(c, len - 4, -13, len + 3, -6, len + 3, 0);
                    cairo_curve_to(c, len + 3, 6, len - 4, 13, len - 14, 15);
                    cairo_curve_to(c, len - 10, 14, len - 4, 10, len - 2, 2);
                    cairo_close_path(c);
                },
                blade, lw);
        else if (kind == "broom") {
            body(cr, polygon({len - 2, -3, len + 12, -7, len + 13, 7, len - 2, 3}), blade, lw);
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, len + 2 + i * 3, -3.5 - i);
                cairo_line_to(cr, len + 2 + i * 3, 3.5 + i);
                stroke(cr, blade.darker(0.3), 0.8);
            }
        } else
            body(
                cr,
                [=](cairo_t* c) {
                    // The scythe is what remains of the kinds in this group. Its blade sweeps to
                    // the +y side and back towards the holder, ending 22 units before the end of
                    // the shaft.
                    cairo_move_to(c, len, -1);
                    cairo_curve_to(c, len + 4, 12, len - 8, 22, len - 22, 22);
                    cairo_curve_to(c, len - 10, 16, len - 4, 8, len - 4, -1);
                    cairo_close_path(c);
                },
                blade, lw);
    } else if (kind == "staff" || kind == "wand") {
        // A wand is the staff shortened to 0.6 of its length, so 30 gives 18. The orb is placed
        // from this shortened value.
        double l = kind == "wand" ? len * 0.6 : len;
        body(cr, roundRect(-10, -2, l + 10, 4, 1.8), handle, lw);
        body(cr, circle(l + 4, 0, kind == "wand" ? 4.5 : 6.5), gem, lw);
        gloss(cr, l + 3, -2, 2.5, 1.5, 0.9);
        if (kind == "staff") {
            cairo_new_path(cr);
            // This arc passes through pi, the side facing the hand, so it cradles the orb from
            // behind with a gap, its radius being 9 against 6.5.
            cairo_arc(cr, l + 4, 0, 9, M_PI * 0.6, M_PI * 1.4);
            stroke(cr, handle.darker(0.2), 2);
        } else
            flat(cr, star(l + 4, 0, 7, 3, 4, 0.4), hex(0xffffff), 0, 0.6);
    } else if (kind == "umbrella") {
        // A closed umbrella: shaft, furled canopy tied with a strap, hooked handle.
        bool clear = w.hasItem("parts", "clear");
        // Umbrellas do not go through bladeParts, so of the parts just "clear", "glow" and "stars"
        // matter here. The glow is painted first and lies behind the umbrella, unlike on a blade.
        if (w.hasItem("parts", "glow")) softEllipse(cr, len * 0.55, 0, len * 0.8, 12, hex(0xfff4b0), 0.7);
        body(cr, roundRect(-6, -1.5, len + 10, 3, 1.5), handle, lw);
        PathFn canopy = polygon({len - 18, -7, len + 5, -1.2, len + 5, 1.2, len - 18, 7, len - 20, 0});
        if (clear) {
            // A clear canopy is filled at 0.75 opacity, which lets the shaft painted before it
            // show through, and it gets two ribs.
            flat(cr, canopy, blade, lw, 0.75);
            for (int s : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, len - 19, 0);
                cairo_line_to(cr, len + 4, s * 0.6);
                stroke(cr, handle.darker(0.1), 0.8, 0.8);
            }
            gloss(cr, len - 6, -2.5, 8, 1.5, 0.8);
        } else
            body(cr, canopy, blade, lw);
        body(cr, roundRect(len - 8, -4.5, 2.6, 9, 1), handle.darker(0.15), lw * 0.6);
        cairo_new_path(cr);
        // Going backwards from -pi/2 to pi/2 takes the arc round the left side, so the hook opens
        // towards the blade end and starts on the shaft. A stroke uses up its path, so the arc is
        // built again for the narrower colour pass, leaving 1.1 of outline on either side.
        cairo_arc_negative(cr, -8, 3, 3.5, -M_PI / 2, M_PI / 2);
        stroke(cr, palette().outline, 4.4);
        cairo_new_path(cr);
        cairo_arc_negative(cr, -8, 3, 3.5, -M_PI / 2, M_PI / 2);
        stroke(cr, handle, 2.2);
        if (w.hasItem("parts", "stars"))
            for (int i = 0; i < 3; ++i)
                flat(cr, star(len - 14 + i * 7, (i % 2 ? -3 : 2.5), 2.2, 1, 4), hex(0xffffff), 0);
    } else if (kind == "golfclub") {
        body(cr, roundRect(-8, -2, 10, 4, 1.5), handle, lw);  // grip
        body(cr, roundRect(0, -1.1, len + 2, 2.2, 1), blade.darker(0.1), lw * 0.8);
        body(
            cr,
            [=](cairo_t* c) {  // the club head, toe pointing down
                cairo_move_to(c, len, -2.5);
                cairo_line_to(c, len + 5, -3);
                cairo_curve_to(c, len + 7, -2, len + 8, 6, len + 5, 10);
                cairo_curve_to(c, len + 3, 11, len + 1, 10, len + 1, 8);
                cairo_line_to(c, len, 2);
                cairo_close_path(c);
            },
            blade, lw);
        gloss(cr, len + 4, 3, 1.5, 3, 0.7);
    } else if (kind == "pole") {
        // A long laundry pole: a plain tube with joints.
        body(cr, roundRect(-14, -1.8, len + 24, 3.6, 1.8), blade, lw);
        // Written as -4.0 because the braces need one common element type, and the other two are
        // doubles.
        for (double x : {-4.0, len * 0.4, len * 0.8})
            flat(cr, roundRect(x, -2.2, 2, 4.4, 0.8), handle, lw * 0.5);
        gloss(cr, len * 0.4, -0.8, len * 0.5, 0.6, 0.8);
    } else if (kind == "bow") {
        // Held at the grip: the limbs curve forward, the string runs straight behind.
        Rgb wood = blade;
        cairo_new_path(cr);
        // The bow lies across the x axis, unlike the other weapons, which is why drawWeapon and
        // drawWeaponItem give it angles of its own. The string is 1.1 times the length, 33 for a
        // length of 30.
        cairo_move_to(cr, -2, -len * 0.55);
        cairo_line_to(cr, -2, len * 0.55);
        stroke(cr, hex(0xf4f1ea), 0.9);
        // Both limbs start at the grip, bulge forward and end where the string does. s mirrors
        // them, and each is stroked twice for the outline.
        for (int s : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 6, s * len * 0.2, 5, s * len * 0.45, -2, s * len * 0.55);
            stroke(cr, palette().outline, 4.4);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 6, s * len * 0.2, 5, s * len * 0.45, -2, s * len * 0.55);
            stroke(cr, wood, 2.4);
        }
        body(cr, roundRect(-1.5, -3, 4, 6, 1.2), handle, lw * 0.7);
    } else if (kind == "knuckle") {
        // A studded fighting glove over the fist.
        body(cr, roundRect(-6, -6, 11, 12, 4), handle, lw);
        // The studs sit at the front edge of the glove, one above, one on and one below the axis.
        for (int i = 0; i < 3; ++i) body(cr, circle(5, -3.5 + i * 3.5, 1.6), blade, lw * 0.5);
        body(cr, roundRect(-9, -4, 4, 8, 1.5), handle.darker(0.2), lw * 0.7);
    } else if (kind == "whip") {
        body(cr, roundRect(-8, -2, 11, 4, 1.5), handle, lw);
        cairo_new_path(cr);
        cairo_move_to(cr, 3, 0);
        // The same S-shaped curve is built twice, wide in ink and then narrow in colour.
        cairo_curve_to(cr, len * 0.5, -len * 0.35, len * 0.8, len * 0.3, len, -2);
        stroke(cr, palette().outline, 3.6);
        cairo_new_path(cr);
        cairo_move_to(cr, 3, 0);
        cairo_curve_to(cr, len * 0.5, -len * 0.35, len * 0.8, len * 0.3, len, -2);
        stroke(cr, blade, 1.6);
    } else {  // fan: a folding fan spread open
        body(cr, roundRect(-6, -2, 10, 4, 1.5), handle, lw);
        body(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, 2, 0);
                // The spread is 0.75 radians to either side of the axis. The ribs below go out to
                // 0.6, so the outermost ones stay inside the edge.
                cairo_arc(c, 2, 0, len, -0.75, 0.75);
                cairo_close_path(c);
            },
            blade, lw);
        for (int i = -2; i <= 2; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, 2, 0);
            cairo_line_to(cr, 2 + std::cos(i * 0.3) * len, std::sin(i * 0.3) * len);
            stroke(cr, blade.darker(0.25), 0.8);
        }
    }
}

}  // namespace

// Draws the weapon alone, with neither grip nor fist: (x, y) is where the handle's origin goes,
// and angle turns the weapon about that point.
void drawWeaponAt(cairo_t* cr, const Record& w, double x, double y, double angle, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    // The lower bound of 0.5 stops the outline from swelling on very small drawings: at scale 0.25
    // it is about 2.8 units and not 4.
    weaponShape(cr, w, 2.0 / std::sqrt(std::max(scale, 0.5)));
    cairo_restore(cr);
}

// Given the same pose and place as drawPerson, the handle lands on the hand drawn there, because
// both use gripOf. It has to follow drawPerson for the weapon to lie over the body. hand is the
// colour of the fist that closes over the handle.
void drawWeapon(cairo_t* cr, const Record& w, Pose pose, const Place& place, Rgb hand) {
    Grip g = gripOf(pose);
    cairo_save(cr);
    cairo_translate(cr, place.ox, place.oy);
    cairo_scale(cr, place.scale, place.scale);
    cairo_translate(cr, g.x, g.y);
    // A bow is held upright, its string towards the holder, whatever the pose does with a blade.
    cairo_rotate(cr, w.str("kind") == "bow" ? -0.15 : g.angle);
    double lw = 2.0 / std::sqrt(place.scale);
    weaponShape(cr, w, lw);
    // The fist closes over the handle (the glove of a knuckle is the fist itself).
    if (w.str("kind") != "knuckle") body(cr, circle(-1, 0, 4.4), hand, lw * 0.8);
    cairo_restore(cr);
}

void drawWeaponItem(cairo_t* cr, const Record& w, double cx, double cy, double scale) {
    double len = w.num("length", 30);
    std::string kind = w.str("kind");
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // A bow is turned almost a quarter circle, a knuckle stays upright, and the rest point up to
    // the right at 45 degrees.
    cairo_rotate(cr, kind == "bow" ? -M_PI / 2 + 0.3 : kind == "knuckle" ? 0 : -M_PI / 4);
    // Applied after the rotation, so the shift runs along the weapon. A handle starting at -8 and
    // a length of 30 have their middle at 11, and moving back by that puts the two ends at -19 and
    // 19. Bow and knuckle are already laid out around the origin.
    if (kind != "knuckle" && kind != "bow") cairo_translate(cr, -(len - 8) / 2, 0);
    weaponShape(cr, w, 2.0 / std::sqrt(scale));
    cairo_restore(cr);
}

// Uses the same kind of place and the same outline rule as drawPerson, but a fixed figure: there
// are no poses, and mood changes just the face.
void drawCat(cairo_t* cr, const Place& place, Mood mood) {
    cairo_save(cr);
    cairo_translate(cr, place.ox, place.oy);
    cairo_scale(cr, place.scale, place.scale);
    double lw = 2.3 / std::sqrt(place.scale);
    Rgb fur = palette().get("cat_fur"), white = hex(0xf4f1ea), cape = palette().get("cloth_red"),
        hat = palette().get("cloth_green");
    // Tail, legs and boots, body with cape, head, ears, hat with feather.
    body(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, 36, 82);
            cairo_curve_to(c, 18, 80, 14, 60, 22, 50);
            cairo_curve_to(c, 24, 60, 26, 74, 40, 76);
            cairo_close_path(c);
        },
        fur, lw);
    // The cape comes before the body, which covers its middle, so it shows as a border around the
    // cat.
    body(cr, polygon({38, 56, 58, 56, 64, 84, 32, 84}), cape, lw);
    body(cr, ellipse(50, 74, 13, 14), fur, lw);
    body(cr, ellipse(52, 76, 7, 9), white, 0);
    body(cr, ellipse(43, 92, 7, 5.5), palette().get("boots"), lw);
    body(cr, ellipse(58, 92, 7, 5.5), palette().get("boots"), lw);
    double hx = 50, hy = 42, r = 20;
    // The ears are painted before the head, which hides their lower corners. Their tips are 16
    // units from the middle and the hat's crown 11, so they stay visible on either side of it.
    body(cr, polygon({hx - 17, hy - 6, hx - 16, hy - 28, hx - 3, hy - 16}), fur, lw);
    body(cr, polygon({hx + 17, hy - 6, hx + 16, hy - 28, hx + 3, hy - 16}), fur, lw);
    flat(cr, polygon({hx - 14, hy - 10, hx - 14, hy - 22, hx - 7, hy - 15}), hex(0xf7a0b0), 0);
    body(cr, ellipse(hx, hy, r * 1.05, r * 0.9), fur, lw);
    body(cr, ellipse(hx, hy + 7, 10, 7), white, 0);
    // A spec that exists just to carry colours to drawFace, which takes the brows from the hair
    // colour. Whatever is not set here keeps its default.
    PersonSpec face;
    face.eyes = hex(0x2f8a3a);
    face.hair = fur.darker(0.2);
    face.skin = fur;
    // drawFace puts the features to the right of the centre it is given, so the centre is moved 10
    // to the left. With r = 20 the mouth is 10 right of it, which brings it back to hx, in the
    // middle of the white muzzle.
    drawFace(cr, hx - 10, hy - 2, 20, mood, face, lw);
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.17, 0.11, 0.16);
    cairo_set_line_width(cr, 0.9);
    // Each whisker starts 2 units from the next and ends 4 from it, so they fan out. All six are
    // collected in one path and stroked together after the loop.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, hx + 10, hy + 6 + i * 2);
        cairo_line_to(cr, hx + 22, hy + 4 + i * 4);
        cairo_move_to(cr, hx - 8, hy + 6 + i * 2);
        cairo_line_to(cr, hx - 20, hy + 4 + i * 4);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The brim crosses in front of the ears, the crown then covers the middle of the brim, and the
    // feather goes on last over both.
    body(cr, ellipse(hx, hy - 17, 24, 5), hat, lw);
    body(cr, roundRect(hx - 11, hy - 32, 22, 16, 6), hat, lw);
    body(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, hx + 6, hy - 28);
            cairo_curve_to(c, hx + 14, hy - 46, hx + 28, hy - 44, hx + 30, hy - 40);
            cairo_curve_to(c, hx + 22, hy - 38, hx + 14, hy - 32, hx + 8, hy - 26);
            cairo_close_path(c);
        },
        palette().get("gold"), lw * 0.8);
    cairo_restore(cr);
}

}  // namespace resgen
