// The monster folk: two-legged kinds on one biped body (legs, torso, arms, a held item) whose
// heads, sizes, skins and extras (tails, wings, shells, robes) make each kind its own silhouette.
//
// Sections: the biped body; heads and kinds (goblin kobold orc skeleton zombie merman lizard
// minotaur giant oni imp demon witch knight yeti kappa office doll); the table.
#include <cmath>

#include "tools/resgen/MonsterParts.h"
#include "tools/resgen/UiKit.h"

namespace resgen {

namespace {

// Looked up in the palette on each call rather than stored in a constant like kWhite below.
Rgb ink() {
    return palette().outline;
}
const Rgb kWhite = hex(0xffffff);

// Folk are drawn this much larger than the units below, so that they fill their box like the
// other kinds; Folk::scale sizes one kind against the others.
constexpr double kFolkScale = 1.36;

// The measurements of one figure, in units before scaling: x = 50 is the middle of the body and
// kGround the floor. A drawer starts from base(), changes what sets its kind apart and hands the
// struct to folk(), which turns it into limbs, torso and anchors. The two callbacks run inside
// folk()'s transform, so they draw in these same units.
struct Folk {
    // folk() multiplies this by kFolkScale, so a goblin at 0.86 is drawn at 0.86 * 1.36 = 1.17
    // times the unit size.
    double scale = 1.0;  // about the feet (50, 96)
    // legLen is the height of the hip line above the ground. hipGap is the distance of each leg
    // from the middle, so the legs stand 2 * hipGap apart.
    double legLen = 13, legW = 7.5, hipGap = 5;
    // The torso reaches 4 units below the hip line to cover the tops of the legs, so its top lies
    // torsoH - 4 above the hip. With the defaults that is 13 + 20 = 33 units above the ground.
    double torsoW = 26, torsoH = 24, torsoR = 9;
    // Folk face left, so a negative headDX pushes the head forward, as in the stooping zombie with
    // -7.
    double headR = 15, headDX = -3;
    // skin, top and bottom get their colours from base(). foot is used only by the boot style,
    // because hooves have a fixed colour and the other feet take the skin colour.
    Rgb skin, top, bottom, foot = hex(0x5a3a2a);
    bool belly = false;         // a round belly in front
    bool robe = false;          // a robe to the ground hides the legs
    bool armsForward = false;   // reaching out (zombies)
    // With bones set, folk() paints torso, arms and legs in skin and uses its own thin limb
    // widths, so top, bottom, legW and armW have no effect. A robe takes precedence over the ribs.
    bool bones = false;         // ribs and bone limbs, no flesh
    // Compared as plain text in foot(). Only hoof and claw have a shape of their own; other values
    // give the rounded foot, and only boot gives it the foot colour.
    std::string feet = "boot";  // boot, bare, hoof, claw
    double armW = 6.5;
    // Called after the back arm and before legs and torso, so whatever it paints covers that arm
    // and has its own root covered by the body.
    std::function<void(double hipY, double torsoTop)> behind;  // tails, wings, shells
    // Called once the torso is painted and before the head and the front arm, which may therefore
    // overlap the clothes. It runs for robes and bones too.
    std::function<void(double torsoTop)> clothes;              // over the torso
};

using HeadFn = std::function<void(Anchor& a, double hx, double hy, double r)>;

// Draws one foot around (x, y), shifted a little to the left because the folk face that way. The
// back foot is darkened so that it reads as the farther one.
void foot(cairo_t* cr, const Folk& f, double x, double y, bool back) {
    Rgb c = f.feet == "boot" ? f.foot : f.feet == "hoof" ? hex(0x3a2c2a) : f.skin;
    if (back) c = c.darker(0.12);
    if (f.feet == "hoof")
        body(cr, roundRect(x - 4.5, y - 3, 9, 5, 1.5), c, lineWeight());
    else if (f.feet == "claw") {
        body(cr, ellipse(x - 1, y - 1.5, 5.5, 3.5), c, lineWeight());
        // Three white claws, 3 units apart, whose tips lie at x - 8, x - 5 and x - 2, just ahead
        // of the foot.
        for (int i = 0; i < 3; ++i)
            flat(cr, polygon({x - 6.0 + i * 3, y - 1, x - 8.0 + i * 3, y + 1.5, x - 4.5 + i * 3, y + 0.5}),
                 kWhite, lineWeight() * 0.4);
    } else
        body(cr, ellipse(x - 1.5, y - 1.5, 6, 3.8), c, lineWeight());
}

// Draws the body and the head; returns the anchors in picture units.
Anchor folk(cairo_t* cr, const Mon& m, const Folk& f, const HeadFn& headFn) {
    // The figure is painted strictly from back to front: back arm, behind, legs, torso, clothes,
    // head, raised item, front arm and its hand or item, shield. There is no other depth handling,
    // so moving a step changes what hides what. Each stage works in unscaled units and only the
    // anchors are converted at the end.
    const double scale = f.scale * kFolkScale;
    cairo_save(cr);
    // Moving the foot point to the origin, scaling and moving back keeps (50, kGround) fixed, so
    // small and large kinds stand on the same floor line and grow upwards from it.
    cairo_translate(cr, 50, kGround);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -50, -kGround);
    const double hipY = kGround - f.legLen, torsoTop = hipY - f.torsoH + 4;
    // The head centre sits 0.72 of the radius above the torso top, so the lower part of the head
    // overlaps the torso. For a radius of 15 the centre is 10.8 above and the chin 4.2 below the
    // torso top, which leaves no gap at the neck.
    const double hx = 50 + f.headDX, hy = torsoTop - f.headR * 0.72, r = f.headR;
    const double cx = 50, w = f.torsoW;
    Rgb top = f.bones ? f.skin : f.top, armC = f.bones ? f.skin : top;
    // An empty string means that the figure holds nothing. The name also decides the angle of the
    // item further down.
    const std::string item = heldItemOf(m);
    const bool shield = m.has("shield");

