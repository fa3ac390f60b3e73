// The creature kinds that are no folk: blobs and spirits, beasts, fliers, crawlers, sea
// creatures, plants and constructs. Each draws one silhouette of its own in the 100-unit box and
// reports where its head is.
//
// Sections: blobs and spirits (slime ghost spirit eye); four-legged beasts (wolf rat boar);
// fliers (bat bird dragon bee); crawlers (spider worm serpent scorpion); sea (crab octopus fish);
// plants (flower mushroom treant cactus); constructs (golem gargoyle snowman chest); the table.
#include <cmath>

#include "tools/resgen/MonsterParts.h"
#include "tools/resgen/UiKit.h"

namespace resgen {

namespace {

// Looked up at each call, unlike the two constants below, which get their value from hex() once at
// start-up. It is the same palette entry that monOf stores in Mon::ink, so strokes made with
// either agree.
Rgb ink() {
    return palette().outline;
}
const Rgb kWhite = hex(0xffffff);
const Rgb kBone = hex(0xf4f1ea);

// Starts the anchor that nearly every drawer returns. The top is passed separately because it need
// not be the centre minus the radius: the slime gives centre 58, radius 30 and top 24, not 28,
// since its hump rises higher than the circle. Smaller y is higher up. The eye fields are not set
// here; eyesAt or the drawer itself fills them in later, before the anchor goes back to drawMon
// for frontParts.
Anchor head(double x, double y, double r, double top) {
    Anchor a;
    a.hx = x, a.hy = y, a.hr = r, a.top = top;
    return a;
}

// Draws the eyes and records the same four numbers, so that whatever frontParts places by the eyes
// matches what was painted. x is the left eye and gap the distance to the right one, as the
// drawers that paint their own eyes show: the crab has eyes at 42 and 56 and records 42 with gap
// 14. Moving eyes by changing just one of the two would separate them from their anchor.
void eyesAt(Anchor& a, cairo_t* cr, const Mon& m, double x, double y, double r, double gap) {
    eyePair(cr, m, x, y, r, gap);
    a.eyeX = x, a.eyeY = y, a.eyeR = r, a.eyeGap = gap;
}

// --- blobs and spirits -----------------------------------------------------------------------

Anchor slime(cairo_t* cr, const Mon& m) {
    // The usual order of a drawer: make the anchor, let backParts use it, paint the body over
    // that, then the face. backParts needs the anchor before anything else is painted, because
    // cairo paints in call order and what comes later covers what came before. Parts for the front
    // are left to drawMon, which calls frontParts after the drawer returns.
    Anchor a = head(50, 58, 30, 24);
    backParts(cr, m, a);
    // A PathFn lays down an outline and neither fills nor strokes it. That lets the receiver
    // decide what to do with it, and lets one shape be used several times, as the bee, worm,
    // mushroom and treant do for fills, clips and strokes. It must begin with a move_to, or the
    // shape would be joined to whatever point was current.
    PathFn p = [](cairo_t* c) {
        cairo_move_to(c, 8, 95);
        cairo_curve_to(c, 4, 86, 10, 60, 26, 42);
        cairo_curve_to(c, 36, 30, 44, 22, 52, 24);
        cairo_curve_to(c, 62, 22, 74, 34, 82, 48);
        cairo_curve_to(c, 92, 64, 96, 86, 92, 95);
        cairo_curve_to(c, 70, 98, 30, 98, 8, 95);
        cairo_close_path(c);
    };
    skin(cr, p, m.body, m);
    // The darker foot and the highlights come after the skin, or the skin would cover them; the
    // eyes and mouth come last, so that no highlight lies over the face.
    flat(cr, ellipse(50, 90, 36, 5), m.body.darker(0.15), 0, 0.6);
    gloss(cr, 34, 40, 11, 7, 0.75);
    flat(cr, circle(28, 52, 2.5), kWhite, 0, 0.7);
    eyesAt(a, cr, m, 38, 60, 6.5, 18);
    mouth(cr, m, 46, 75, 8);
    return a;
}

Anchor ghost(cairo_t* cr, const Mon& m) {
    Anchor a = head(48, 38, 22, 14);
    // The body ends near y 88, above the line at 95 where the walking kinds put their feet, so the
    // ghost hovers. The shadow is painted first so that it cannot cover the body.
    shadow(cr, 50, 22);
    backParts(cr, m, a);
    PathFn p = [](cairo_t* c) {
        // Runs from the left hem over the head to the trailing tip at (96, 76), then back to the
        // left in scallops to the starting point. The tip lies on the right because the creature
        // faces left, towards the hero.
        cairo_move_to(c, 22, 80);
        cairo_curve_to(c, 14, 50, 22, 14, 48, 14);
        cairo_curve_to(c, 74, 14, 86, 40, 80, 66);
        cairo_curve_to(c, 84, 74, 92, 78, 96, 76);
        cairo_curve_to(c, 88, 86, 76, 86, 70, 82);
        cairo_curve_to(c, 64, 90, 56, 86, 52, 82);
        cairo_curve_to(c, 46, 90, 38, 88, 36, 82);
        cairo_curve_to(c, 30, 88, 24, 86, 22, 80);
        cairo_close_path(c);
    };
    skin(cr, p, m.body, m);
    body(cr, ellipse(22, 54, 7, 10), m.body, lineWeight());  // little arm
    gloss(cr, 38, 26, 12, 7, 0.6);
    flat(cr, ellipse(56, 58, 20, 14), m.accent, 0, 0.25);
    eyesAt(a, cr, m, 38, 40, 6, 16);
    flat(cr, ellipse(43, 58, 5, 6), ink(), lineWeight() * 0.6);
    if (m.has("chain")) {
        // Five links step down and to the left from (20, 62) to (14, 86); one more step would give
        // (12.5, 92), which is where the ball at (13, 94) hangs. Change the count or the step and
        // the ball must move with the last link.
        for (int i = 0; i < 5; ++i)
            flat(cr, ellipse(20 - i * 1.5, 62 + i * 6, 2.6, 3.6), palette().get("steel").darker(0.3), 1.2);
        body(cr, circle(13, 94, 5.5), hex(0x4a4a58), lineWeight());
    }
    return a;
}

Anchor spirit(cairo_t* cr, const Mon& m) {
    // One kind with four shapes, chosen by the record's parts. This first anchor serves the drop,
    // the star and the flame; the swirl replaces it because its core is smaller and sits lower.
    Anchor a = head(50, 50, 22, 20);
    shadow(cr, 50, 16);
    glowDisc(cr, 50, 50, 44, m.body.lighter(0.3), 0.45);
    // The first match wins: drop, then swirl, then star. A record with none of them gets the
    // flame, so a misspelt part in monsters.txt gives a fire spirit and no error here.
    if (m.has("drop")) {  // water: a drop with a curl
        body(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, 50, 12);
                cairo_curve_to(c, 62, 30, 76, 44, 76, 60);
                cairo_curve_to(c, 76, 76, 64, 86, 50, 86);
                cairo_curve_to(c, 36, 86, 24, 76, 24, 60);
                cairo_curve_to(c, 24, 44, 38, 30, 50, 12);
                cairo_close_path(c);
            },
            m.body, lineWeight());
        gloss(cr, 40, 48, 7, 10, 0.6);
    } else if (m.has("swirl")) {  // wind: rings of air around a small core
        // Rings shrink as they rise: centre y 54, 44, 34 with radius 26, 20, 14. Each arc spans
        // 1.5 pi, three quarters of a circle, and the added i turns every next ring's opening by
        // one radian, so the gaps do not line up.
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            // cairo_arc draws a straight line from the current point to the start of the arc if
            // there is one. Clearing the path first prevents such a line.
            cairo_new_path(cr);
            cairo_arc(cr, 50, 54 - i * 10, 26 - i * 6, 0.2 * M_PI + i, 1.7 * M_PI + i);
            cairo_set_source_rgb(cr, ink().r, ink().g, ink().b);
            cairo_set_line_width(cr, 7.5);
            // Stroked twice on the same path, so it must be preserved here: 7.5 wide in ink, then
            // 4.5 wide in the body colour, which leaves a border of 1.5 on either side.
            cairo_stroke_preserve(cr);
            cairo_set_source_rgb(cr, m.body.r, m.body.g, m.body.b);
            cairo_set_line_width(cr, 4.5);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        body(cr, circle(50, 56, 16), m.body.lighter(0.3), lineWeight());
        // Points the anchor at the core just drawn. The eyes and mouth below are placed from it:
        // here the eyes start at (43, 62), while the other shapes, with their centre at (50, 50),
        // have them at (43, 56).
        a = head(50, 56, 16, 38);
    } else if (m.has("star")) {  // light: a star with a halo of rays
        sparkle(cr, 50, 52, 44, 12, m.accent, 0.8);
        body(cr, star(50, 54, 34, 20, 5), m.body, lineWeight());
    } else {  // fire: a flame
        body(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, 54, 6);
                cairo_curve_to(c, 58, 24, 70, 22, 70, 36);
                cairo_curve_to(c, 78, 30, 80, 24, 78, 18);
                cairo_curve_to(c, 90, 32, 86, 58, 78, 70);
                cairo_curve_to(c, 70, 84, 30, 86, 22, 70);
                cairo_curve_to(c, 14, 56, 18, 38, 28, 28);
                cairo_curve_to(c, 30, 36, 34, 40, 38, 40);
                cairo_curve_to(c, 34, 26, 44, 14, 54, 6);
                cairo_close_path(c);
            },
            m.body, lineWeight());
        flat(cr, ellipse(50, 64, 20, 16), m.accent, 0, 0.8);
    }
    eyesAt(a, cr, m, a.hx - 7, a.hy + 6, 5, 14);
    mouth(cr, m, a.hx - 1, a.hy + 17, 5);
    return a;
}

