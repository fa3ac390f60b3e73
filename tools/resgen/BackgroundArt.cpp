// Backgrounds: fifteen sets of a sky (a 512 x 512 file drawn with repeat wrapping) and four
// scrolling strips (sheet bgN). Strips are laid edge to edge at (width - 1) steps, so every strip
// is periodic with that period: each shape is drawn at x, x - P and x + P.
#include <cmath>

#include "tools/resgen/Families.h"
#include "tools/resgen/Recipe.h"
#include "tools/resgen/UiKit.h"

namespace resgen {

namespace {

// Neighbouring strips share one column: column 800 of one lies on column 0 of the next. A period
// of 800 makes those two columns show the same picture.
constexpr int kStripW = 801, kPeriod = kStripW - 1;

// Draws `fn(x)` at the shape's place and its two neighbours one period away.
template <class F>
void wrapped(double x, F fn) {
    // A shape at x 790 that reaches 24 px to each side is cut at the right edge, and its copy at
    // -10 supplies the missing part at the left. This holds while x lies near the range 0 to 800
    // and the shape is narrower than a period. Callers draw their random numbers before calling,
    // because numbers drawn inside fn would make the three copies differ.
    for (double dx : {-double(kPeriod), 0.0, double(kPeriod)}) fn(x + dx);
}

// A ridge line periodic in x: y(x) = base - sum of sines with whole periods.
double ridge(double x, double base, double amp, uint64_t seed) {
    // The generator is seeded anew on each call, so each x gets the same phases, heights and cycle
    // counts. A generator shared between calls would turn the line into noise.
    Rng r(seed);
    double y = base;
    for (int k = 1; k <= 4; ++k) {
        // Higher terms are flatter, as amp is divided by k. With all four at full height the line
        // can leave base by amp * (1 + 1/2 + 1/3 + 1/4), about 2.1 times amp.
        double ph = r.uniform(0, 2 * M_PI), a = amp / k * r.uniform(0.5, 1.0);
        // The cycle count has to be a whole number; a fraction would give x 0 and x 800 different
        // heights and show a step at the seam.
        int cycles = k * 2 + int(r.range(0, 2));
        y -= a * std::sin(2 * M_PI * cycles * x / kPeriod + ph);
    }
    return y;
}

void ridgeShape(cairo_t* cr, double base, double amp, uint64_t seed, double bottom, Rgb c, double lw) {
    body(
        cr,
        [=](cairo_t* c2) {
            // The ends lie well outside the strip, so their outline cannot touch the first or last column.
            cairo_move_to(c2, -20, bottom + 20);
            // Samples fall on -20, -16 and so on to 820, so both 0 and 800 are among them. As the
            // step of 4 divides the period, the straight pieces repeat as well as the curve; a
            // step such as 6 would break that.
            for (int x = -20; x <= kStripW + 20; x += 4) cairo_line_to(c2, x, ridge(x, base, amp, seed));
            cairo_line_to(c2, kStripW + 20, bottom + 20);
            cairo_close_path(c2);
        },
        c, base - amp, bottom, lw);
}

// All sizes but the outline and the trunk's corners scale with h, and groundY is the foot of the
// trunk. The trunk goes first so that the crown covers its upper end. For h 100 the trunk is 45
// tall, the crown's top lies 95 above the ground, and the side circles reach 38 to the left and
// right.
void tree(cairo_t* cr, double x, double groundY, double h, Rgb leaf) {
    body(cr, roundRect(x - h * 0.06, groundY - h * 0.45, h * 0.12, h * 0.45, 3),
         palette().get("wood").darker(0.1), 2.5);
    body(cr, circle(x, groundY - h * 0.65, h * 0.3), leaf, 2.5);
    body(cr, circle(x - h * 0.18, groundY - h * 0.5, h * 0.2), leaf.darker(0.08), 2.5);
    body(cr, circle(x + h * 0.18, groundY - h * 0.52, h * 0.2), leaf.lighter(0.05), 2.5);
    gloss(cr, x - h * 0.08, groundY - h * 0.8, h * 0.12, h * 0.07, 0.4);
}

// Shapes are painted from back to front, so the order of the calls is the depth. A kind that no
// branch names leaves the strip empty.
void farLayer(cairo_t* cr, const Record& r, double h) {
    std::string kind = r.str("farkind");
    Rgb far = r.colour("far"), hill = r.colour("hill"), leaf = r.colour("leaf");
    // The seed comes from the set's id, so a set looks the same on each run and does not change
    // when other sets are added or reordered. The offsets seed + 1 and seed + 3 give the second
    // ridges a line of their own.
    uint64_t seed = Rng::hash(r.str("id"));
    Rng rng(seed);
    if (kind == "mountains" || kind == "peaks") {
        ridgeShape(cr, h * 0.55, kind == "peaks" ? 90 : 60, seed, h, far, 2.5);
        if (kind == "peaks")
            for (int i = 0; i < 5; ++i) {
                // Peaks stand 160 apart plus a random shift, and k scales height and width
                // together. With h 420 and k 1 the foot is at y 260.4, the tip at 92.4 and the
                // half width is 70.
                double x = i * kPeriod / 5.0 + rng.uniform(20, 100), k = rng.uniform(0.6, 1.1);
                double top = h * 0.62 - h * 0.4 * k, w = 70 * k;
                wrapped(x, [&](double xx) {
                    body(cr, polygon({xx - w, h * 0.62, xx, top, xx + w, h * 0.62}), far.lighter(0.15), 2.5);
                    // The cap's corners lie 30% of the way down and 30% of the half width out,
                    // which puts them exactly on the slopes. Changing one factor without the other
                    // would move them off the edge.
                    double sy = top + (h * 0.62 - top) * 0.3, sx = w * 0.3;
                    flat(cr,
                         polygon({xx - sx, sy, xx, top, xx + sx, sy, xx + sx * 0.35, sy + 5, xx, sy - 3,
                                  xx - sx * 0.35, sy + 5}),
                         hex(0xffffff), 2, 0.9);
                });
            }
        // The loop above is the whole body of the peaks test, so this nearer ridge is drawn for
        // both kinds.
        ridgeShape(cr, h * 0.75, 30, seed + 1, h, hill.mix(far, 0.5), 2.5);
    } else if (kind == "trees") {
        ridgeShape(cr, h * 0.7, 25, seed, h, far, 2.5);
        for (int i = 0; i < 10; ++i) {
            // Position and height are drawn once per tree, outside the lambda, so that its three
            // copies are the same tree.
            double x = i * kPeriod / 10.0 + rng.uniform(0, 40), th = rng.uniform(110, 170);
            wrapped(x, [&](double xx) { tree(cr, xx, h * 0.82, th, leaf.mix(far, 0.45)); });
        }
    } else if (kind == "dunes") {
        ridgeShape(cr, h * 0.7, 40, seed, h, far, 2.5);
        ridgeShape(cr, h * 0.82, 20, seed + 3, h, hill.darker(0.05), 2.5);
    } else if (kind == "buildings") {
        ridgeShape(cr, h * 0.85, 10, seed, h, far.darker(0.1), 2.5);
        for (int i = 0; i < 9; ++i) {
            // Buildings start about 88.9 apart and are at most 80 wide, so at least 8 px of sky
            // stay between two of them, also across the seam.
            double x = i * kPeriod / 9.0, bw = rng.uniform(50, 80), bh = rng.uniform(100, 220);
            wrapped(x, [&](double xx) {
                body(cr, roundRect(xx, h * 0.86 - bh, bw, bh + 10, 4), far, 2.5);
                // The row count leaves out one step of 30 so that the windows stop above the
                // ground. A height of 100 gives int(3.33) - 1 = 2 rows, starting 14 and 44 below
                // the roof.
                for (int wy = 0; wy < int(bh / 30) - 1; ++wy)
                    flat(cr, roundRect(xx + bw * 0.3, h * 0.86 - bh + 14 + wy * 30, bw * 0.4, 12, 2),
                         hex(0xfff0a0), 0, 0.55);
            });
        }
    } else if (kind == "pillars" || kind == "crystals") {
        ridgeShape(cr, h * 0.78, 20, seed, h, far.darker(0.05), 2.5);
        for (int i = 0; i < 7; ++i) {
            double x = i * kPeriod / 7.0 + 40, ph = rng.uniform(140, 260);
            wrapped(x, [&](double xx) {
                if (kind == "crystals")
                    drawCrystal(cr, xx, h * 0.85 - ph * 0.45, ph * 0.5, leaf.mix(far, 0.3));
                else {
                    body(cr, roundRect(xx - 20, h * 0.85 - ph, 40, ph, 4), far.lighter(0.1), 2.5);
                    // The cap is 20 wider than the shaft and ends 2 px below the shaft's top, so
                    // no gap shows between them.
                    body(cr, roundRect(xx - 30, h * 0.85 - ph - 14, 60, 16, 4), far.lighter(0.2), 2.5);
                }
            });
        }
    }
}

void groundLayer(cairo_t* cr, const Record& r, double h) {
    // The suffix gives this strip random numbers unrelated to those of the other strips of the
    // set, while keeping them repeatable.
    uint64_t seed = Rng::hash(r.str("id") + "c");
    Rgb hill = r.colour("hill"), ground = r.colour("ground"), path = r.colour("path"),
        leaf = r.colour("leaf");
    ridgeShape(cr, h * 0.35, 30, seed, h, hill, 2.5);
    Rng rng(seed);
    for (int i = 0; i < 6; ++i) {
        double x = i * kPeriod / 6.0 + rng.uniform(0, 60), s = rng.uniform(40, 70);
        wrapped(x,
                [&](double xx) { body(cr, ellipse(xx, h * 0.55, s, s * 0.45), leaf.mix(hill, 0.5), 2.5); });
    }
    // The rectangle runs from -4 to 805 and ends 4 px below the strip, so its side and bottom
    // outlines fall outside and do not show as lines at the seams.
    body(cr, roundRect(-4, h * 0.6, kStripW + 8, h * 0.4 + 4, 0), ground, h * 0.6, h, 2.5);
    // The walkway where everyone stands.
    body(cr, roundRect(-4, h * 0.78, kStripW + 8, h * 0.22 + 4, 0), path, h * 0.78, h, 2.5);
    for (int i = 0; i < 16; ++i) {
        // The marks stay on the walkway: for h 300 it begins at y 234, and their centres lie
        // between 256 and 272.
        double x = i * kPeriod / 16.0 + rng.uniform(0, 30), y = h * 0.88 + rng.uniform(-8, 8);
        wrapped(x, [&](double xx) { flat(cr, ellipse(xx, y, 10, 3.5), path.darker(0.15), 0, 0.7); });
    }
}

void topLayer(cairo_t* cr, const Record& r, double h) {
    std::string kind = r.str("top");
    Rgb leaf = r.colour("leaf"), far = r.colour("far");
    Rng rng(Rng::hash(r.str("id") + "d"));
    int n = 8;
    for (int i = 0; i < n; ++i) {
        // The length is used by vines, stalactites and chains. It is drawn for the other kinds
        // too, so the positions are the same whatever the kind.
        double x = i * kPeriod / double(n) + rng.uniform(0, 40), len = rng.uniform(50, h - 10);
        wrapped(x, [&](double xx) {
            if (kind == "vines") {
                // The same context serves all three copies and the later shapes, so the line width
                // and colour are restored after the stroke.
                cairo_save(cr);
                cairo_set_line_width(cr, 5);
                Rgb d = leaf.darker(0.2);
                cairo_set_source_rgb(cr, d.r, d.g, d.b);
                cairo_move_to(cr, xx, 0);
                cairo_curve_to(cr, xx + 12, len * 0.3, xx - 12, len * 0.6, xx, len);
                cairo_stroke(cr);
                cairo_restore(cr);
                // Leaves sit at a quarter, half and three quarters of the length, on the right for
                // k 1 and 3 and on the left for k 2.
                for (int k = 1; k < 4; ++k)
                    body(cr, ellipse(xx + (k % 2 ? 8 : -8), len * k / 4, 9, 5), leaf, 2);
            } else if (kind == "clouds") {
                for (int k = 0; k < 3; ++k)
                    body(cr, circle(xx + k * 28 - 28, 20 + (k % 2) * 14, 30), hex(0xffffff), 0);
            } else if (kind == "stalactites") {
                // The base starts at y -4, above the strip, so its upper outline is cut off and
                // the spike seems to hang from beyond the edge.
                body(cr, polygon({xx - 22, -4, xx + 22, -4, xx, len * 0.8}), far.darker(0.1), 2.5);
            } else if (kind == "branches") {
                body(cr, polygon({xx - 60, -4, xx + 40, -4, xx + 10, 26}), palette().get("wood").darker(0.2),
                     2.5);
                for (int k = 0; k < 3; ++k)
                    body(cr, circle(xx - 30 + k * 30, 24 + (k % 2) * 10, 24), leaf, 2.5);
            } else if (kind == "chains") {
                // Links that would not fit whole are dropped: a length of 100 gives 7 links, the
                // last centred at y 91.
                for (int k = 0; k < int(len / 14); ++k)
                    flat(cr, ellipse(xx, 7 + k * 14, 5, 8), palette().get("steel").darker(0.3), 2);
            }
        });
    }
}

// In front of the actors: low tufts along the bottom, then the ground colour the scene continues with.
void frontLayer(cairo_t* cr, const Record& r, double h) {
    // A kind that no test below names falls through to grey stones, so this strip always has
    // something along its edge.
    std::string kind = r.str("front");
    // The ground colour comes from the palette and not from the set's record, because it has to
    // match the shared ground that lies below all sets.
    Rgb leaf = r.colour("leaf"), ground = palette().get("ground");
    Rng rng(Rng::hash(r.str("id") + "e"));
    int n = 14;
    for (int i = 0; i < n; ++i) {
        double x = i * kPeriod / double(n) + rng.uniform(0, 30), s = rng.uniform(10, 18);
        wrapped(x, [&](double xx) {
            // The shapes stand 2 px above the band that is painted last. Whatever reaches below y
            // = h - 20 is covered by it, so the ovals look half sunk in the ground.
            double y = h - 22;
            if (kind == "grass" || kind == "reeds")
                for (int k = -2; k <= 2; ++k)
                    body(cr,
                         polygon({xx + k * 6 - 3, y, xx + k * 9, y - s * (kind == "reeds" ? 2.2 : 1.4),
                                  xx + k * 6 + 3, y}),
                         leaf, 2);
            else if (kind == "flowers") {
                for (int k = -1; k <= 1; ++k)
                    body(cr, polygon({xx + k * 8 - 3, y, xx + k * 10, y - s, xx + k * 8 + 3, y}), leaf, 2);
                // The colour depends on the shape's index, so the copies across the seam match.
                flat(cr, star(xx, y - s, 7, 3.5, 5), palette().cloth(i * 5), 1.5);
            } else if (kind == "snow")
                body(cr, ellipse(xx, y, s * 1.6, s * 0.7), hex(0xffffff), 2);
            else if (kind == "embers")
                glowDisc(cr, xx, y - s * 2, 6, hex(0xffb050), 0.9);
            else if (kind == "shells")
                body(cr, ellipse(xx, y, 8, 5), hex(0xf8d8c8), 2);
            else
                body(cr, ellipse(xx, y + 2, s, s * 0.6), hex(0x8a8a94), 2);
        });
    }
    // Painted after the tufts on purpose, to hide their lower parts. The band fills the last 20
    // rows, y 116 to 136 in a strip 136 high.
    cairo_set_source_rgb(cr, ground.r, ground.g, ground.b);
    cairo_rectangle(cr, 0, h - 20, kStripW, 20);
    cairo_fill(cr);
}

// Sets the source to the sky's vertical gradient, sky_top at y 0 to sky_bottom at y 512.
void setSkyGradient(cairo_t* cr, const Record& r) {
    Rgb top = r.colour("sky_top"), bottom = r.colour("sky_bottom");
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 512);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);  // the context holds its own reference
}