    // Back arm; with a shield on the front arm it raises the weapon, out beside the head.
    const bool raised = shield && !item.empty();
    // The back shoulder is right of the middle and the front one left of it. For a torso 26 wide
    // the back shoulder is at x = 57.28, and its hand hangs at x = 65 or is raised to 66.12.
    double bsx = cx + w * 0.28, bsy = torsoTop + 5;
    double bhx = raised ? cx + w * 0.62 : cx + w * 0.5 + 2,
           bhy = raised ? torsoTop + 4 : torsoTop + f.torsoH * 0.7;
    // Replaces either position chosen above, so reaching arms win over a raised weapon. For the
    // zombie, 24 wide, the back hand ends at 50 - 12 - 12 = 26, and the front hand reaches 4 units
    // further.
    if (f.armsForward) bhx = cx - w * 0.5 - 12, bhy = torsoTop + 4;
    // Darker than the front arm, so that the two arms stay apart where they overlap.
    limb(cr, bsx, bsy, bhx, bhy, f.bones ? 2.6 : f.armW, armC.darker(0.2));
    body(cr, circle(bhx, bhy, f.bones ? 2.8 : 3.6), f.skin.darker(0.12), lineWeight() * 0.8);
    // An unset std::function tests false; calling it without this test would throw.
    if (f.behind) f.behind(hipY, torsoTop);
    // Legs.
    if (!f.robe) {
        Rgb leg = f.bones ? f.skin : f.bottom;
        // The back leg goes first so that the front leg may overlap it. By default they stand at x
        // = 55 and x = 45.
        for (int back = 1; back >= 0; --back) {
            double x = cx + (back ? f.hipGap : -f.hipGap);
            // The limb starts 2 units above the hip, under the torso drawn next, and stops 3 above
            // the ground, where the foot covers its end.
            limb(cr, x, hipY - 2, x - 1, kGround - 3, f.bones ? 2.8 : f.legW, back ? leg.darker(0.15) : leg);
            foot(cr, f, x - 1, kGround - 1, back);
        }
    }
    // Torso.
    if (f.robe) {
        // The robe flares from 3 units inside each shoulder to 7 units outside it at the ground.
        // At a width of 24 that is 18 across the top and 38 at the hem. torsoH does not set its
        // length, but it still places the torso top and the hands.
        skin(cr,
             polygon({cx - w / 2 + 3, torsoTop, cx + w / 2 - 3, torsoTop, cx + w / 2 + 7, kGround - 1,
                      cx - w / 2 - 7, kGround - 1}),
             top, m);
        body(cr, roundRect(cx - w / 2 - 7, kGround - 5, w + 14, 4.5, 2), top.darker(0.2), lineWeight() * 0.8);
    } else if (f.bones) {
        limb(cr, cx, torsoTop + 2, cx, hipY, 3, f.skin);  // spine
        // Four ribs, 4.5 apart, each narrower than the one above. Half their width falls from 0.42
        // to 0.27 of torsoW, so for the skeleton, 22 wide, from 9.24 to 5.94.
        for (int i = 0; i < 4; ++i) {
            double y = torsoTop + 5 + i * 4.5, half = w * (0.42 - i * 0.05);
            curveLimb(cr,
                      {cx - half, y + 2, cx - half * 0.6, y - 2, cx + half * 0.6, y - 2, cx + half, y + 2},
                      2.2, f.skin);
        }
        body(cr, ellipse(cx, hipY - 1, w * 0.3, 4), f.skin, lineWeight());  // pelvis
    } else {
        skin(cr, roundRect(cx - w / 2, torsoTop, w, f.torsoH, f.torsoR), top, m);
        // Only this plain torso can carry a belly; the flag does nothing for a robe or for bones.
        // The belly sits left of the middle because the body faces left.
        if (f.belly)
            body(cr, ellipse(cx - w * 0.28, torsoTop + f.torsoH * 0.58, w * 0.38, f.torsoH * 0.36),
                 top.lighter(0.08), lineWeight());
    }
    if (f.clothes) f.clothes(torsoTop);
    // Head and neck get their general values before headFn runs, so that a head may replace them,
    // as the witch and the kappa do with top. Everything stored here is still in unscaled units.
    Anchor a;
    a.hx = hx, a.hy = hy, a.hr = r, a.top = hy - r;
    a.neck = true, a.neckX = hx + r * 0.1, a.neckY = torsoTop + 1;
    // Each head must fill in the eye fields, either through eyesAt or by hand, because folk()
    // knows only the circle of the head and not where the eyes lie in it.
    headFn(a, hx, hy, r);
    if (raised) heldItem(cr, item, bhx, bhy, -0.8, 1.0, m);  // over the plume or hair behind the head
    // Front arm, hand and held item (or shield).
    double fsx = cx - w * 0.3, fsy = torsoTop + 5;
    double fhx = cx - w * 0.5 - 6, fhy = torsoTop + f.torsoH * 0.62;
    // Reaching out, the front hand goes well past the torso and lies 4 units lower than the back
    // hand, so that both stay visible.
    if (f.armsForward) fhx = cx - w * 0.5 - 16, fhy = torsoTop + 8;
    limb(cr, fsx, fsy, fhx, fhy, f.bones ? 2.6 : f.armW, armC);
    // Things that hang from the hand stay upright. Papers and the abacus are also held at angle 0,
    // while other items are tilted by -2.3.
    bool hangs = item == "lantern" || item == "briefcase";
    // The front hand takes the item only if the back hand has not already raised it. The plain
    // round hand is drawn just when no item is drawn here.
    if (!item.empty() && !raised) {
        double angle = hangs ? 0 : item == "papers" || item == "abacus" ? 0 : -2.3;
        heldItem(cr, item, fhx, fhy, angle, 1.0, m);
    } else
        body(cr, circle(fhx, fhy, f.bones ? 2.8 : 3.8), f.skin, lineWeight() * 0.8);
    // Comes last so that it lies over the front hand. It is centred near that hand, 20 units wide,
    // and runs from 12 above its centre to a point 15 below.
    if (shield) {
        double sx = fhx + 3, sy = fhy - 2;
        body(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, sx - 10, sy - 12);
                cairo_line_to(c, sx + 10, sy - 12);
                cairo_curve_to(c, sx + 10, sy + 2, sx + 6, sy + 10, sx, sy + 15);
                cairo_curve_to(c, sx - 6, sy + 10, sx - 10, sy + 2, sx - 10, sy - 12);
                cairo_close_path(c);
            },
            m.kind == "skeleton" ? hex(0x8a6a44) : m.accent, lineWeight());
        flat(cr, star(sx, sy - 1, 5, 2.2, 5), palette().get("gold"), lineWeight() * 0.5);
    }
    // This is the front hand in every case, even when the weapon is raised in the back hand.
    a.hand = true, a.handX = fhx, a.handY = fhy;
    // Ends the scaling before returning, so that the caller gets its own transform back. From here
    // on the scale has to be applied by hand.
    cairo_restore(cr);
    // Anchors back in picture units.
    auto tx = [&](double x) { return 50 + (x - 50) * scale; };
    // The same mapping as the transform above, with the floor as its fixed point. At a scale of
    // 1.36 a head centre at x = 47 moves to 50 - 3 * 1.36 = 45.92.
    auto ty = [&](double y) { return kGround + (y - kGround) * scale; };
    // Positions go through tx and ty, but a radius or a gap is a length and is only multiplied: a
    // head radius of 15 becomes 20.4 at 1.36. A new anchor field has to be converted here in the
    // way that suits its sort.
    a.hx = tx(a.hx), a.hy = ty(a.hy), a.hr *= scale, a.top = ty(a.top);
    a.neckX = tx(a.neckX), a.neckY = ty(a.neckY), a.handX = tx(a.handX), a.handY = ty(a.handY);
    a.eyeX = tx(a.eyeX), a.eyeY = ty(a.eyeY), a.eyeR *= scale, a.eyeGap *= scale;
    return a;
}

// Draws the pair and records the same numbers, so that anchor and picture cannot drift apart. The
// heads that draw their eyes themselves set these fields by hand: eyeX is the left eye and eyeGap
// the distance from it to the right one.
void eyesAt(Anchor& a, cairo_t* cr, const Mon& m, double x, double y, double r, double gap) {
    eyePair(cr, m, x, y, r, gap);
    a.eyeX = x, a.eyeY = y, a.eyeR = r, a.eyeGap = gap;
}

// torsoTop + torsoH is the lower edge of the torso, which is 4 units below the hip line. The cloth
// starts 8 above that edge and ends in an uneven hem between 0 and 5 below it, so it covers the
// seam between torso and legs. It is 1 unit wider than the torso on each side.
void loincloth(cairo_t* cr, double torsoTop, double torsoH, double w, Rgb c, bool tiger) {
    PathFn p = polygon({50 - w / 2 - 1, torsoTop + torsoH - 8, 50 + w / 2 + 1, torsoTop + torsoH - 8,
                        50 + w / 2 - 2, torsoTop + torsoH + 4, 50 + 4, torsoTop + torsoH, 50 - 3,
                        torsoTop + torsoH + 5, 50 - w / 2 + 1, torsoTop + torsoH + 2});
    body(cr, p, c, lineWeight());
    // The stripes get the same path as the cloth, so both follow one shape.
    if (tiger) stripes(cr, p, ink(), 1.2, 6, 1.8);
}

// Maps the colours of the monster to a body: body for the skin, accent for the clothes, a darker
// accent for the legs. The bottom is worked out here once, so a drawer that changes top later must
// set bottom itself if the two are to match.
Folk base(const Mon& m) {
    Folk f;
    f.skin = m.body;
    f.top = m.accent;
    f.bottom = m.accent.darker(0.3);
    return f;
}

// --- heads and kinds -------------------------------------------------------------------------