Anchor eyeball(cairo_t* cr, const Mon& m) {
    Anchor a = head(50, 46, 24, 20);
    shadow(cr, 50, 18);
    // The wings are painted before the ball, which hides their roots: (30, 42) and (70, 42) lie
    // about 20 from the centre at (50, 46), inside its radius of 24. The left wing is the one that
    // gets the extra true, as with the bat.
    batWing(cr, 30, 42, 28, 18, m.accent.darker(0.3), true);
    batWing(cr, 70, 42, 28, 18, m.accent.darker(0.3));
    // Four trailing feelers. Their upper ends at y 64, from x 38 to 62, lie inside the ball, so
    // the skin painted next covers the joints.
    for (int i = 0; i < 4; ++i)
        curveLimb(cr, {38.0 + i * 8, 64, 34.0 + i * 8, 74, 42.0 + i * 8, 80, 36.0 + i * 9, 90}, 3.2,
                  m.accent.darker(0.1));
    skin(cr, circle(50, 46, 24), m.body, m);
    // Red veins and the iris looking at the hero.
    cairo_save(cr);
    cairo_set_source_rgba(cr, 0.8, 0.2, 0.25, 0.6);
    cairo_set_line_width(cr, 0.9);
    // The angles run from 0.3 to 2.3 radians. As y grows downwards these lie in the lower half,
    // from lower right to lower left. Each vein goes inwards from radius 23 to 15, just inside the
    // rim, and the separate move_to calls let one stroke draw all five.
    for (int i = 0; i < 5; ++i) {
        double ang = 0.3 + i * 0.5;
        cairo_move_to(cr, 50 + std::cos(ang) * 23, 46 + std::sin(ang) * 23);
        cairo_line_to(cr, 50 + std::cos(ang) * 15, 46 + std::sin(ang) * 15 + 2);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Iris, pupil and glint have their centres at x 42, 40 and 37 on a ball centred at 50: each is
    // shifted further left than the one before, which turns the gaze. They are painted over the
    // veins.
    body(cr, circle(42, 46, 12), m.accent, lineWeight());
    flat(cr, circle(40, 46, 6.5), ink(), 0);
    flat(cr, circle(37, 42, 2.6), kWhite, 0);
    if (m.boss || m.has("angry"))
        flat(cr, polygon({24, 24, 76, 28, 76, 20, 24, 16}), m.body.darker(0.2), lineWeight());
    if (m.has("many"))  // a hundred eyes: small ones all around
        for (int i = 0; i < 9; ++i) {
            // Nine angles from about -2.98 to 0.62 radians on an ellipse of 33 by 30, which goes
            // from the left side over the top to the lower right, (17, 45) to (77, 67). The lower
            // left stays free of small eyes.
            double ang = -M_PI * 0.95 + i * 0.45;
            double x = 50 + std::cos(ang) * 33, y = 50 + std::sin(ang) * 30;
            body(cr, circle(x, y, 5), m.body, lineWeight() * 0.7);
            flat(cr, circle(x - 1.2, y, 2.6), m.accent.darker(0.2), 0);
            flat(cr, circle(x - 1.6, y - 0.6, 1.2), ink(), 0);
        }
    return a;
}

// --- four-legged beasts ------------------------------------------------------------------------

void paw(cairo_t* cr, double x, double top, Rgb c, double w = 8) {
    // The leg reaches from top down to kGround - 2, so top must be less than that or the height is
    // not positive. The foot is centred on that same level, 1.5 to the left of the leg because the
    // beast faces left, and reaches 1 below the ground line with its half height of 3.
    body(cr, roundRect(x - w / 2, top, w, kGround - top - 2, w / 2.5), c, lineWeight());
    body(cr, ellipse(x - 1.5, kGround - 2, w * 0.7, 3), c.darker(0.1), lineWeight());
}

Anchor wolf(cairo_t* cr, const Mon& m) {
    Anchor a = head(28, 46, 15, 24);
    backParts(cr, m, a);
    Rgb back = m.body.darker(0.12);
    body(
        cr,
        [](cairo_t* c) {  // bushy tail
            cairo_move_to(c, 80, 62);
            cairo_curve_to(c, 92, 56, 98, 42, 92, 28);
            cairo_curve_to(c, 88, 40, 84, 46, 76, 54);
            cairo_close_path(c);
        },
        back, lineWeight());
    // Depth comes from the order: these two far legs are painted in a darker shade before the
    // torso, which covers their tops, and the two near legs after it in the body colour. Moving a
    // paw call across the skin call moves the leg to the other side of the body.
    paw(cr, 46, 74, back);
    paw(cr, 78, 72, back);
    skin(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 26, 58);
            cairo_curve_to(c, 30, 48, 50, 50, 68, 50);
            cairo_curve_to(c, 86, 50, 90, 66, 84, 76);
            cairo_curve_to(c, 76, 84, 44, 84, 34, 78);
            cairo_curve_to(c, 26, 74, 22, 66, 26, 58);
            cairo_close_path(c);
        },
        m.body, m);
    paw(cr, 34, 74, m.body);
    paw(cr, 66, 74, m.body);
    body(
        cr,
        [](cairo_t* c) {  // chest ruff
            cairo_move_to(c, 24, 52);
            cairo_line_to(c, 40, 56);
            cairo_line_to(c, 36, 62);
            cairo_line_to(c, 42, 66);
            cairo_line_to(c, 30, 72);
            cairo_line_to(c, 22, 64);
            cairo_close_path(c);
        },
        m.accent, lineWeight() * 0.8);
    // The ears, pink lining included, come before the head circle so that it overlaps their lower
    // ends. The snout follows the head, and the nose and teeth follow the snout, each lying on the
    // one before.
    body(cr, polygon({18, 36, 20, 16, 31, 32}), m.body, lineWeight());  // ears
    body(cr, polygon({30, 32, 38, 14, 42, 34}), m.body, lineWeight());
    flat(cr, polygon({21, 31, 22, 22, 27, 30}), hex(0xf0a0a8), 0);
    body(cr, circle(32, 44, 14), m.body, lineWeight());
    body(
        cr,
        [](cairo_t* c) {  // long snout
            cairo_move_to(c, 26, 42);
            cairo_curve_to(c, 18, 42, 8, 46, 6, 52);
            cairo_curve_to(c, 8, 58, 20, 60, 30, 56);
            cairo_close_path(c);
        },
        m.accent.mix(m.body, 0.5), lineWeight());
    flat(cr, ellipse(7, 49, 3, 2.4), ink(), 0);
    flat(cr, polygon({12, 56, 14, 61, 16, 56}), kWhite, lineWeight() * 0.5);
    flat(cr, polygon({20, 57, 22, 62, 24, 57}), kWhite, lineWeight() * 0.5);
    eyesAt(a, cr, m, 28, 40, 3.6, 8);
    // Sets the anchor to the centre of the head circle painted above, (32, 44). backParts has
    // already run with the first values, (28, 46), so this change reaches frontParts alone.
    a.hx = 32, a.hy = 44;
    return a;
}