void sky(Output& out, const Record& r) {
    Canvas c(512, 512);
    setSkyGradient(c.cr, r);
    cairo_paint(c.cr);
    Rng rng(Rng::hash(r.str("id") + "a"));
    // 1 draws a glowing sun, 2 a moon with stars, and other values leave the gradient with clouds
    // alone. Stars and clouds share one generator, so changing the number of stars also moves the
    // clouds.
    int sun = r.integer("sun");
    if (sun == 1) glowDisc(c.cr, 380, 110, 90, hex(0xfff8d0), 0.9);
    if (sun == 2) {  // night: moon and stars
        for (int i = 0; i < 40; ++i)
            flat(c.cr, circle(rng.uniform(0, 512), rng.uniform(0, 300), rng.uniform(0.8, 2)), hex(0xffffff),
                 0, 0.8);
        body(c.cr, circle(380, 110, 34), hex(0xfff4c0), 0);
    }
    for (int i = 0; i < 5; ++i) {
        // Each cloud is three circles in a row with the middle one raised by half its size. The
        // copies 512 to either side keep the sky seamless horizontally, and at night the clouds
        // are nearly transparent.
        double x = rng.uniform(0, 512), y = rng.uniform(40, 260), s = rng.uniform(18, 32);
        for (double dx : {-512.0, 0.0, 512.0})
            for (int k = 0; k < 3; ++k)
                flat(c.cr, circle(x + dx + k * s, y + (k == 1 ? -s * 0.5 : 0), s), hex(0xffffff), 0,
                     sun == 2 ? 0.15 : 0.7);
    }
    // Holds 63 characters; the fixed text takes 22, so an id of up to 41 characters fits before
    // the name is cut.
    char name[64];
    std::snprintf(name, sizeof name, "main_bg/main_bg_a_%s.png", r.str("id").c_str());
    out.writePng("background_sky", name, c);
}