Anchor goblin(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    // The head is large against the short, narrow torso, which gives the goblin its squat look.
    f.scale = 0.86, f.headR = 16, f.torsoW = 22, f.torsoH = 20, f.feet = "bare";
    // Captures f by reference, so it reads the sizes as they are when folk() calls it. This works
    // because folk() runs its callbacks before it returns, while f and m are still alive; a
    // callback kept for later would dangle. The other drawers rely on the same rule.
    f.clothes = [&](double t) { loincloth(cr, t, f.torsoH, f.torsoW, m.accent.darker(0.1), false); };
    f.top = m.accent.lighter(0.1);
    return folk(cr, m, f, [&](Anchor& a, double x, double y, double r) {
        // The far ear comes before the head, which hides its root, and the near ear after it, so
        // the head seems turned to the left.
        body(cr, polygon({x + r * 0.6, y - r * 0.1, x + r * 2.0, y - r * 0.9, x + r * 0.8, y + r * 0.4}),
             m.body.darker(0.1), lineWeight());
        body(cr, ellipse(x, y, r * 1.05, r * 0.92), m.body, lineWeight());
        body(cr, polygon({x - r * 0.6, y - r * 0.2, x - r * 2.1, y - r * 0.8, x - r * 0.8, y + r * 0.35}),
             m.body, lineWeight());
        eyesAt(a, cr, m, x - r * 0.45, y - r * 0.2, r * 0.24, r * 0.55);
        body(
            cr,
            [=](cairo_t* c) {  // hooked nose
                // The path lambda copies x, y and r, unlike the head lambda around it, so the path
                // does not depend on these locals staying alive.
                cairo_move_to(c, x - r * 0.25, y - r * 0.05);
                cairo_curve_to(c, x - r * 0.6, y - r * 0.05, x - r * 1.05, y + r * 0.3, x - r * 0.75,
                               y + r * 0.45);
                cairo_curve_to(c, x - r * 0.5, y + r * 0.45, x - r * 0.3, y + r * 0.35, x - r * 0.25,
                               y + r * 0.25);
                cairo_close_path(c);
            },
            m.body.darker(0.08), lineWeight() * 0.8);
        mouth(cr, m, x - r * 0.25, y + r * 0.6, r * 0.35);
    });
}

Anchor kobold(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    f.scale = 0.85, f.headR = 15, f.torsoW = 22, f.feet = "claw";
    return folk(cr, m, f, [&](Anchor& a, double x, double y, double r) {
        // The order gives the depth: far ear, skull, snout and nose, then the near ear over the
        // skull, and the eyes and mouth on top.
        body(cr, ellipse(x + r * 0.75, y + r * 0.2, r * 0.35, r * 0.75), m.body.darker(0.2),
             lineWeight());  // back ear
        body(cr, circle(x, y, r), m.body, lineWeight());
        body(cr, ellipse(x - r * 0.85, y + r * 0.3, r * 0.65, r * 0.42), m.body.lighter(0.3),
             lineWeight());  // snout
        flat(cr, ellipse(x - r * 1.4, y + r * 0.15, r * 0.16, r * 0.13), ink(), 0);
        body(cr, ellipse(x + r * 0.2, y - r * 0.2, r * 0.32, r * 0.8), m.body.darker(0.15),
             lineWeight());  // floppy ear
        eyesAt(a, cr, m, x - r * 0.55, y - r * 0.3, r * 0.24, r * 0.42);
        mouth(cr, m, x - r * 0.9, y + r * 0.65, r * 0.28);
    });
}

Anchor orc(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    f.scale = 1.08, f.headR = 15, f.torsoW = 32, f.torsoH = 26, f.belly = true, f.legW = 9, f.armW = 8;
    f.top = m.accent;
    return folk(cr, m, f, [&](Anchor& a, double x, double y, double r) {
        // s is -1 for the left and 1 for the right, so one set of numbers gives two mirrored ears.
        // The head drawn afterwards covers their roots.
        for (int s : {-1, 1})
            body(cr,
                 polygon({x + s * r * 0.8, y - r * 0.4, x + s * r * 1.35, y - r * 0.8, x + s * r * 0.95,
                          y + r * 0.05}),
                 m.body.darker(0.08), lineWeight());
        body(cr, ellipse(x, y, r * 1.05, r), m.body, lineWeight());
        line(cr, x - r * 0.9, y - r * 0.45, x + r * 0.1, y - r * 0.35, 2.2,
             m.body.darker(0.35));  // heavy brow
        eyesAt(a, cr, m, x - r * 0.55, y - r * 0.15, r * 0.2, r * 0.45);
        body(cr, ellipse(x - r * 0.55, y + r * 0.25, r * 0.36, r * 0.28), m.body.lighter(0.25),
             lineWeight());  // pig snout
        flat(cr, ellipse(x - r * 0.68, y + r * 0.25, r * 0.07, r * 0.12), ink(), 0);
        flat(cr, ellipse(x - r * 0.42, y + r * 0.25, r * 0.07, r * 0.12), ink(), 0);
        line(cr, x - r * 0.75, y + r * 0.7, x + r * 0.05, y + r * 0.68, 1.6, ink());
        // Tusks rise from the mouth line at 0.72 r to a tip at 0.3 r. They come after that line so
        // that they cover it where they stand.
        for (double tx : {x - r * 0.7, x - r * 0.05})
            body(cr, polygon({tx - 1.6, y + r * 0.72, tx + 1.6, y + r * 0.72, tx, y + r * 0.3}),
                 hex(0xf4f1ea), lineWeight() * 0.6);
    });
}

Anchor skeleton(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    // The bones flag makes folk() draw spine, ribs and pelvis instead of a torso. The feet stay
    // bare so that they take the bone colour.
    f.bones = true, f.headR = 14, f.torsoW = 22, f.feet = "bare";
    return folk(cr, m, f, [&](Anchor& a, double x, double y, double r) {
        body(cr, circle(x, y - r * 0.1, r), m.body, lineWeight());
        body(cr, roundRect(x - r * 0.75, y + r * 0.5, r * 1.2, r * 0.5, r * 0.15), m.body,
             lineWeight());  // jaw
        // The gaps between the teeth, from -0.6 r to 0.3 r in steps of 0.3 r. They stay within the
        // jaw, which spans -0.75 r to 0.45 r.
        for (int i = 0; i < 4; ++i)
            line(cr, x - r * 0.6 + i * r * 0.3, y + r * 0.52, x - r * 0.6 + i * r * 0.3, y + r * 0.95, 0.9,
                 ink());
        // Each socket holds a small light, set slightly to the left in the direction of the gaze.
        // A boss gets red lights instead of yellow ones.
        for (double ex : {x - r * 0.5, x + r * 0.15}) {
            flat(cr, ellipse(ex, y - r * 0.05, r * 0.28, r * 0.32), ink(), 0);
            flat(cr, circle(ex - r * 0.05, y - r * 0.05, r * 0.09), m.boss ? hex(0xff5040) : hex(0xfff080),
                 0);
        }
        flat(cr, polygon({x - r * 0.2, y + r * 0.25, x - r * 0.08, y + r * 0.45, x - r * 0.32, y + r * 0.45}),
             ink(), 0);
        // The eyes are not drawn by eyesAt, so their place is recorded by hand. The gap of 0.65 r
        // is the distance between the sockets at -0.5 r and 0.15 r.
        a.eyeX = x - r * 0.5, a.eyeY = y - r * 0.05, a.eyeR = r * 0.3, a.eyeGap = r * 0.65;
    });
}