Anchor rat(cairo_t* cr, const Mon& m) {
    Anchor a = head(32, 62, 14, 42);
    backParts(cr, m, a);
    curveLimb(cr, {78, 84, 96, 84, 98, 64, 90, 56}, 2.6, m.accent.darker(0.15));  // thin tail
    paw(cr, 68, 80, m.body.darker(0.12), 7);
    skin(cr, ellipse(58, 76, 26, 17), m.body, m);
    body(cr, ellipse(52, 82, 14, 9), m.body.lighter(0.3), 0);
    paw(cr, 46, 82, m.body, 7);
    paw(cr, 72, 82, m.body, 7);
    // Ears with their lining before the head, so that the head shape overlaps their lower edge;
    // the nose, teeth and whiskers come after it.
    body(cr, circle(24, 48, 9), m.body, lineWeight());  // big round ears
    flat(cr, circle(24, 48, 5.5), m.accent, 0);
    body(cr, circle(40, 46, 9), m.body, lineWeight());
    flat(cr, circle(40, 46, 5.5), m.accent, 0);
    body(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 44, 56);
            cairo_curve_to(c, 46, 70, 36, 76, 24, 74);
            cairo_curve_to(c, 16, 72, 10, 70, 8, 66);
            cairo_curve_to(c, 14, 60, 22, 52, 32, 52);
            cairo_curve_to(c, 38, 52, 44, 52, 44, 56);
            cairo_close_path(c);
        },
        m.body, lineWeight());
    flat(cr, circle(8, 66, 2.8), m.accent.darker(0.2), lineWeight() * 0.6);
    body(cr, roundRect(14, 70, 6, 6, 1), kWhite, lineWeight() * 0.6);  // buck teeth
    cairo_save(cr);
    cairo_set_source_rgb(cr, ink().r, ink().g, ink().b);
    cairo_set_line_width(cr, 0.8);
    // Three whiskers fan out from (14, 66) to x 2 at y 60, 64 and 68. The surrounding save and
    // restore keep the thin line and the ink colour from reaching later drawing.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, 14, 66);
        cairo_line_to(cr, 2, 64 + i * 4);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    eyesAt(a, cr, m, 24, 60, 3.6, 9);
    return a;
}

Anchor boar(cairo_t* cr, const Mon& m) {
    Anchor a = head(28, 60, 16, 44);
    backParts(cr, m, a);
    Rgb back = m.body.darker(0.15);
    // The far legs, darker and ahead of the torso in paint order; the near pair follows after the
    // bristles.
    body(cr, roundRect(42, 76, 8, 18, 3), back, lineWeight());
    body(cr, roundRect(74, 76, 8, 18, 3), back, lineWeight());
    PathFn torso = [](cairo_t* c) {
        cairo_move_to(c, 30, 56);
        cairo_curve_to(c, 40, 42, 70, 40, 86, 52);
        cairo_curve_to(c, 96, 62, 92, 80, 80, 84);
        cairo_curve_to(c, 62, 88, 40, 88, 32, 80);
        cairo_close_path(c);
    };
    skin(cr, torso, m.body, m);
    // The bristly ridge along the back.
    std::vector<double> ridge;
    // Every step adds two points, a base and a spike tip up and to the right of it. Step 0 gives
    // (36, 54) and (38.5, 46); step 5, where the sine lifts the line by 4, gives (61, 46) and
    // (63.5, 38). The list is flat, x then y, so coordinates must be pushed in pairs, or every
    // later point would be misread.
    for (int i = 0; i <= 10; ++i) {
        double x = 36 + i * 5, y = 46 - std::sin(i / 10.0 * M_PI) * 4 + (i < 2 ? 4 : 0);
        ridge.push_back(x), ridge.push_back(y + 4);
        ridge.push_back(x + 2.5), ridge.push_back(y - 4);
    }
    // Closes the ridge along its underside: down to (88, 56) at the rump, then back to (36, 54),
    // the first base point.
    ridge.push_back(88), ridge.push_back(56);
    ridge.push_back(36), ridge.push_back(54);
    body(cr, polygon(ridge), m.body.darker(0.3), lineWeight() * 0.8);
    curveLimb(cr, {90, 60, 98, 56, 94, 50, 98, 46}, 2, back);
    body(cr, roundRect(34, 78, 9, 16, 3), m.body, lineWeight());
    body(cr, roundRect(64, 78, 9, 16, 3), m.body, lineWeight());
    // The hooves sit on the near legs just drawn: 38.5 and 68.5 are the middles of legs that start
    // at 34 and 64 and are 9 wide. They have to be changed together with those legs.
    for (double x : {38.5, 68.5}) flat(cr, roundRect(x - 4.5, 90, 9, 5, 1.5), ink(), 0);
    body(cr, circle(30, 60, 17), m.body, lineWeight());
    body(cr, polygon({30, 46, 40, 34, 42, 50}), m.body.darker(0.1), lineWeight());  // ear
    body(cr, ellipse(14, 66, 8, 9), m.body.lighter(0.25), lineWeight());            // snout
    flat(cr, ellipse(11, 64, 1.6, 2.4), ink(), 0);
    flat(cr, ellipse(16, 64, 1.6, 2.4), ink(), 0);
    for (double x : {18.0, 28.0})  // tusks curving up
        body(
            cr,
            [=](cairo_t* c) {
                // x is copied into the lambda, so each pass bends its own tusk. For x 18 it rises
                // from (18, 72) to the point at (9, 60) and returns to (15, 74).
                cairo_move_to(c, x, 72);
                cairo_curve_to(c, x - 2, 66, x - 6, 62, x - 9, 60);
                cairo_curve_to(c, x - 4, 66, x - 3, 70, x - 3, 74);
                cairo_close_path(c);
            },
            m.accent, lineWeight() * 0.8);
    eyesAt(a, cr, m, 26, 54, 3.6, 9);
    return a;
}

// --- fliers ------------------------------------------------------------------------------------

Anchor bat(cairo_t* cr, const Mon& m) {
    Anchor a = head(50, 50, 18, 24);
    shadow(cr, 50, 18);
    // Wings and ears come before the round body, which covers the wing roots: 36 and 64 are 14
    // from the middle, inside the radius of 18.
    batWing(cr, 36, 48, 33, 26, m.accent, true);
    batWing(cr, 64, 48, 33, 26, m.accent);
    body(cr, polygon({36, 38, 38, 18, 48, 34}), m.body, lineWeight());
    body(cr, polygon({52, 34, 62, 18, 64, 38}), m.body, lineWeight());
    flat(cr, polygon({39, 34, 40, 24, 45, 33}), hex(0xf0a0b0), 0);
    skin(cr, circle(50, 50, 18), m.body, m);
    body(cr, ellipse(50, 58, 10, 8), m.body.lighter(0.3), 0);
    // Two points make a straight limb. The feet hang from y 66 to 74, well above the ground, as
    // the bat is in flight.
    for (double x : {44.0, 56.0}) curveLimb(cr, {x, 66, x, 74}, 2.4, m.body.darker(0.2));
    eyesAt(a, cr, m, 44, 46, 5, 13);
    mouth(cr, m, 49, 58, 6);
    return a;
}

Anchor bird(cairo_t* cr, const Mon& m) {
    Anchor a = head(34, 34, 13, 20);
    backParts(cr, m, a);
    Rgb leg = hex(0xf0a040);
    // Two legs with three toes each. For x 46 the leg ends at (45, 92) and the toes reach x 38, 42
    // and 46 at y 95.5; the -3 moves them towards the front. The thighs start at y 74 inside the
    // body ellipse, which is painted later and hides the joint.
    for (double x : {46.0, 58.0}) {
        curveLimb(cr, {x, 74, x - 1, 92}, 2.4, leg);
        for (int t = -1; t <= 1; ++t) curveLimb(cr, {x - 1, 93, x - 1 + t * 4 - 3, 95.5}, 1.4, leg);
    }
    body(
        cr,
        [](cairo_t* c) {  // tail feathers
            cairo_move_to(c, 70, 56);
            cairo_curve_to(c, 86, 46, 96, 36, 98, 28);
            cairo_curve_to(c, 98, 46, 94, 60, 86, 68);
            cairo_curve_to(c, 80, 70, 74, 68, 70, 64);
            cairo_close_path(c);
        },
        m.accent, lineWeight());
    skin(cr, ellipse(52, 58, 26, 22), m.body, m);
    body(cr, ellipse(44, 64, 15, 12), m.body.lighter(0.45), 0);
    featherWing(cr, 54, 52, 26, 10, m.accent.mix(m.body, 0.4));
    // This part is asked for in several places because its pieces belong to different layers: the
    // ear tufts go under the head circle, the face disc over it, and the beak colour and the
    // larger eyes, 5.5 in place of 4, follow further down.
    if (m.has("tufts")) {  // an owl: ear tufts and a round face disc
        body(cr, polygon({22, 24, 20, 10, 30, 20}), m.body, lineWeight());
        body(cr, polygon({40, 20, 46, 8, 48, 24}), m.body, lineWeight());
    }
    body(cr, circle(34, 34, 14), m.body, lineWeight());
    if (m.has("tufts")) flat(cr, ellipse(32, 36, 10, 9), m.body.lighter(0.4), lineWeight() * 0.5);
    if (m.has("comb"))
        body(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, 26, 24);
                cairo_curve_to(c, 24, 14, 30, 12, 32, 18);
                cairo_curve_to(c, 34, 10, 40, 12, 38, 18);
                cairo_curve_to(c, 44, 14, 46, 20, 40, 24);
                cairo_close_path(c);
            },
            palette().get("cloth_red"), lineWeight());
    if (m.has("crest"))
        for (int i = 0; i < 3; ++i)
            body(cr, polygon({38.0 + i * 4, 22, 44.0 + i * 6, 6.0 + i * 3, 42.0 + i * 4, 24}), m.accent,
                 lineWeight() * 0.8);
    // A hooked beak takes precedence over the straight one and has its own fixed colour; the
    // colour choice by tufts applies to the straight beak alone.
    if (m.has("hooked"))
        body(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, 24, 32);
                cairo_curve_to(c, 16, 30, 12, 34, 12, 40);
                cairo_curve_to(c, 14, 38, 18, 38, 24, 40);
                cairo_close_path(c);
            },
            hex(0xf2c438), lineWeight());
    else
        body(cr, polygon({22, 32, 8, 37, 22, 41}), m.has("tufts") ? hex(0xe8b040) : hex(0xf0a040),
             lineWeight());
    if (m.has("comb"))
        body(cr, ellipse(22, 45, 3, 4.5), palette().get("cloth_red"), lineWeight() * 0.7);  // wattle
    eyesAt(a, cr, m, 30, 32, m.has("tufts") ? 5.5 : 4, 10);
    if (m.has("flame")) {
        flameShape(cr, 92, 40, 20, palette().get("cloth_orange"), hex(0xfff080));
        flameShape(cr, 36, 20, 12, palette().get("cloth_orange"), hex(0xfff080));
    }
    return a;
}