// The scene as the battle shows it on a 768 x 1024 screen (the top 512 px hold the battle),
// for the contact folder: sky, strips b, c, d, then strip e and the ground colour.
void scene(Output& out, const Record& r) {
    // The whole picture starts in the ground colour and the sky then covers the top 512 rows, so
    // the ground remains below.
    Canvas c(768, 640);
    Rgb g = palette().get("ground");
    cairo_set_source_rgb(c.cr, g.r, g.g, g.b);
    cairo_paint(c.cr);
    // Each strip is drawn on a canvas of its own size, as it is for its file, and then laid over
    // the picture. The first 768 of its 801 columns show.
    auto layer = [&](int h, double y, auto fn) {
        Canvas s(kStripW, h);
        fn(s.cr, double(h));
        cairo_set_source_surface(c.cr, s.surface, 0, y);
        cairo_paint(c.cr);
    };
    setSkyGradient(c.cr, r);
    cairo_rectangle(c.cr, 0, 0, 768, 512);
    cairo_fill(c.cr);
    layer(420, 0, [&](cairo_t* cr, double h) { farLayer(cr, r, h); });
    // The strip ends at 212 + 300 = 512. Its walkway starts at 0.78 * 300 = 234, so at y 446 in
    // the picture, and the red marker at 470 to 490 lies on it.
    layer(300, 212, [&](cairo_t* cr, double h) { groundLayer(cr, r, h); });
    layer(160, 0, [&](cairo_t* cr, double h) { topLayer(cr, r, h); });
    // Where the actors' feet are.
    cairo_set_source_rgba(c.cr, 1, 0, 0, 0.5);
    cairo_rectangle(c.cr, 0, 470, 768, 20);
    cairo_fill(c.cr);
    // Comes after the marker so that the tufts cover it as they would cover the actors' feet. The
    // strip's own band begins at 384 + 116 = 500 and runs on into the ground colour below.
    layer(136, 384, [&](cairo_t* cr, double h) { frontLayer(cr, r, h); });
    out.writeContactPicture("background_scene_" + r.str("id") + ".png", c);
}

}  // namespace