Anchor zombie(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    f.armsForward = true, f.headR = 15, f.headDX = -7, f.torsoW = 24,
    f.feet = m.has("bandage") ? "bare" : "boot";
    // A bandage turns the zombie into a wrapped figure: the body colour serves as cloth, the
    // accent only draws the strips, and the feet are bare.
    bool wrap = m.has("bandage");
    f.top = wrap ? m.body : m.accent;
    f.bottom = wrap ? m.body.darker(0.1) : m.accent.darker(0.3);
    // Five slanting strips cross the wrapped torso, each falling 2 units from left to right.
    // Otherwise a jagged edge in the shirt colour hangs over the trousers.
    f.clothes = [&](double t) {
        if (wrap)
            for (int i = 0; i < 5; ++i)
                line(cr, 50 - f.torsoW / 2, t + 3 + i * 4.5, 50 + f.torsoW / 2, t + 5 + i * 4.5, 1.0,
                     m.accent);
        else  // torn hem
            flat(cr,
                 polygon({50 - f.torsoW / 2, t + f.torsoH - 4, 50 - 6, t + f.torsoH + 2, 50, t + f.torsoH - 3,
                          50 + 6, t + f.torsoH + 3, 50 + f.torsoW / 2, t + f.torsoH - 4}),
                 f.top, lineWeight());
    };
    return folk(cr, m, f, [&](Anchor& a, double x, double y, double r) {
        body(cr, circle(x, y, r), m.body, lineWeight());
        if (wrap) {
            // The clip keeps the strips inside the head circle. The new path matters because a
            // clip uses the whole current path, and the restore matters because otherwise the arms
            // drawn later would be cut to the head as well.
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            cairo_clip(cr);
            // Six strips, 0.38 r apart, starting at the top of the head. Each ends 0.15 r lower on
            // the right than it starts, and the clip cuts off what sticks out.
            for (int i = 0; i < 6; ++i)
                line(cr, x - r, y - r + i * r * 0.38, x + r, y - r * 0.85 + i * r * 0.38, 1.1, m.accent);
            cairo_restore(cr);
            flat(cr, ellipse(x - r * 0.4, y - r * 0.05, r * 0.35, r * 0.18), ink(), 0);
            eye(cr, x - r * 0.4, y - r * 0.05, r * 0.2, 0, hex(0xc03a3a));
            // Only one eye shows between the bandages, yet a gap is still recorded as for a face
            // with two.
            a.eyeX = x - r * 0.4, a.eyeY = y - r * 0.05, a.eyeR = r * 0.2, a.eyeGap = r * 0.55;
            // Leaves the head here, so a wrapped zombie gets no hair tuft, stitches or open mouth.
            // folk() still goes on with the front arm.
            return;
        }
        body(cr, polygon({x - r * 0.2, y - r * 0.95, x + r * 0.2, y - r * 1.25, x + r * 0.45, y - r * 0.9}),
             m.accent.darker(0.4), lineWeight() * 0.7);
        eye(cr, x - r * 0.5, y - r * 0.1, r * 0.3, m.boss ? 1 : 0);
        // The second eye is an empty socket 0.65 r right of the first, and this is the gap
        // recorded below.
        flat(cr, circle(x + r * 0.15, y - r * 0.15, r * 0.15), ink(), 0);
        a.eyeX = x - r * 0.5, a.eyeY = y - r * 0.1, a.eyeR = r * 0.3, a.eyeGap = r * 0.65;
        // Colour and line width are set directly on the context here, so they are saved and
        // restored to keep them out of later drawing.
        cairo_save(cr);  // stitches across the forehead
        cairo_set_source_rgb(cr, ink().r, ink().g, ink().b);
        cairo_set_line_width(cr, 0.9);
        cairo_move_to(cr, x - r * 0.2, y - r * 0.6);
        cairo_line_to(cr, x + r * 0.7, y - r * 0.35);
        // Four short ticks across the seam. They step 0.22 r sideways and 0.06 r down, close to
        // the slope of the seam itself, so they stay on it. One stroke below paints seam and ticks
        // together.
        for (int i = 0; i < 4; ++i) {
            double sx = x - r * 0.1 + i * r * 0.22, sy = y - r * 0.57 + i * r * 0.06;
            cairo_move_to(cr, sx, sy - 2);
            cairo_line_to(cr, sx, sy + 2);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        flat(cr, polygon({x - r * 0.75, y + r * 0.45, x - r * 0.1, y + r * 0.35, x - r * 0.3, y + r * 0.7}),
             hex(0x5a1a2a), lineWeight() * 0.7);
    });
}

Anchor merman(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    f.headR = 15, f.headDX = -4, f.feet = "claw";
    f.top = m.body, f.bottom = m.body.darker(0.15);
    // folk() receives this copy, so that the scale pattern reaches the torso, while the caller's
    // monster stays unchanged. The head lambda goes on using m.
    Mon scaled = m;
    scaled.pattern = "scales";
    // A fin on the back, on the right because the merman faces left. It starts at x = 62 and its
    // tip reaches x = 74.
    f.clothes = [&](double t) {
        body(cr, polygon({50 + 12, t + 4, 50 + 24, t, 50 + 16, t + 14}), m.accent, lineWeight() * 0.8);
    };
    return folk(cr, scaled, f, [&](Anchor& a, double x, double y, double r) {
        // The crest comes before the head so that the head outline covers its base.
        body(cr,
             polygon({x - r * 0.2, y - r * 0.8, x + r * 0.3, y - r * 1.6, x + r * 0.7, y - r * 1.3,
                      x + r * 0.9, y - r * 0.6}),
             m.accent, lineWeight());
        body(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, x + r, y);
                cairo_curve_to(c, x + r, y - r * 1.1, x - r * 0.6, y - r * 1.1, x - r * 1.4, y + r * 0.1);
                cairo_curve_to(c, x - r * 0.6, y + r * 1.0, x + r, y + r * 1.0, x + r, y);
                cairo_close_path(c);
            },
            m.body, lineWeight());
        flat(cr, ellipse(x - r * 0.1, y + r * 0.45, r * 0.8, r * 0.35), m.body.lighter(0.35), 0);
        // Three gill lines, 0.18 r apart, on the right half of the head and so behind the eye.
        for (int i = 0; i < 3; ++i)
            line(cr, x + r * 0.3 + i * r * 0.18, y - r * 0.2, x + r * 0.25 + i * r * 0.18, y + r * 0.35, 1.0,
                 m.body.darker(0.35));
        // The head is seen from the side and shows one eye. The recorded gap of 0.6 r does not
        // belong to a second drawn eye.
        eye(cr, x - r * 0.45, y - r * 0.25, r * 0.3, m.boss ? 1 : 0);
        a.eyeX = x - r * 0.45, a.eyeY = y - r * 0.25, a.eyeR = r * 0.3, a.eyeGap = r * 0.6;
        line(cr, x - r * 1.3, y + r * 0.15, x - r * 0.6, y + r * 0.3, 1.4, ink());
    });
}

Anchor lizard(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    f.headR = 13, f.headDX = -6, f.feet = "claw", f.torsoW = 24;
    f.top = m.body, f.bottom = m.body.darker(0.1);
    // The tail leaves the body near the hip and sweeps to the right down to the ground. Legs and
    // torso are painted later and hide its root. The torso height is not needed, so that parameter
    // has no name.
    f.behind = [&](double hipY, double) {
        body(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, 56, hipY - 10);
                cairo_curve_to(c, 74, hipY - 6, 90, hipY + 4, 98, kGround - 2);
                cairo_curve_to(c, 84, kGround, 70, hipY + 8, 54, hipY + 2);
                cairo_close_path(c);
            },
            m.body.darker(0.08), lineWeight());
    };
    // A lighter-built front plate on the left half only, from x = 41 to 53 for a torso 24 wide,
    // with four cross lines over it that stop at x = 48.
    f.clothes = [&](double t) {
        body(cr, roundRect(50 - f.torsoW / 2 + 3, t + 3, f.torsoW * 0.5, f.torsoH - 6, 5), m.accent, 0);
        for (int i = 0; i < 4; ++i)
            line(cr, 50 - f.torsoW / 2 + 3, t + 6 + i * 4.5, 50 - 2, t + 6 + i * 4.5, 0.8,
                 m.accent.darker(0.3));
    };
    return folk(cr, m, f, [&](Anchor& a, double x, double y, double r) {
        // Spines 0.45 r apart along the top of the skull, drawn first so that the head hides their
        // lower ends.
        for (int i = 0; i < 4; ++i)
            body(cr,
                 polygon({x - r * 0.5 + i * r * 0.45, y - r * 0.75, x - r * 0.2 + i * r * 0.45, y - r * 1.4,
                          x + i * r * 0.45, y - r * 0.7}),
                 m.accent, lineWeight() * 0.7);
        body(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, x + r, y + r * 0.2);
                cairo_curve_to(c, x + r, y - r * 1.0, x - r * 0.8, y - r * 0.9, x - r * 1.9, y + r * 0.05);
                cairo_curve_to(c, x - r * 1.9, y + r * 0.55, x - r * 0.6, y + r * 0.8, x + r, y + r * 0.2);
                cairo_close_path(c);
            },
            m.body, lineWeight());
        line(cr, x - r * 1.8, y + r * 0.3, x - r * 0.4, y + r * 0.4, 1.2, ink());
        flat(cr, circle(x - r * 1.55, y - r * 0.1, r * 0.07), ink(), 0);
        eye(cr, x - r * 0.3, y - r * 0.3, r * 0.3, m.boss ? 1 : 0, hex(0x8a6a20));
        a.eyeX = x - r * 0.3, a.eyeY = y - r * 0.3, a.eyeR = r * 0.3, a.eyeGap = r * 0.6;
        // Sits by the tip of the tail, which ends at x = 98 just above the ground. It is drawn
        // from the head callback because that runs after the tail, legs and torso, so the flame
        // lies over them.
        if (m.has("flame")) flameShape(cr, 94, kGround - 4, 16, palette().get("cloth_orange"), hex(0xfff080));
    });
}