Anchor dragon(cairo_t* cr, const Mon& m) {
    Anchor a = head(24, 28, 12, 14);
    backParts(cr, m, a);
    Rgb wing = m.accent.mix(m.body, 0.45);
    // A single wing, as the dragon is seen from the side. It is painted before the body, so the
    // body covers its root.
    batWing(cr, 58, 52, 40, 40, wing);
    body(
        cr,
        [](cairo_t* c) {  // tail ending in a spade
            cairo_move_to(c, 74, 80);
            cairo_curve_to(c, 88, 86, 96, 78, 92, 64);
            cairo_line_to(c, 98, 58);
            cairo_line_to(c, 88, 58);
            cairo_curve_to(c, 88, 70, 84, 74, 72, 70);
            cairo_close_path(c);
        },
        m.body, lineWeight());
    body(cr, roundRect(64, 76, 9, 18, 4), m.body.darker(0.15), lineWeight());
    skin(cr, ellipse(56, 70, 24, 18), m.body, m);
    body(cr, ellipse(48, 76, 13, 12), m.accent, 0);
    for (int i = 0; i < 3; ++i) line(cr, 40, 70.0 + i * 4.5, 56, 70.0 + i * 4.5, 0.9, m.accent.darker(0.3));
    // The neck has to come between body and head: it covers the edge of the body where it starts
    // at (40, 66), and the head ellipse then covers its upper end at (26, 34).
    curveLimb(cr, {40, 66, 30, 56, 26, 44, 26, 34}, 11, m.body);  // neck
    body(cr, roundRect(44, 78, 10, 16, 4), m.body, lineWeight());
    body(cr, ellipse(47, 94, 7, 3), m.body.darker(0.2), lineWeight());
    // Back spikes that climb slightly towards the tail: their tips lie at y 44, 43 and 42 for x
    // 66, 76 and 86.
    for (double x : {66.0, 76.0, 86.0})
        body(cr, polygon({x - 4, 54.0 - (x - 66) * 0.1, x, 44.0 - (x - 66) * 0.1, x + 4, 54.0}), m.accent,
             lineWeight() * 0.7);
    horn(cr, 24, 20, 12, 4, 6, hex(0xf0e8d8));
    horn(cr, 32, 22, 10, 4, 7, hex(0xf0e8d8));
    body(cr, ellipse(26, 28, 13, 11), m.body, lineWeight());
    body(
        cr,
        [](cairo_t* c) {  // snout
            cairo_move_to(c, 20, 24);
            cairo_curve_to(c, 10, 24, 2, 28, 2, 34);
            cairo_curve_to(c, 6, 38, 16, 38, 24, 36);
            cairo_close_path(c);
        },
        m.body, lineWeight());
    flat(cr, ellipse(5, 30, 1.4, 1.1), ink(), 0);
    flat(cr, polygon({8, 37, 10, 41, 12, 37}), kWhite, lineWeight() * 0.5);
    eyesAt(a, cr, m, 22, 24, 3.6, 8);
    // The head ellipse is centred at x 26, not at the 24 that backParts was given, so the anchor
    // is corrected for frontParts. The height, 28, is already right.
    a.hx = 26;
    if (m.has("flame")) {  // fire in its breath
        glowDisc(cr, 6, 44, 10, hex(0xffb050), 0.8);
        flameShape(cr, 7, 50, 12, palette().get("cloth_orange"), hex(0xfff080));
    }
    return a;
}

Anchor bee(cairo_t* cr, const Mon& m) {
    Anchor a = head(28, 44, 11, 32);
    shadow(cr, 52, 18);
    // Two wings, the second 10 further right and 2 higher. Their lower ends, at y 50 and 48,
    // disappear behind the abdomen, which is painted next.
    for (int s : {0, 1})
        flat(cr, ellipse(50 + s * 10, 30 - s * 2, 12, 20), hex(0xe8f4ff), lineWeight(), 0.75);
    PathFn abdomen = [](cairo_t* c) {
        cairo_move_to(c, 46, 52);
        cairo_curve_to(c, 52, 36, 80, 38, 86, 54);
        cairo_curve_to(c, 88, 62, 82, 70, 72, 72);
        cairo_curve_to(c, 58, 74, 46, 66, 46, 52);
        cairo_close_path(c);
    };
    // The same path is used three times: a fill with outline width 0, the stripes, then the
    // outline stroked by hand. Outlining in the first call would let the stripes paint over the
    // line.
    body(cr, abdomen, m.body, 0);
    stripes(cr, abdomen, m.accent, 0.35, 10, 4.5);
    cairo_save(cr);
    abdomen(cr);
    cairo_set_source_rgb(cr, ink().r, ink().g, ink().b);
    cairo_set_line_width(cr, lineWeight());
    cairo_stroke(cr);
    cairo_restore(cr);
    body(cr, polygon({84, 60, 98, 66, 84, 66}), ink(), 0);  // stinger
    body(cr, circle(42, 52, 10), m.accent.mix(m.body, 0.5), lineWeight());
    for (int i = 0; i < 3; ++i)
        curveLimb(cr, {38.0 + i * 6, 60, 34.0 + i * 6, 70, 36.0 + i * 6, 76}, 1.8, ink());
    body(cr, circle(28, 44, 11), m.body, lineWeight());
    for (double x : {24.0, 32.0}) {
        curveLimb(cr, {x, 34, x - 4, 24, x - 8, 20}, 1.2, ink());
        flat(cr, circle(x - 8, 20, 2.4), m.accent, lineWeight() * 0.5);
    }
    eyesAt(a, cr, m, 24, 44, 3.6, 9);
    mouth(cr, m, 26, 51, 3.5);
    if (m.has("sparks"))
        flat(cr, polygon({88, 24, 82, 34, 88, 34, 84, 44, 94, 30, 88, 30, 92, 24}),
             palette().get("cloth_yellow"), lineWeight() * 0.7);
    return a;
}

// --- crawlers ----------------------------------------------------------------------------------

Anchor spider(cairo_t* cr, const Mon& m) {
    Anchor a = head(32, 66, 12, 54);
    backParts(cr, m, a);
    Rgb leg = m.body.darker(0.2);
    // Feet at x 58, 69, 80 and 91, all at y 95. Drawn before the abdomen and darker than the near
    // legs, so that they read as lying behind it.
    for (int i = 0; i < 4; ++i) {  // far legs
        double x = 44 + i * 8;
        curveLimb(cr, {x, 64, x + 6 + i * 2, 44, x + 10 + i * 3, 50, x + 14 + i * 3, 95}, 3,
                  leg.darker(0.15));
    }
    skin(cr, ellipse(64, 58, 26, 22), m.body, m);
    flat(cr, polygon({64, 44, 70, 54, 64, 66, 58, 54}), m.accent, lineWeight() * 0.6);  // the mark
    for (int i = 0; i < 4; ++i) {                                                       // near legs
        // The near legs lean the other way and end at x 12, 25, 38 and 51. With the far ones that
        // makes eight feet spread over the ground from 12 to 91 without two in the same place.
        double x = 30 + i * 9;
        curveLimb(cr, {x, 68, x - 8 - i * 2, 50, x - 14 - i, 60, x - 18 + i * 4, 95}, 3.4, leg);
    }
    body(cr, circle(32, 68, 13), m.body.darker(0.05), lineWeight());
    for (int i = 0; i < 3; ++i)
        flat(cr, circle(24.0 + i * 6, 63.0 - (i == 1 ? 2 : 0), 2.4), m.accent, lineWeight() * 0.4);
    eyesAt(a, cr, m, 26, 70, 3.6, 9);
    for (double x : {26.0, 34.0})
        body(cr, polygon({x - 2, 78, x + 2, 78, x, 85}), kWhite, lineWeight() * 0.6);
    // The head circle is centred at y 68, while backParts worked with 66; frontParts gets the
    // centre as drawn.
    a.hy = 68;
    return a;
}

