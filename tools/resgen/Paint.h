// Drawing helpers that give every family one look: a fixed palette, dark outlines, soft
// top-lit gradients and a gloss highlight. All drawing goes through cairo.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace resgen {

struct Rgb {
    double r = 1, g = 1, b = 1;
    Rgb lighter(double t) const { return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t}; }
    Rgb darker(double t) const { return {r * (1 - t), g * (1 - t), b * (1 - t)}; }
    Rgb mix(const Rgb& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
    }
};
Rgb hex(uint32_t v);
Rgb hsv(double h, double s, double v);  // h in turns (0..1)

// The fixed palette, read from recipes/palette.txt (name = #rrggbb).
struct Palette {
    Rgb outline = hex(0x2b1d2a);
    Rgb get(const std::string& name) const;
    std::vector<std::pair<std::string, Rgb>> colours;
    // Colour i of the cloth ring (used wherever a family needs "colour number n").
    Rgb cloth(int i) const;
    std::vector<Rgb> clothRing;
};
const Palette& palette();
void loadPalette(const std::string& path);

// Deterministic random numbers (splitmix64), seeded per picture.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    uint64_t next();
    double uniform(double a = 0, double b = 1) {
        return a + (b - a) * (next() >> 11) * (1.0 / 9007199254740992.0);
    }
    int range(int a, int b) { return a + int(next() % uint64_t(b - a + 1)); }
    static uint64_t hash(const std::string& s);

private:
    uint64_t s_;
};

// An ARGB32 picture being drawn.
struct Canvas {
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    int w, h;
    cairo_surface_t* surface;
    cairo_t* cr;
};
using CanvasPtr = std::unique_ptr<Canvas>;

using PathFn = std::function<void(cairo_t*)>;

// Fills the path with a top-lit gradient of `base` over [y0, y1], adds an outline.
void body(cairo_t* cr, const PathFn& path, Rgb base, double y0, double y1, double lw = 3.0);
// Same, with the gradient spanning the path's own extents.
void body(cairo_t* cr, const PathFn& path, Rgb base, double lw = 3.0);
// Flat fill with outline.
void flat(cairo_t* cr, const PathFn& path, Rgb fill, double lw = 3.0, double alpha = 1.0);
// An ellipse of `colour` fading from `alpha` at the centre to clear at the rim.
void softEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb colour, double alpha);
// A soft white gloss ellipse (highlight) inside the current clip.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.35);

PathFn roundRect(double x, double y, double w, double h, double r);
PathFn ellipse(double cx, double cy, double rx, double ry);
PathFn circle(double cx, double cy, double r);
PathFn star(double cx, double cy, double ro, double ri, int points, double rot = 0);
PathFn polygon(std::vector<double> xy);

// A rounded plate: outline, gradient, inner lighter rim and a gloss band on top.
void plate(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base, double lw = 3.0);

enum class Font { Japanese, Latin };
enum class Align { Left, Centre, Right };
// Outlined text with its baseline at y. `outlineWidth` 0 draws no outline.
void text(cairo_t* cr, const std::string& utf8, double x, double y, double size, Rgb fill,
          Align align = Align::Centre, Font font = Font::Japanese, double outlineWidth = 3.0,
          Rgb outline = hex(0x2b1d2a));
// Text width at that size.
double textWidth(cairo_t* cr, const std::string& utf8, double size, Font font);
void setFont(cairo_t* cr, Font font, double size);

// Font files used for drawn text and the bitmap font.
void setFontFiles(const std::string& japanese, const std::string& latin);

// Draws `fn` with a coloured rim of `width` pixels around everything it paints (the
// strengthened look of companions).
void withRim(cairo_t* cr, Rgb colour, double width, const std::function<void()>& fn);

// Common icons drawn in many families.
void drawCoin(cairo_t* cr, double cx, double cy, double r, double squash = 1.0);
void drawDiamond(cairo_t* cr, double cx, double cy, double r);
void drawCrystal(cairo_t* cr, double cx, double cy, double r, Rgb base);
void drawSeed(cairo_t* cr, double cx, double cy, double r);
void drawChest(cairo_t* cr, double cx, double cy, double w, double h, Rgb base, bool open = false);
void drawStarShape(cairo_t* cr, double cx, double cy, double r, Rgb base);

}  // namespace resgen