Anchor minotaur(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    f.scale = 1.12, f.headR = 15, f.torsoW = 30, f.torsoH = 26, f.feet = "hoof", f.legW = 9, f.armW = 8.5;
    f.top = m.body, f.bottom = m.body.darker(0.25);
    // The chest lines go on bare skin, since top is the body colour. The loincloth follows and
    // covers the lower edge of the torso.
    f.clothes = [&](double t) {
        line(cr, 50 - 6, t + 8, 50 - 6, t + 16, 1.0, m.body.darker(0.3));
        curveLimb(cr, {38, t + 7, 44, t + 10, 50, t + 10, 56, t + 7}, 0.6, m.body.darker(0.3));
        loincloth(cr, t, f.torsoH, f.torsoW, hex(0x6a4a30), false);
    };
    return folk(cr, m, f, [&](Anchor& a, double x, double y, double r) {
        // Horns and ears are mirrored through s and drawn before the head, which covers their
        // roots. The horn tips reach 2.1 r above the head centre, but the anchor top stays at the
        // default of 1 r.
        for (int s : {-1, 1}) {  // great horns
            body(
                cr,
                [=](cairo_t* c) {
                    cairo_move_to(c, x + s * r * 0.6, y - r * 0.6);
                    cairo_curve_to(c, x + s * r * 1.6, y - r * 0.8, x + s * r * 1.9, y - r * 1.5,
                                   x + s * r * 1.5, y - r * 2.1);
                    cairo_curve_to(c, x + s * r * 1.55, y - r * 1.4, x + s * r * 1.2, y - r * 1.1,
                                   x + s * r * 0.7, y - r * 0.2);
                    cairo_close_path(c);
                },
                m.accent, lineWeight());
            body(cr, ellipse(x + s * r * 1.05, y - r * 0.1, r * 0.4, r * 0.2), m.body.darker(0.1),
                 lineWeight());
        }
        body(cr, ellipse(x, y, r * 0.95, r), m.body, lineWeight());
        body(cr, ellipse(x - r * 0.35, y + r * 0.5, r * 0.75, r * 0.5), m.body.lighter(0.3),
             lineWeight());  // muzzle
        flat(cr, ellipse(x - r * 0.65, y + r * 0.45, r * 0.09, r * 0.14), ink(), 0);
        flat(cr, ellipse(x - r * 0.15, y + r * 0.45, r * 0.09, r * 0.14), ink(), 0);
        // The ring in the nose. With y pointing down, the arc from 0 to pi is the lower half of
        // the circle. The new path keeps older points from being joined to it, and save and
        // restore keep its colour and width local.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_arc(cr, x - r * 0.4, y + r * 0.75, r * 0.25, 0, M_PI);
        cairo_set_source_rgb(cr, 0.96, 0.77, 0.26);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_restore(cr);
        eyesAt(a, cr, m, x - r * 0.45, y - r * 0.3, r * 0.2, r * 0.55);
    });
}

Anchor giant(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    f.scale = 1.16, f.headR = 15, f.torsoW = 32, f.torsoH = 26, f.belly = true, f.feet = "bare", f.legW = 9,
    f.armW = 8.5;
    f.top = m.body, f.bottom = m.body.darker(0.15);
    f.clothes = [&](double t) { loincloth(cr, t, f.torsoH, f.torsoW, m.accent, false); };
    return folk(cr, m, f, [&](Anchor& a, double x, double y, double r) {
        body(cr, ellipse(x + r * 0.9, y, r * 0.22, r * 0.32), m.body.darker(0.1), lineWeight());
        body(cr, ellipse(x, y, r, r * 1.05), m.body, lineWeight());
        gloss(cr, x + r * 0.1, y - r * 0.7, r * 0.4, r * 0.15, 0.5);
        // A boss or an angry giant gets eye style 1; the others keep the style of the monster.
        eye(cr, x - r * 0.3, y - r * 0.25, r * 0.42,
            m.boss || m.has("angry") ? 1 : m.eyeStyle);  // the one eye
        // The gap of 0 records that there is a single eye, placed at eyeX and larger than the eyes
        // of other folk: 0.42 * 15 = 6.3 units.
        a.eyeX = x - r * 0.3, a.eyeY = y - r * 0.25, a.eyeR = r * 0.42, a.eyeGap = 0;
        body(cr, ellipse(x - r * 0.55, y + r * 0.3, r * 0.22, r * 0.2), m.body.darker(0.08),
             lineWeight() * 0.8);
        mouth(cr, m, x - r * 0.3, y + r * 0.62, r * 0.38);
    });
}

Anchor oni(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    f.scale = 1.08, f.headR = 15, f.torsoW = 29, f.torsoH = 25, f.feet = "bare", f.legW = 8.5, f.armW = 8;
    f.top = m.body, f.bottom = m.body.darker(0.15);
    f.clothes = [&](double t) { loincloth(cr, t, f.torsoH, f.torsoW, m.accent, true); };
    // The club is added to a copy, because folk() finds the held item through the monster it is
    // given. The head still draws from the unchanged m.
    Mon held = m;
    held.parts.insert("club");
    Anchor a = folk(cr, held, f, [&](Anchor& a, double x, double y, double r) {
        // The hair comes in two layers: seven curls behind the horns and the head, with every
        // second one raised by 0.15 r, then five smaller ones over the forehead. The horns stand
        // between the two layers and so seem to grow out of the hair.
        for (int i = 0; i < 7; ++i)
            body(cr, circle(x - r * 0.9 + i * r * 0.3, y - r * 0.65 - (i % 2) * r * 0.15, r * 0.3),
                 hex(0x2e2630), lineWeight() * 0.6);
        horn(cr, x - r * 0.45, y - r * 0.8, r * 0.8, r * 0.3, -r * 0.1, hex(0xf2e0a0));
        horn(cr, x + r * 0.4, y - r * 0.8, r * 0.8, r * 0.3, r * 0.1, hex(0xf2e0a0));
        body(cr, circle(x, y, r), m.body, lineWeight());
        for (int i = 0; i < 5; ++i)
            body(cr, circle(x - r * 0.8 + i * r * 0.4, y - r * 0.75, r * 0.25), hex(0x2e2630),
                 lineWeight() * 0.5);
        eyesAt(a, cr, m, x - r * 0.5, y - r * 0.15, r * 0.24, r * 0.55);
        body(cr, ellipse(x - r * 0.25, y + r * 0.5, r * 0.55, r * 0.25), hex(0x8a2a2a), lineWeight());
        // Fangs that point up from the mouth, so their base is at 0.35 r and their tip at 0.05 r.
        for (double tx : {x - r * 0.6, x + r * 0.1})
            body(cr, polygon({tx - 1.8, y + r * 0.35, tx + 1.8, y + r * 0.35, tx, y + r * 0.05}),
                 hex(0xf4f1ea), lineWeight() * 0.6);
    });
    return a;
}