Anchor worm(cairo_t* cr, const Mon& m) {
    Anchor a = head(38, 30, 16, 10);
    backParts(cr, m, a);
    Rgb dirt = m.body.mix(hex(0x6a4a30), 0.6);
    body(cr, ellipse(50, 92, 36, 7), dirt.darker(0.35), lineWeight());  // the hole it rises from
    PathFn column = [](cairo_t* c) {
        cairo_move_to(c, 64, 92);
        cairo_curve_to(c, 66, 70, 76, 56, 66, 38);
        cairo_curve_to(c, 58, 24, 40, 14, 20, 20);
        cairo_curve_to(c, 16, 36, 26, 42, 36, 44);
        cairo_curve_to(c, 46, 48, 42, 66, 30, 92);
        cairo_close_path(c);
    };
    skin(cr, column, m.body, m);
    cairo_save(cr);
    column(cr);
    // The rings below are straight lines from x 10 to 90, much wider than the worm, and the clip
    // trims them to its body. A clip stays in force and further ones can just narrow it, so
    // without the restore the mouth, eyes and mound would be cut to the column too.
    cairo_clip(cr);
    for (int i = 0; i < 10; ++i) line(cr, 10, 36.0 + i * 6.5, 90, 30.0 + i * 6.5, 1.2, m.accent);
    gloss(cr, 56, 40, 5, 12, 0.35);
    cairo_restore(cr);
    // The round mouth with a ring of teeth, facing the hero.
    body(cr, ellipse(22, 28, 11, 15), m.accent.darker(0.2), lineWeight());
    flat(cr, ellipse(21, 28, 7, 10.5), hex(0x5a1a2a), 0);
    // Eight teeth, 45 degrees apart, on an ellipse slightly larger than the dark throat, so that
    // they straddle its rim: the first at (29, 28), the third at (21, 39.5). Passing the angle to
    // star turns each tooth along with its place.
    for (int i = 0; i < 8; ++i) {
        double ang = i * 2 * M_PI / 8;
        flat(cr, star(21 + std::cos(ang) * 8, 28 + std::sin(ang) * 11.5, 2.4, 0.9, 3, ang), kWhite, 0.4);
    }
    eyePair(cr, m, 40, 30, 3.8, 9);
    // Does by hand what eyesAt does; the numbers must stay equal to those in the eyePair call
    // above.
    a.eyeX = 40, a.eyeY = 30, a.eyeR = 3.8, a.eyeGap = 9;
    // A mound of earth thrown up around it.
    body(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 14, 95);
            cairo_curve_to(c, 18, 84, 28, 82, 34, 88);
            cairo_curve_to(c, 44, 92, 56, 92, 62, 88);
            cairo_curve_to(c, 70, 82, 82, 84, 86, 95);
            cairo_close_path(c);
        },
        dirt, lineWeight());
    for (int i = 0; i < 4; ++i) flat(cr, circle(24 + i * 16, 91 - (i % 2) * 2, 2), dirt.darker(0.25), 0);
    return a;
}

Anchor serpent(cairo_t* cr, const Mon& m) {
    Anchor a = head(30, 28, 12, 16);
    backParts(cr, m, a);
    // The coils are stacked from the ground up, each overlapping the one below, and the neck rises
    // in front of both. The head is painted later and covers the neck's upper end.
    skin(cr, ellipse(56, 86, 36, 10), m.body.darker(0.1), m);  // coils
    skin(cr, ellipse(58, 74, 28, 9), m.body, m);
    skin(
        cr,
        [](cairo_t* c) {  // the raised neck
            cairo_move_to(c, 60, 74);
            cairo_curve_to(c, 70, 56, 60, 40, 44, 34);
            cairo_curve_to(c, 36, 30, 30, 34, 32, 42);
            cairo_curve_to(c, 46, 44, 52, 56, 44, 72);
            cairo_close_path(c);
        },
        m.body, m);
    body(
        cr,
        [](cairo_t* c) {  // pale belly scales down the front of the neck
            cairo_move_to(c, 44, 72);
            cairo_curve_to(c, 52, 56, 46, 46, 36, 42);
            cairo_curve_to(c, 42, 48, 46, 58, 40, 70);
            cairo_close_path(c);
        },
        m.accent, 0);
    curveLimb(cr, {90, 84, 98, 80, 96, 72}, 3, m.body.darker(0.1));
    body(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 42, 26);
            cairo_curve_to(c, 36, 18, 22, 18, 16, 24);
            cairo_curve_to(c, 12, 28, 14, 34, 22, 36);
            cairo_curve_to(c, 32, 38, 44, 36, 42, 26);
            cairo_close_path(c);
        },
        m.body, lineWeight());
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.8, 0.2, 0.3);
    cairo_set_line_width(cr, 1.4);
    // A forked tongue from two strokes that meet at (7, 33): mouth to fork to upper tip, then fork
    // to lower tip.
    cairo_move_to(cr, 15, 31);
    cairo_line_to(cr, 7, 33);
    cairo_line_to(cr, 3, 30);
    cairo_move_to(cr, 7, 33);
    cairo_line_to(cr, 3, 36);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The head is in profile, so one eye is drawn with eye() and not a pair. A boss gets style 1
    // whatever style monOf drew from its seed. The anchor still gets a gap, 8, so that its eye
    // fields are all filled.
    eye(cr, 26, 25, 3.6, m.boss ? 1 : m.eyeStyle, hex(0x8a2a2a));
    a.eyeX = 26, a.eyeY = 25, a.eyeR = 3.6, a.eyeGap = 8;
    // Depends on the pattern and not on a part, so changing a serpent's pattern to or from zigzag
    // also adds or removes the rattle. The rings sit at y 70, 66 and 62, just above the tail's end
    // at (96, 72).
    if (m.pattern == "zigzag") {  // a rattle on the tail
        for (int i = 0; i < 3; ++i)
            body(cr, ellipse(96, 70.0 - i * 4, 3.2, 2.4), m.accent, lineWeight() * 0.6);
    }
    return a;
}

Anchor scorpion(cairo_t* cr, const Mon& m) {
    Anchor a = head(36, 74, 10, 64);
    backParts(cr, m, a);
    Rgb leg = m.body.darker(0.2);
    for (int i = 0; i < 3; ++i)
        curveLimb(cr, {50.0 + i * 10, 80, 46.0 + i * 12, 86, 42.0 + i * 13, 95}, 2.6, leg);
    // The tail: segments curling over the back to a sting.
    double seg[][2] = {{76, 74}, {86, 62}, {88, 48}, {82, 36}, {70, 30}};
    // The radius falls from 8.5 at the root to 5.3 at the last segment. Each circle is painted
    // over the one before, and the body, painted later, covers the root at (76, 74). The sting is
    // fitted to the last segment at (70, 30); if that moves, so must the sting.
    for (int i = 0; i < 5; ++i) skin(cr, circle(seg[i][0], seg[i][1], 8.5 - i * 0.8), m.body, m);
    body(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 66, 28);
            cairo_curve_to(c, 58, 26, 54, 30, 52, 38);
            cairo_curve_to(c, 58, 34, 62, 34, 66, 34);
            cairo_close_path(c);
        },
        m.accent, lineWeight());
    skin(cr, ellipse(56, 78, 24, 11), m.body, m);
    for (int i = 0; i < 4; ++i) line(cr, 44.0 + i * 8, 70, 44.0 + i * 8, 86, 1.0, m.body.darker(0.3));
    // Pincers held forward.
    for (int s : {0, 1}) {
        // The first pass draws the pincer at y 80 in a darker shade, the second the one at y 70 in
        // the body colour, on top. The claw's whole outline is relative to y, and its notch, from
        // (4, y - 4) in to (12, y - 5) and out to (4, y), opens to the left.
        double y = s ? 70 : 80;
        curveLimb(cr, {36, y, 26, y - 2, 20, y - 4}, 4, m.body);
        body(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, 22, y - 4);
                cairo_curve_to(c, 14, y - 14, 4, y - 10, 4, y - 4);
                cairo_line_to(c, 12, y - 5);
                cairo_line_to(c, 4, y);
                cairo_curve_to(c, 8, y + 6, 18, y + 4, 22, y - 4);
                cairo_close_path(c);
            },
            s ? m.body : m.body.darker(0.1), lineWeight());
    }
    body(cr, circle(36, 76, 10), m.body, lineWeight());
    eyesAt(a, cr, m, 32, 72, 3.2, 8);
    return a;
}