void backgroundJobs(Output& out, Jobs& jobs) {
    auto all = recordsOf(readRecipe(out.recipeDir() + "/backgrounds.txt"), "bg");
    for (const auto& r : all) {
        // The record is copied into each job because the list is local to this function. The
        // output is held by reference and must outlive the jobs.
        jobs.push_back([&out, r] { sky(out, r); });
        jobs.push_back([&out, r] { scene(out, r); });
        std::string id = r.str("id");
        // The strip heights 420, 300, 160 and 136 are repeated in scene(), so a change here has to
        // be made there as well.
        addFrameJob(out, jobs, "background_strips", "main_bg_b_" + id + ".png", kStripW, 420,
                    [r](cairo_t* cr, double, double h) { farLayer(cr, r, h); });
        addFrameJob(out, jobs, "background_strips", "main_bg_c_" + id + ".png", kStripW, 300,
                    [r](cairo_t* cr, double, double h) { groundLayer(cr, r, h); });
        addFrameJob(out, jobs, "background_strips", "main_bg_d_" + id + ".png", kStripW, 160,
                    [r](cairo_t* cr, double, double h) { topLayer(cr, r, h); });
        addFrameJob(out, jobs, "background_strips", "main_bg_e_" + id + ".png", kStripW, 136,
                    [r](cairo_t* cr, double, double h) { frontLayer(cr, r, h); });
    }
    // The ground under the interface: earth with pebbles, periodic on both axes.
    jobs.push_back([&out] {
        Canvas c(512, 512);
        Rgb g = palette().get("ground");
        cairo_set_source_rgb(c.cr, g.r, g.g, g.b);
        cairo_paint(c.cr);
        // A fixed seed is enough, since there is one such picture and no record to take an id
        // from.
        Rng rng(4242);
        for (int i = 0; i < 70; ++i) {
            double x = rng.uniform(0, 512), y = rng.uniform(0, 512), s = rng.uniform(3, 9);
            Rgb p = g.lighter(rng.uniform(0.05, 0.18));
            // Nine copies, one for each neighbouring tile and the tile itself, so that a pebble
            // cut at an edge or corner continues on the opposite side. Its place, size and shade
            // are drawn beforehand and shared by all nine.
            for (double dx : {-512.0, 0.0, 512.0})
                for (double dy : {-512.0, 0.0, 512.0})
                    flat(c.cr, ellipse(x + dx, y + dy, s * 1.4, s), p, 0, 0.8);
        }
        out.writePng("background_sky", "main_bg/main_bg_footer.png", c);
    });
}

}  // namespace resgen