Anchor imp(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    f.scale = 0.78, f.headR = 16, f.torsoW = 20, f.torsoH = 18, f.feet = "claw", f.legLen = 11;
    f.top = m.body, f.bottom = m.body.darker(0.15);
    // Wing, tail and tail point, in that order. The tail ends at (90, hipY - 20), inside the
    // triangle, which therefore hides the end of the line.
    f.behind = [&](double hipY, double torsoTop) {
        batWing(cr, 58, torsoTop + 6, 26, 22, m.accent.lighter(0.15));
        curveLimb(cr, {56, hipY - 2, 76, hipY + 2, 84, hipY - 14, 90, hipY - 20}, 2.4, m.body.darker(0.1));
        body(cr, polygon({86, hipY - 20, 96, hipY - 26, 92, hipY - 14}), m.body.darker(0.1),
             lineWeight() * 0.8);
    };
    return folk(cr, m, f, [&](Anchor& a, double x, double y, double r) {
        for (int s : {-1, 1})
            body(cr,
                 polygon({x + s * r * 0.7, y - r * 0.2, x + s * r * 1.6, y - r * 0.6, x + s * r * 0.9,
                          y + r * 0.3}),
                 m.body, lineWeight());
        body(cr, circle(x, y, r), m.body, lineWeight());
        horn(cr, x - r * 0.4, y - r * 0.75, r * 0.5, r * 0.22, -r * 0.1, hex(0xf0e8d8));
        horn(cr, x + r * 0.35, y - r * 0.75, r * 0.5, r * 0.22, r * 0.1, hex(0xf0e8d8));
        // Only the mouth is drawn from this copy, so the imp always grins while its eyes still
        // follow m.
        Mon grin = m;
        grin.mouth = 1;
        eyesAt(a, cr, m, x - r * 0.45, y - r * 0.1, r * 0.26, r * 0.55);
        mouth(cr, grin, x - r * 0.2, y + r * 0.5, r * 0.4);
    });
}

Anchor demon(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    f.scale = 1.1, f.headR = 14, f.torsoW = 28, f.torsoH = 25, f.feet = "hoof", f.armW = 7.5;
    f.top = m.body, f.bottom = m.body.darker(0.25);
    // The two wings start 8 units either side of the middle. The one on the right is larger, 40 by
    // 38 against 30 by 30, and the left one is darker.
    f.behind = [&](double hipY, double torsoTop) {
        batWing(cr, 58, torsoTop + 6, 40, 38, m.body.darker(0.3));
        batWing(cr, 42, torsoTop + 6, 30, 30, m.body.darker(0.4), true);
        curveLimb(cr, {56, hipY, 78, hipY + 8, 90, hipY - 4, 94, hipY - 14}, 2.6, m.body.darker(0.1));
        body(cr, polygon({90, hipY - 14, 98, hipY - 22, 96, hipY - 10}), m.body.darker(0.1),
             lineWeight() * 0.8);
    };
    // Chest lines on bare skin, then a belt as wide as the torso that starts 7 units above its
    // lower edge.
    f.clothes = [&](double t) {
        line(cr, 44, t + 9, 44, t + 18, 1.0, m.body.darker(0.3));
        curveLimb(cr, {40, t + 7, 46, t + 10, 50, t + 10, 56, t + 7}, 0.6, m.body.darker(0.3));
        body(cr, roundRect(50 - f.torsoW / 2, t + f.torsoH - 7, f.torsoW, 5, 2), m.accent,
             lineWeight() * 0.8);
    };
    return folk(cr, m, f, [&](Anchor& a, double x, double y, double r) {
        for (int s : {-1, 1})  // ram horns curling back
            body(
                cr,
                [=](cairo_t* c) {
                    cairo_move_to(c, x + s * r * 0.5, y - r * 0.7);
                    cairo_curve_to(c, x + s * r * 1.2, y - r * 1.9, x + s * r * 2.1, y - r * 1.0,
                                   x + s * r * 1.5, y - r * 0.1);
                    cairo_curve_to(c, x + s * r * 1.5, y - r * 0.8, x + s * r * 1.1, y - r * 1.1,
                                   x + s * r * 0.8, y - r * 0.3);
                    cairo_close_path(c);
                },
                m.accent, lineWeight());
        body(cr, polygon({x - r * 0.8, y - r * 0.1, x - r * 1.4, y - r * 0.7, x - r * 0.7, y + r * 0.3}),
             m.body, lineWeight());
        body(cr, ellipse(x, y, r * 0.95, r), m.body, lineWeight());
        // The eyes are slanted shapes rather than an eyePair, so the anchor is set by hand
        // afterwards, with the 0.6 r between the two as its gap.
        for (double ex : {x - r * 0.45, x + r * 0.15}) {
            flat(cr,
                 polygon({ex - r * 0.25, y - r * 0.25, ex + r * 0.25, y - r * 0.1, ex + r * 0.2, y + r * 0.05,
                          ex - r * 0.22, y - r * 0.05}),
                 hex(0xfff080), lineWeight() * 0.7);
        }
        a.eyeX = x - r * 0.45, a.eyeY = y - r * 0.1, a.eyeR = r * 0.22, a.eyeGap = r * 0.6;
        if (m.has("sleepy"))  // dark rings under tired eyes
            for (double ex : {x - r * 0.45, x + r * 0.15})
                line(cr, ex - r * 0.2, y + r * 0.15, ex + r * 0.2, y + r * 0.18, 1.4, hex(0x3a1a3a));
        mouth(cr, m, x - r * 0.2, y + r * 0.55, r * 0.4);
    });
}

Anchor witch(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    // The robe hides legs and feet, so neither is drawn and the bottom colour has no effect. The
    // longer torso raises the head, because the robe itself always ends at the ground.
    f.robe = true, f.headR = 14, f.headDX = -4, f.torsoW = 24, f.torsoH = 30;
    f.top = m.accent;
    return folk(cr, m, f, [&](Anchor& a, double x, double y, double r) {
        Rgb hair = hex(0xc8c8d0);
        // The hair is pale by default. For the kind witch it turns to dull violet when the green
        // part of the skin colour is below 0.7.
        if (m.kind == "witch" && m.body.g < 0.7) hair = hex(0x5a4a6a);
        // Drawn before the face, so only the part that stands out to the right and below the head
        // remains visible.
        body(cr, roundRect(x - r * 0.2, y - r * 0.4, r * 1.3, r * 1.7, r * 0.4), hair,
             lineWeight());  // long hair behind
        body(cr, circle(x, y, r), m.body, lineWeight());
        body(
            cr,
            [=](cairo_t* c) {  // long hooked nose with a wart
                cairo_move_to(c, x - r * 0.4, y - r * 0.1);
                cairo_curve_to(c, x - r * 0.9, y + r * 0.05, x - r * 1.5, y + r * 0.45, x - r * 1.3,
                               y + r * 0.6);
                cairo_curve_to(c, x - r * 1.0, y + r * 0.5, x - r * 0.6, y + r * 0.35, x - r * 0.4,
                               y + r * 0.25);
                cairo_close_path(c);
            },
            m.body.darker(0.05), lineWeight() * 0.8);
        flat(cr, circle(x - r * 1.0, y + r * 0.25, r * 0.08), m.body.darker(0.3), 0);
        eyesAt(a, cr, m, x - r * 0.45, y - r * 0.2, r * 0.2, r * 0.5);
        Mon grin = m;
        grin.mouth = 1;
        mouth(cr, grin, x - r * 0.3, y + r * 0.62, r * 0.3);
        // The pointed hat with a bent tip.
        Rgb hat = m.accent.darker(0.15);
        // The cone goes over the finished face, the brim then hides its lower edge, and the gold
        // band lies over both.
        body(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, x - r * 0.85, y - r * 0.55);
                cairo_line_to(c, x + r * 0.9, y - r * 0.55);
                cairo_curve_to(c, x + r * 0.5, y - r * 1.2, x + r * 0.5, y - r * 1.8, x + r * 1.4,
                               y - r * 2.3);
                cairo_curve_to(c, x + r * 0.1, y - r * 2.1, x - r * 0.3, y - r * 1.4, x - r * 0.85,
                               y - r * 0.55);
                cairo_close_path(c);
            },
            hat, lineWeight());
        body(cr, ellipse(x, y - r * 0.55, r * 1.5, r * 0.28), hat.darker(0.1), lineWeight());
        body(cr, roundRect(x - r * 0.6, y - r * 0.85, r * 1.4, r * 0.25, 1), palette().get("gold"),
             lineWeight() * 0.6);
        // The default top, 1 r above the centre, would lie inside the hat. With r = 14 this raises
        // it from 14 to 29.4 units, close to the bent tip at 2.3 r.
        a.top = y - r * 2.1;
    });
}