// --- sea -------------------------------------------------------------------------------------

Anchor crab(cairo_t* cr, const Mon& m) {
    Anchor a = head(48, 62, 26, 30);
    backParts(cr, m, a);
    for (int s : {-1, 1})
        for (int i = 0; i < 3; ++i) {
            // s mirrors the legs about x 50: on the right they start at x 66, 73 and 80 and end at
            // 76, 83 and 90, on the left at 34, 27 and 20, ending at 24, 17 and 10. The shell,
            // painted later, covers the inner ends.
            double x = 50 + s * (16 + i * 7);
            curveLimb(cr, {x, 74, x + s * 8, 80, x + s * 10, 95}, 3, m.body.darker(0.15));
        }
    for (int s : {-1, 1}) {  // big claws raised
        // The claws centre on x 14 and 86. The arm is mirrored by s, but the claw outline is
        // merely shifted by cx, so both claws have the same shape and open to the same side.
        double cx = 50 + s * 36;
        curveLimb(cr, {50 + s * 20.0, 64, cx, 56, cx, 48}, 5, m.body);
        body(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, cx - 9, 48);
                cairo_curve_to(c, cx - 10, 30, cx + 8, 26, cx + 9, 38);
                cairo_line_to(c, cx + 1, 38);
                cairo_line_to(c, cx + 6, 46);
                cairo_curve_to(c, cx + 4, 52, cx - 6, 54, cx - 9, 48);
                cairo_close_path(c);
            },
            m.body, lineWeight());
    }
    skin(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 20, 70);
            cairo_curve_to(c, 20, 50, 80, 50, 80, 70);
            cairo_curve_to(c, 80, 80, 20, 80, 20, 70);
            cairo_close_path(c);
        },
        m.body, m);
    flat(cr, ellipse(50, 74, 22, 4), m.accent, 0, 0.7);
    for (double x : {42.0, 56.0}) {  // eye stalks
        curveLimb(cr, {x, 56, x, 46}, 2.6, m.body);
        eye(cr, x, 43, 4.5, m.boss ? 1 : m.eyeStyle);
    }
    // The eyes were drawn one by one on their stalks, at x 42 and 56, so the anchor is filled by
    // hand: left eye 42, gap 14.
    a.eyeX = 42, a.eyeY = 43, a.eyeR = 4.5, a.eyeGap = 14;
    mouth(cr, m, 49, 66, 5);
    // Bubbles that grow as they rise: radius 2 at (24, 46), 2.6 at (21, 38) and 3.2 at (18, 30).
    for (int i = 0; i < 3; ++i)
        body(cr, circle(24 - i * 3, 46 - i * 8, 2 + i * 0.6), hex(0xe0f4ff), lineWeight() * 0.5);
    return a;
}

Anchor octopus(cairo_t* cr, const Mon& m) {
    Anchor a = head(50, 40, 26, 12);
    backParts(cr, m, a);
    // Six arms, rooted from x 22 to 79.5. The first three curl out to the left and the others to
    // the right, the outermost ending at 14 and 87.5. Alternating shades keep neighbours apart,
    // and the head painted next covers the roots at y 60.
    for (int i = 0; i < 6; ++i) {
        double x = 22 + i * 11.5;
        double dir = i < 3 ? -1 : 1;
        curveLimb(cr, {x, 60, x + dir * 4, 78, x - dir * 6, 88, x + dir * 8, 94}, 6,
                  i % 2 ? m.body.darker(0.1) : m.body);
    }
    skin(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 22, 62);
            cairo_curve_to(c, 14, 40, 24, 10, 52, 10);
            cairo_curve_to(c, 78, 10, 88, 36, 80, 62);
            cairo_curve_to(c, 62, 70, 40, 70, 22, 62);
            cairo_close_path(c);
        },
        m.body, m);
    gloss(cr, 42, 22, 12, 7, 0.6);
    eyesAt(a, cr, m, 40, 46, 6, 18);
    flat(cr, ellipse(48, 60, 4, 3.5), m.accent.darker(0.4), lineWeight() * 0.7);
    return a;
}

Anchor fish(cairo_t* cr, const Mon& m) {
    Anchor a = head(40, 34, 18, 10);
    backParts(cr, m, a);
    // The fish stands upright on its tail. The tail and back fins come before the body, so that it
    // covers where they join.
    body(cr, polygon({50, 88, 30, 96, 44, 80}), m.body.darker(0.1), lineWeight());  // tail fins standing
    body(cr, polygon({58, 86, 78, 96, 64, 78}), m.body.darker(0.1), lineWeight());
    body(cr, polygon({64, 30, 84, 14, 76, 42}), m.body.darker(0.05), lineWeight());  // dorsal fin
    PathFn p = [](cairo_t* c) {
        cairo_move_to(c, 46, 10);
        cairo_curve_to(c, 70, 14, 78, 50, 66, 82);
        cairo_curve_to(c, 60, 90, 48, 90, 44, 82);
        cairo_curve_to(c, 30, 64, 20, 36, 26, 20);
        cairo_curve_to(c, 30, 12, 38, 8, 46, 10);
        cairo_close_path(c);
    };
    skin(cr, p, m.body, m);
    body(
        cr,
        [](cairo_t* c) {  // pale belly
            cairo_move_to(c, 26, 36);
            cairo_curve_to(c, 30, 60, 40, 76, 50, 84);
            cairo_curve_to(c, 44, 66, 40, 50, 40, 36);
            cairo_close_path(c);
        },
        m.accent, 0);
    for (int i = 0; i < 3; ++i)
        line(cr, 50.0 + i * 4, 44, 48.0 + i * 4, 52, 1.2, m.body.darker(0.35));      // gills
    body(cr, polygon({36, 56, 18, 66, 36, 64}), m.body.darker(0.05), lineWeight());  // fin arm
    // A wide grin full of teeth.
    body(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 24, 34);
            cairo_curve_to(c, 28, 44, 38, 46, 46, 40);
            cairo_curve_to(c, 40, 40, 30, 38, 24, 34);
            cairo_close_path(c);
        },
        hex(0x8a2a3a), lineWeight());
    // Five teeth, 3.6 apart, whose upper edge drops by 0.6 per tooth to follow the slant of the
    // grin; they must come after the mouth shape to be seen on it.
    for (int i = 0; i < 5; ++i)
        flat(cr,
             polygon({27.0 + i * 3.6, 36.5 + i * 0.6, 28.8 + i * 3.6, 40.5 + i * 0.5, 30.5 + i * 3.6,
                      37.0 + i * 0.6}),
             kWhite, 0.4);
    // The style is fixed at 1 for any fish, so the eye style from the record's seed has no effect
    // here.
    eye(cr, 36, 24, 3.6, 1);
    a.eyeX = 36, a.eyeY = 24, a.eyeR = 3.6, a.eyeGap = 8;
    return a;
}

// --- plants ------------------------------------------------------------------------------------

Anchor flower(cairo_t* cr, const Mon& m) {
    // This part gives a wholly different creature with its own anchor and an early return; nothing
    // below applies to it. Its root and limbs have fixed colours, while the record's body and
    // accent colours tint the leaves.
    if (m.has("root")) {  // mandragora: a screaming root with a leaf tuft
        Anchor a = head(50, 58, 22, 20);
        backParts(cr, m, a);
        // The leaves fan out around straight up, which is -pi/2 because y grows downwards, in
        // steps of 0.38 radians. The middle one sits at (50, 18). They are painted before the
        // root, which covers their lower ends.
        for (int i = 0; i < 5; ++i) {
            double ang = -M_PI / 2 + (i - 2) * 0.38;
            body(cr, ellipse(50 + std::cos(ang) * 16, 32 + std::sin(ang) * 14, 5, 13),
                 i % 2 ? m.accent : m.body, lineWeight());
        }
        curveLimb(cr, {40, 80, 34, 88, 30, 95}, 4, hex(0xc8a070));
        curveLimb(cr, {60, 80, 66, 88, 72, 95}, 4, hex(0xc8a070));
        curveLimb(cr, {32, 60, 22, 62, 16, 56}, 3.5, hex(0xc8a070));
        skin(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, 50, 34);
                cairo_curve_to(c, 72, 34, 76, 64, 66, 78);
                cairo_curve_to(c, 58, 88, 42, 88, 34, 78);
                cairo_curve_to(c, 24, 64, 28, 34, 50, 34);
                cairo_close_path(c);
            },
            hex(0xd8b080), m);
        eyesAt(a, cr, m, 42, 56, 4.5, 13);
        flat(cr, ellipse(47, 70, 5, 6), hex(0x5a1a2a), lineWeight());
        return a;
    }
    Anchor a = head(46, 36, 16, 14);
    backParts(cr, m, a);
    curveLimb(cr, {52, 94, 56, 76, 44, 62, 48, 48}, 6, m.accent);
    // A pair of leaves mirrored by s about the stem line at x 52, with tips at x 22 and 82.
    for (int s : {-1, 1})
        body(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, 52, 78);
                cairo_curve_to(c, 52 + s * 10, 68, 52 + s * 24, 70, 52 + s * 30, 76);
                cairo_curve_to(c, 52 + s * 22, 84, 52 + s * 10, 84, 52, 78);
                cairo_close_path(c);
            },
            m.accent, lineWeight());
    body(cr, ellipse(54, 94, 22, 4), m.accent.darker(0.3), lineWeight());
    // Keep this even: the shades alternate, and with an odd number the last petal would match the
    // first beside it. The petals sit 20 from the centre with radius 10, so their inner edge is at
    // 10 and the disc of radius 17, painted next, hides it.
    int petals = 8;
    for (int i = 0; i < petals; ++i) {
        double ang = i * 2 * M_PI / petals;
        body(cr, ellipse(46 + std::cos(ang) * 20, 36 + std::sin(ang) * 20, 10, 10),
             i % 2 ? m.body : m.body.lighter(0.15), lineWeight());
    }
    skin(cr, circle(46, 36, 17), hex(0xf8e070), m);
    eyesAt(a, cr, m, 40, 31, 4, 11);
    mouth(cr, m, 44, 42, 6);
    return a;
}

Anchor mushroom(cairo_t* cr, const Mon& m) {
    Anchor a = head(50, 36, 30, 10);
    backParts(cr, m, a);
    if (m.has("glow")) glowDisc(cr, 50, 40, 44, m.body.lighter(0.4), 0.6);
    for (double x : {40.0, 60.0}) body(cr, ellipse(x, 93, 8, 4.5), m.accent.darker(0.3), lineWeight());
    body(cr, roundRect(32, 48, 36, 44, 15), m.accent, lineWeight());
    PathFn cap = [](cairo_t* c) {
        cairo_move_to(c, 6, 54);
        cairo_curve_to(c, 6, 22, 28, 8, 50, 8);
        cairo_curve_to(c, 72, 8, 94, 22, 94, 54);
        cairo_curve_to(c, 70, 60, 30, 60, 6, 54);
        cairo_close_path(c);
    };
    body(cr, cap, m.body, lineWeight());
    // The spots are clipped to the cap, so one that crosses the rim is cut there. The restore
    // lifts the clip before the face, which lies on the stalk outside the cap.
    cairo_save(cr);
    cap(cr);
    cairo_clip(cr);
    for (int i = 0; i < 5; ++i)
        flat(cr, circle(18 + i * 16, 26 + (i % 2) * 12, 5 + (i % 2) * 2), kWhite, lineWeight() * 0.6);
    cairo_restore(cr);
    gloss(cr, 34, 18, 14, 5, 0.5);
    eyesAt(a, cr, m, 42, 68, 4.2, 12);
    mouth(cr, m, 48, 80, 5);
    // The anchor's head is the cap, while the eyes are on the stalk at y 68. Anything placed by
    // the head and anything placed by the eyes therefore land far apart on this kind.
    a.hy = 40;
    return a;
}

Anchor treant(cairo_t* cr, const Mon& m) {
    Anchor a = head(50, 30, 30, 4);
    backParts(cr, m, a);
    Rgb bark = m.body, leaf = m.accent;
    for (int s : {-1, 1}) {  // roots
        curveLimb(cr, {50 + s * 10.0, 86, 50 + s * 22.0, 90, 50 + s * 30.0, 95}, 6, bark.darker(0.1));
    }
    curveLimb(cr, {34, 52, 20, 46, 14, 34, 8, 30}, 6, bark);  // branch arms
    curveLimb(cr, {66, 52, 80, 50, 86, 40, 92, 36}, 6, bark.darker(0.1));
    // Leaf clumps at the ends of the two branch arms, 2 above the limb ends at (8, 30) and (92,
    // 36); they have to follow the arms if those are moved.
    for (auto [x, y] : {std::pair{8.0, 28.0}, std::pair{92.0, 34.0}})
        body(cr, circle(x, y, 7), leaf.darker(0.1), lineWeight());
    PathFn trunk = [](cairo_t* c) {
        cairo_move_to(c, 34, 94);
        cairo_curve_to(c, 38, 70, 32, 50, 34, 30);
        cairo_line_to(c, 66, 30);
        cairo_curve_to(c, 68, 50, 62, 70, 66, 94);
        cairo_close_path(c);
    };
    skin(cr, trunk, bark, m);
    cairo_save(cr);
    trunk(cr);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) line(cr, 38.0 + i * 7, 34, 40.0 + i * 6, 92, 1.0, bark.darker(0.3));
    cairo_restore(cr);
    for (int i = 0; i < 6; ++i) {  // the leafy crown
        // The integer division i / 3 makes two rows of three: lower circles at y 20, 24, 20 and
        // upper ones at 12, 8, 12, for x 22, 50 and 78. With radius 16 the crown rises to y -8,
        // above the box. The recording keeps that, and drawMonster and drawFieldMonster scale the
        // picture by its ink so that it fits.
        double x = 22 + (i % 3) * 28, y = 20 - (i / 3) * 12 + (i % 2) * 4;
        body(cr, circle(x, y, 16), i % 2 ? leaf : leaf.lighter(0.1), lineWeight());
    }
    // Hollow eyes and mouth in the bark.
    for (double x : {42.0, 56.0}) {
        flat(cr, ellipse(x, 50, 4.5, 5.5), hex(0x2b1d2a), 0);
        flat(cr, circle(x - 1, 49, 1.8), m.boss ? hex(0xfff080) : hex(0x9ad06a), 0);
    }
    flat(cr, ellipse(48, 66, 7, 4), hex(0x2b1d2a), 0);
    // The hollows above were painted directly, so the eye fields are set by hand to match them.
    // The top also moves up from the 4 that backParts saw to 0.
    a.eyeX = 42, a.eyeY = 50, a.eyeR = 4.5, a.eyeGap = 14, a.top = 0;
    return a;
}

Anchor cactus(cairo_t* cr, const Mon& m) {
    Anchor a = head(50, 40, 16, 12);
    backParts(cr, m, a);
    Rgb c = m.body;
    // Each arm is an upright block and a crossbar. The bars reach to x 38 and start at x 62,
    // inside the trunk's span of 34 to 66, so the trunk painted next hides their inner ends.
    body(cr, roundRect(12, 44, 12, 26, 6), c.darker(0.05), lineWeight());  // arms
    body(cr, roundRect(14, 62, 24, 10, 5), c.darker(0.05), lineWeight());
    body(cr, roundRect(76, 34, 12, 26, 6), c.darker(0.1), lineWeight());
    body(cr, roundRect(62, 54, 22, 10, 5), c.darker(0.1), lineWeight());
    skin(cr, roundRect(34, 18, 32, 76, 16), c, m);
    for (int i = 0; i < 3; ++i) line(cr, 42.0 + i * 8, 26, 42.0 + i * 8, 90, 1.0, c.darker(0.25));
    // Spines in three rows of four: i / 4 picks the row at y 28, 48 or 68, i % 4 the column at x
    // 36 to 63, and odd ones sit 5 lower to break up the grid.
    for (int i = 0; i < 12; ++i) {
        double x = 36 + (i % 4) * 9, y = 28 + (i / 4) * 20 + (i % 2) * 5;
        line(cr, x, y, x - 2, y - 2.5, 1.0, hex(0xf4f1ea));
    }
    for (int i = 0; i < 5; ++i) {
        double ang = i * 2 * M_PI / 5;
        body(cr, ellipse(50 + std::cos(ang) * 5, 16 + std::sin(ang) * 4, 4.5, 3.5), m.accent,
             lineWeight() * 0.7);
    }
    flat(cr, circle(50, 16, 2.5), hex(0xf8e070), 0);
    eyesAt(a, cr, m, 44, 42, 4, 11);
    mouth(cr, m, 49, 54, 5);
    // The sand comes last so that it covers the bottom of the trunk, which ends at y 94.
    body(cr, ellipse(50, 94, 20, 3.5), hex(0xc8a060), lineWeight());
    return a;
}