Anchor knight(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    f.scale = 1.04, f.headR = 14, f.torsoW = 28, f.torsoH = 25, f.feet = "boot", f.legW = 8.5, f.armW = 7.5;
    // The body colour stands for the metal, so the skin, boots and legs become darker shades of it
    // and the accent is left for belt and plume.
    f.top = m.body, f.bottom = m.body.darker(0.15), f.foot = m.body.darker(0.3), f.skin = m.body.darker(0.1);
    Mon held = m;
    // A knight without an item gets a sword, unless papers are set. This is tested before the
    // shield is added. With sword and shield together, folk() raises the sword in the back hand
    // and puts the shield on the front arm.
    if (heldItemOf(held).empty() && !m.has("papers")) held.parts.insert("sword");
    // No shield is added beside papers, when the monster already has one, or when its file name
    // contains _s_.
    if (!m.has("papers") && !m.has("shield") && m.file.find("_s_") == std::string::npos)
        held.parts.insert("shield");
    // Breastplate first, then the belt along the lower edge, then the shoulder pieces, which stick
    // out past the torso. The front arm is drawn later and passes over the left one.
    f.clothes = [&](double t) {
        body(cr, roundRect(50 - f.torsoW / 2 + 3, t + 3, f.torsoW - 6, f.torsoH - 9, 5), m.body.lighter(0.15),
             lineWeight() * 0.7);
        body(cr, roundRect(50 - f.torsoW / 2 - 1, t + f.torsoH - 7, f.torsoW + 2, 4, 1.5), m.accent,
             lineWeight() * 0.7);
        for (int s : {-1, 1})
            body(cr, ellipse(50 + s * f.torsoW * 0.45, t + 3, 7, 5), m.body.lighter(0.05),
                 lineWeight() * 0.8);  // pauldrons
        gloss(cr, 46, t + 7, 6, 3, 0.6);
    };
    return folk(cr, held, f, [&](Anchor& a, double x, double y, double r) {
        // The plume comes before the helm, which hides where it is fixed.
        body(
            cr,
            [=](cairo_t* c) {  // plume
                cairo_move_to(c, x, y - r);
                cairo_curve_to(c, x + r * 0.6, y - r * 2.0, x + r * 1.8, y - r * 1.6, x + r * 2.0,
                               y - r * 0.6);
                cairo_curve_to(c, x + r * 1.4, y - r * 1.1, x + r * 0.7, y - r * 1.0, x + r * 0.3,
                               y - r * 0.7);
                cairo_close_path(c);
            },
            m.accent, lineWeight());
        body(cr, roundRect(x - r, y - r, r * 2, r * 2, r * 0.7), m.body, lineWeight());  // great helm
        flat(cr, roundRect(x - r * 0.95, y - r * 0.2, r * 1.4, r * 0.28, 1), ink(), 0);  // visor slit
        // The comparison and the boss test are joined before the choice is made, so either one
        // gives red eyes. A body of 0.3, 0.3, 0.3 adds up to 0.9, below 1.2, and glows red; a
        // bright knight who is no boss glows blue.
        Rgb glow = m.body.r + m.body.g + m.body.b < 1.2 || m.boss ? hex(0xff5040) : hex(0x7ad0ff);
        // Both lights lie at -0.06 r, the middle of the visor slit, which runs from -0.2 r to 0.08
        // r.
        for (double ex : {x - r * 0.6, x - r * 0.05}) {
            glowDisc(cr, ex, y - r * 0.06, r * 0.3, glow, 0.8);
            flat(cr, circle(ex, y - r * 0.06, r * 0.08), kWhite, 0);
        }
        a.eyeX = x - r * 0.6, a.eyeY = y - r * 0.06, a.eyeR = r * 0.2, a.eyeGap = r * 0.55;
        for (int i = 0; i < 3; ++i)
            flat(cr, roundRect(x - r * 0.6 + i * r * 0.3, y + r * 0.35, r * 0.12, r * 0.35, 0.5), ink(), 0,
                 0.8);
        gloss(cr, x + r * 0.3, y - r * 0.6, r * 0.4, r * 0.2, 0.6);
    });
}

Anchor yeti(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    f.scale = 1.12, f.headR = 15, f.torsoW = 32, f.torsoH = 28, f.feet = "bare", f.legW = 10, f.armW = 9,
    f.legLen = 10;
    f.top = m.body, f.bottom = m.body.darker(0.08), f.skin = m.body;
    f.clothes = [&](double t) {  // shaggy fur along the torso's edge
        // Six tufts, 5.5 wide, cover 33 units, just over the torso width of 32. They start 2 above
        // the lower edge and hang 3 below it, so the straight edge disappears. If torsoW changes,
        // count or width must change too.
        for (int i = 0; i < 6; ++i)
            flat(cr,
                 polygon({50 - f.torsoW / 2 + i * 5.5, t + f.torsoH - 2, 50 - f.torsoW / 2 + i * 5.5 + 2.8,
                          t + f.torsoH + 3, 50 - f.torsoW / 2 + i * 5.5 + 5.5, t + f.torsoH - 2}),
                 m.body, lineWeight() * 0.7);
    };
    return folk(cr, m, f, [&](Anchor& a, double x, double y, double r) {
        // Sixteen points around the head, 22.5 degrees apart, with the radius alternating between
        // 1.25 r and 1.05 r. At r = 15 that is 18.75 and 15.75, which gives a spiky outline. The
        // list holds x and y in turn, as polygon expects.
        std::vector<double> fur;
        for (int i = 0; i < 16; ++i) {
            double ang = i * 2 * M_PI / 16, rr = i % 2 ? r * 1.05 : r * 1.25;
            fur.push_back(x + std::cos(ang) * rr), fur.push_back(y + std::sin(ang) * rr);
        }
        body(cr, polygon(fur), m.body, lineWeight());
        body(cr, ellipse(x - r * 0.3, y + r * 0.15, r * 0.72, r * 0.62), m.accent, lineWeight());  // face
        eyesAt(a, cr, m, x - r * 0.55, y - r * 0.05, r * 0.2, r * 0.5);
        mouth(cr, m, x - r * 0.35, y + r * 0.45, r * 0.35);
    });
}

Anchor kappa(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    f.scale = 0.9, f.headR = 15, f.torsoW = 24, f.feet = "claw";
    f.top = m.body, f.bottom = m.body.darker(0.12);
    // The shell is centred right of the middle and reaches x = 74, while the torso ends at x = 62,
    // so its rim shows behind the back.
    f.behind = [&](double, double torsoTop) {
        body(cr, ellipse(60, torsoTop + 14, 14, 17), hex(0x8a6a3a), lineWeight());  // shell
        for (int i = 0; i < 3; ++i)
            flat(cr, star(60, torsoTop + 6 + i * 8, 4, 3.4, 6), hex(0xa88a4a), lineWeight() * 0.5);
    };
    f.clothes = [&](double t) {
        body(cr, ellipse(46, t + 13, 8, 10), m.accent.lighter(0.3), lineWeight() * 0.8);
    };
    return folk(cr, m, f, [&](Anchor& a, double x, double y, double r) {
        body(cr, circle(x, y, r), m.body, lineWeight());
        // Eleven points run from left to right and alternate between 0.55 r and 0.25 r above the
        // centre, forming the ragged lower edge. The last two points go back along the top from
        // right to left; the other way round the outline would cross itself.
        std::vector<double> fringe;  // the hair around the plate
        for (int i = 0; i <= 10; ++i) {
            double px = x - r * 1.0 + i * r * 0.2;
            fringe.push_back(px), fringe.push_back(y - r * 0.55 + (i % 2) * r * 0.3);
        }
        fringe.push_back(x + r), fringe.push_back(y - r * 0.9), fringe.push_back(x - r),
            fringe.push_back(y - r * 0.9);
        body(cr, polygon(fringe), hex(0x2e5a3a), lineWeight() * 0.7);
        // The plate covers the upper edge of the hair, and the water lies on the plate, smaller so
        // that a rim remains.
        body(cr, ellipse(x, y - r * 0.85, r * 0.8, r * 0.28), hex(0xf4f1ea),
             lineWeight());  // the water plate
        flat(cr, ellipse(x, y - r * 0.88, r * 0.55, r * 0.14), hex(0x9ad8f0), 0);
        eyesAt(a, cr, m, x - r * 0.45, y - r * 0.1, r * 0.24, r * 0.52);
        body(
            cr,
            [=](cairo_t* c) {  // beak
                cairo_move_to(c, x - r * 0.4, y + r * 0.25);
                cairo_curve_to(c, x - r * 1.2, y + r * 0.15, x - r * 1.5, y + r * 0.45, x - r * 1.2,
                               y + r * 0.6);
                cairo_curve_to(c, x - r * 0.9, y + r * 0.75, x - r * 0.4, y + r * 0.7, x - r * 0.4,
                               y + r * 0.25);
                cairo_close_path(c);
            },
            m.accent, lineWeight());
        line(cr, x - r * 1.4, y + r * 0.45, x - r * 0.5, y + r * 0.45, 1.0, ink());
        // Raised to about the rim of the plate, whose highest point is 0.85 r + 0.28 r = 1.13 r
        // above the centre.
        a.top = y - r * 1.1;
    });
}