// --- constructs ------------------------------------------------------------------------------

Anchor golem(cairo_t* cr, const Mon& m) {
    Anchor a = head(48, 24, 16, 8);
    backParts(cr, m, a);
    Rgb s = m.body, d = m.body.darker(0.15);
    body(cr, roundRect(28, 78, 16, 18, 4), d, lineWeight());  // legs
    body(cr, roundRect(56, 78, 16, 18, 4), d, lineWeight());
    // The back arm is painted before the torso, so that the torso overlaps it; the front arm and
    // its fist are painted after torso and head, which puts them nearest the viewer.
    body(cr, roundRect(72, 38, 18, 42, 7), d, lineWeight());  // back arm
    skin(cr, roundRect(20, 34, 60, 48, 10), s, m);
    body(cr, roundRect(30, 8, 36, 30, 7), s.lighter(0.08), lineWeight());  // head block
    flat(cr, roundRect(34, 18, 28, 8, 3), ink(), 0);                       // brow slit for the eyes
    for (double x : {40.0, 54.0}) flat(cr, circle(x, 22, 3), m.boss ? hex(0xff5040) : hex(0xfff080), 0);
    glowDisc(cr, 47, 22, 14, hex(0xfff080), 0.25);
    body(cr, roundRect(6, 38, 20, 46, 8), s, lineWeight());  // front arm with a big fist
    body(cr, roundRect(4, 76, 24, 18, 7), s.darker(0.05), lineWeight());
    flat(cr, circle(50, 56, 7), m.accent, lineWeight() * 0.8);  // the core stone
    gloss(cr, 48, 54, 3, 2, 0.8);
    if (m.has("rivets"))
        for (int i = 0; i < 4; ++i) {
            // Four columns at x 26, 42, 58 and 74, in two rows at y 40 and 76: 6 in from every
            // edge of the torso block, which spans 20 to 80 and 34 to 82. They depend on that
            // block's size.
            flat(cr, circle(26 + i * 16, 40, 1.8), s.lighter(0.4), lineWeight() * 0.4);
            flat(cr, circle(26 + i * 16, 76, 1.8), s.lighter(0.4), lineWeight() * 0.4);
        }
    // Matches the two lights drawn in the brow slit at x 40 and 54, since eyesAt is not used here.
    a.eyeX = 40, a.eyeY = 22, a.eyeR = 3, a.eyeGap = 14;
    return a;
}

Anchor gargoyle(cairo_t* cr, const Mon& m) {
    Anchor a = head(34, 40, 13, 20);
    backParts(cr, m, a);
    // The pedestal takes the place of the ground under the creature: its top edge is at y 84, and
    // the claws below start there and hang 4 over its front.
    body(cr, roundRect(14, 84, 72, 12, 3), m.accent.darker(0.1), lineWeight());  // pedestal
    batWing(cr, 60, 50, 38, 40, m.accent);
    body(
        cr,
        [](cairo_t* c) {  // tail
            cairo_move_to(c, 70, 80);
            cairo_curve_to(c, 88, 82, 94, 70, 90, 60);
            cairo_line_to(c, 96, 58);
            cairo_line_to(c, 90, 52);
            cairo_curve_to(c, 84, 66, 82, 74, 70, 74);
            cairo_close_path(c);
        },
        m.body, lineWeight());
    skin(cr, ellipse(56, 66, 22, 18), m.body, m);
    body(cr, ellipse(60, 78, 12, 8), m.body.darker(0.1), lineWeight());  // crouched legs
    for (int i = 0; i < 3; ++i)
        body(cr, polygon({54.0 + i * 5, 84, 56.0 + i * 5, 88, 58.0 + i * 5, 84}), m.body.lighter(0.2),
             lineWeight() * 0.5);
    curveLimb(cr, {40, 60, 30, 68, 28, 80}, 6, m.body);
    // Horns and ear go before the head circle so that their roots lie under it.
    horn(cr, 30, 30, 12, 4, -5, m.body.lighter(0.25));
    horn(cr, 40, 30, 12, 4, 4, m.body.lighter(0.25));
    body(cr, polygon({44, 36, 54, 28, 48, 42}), m.body, lineWeight());  // pointed ear
    body(cr, circle(34, 42, 14), m.body, lineWeight());
    body(cr, ellipse(24, 48, 7, 5), m.body.lighter(0.1), lineWeight());
    eyesAt(a, cr, m, 28, 38, 3.6, 9);
    mouth(cr, m, 26, 50, 5);
    cairo_save(cr);  // cracks in the stone
    cairo_set_source_rgba(cr, 0.17, 0.11, 0.16, 0.5);
    cairo_set_line_width(cr, 0.9);
    cairo_move_to(cr, 60, 56);
    cairo_line_to(cr, 64, 62);
    cairo_line_to(cr, 62, 68);
    cairo_stroke(cr);
    cairo_restore(cr);
    return a;
}

Anchor snowman(cairo_t* cr, const Mon& m) {
    Anchor a = head(48, 42, 16, 20);
    backParts(cr, m, a);
    Rgb stick = hex(0x6a4a30);
    curveLimb(cr, {34, 62, 22, 56, 12, 48}, 2.4, stick);
    curveLimb(cr, {62, 62, 76, 56, 86, 50}, 2.4, stick);
    skin(cr, circle(50, 76, 21), m.body, m);
    for (int i = 0; i < 3; ++i) flat(cr, circle(46, 68 + i * 8, 2.2), ink(), 0);
    body(cr, circle(48, 44, 16), m.body, lineWeight());
    body(cr, roundRect(34, 55, 30, 6, 3), m.accent, lineWeight() * 0.8);  // scarf
    body(cr, roundRect(54, 57, 6, 14, 2.5), m.accent, lineWeight() * 0.8);
    body(cr, polygon({40, 48, 22, 51, 40, 52}), palette().get("cloth_orange"), lineWeight() * 0.8);  // carrot
    body(cr, polygon({36, 30, 60, 30, 58, 16, 38, 16}), hex(0x8a94a4), lineWeight());                // bucket
    // The two coal eyes are drawn directly, so neither the eye style nor the mouth that monOf
    // picked shows on a snowman.
    flat(cr, circle(42, 40, 2.6), ink(), 0);
    flat(cr, circle(52, 40, 2.4), ink(), 0);
    // Both brows drop towards the nose, from y 35 at the outer ends to 37 at the inner ones, which
    // makes the frown.
    if (m.boss || m.has("angry")) {
        line(cr, 38, 35, 45, 37, 1.6, ink());
        line(cr, 56, 35, 50, 37, 1.6, ink());
    }
    // Records the coal eyes and raises the top from 20 to 16, the upper edge of the bucket, so
    // that frontParts gets the height with the bucket on.
    a.eyeX = 42, a.eyeY = 40, a.eyeR = 2.6, a.eyeGap = 10, a.top = 16;
    return a;
}

Anchor chest(cairo_t* cr, const Mon& m) {
    Anchor a = head(50, 60, 30, 36);
    shadow(cr, 50, 34);
    drawChest(cr, 50, 66, 70, 56, m.body, false);
    // m is const and drawMon still passes it to frontParts, so the change is made on a copy. A
    // chest has mouth 3 whatever monOf drew from the seed; everything else in the copy stays as it
    // was.
    Mon look = m;
    look.mouth = 3;
    eyesAt(a, cr, look, 44, 54, 5, 12);
    mouth(cr, look, 50, 74, 14);
    return a;
}

}  // namespace

// drawMon looks a kind up here and then in folkDrawers, whose entry wins if both have the name.
// The keys must equal the kind ids in monsters.txt: a kind found in neither table makes drawMon
// throw. The goddess needs no entry, as record() sends her to darkGoddess first.
const std::map<std::string, KindDrawer>& beastDrawers() {
    // Built on the first call. C++ guarantees that a local static is initialised once even when
    // several threads arrive together, which matters because the picture jobs may run side by
    // side. After that the table is just read.
    static const std::map<std::string, KindDrawer> table = {
        {"slime", slime},     {"ghost", ghost},     {"spirit", spirit},     {"eye", eyeball},
        {"wolf", wolf},       {"rat", rat},         {"boar", boar},         {"bat", bat},
        {"bird", bird},       {"dragon", dragon},   {"bee", bee},           {"spider", spider},
        {"worm", worm},       {"serpent", serpent}, {"scorpion", scorpion}, {"crab", crab},
        {"octopus", octopus}, {"fish", fish},       {"flower", flower},     {"mushroom", mushroom},
        {"treant", treant},   {"cactus", cactus},   {"golem", golem},       {"gargoyle", gargoyle},
        {"snowman", snowman}, {"chest", chest},
    };
    return table;
}

}  // namespace resgen