Anchor office(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    f.headR = 14, f.torsoW = 24, f.torsoH = 26, f.legW = 6.5, f.armW = 6;
    // An accent that is almost black, with its parts adding up to 0.1 or less, is replaced by a
    // grey so that the suit and its lapels can still be told apart.
    Rgb suit = m.accent.r + m.accent.g + m.accent.b > 0.1 ? m.accent : hex(0x4a4a5a);
    // The trousers are derived again from the suit, since base() worked them out from the accent,
    // which may just have been replaced.
    f.top = suit, f.bottom = suit.darker(0.2), f.foot = hex(0x1e1a22), f.skin = m.body;
    // The shirt comes first and the two lapels then cover its sides, leaving a narrow wedge of
    // white.
    f.clothes = [&](double t) {
        flat(cr, polygon({50 - 5, t + 1, 50 + 5, t + 1, 50, t + 12}), hex(0xf4f1ea),
             lineWeight() * 0.6);  // shirt
        flat(cr, polygon({50 - 5, t + 1, 50 - 2, t + 14, 50 - 9, t + 8}), suit.lighter(0.15),
             lineWeight() * 0.6);  // lapels
        flat(cr, polygon({50 + 5, t + 1, 50 + 2, t + 14, 50 + 9, t + 8}), suit.lighter(0.15),
             lineWeight() * 0.6);
    };
    Anchor a = folk(cr, m, f, [&](Anchor& a, double x, double y, double r) {
        // The glow is wider than the head and painted before it, so it remains only as a halo.
        glowDisc(cr, x, y, r * 1.6, hex(0x7a3ab0), 0.35);
        body(cr, circle(x, y, r), m.body, lineWeight());
        for (double ex : {x - r * 0.5, x + r * 0.12}) {  // nothing but glowing eyes
            glowDisc(cr, ex, y - r * 0.1, r * 0.35, hex(0xfff080), 0.7);
            flat(cr, ellipse(ex, y - r * 0.1, r * 0.2, r * 0.1), hex(0xfff8c0), 0);
        }
        a.eyeX = x - r * 0.5, a.eyeY = y - r * 0.1, a.eyeR = r * 0.22, a.eyeGap = r * 0.62;
        // Ordinary office folk have no mouth. A boss gets mouth style 3 through a copy, so m stays
        // as it was.
        if (m.boss) {
            Mon grin = m;
            grin.mouth = 3;
            mouth(cr, grin, x - r * 0.2, y + r * 0.4, r * 0.35);
        }
        if (m.has("horns")) {
            horn(cr, x - r * 0.5, y - r * 0.75, r * 0.7, r * 0.28, -r * 0.2, hex(0x5a4a6a));
            horn(cr, x + r * 0.45, y - r * 0.75, r * 0.7, r * 0.28, r * 0.2, hex(0x5a4a6a));
        }
    });
    // Added after folk() has returned, so this is one unit of the finished picture and is not
    // enlarged by the scale.
    a.neckY += 1;
    return a;
}

Anchor doll(cairo_t* cr, const Mon& m) {
    Folk f = base(m);
    f.scale = 0.88, f.headR = 16, f.torsoW = 22, f.torsoH = 20, f.legLen = 12, f.legW = 5.5, f.feet = "boot",
    f.foot = hex(0x3a2c3a);
    f.top = m.accent, f.bottom = m.body.darker(0.1);
    f.clothes = [&](double t) {  // a frilled skirt
        // The skirt runs past the torso, which ends at t + 20, down to t + 26. The ground is at t
        // + 28, so only the feet and a little of the legs show.
        body(cr, polygon({50 - 11, t + 12, 50 + 11, t + 12, 50 + 17, t + 26, 50 - 17, t + 26}),
             m.accent.lighter(0.1), lineWeight());
        // Six frills, 6 apart, from x = 35 to 65, along a hem that spans x = 33 to 67.
        for (int i = 0; i < 6; ++i) body(cr, circle(50 - 15 + i * 6, t + 26, 3), kWhite, lineWeight() * 0.6);
    };
    return folk(cr, m, f, [&](Anchor& a, double x, double y, double r) {
        Rgb yarn = m.accent.darker(0.35);
        for (int s : {-1, 1})
            body(cr, ellipse(x + s * r * 1.05, y + r * 0.5, r * 0.32, r * 0.7), yarn,
                 lineWeight());  // pigtails
        body(cr, circle(x, y, r), m.body, lineWeight());
        body(
            cr,
            [=](cairo_t* c) {
                // With y pointing down, the arc from 0.95 pi to 2.05 pi passes over the top of the
                // head. The lines then close it across the forehead as a fringe, and the radius of
                // 1.05 r lets the hair stand out past the head.
                cairo_arc(c, x, y, r * 1.05, M_PI * 0.95, M_PI * 2.05);
                cairo_line_to(c, x + r * 0.6, y - r * 0.35);
                cairo_line_to(c, x - r * 0.6, y - r * 0.35);
                cairo_close_path(c);
            },
            yarn, lineWeight());
        // The two white threads cross in the middle of each button, at 0.05 r below the head
        // centre.
        for (double ex : {x - r * 0.45, x + r * 0.15}) {  // button eyes
            flat(cr, circle(ex, y + r * 0.05, r * 0.2), hex(0x2b1d2a), lineWeight() * 0.6);
            line(cr, ex - r * 0.1, y - r * 0.05, ex + r * 0.1, y + r * 0.15, 0.8, kWhite);
            line(cr, ex + r * 0.1, y - r * 0.05, ex - r * 0.1, y + r * 0.15, 0.8, kWhite);
        }
        a.eyeX = x - r * 0.45, a.eyeY = y + r * 0.05, a.eyeR = r * 0.2, a.eyeGap = r * 0.6;
        flat(cr, ellipse(x - r * 0.75, y + r * 0.4, r * 0.16, r * 0.1), hex(0xff8aa0), 0, 0.7);
        line(cr, x - r * 0.45, y + r * 0.55, x + r * 0.05, y + r * 0.55, 1.0, ink());  // stitched mouth
        for (int i = 0; i < 4; ++i)
            line(cr, x - r * 0.4 + i * r * 0.14, y + r * 0.48, x - r * 0.4 + i * r * 0.14, y + r * 0.62, 0.8,
                 ink());
        if (m.has("stitches")) line(cr, x + r * 0.3, y - r * 0.3, x + r * 0.7, y + r * 0.3, 1.0, ink());
    });
}

}  // namespace

// Everything above has internal linkage, so this table is the way to the drawers from outside, and
// a new kind needs an entry here. The table is built on the first call and lives until the program
// ends, so the returned reference stays valid.
const std::map<std::string, KindDrawer>& folkDrawers() {
    static const std::map<std::string, KindDrawer> table = {
        {"goblin", goblin}, {"kobold", kobold}, {"orc", orc},       {"skeleton", skeleton},
        {"zombie", zombie}, {"merman", merman}, {"lizard", lizard}, {"minotaur", minotaur},
        {"giant", giant},   {"oni", oni},       {"imp", imp},       {"demon", demon},
        {"witch", witch},   {"knight", knight}, {"yeti", yeti},     {"kappa", kappa},
        {"office", office}, {"doll", doll},
    };
    return table;
}

}  // namespace resgen
