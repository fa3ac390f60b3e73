/*
 * Builds pictures in layers on a cairo context: a PathFn only adds a path, and body, flat and
 * plate decide how it is filled and outlined. The icon functions at the end combine these with
 * gloss, painting from back to front. Palette and font paths are globals without a lock, so
 * loadPalette and setFontFiles must run before worker threads start to draw. Helpers clear the
 * current path themselves, because cairo_save and cairo_restore do not cover it.
 */
#include "tools/resgen/Paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace resgen {

Rgb hex(uint32_t v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

// The hue wraps, so -0.25 equals 0.75. The scaled hue picks one of six sectors and f is the
// position inside it: hsv(0.5, 1, 1) gives h = 3, f = 0, p = 0, q = 1, hence {0, 1, 1}.
Rgb hsv(double h, double s, double v) {
    h = (h - std::floor(h)) * 6;
    // The remainder matters when a tiny negative hue rounds up to exactly 6: it then falls back to
    // sector 0.
    int i = int(h) % 6;
    double f = h - std::floor(h), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

namespace {
Palette gPalette;
std::string gJapaneseFont, gLatinFont;
}  // namespace

const Palette& palette() {
    return gPalette;
}

// Adds to the global palette and does not clear it first. If a name occurs twice, get returns the
// first entry while outline takes the last one.
void loadPalette(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read palette " + path);
    std::string line;
    while (std::getline(in, line)) {
        auto hashPos = line.find('#');
        auto eq = line.find('=');
        // Lines without both '=' and '#' are skipped silently, as are lines starting with '#'.
        if (line.empty() || line[0] == '#' || eq == std::string::npos || hashPos == std::string::npos)
            continue;
        std::string name = line.substr(0, eq);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        // Takes at most six characters after '#', so later text on the line is ignored. All six
        // digits are needed: "#fff" would read as 0x000fff. Text that is not hexadecimal makes
        // std::stoul throw.
        Rgb c = hex(uint32_t(std::stoul(line.substr(hashPos + 1, 6), nullptr, 16)));
        gPalette.colours.push_back({name, c});
        // The ring follows file order, so moving or inserting a cloth line changes which colour
        // each number gives.
        if (name.rfind("cloth", 0) == 0) gPalette.clothRing.push_back(c);
        if (name == "outline") gPalette.outline = c;
    }
}

// Throws on an unknown name, so a misspelt colour stops the drawing instead of giving a default.
Rgb Palette::get(const std::string& name) const {
    for (const auto& [n, c] : colours)
        if (n == name) return c;
    throw std::runtime_error("palette has no colour " + name);
}

Rgb Palette::cloth(int i) const {
    if (clothRing.empty()) return hex(0x808080);
    // The remainder is taken twice because it is negative for negative i in C++: with 5 colours, i
    // = -1 gives -1, then 4, the last colour; i = 7 gives 2.
    return clothRing[size_t(((i % int(clothRing.size())) + int(clothRing.size())) % int(clothRing.size()))];
}

// The state moves by a fixed step and only the returned copy is mixed, so equal seeds give equal
// sequences. Unsigned overflow is intended and well defined.
uint64_t Rng::next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Depends on byte order as well as content. Reading the bytes as unsigned char keeps the result
// for non-ASCII names the same whether plain char is signed or not.
uint64_t Rng::hash(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A new image surface starts fully transparent. Round joins are set here for all later strokes, so
// the sharp corners of stars and polygons get no long mitre spikes.
Canvas::Canvas(int w_, int h_) : w(w_), h(h_) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

static void setRgb(cairo_t* cr, Rgb c, double a = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// The gradient runs from lighter at y0 through base at 45% to darker at y1; beyond that range the
// end colours continue. The outline is centred on the path, so lw / 2 of it lies outside the shape
// and callers must leave that margin.
void body(cairo_t* cr, const PathFn& path, Rgb base, double y0, double y1, double lw) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb hi = base.lighter(0.35), lo = base.darker(0.28);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    // The path is preserved for the stroke, which comes second so that its inner half covers the
    // edge of the fill.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (lw > 0) {
        setRgb(cr, palette().outline);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

// Runs path twice, once to measure and once to draw, so a PathFn must produce the same path on
// every call. The measured extents leave out the outline.
void body(cairo_t* cr, const PathFn& path, Rgb base, double lw) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    cairo_restore(cr);
    body(cr, path, base, y0, y1, lw);
}

// With alpha below 1 the fill shows through the inner half of the outline, as the two are blended
// one after the other.
void flat(cairo_t* cr, const PathFn& path, Rgb fill, double lw, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    setRgb(cr, fill, alpha);
    cairo_fill_preserve(cr);
    if (lw > 0) {
        setRgb(cr, palette().outline, alpha);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

void softEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb colour, double alpha) {
    // Scaling by zero would put the context into an error state, and cairo then ignores all later
    // drawing on it.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Scaling turns the unit circle and its radial gradient into the ellipse, so the fade reaches
    // zero exactly at the rim in every direction.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    // A default Rgb is white.
    softEllipse(cr, cx, cy, rx, ry, Rgb{}, alpha);
}

PathFn roundRect(double x, double y, double w, double h, double r) {
    return [=](cairo_t* cr) {
        // The radius is capped at half the shorter side: w = 100, h = 20, r = 16 gives 10, a pill
        // shape.
        double rr = std::min(r, std::min(w, h) / 2);
        // Starts a fresh sub-path; otherwise cairo_arc would draw a line from the current point to
        // the first corner.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - rr, y + rr, rr, -M_PI / 2, 0);
        cairo_arc(cr, x + w - rr, y + h - rr, rr, 0, M_PI / 2);
        cairo_arc(cr, x + rr, y + h - rr, rr, M_PI / 2, M_PI);
        cairo_arc(cr, x + rr, y + rr, rr, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    };
}

PathFn ellipse(double cx, double cy, double rx, double ry) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The small minimum keeps the matrix invertible when a radius is zero.
        cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr);
        // The scale is undone before anyone strokes the path, so the outline keeps an even width
        // around a flat ellipse.
        cairo_restore(cr);
    };
}

PathFn circle(double cx, double cy, double r) {
    return ellipse(cx, cy, r, r);
}

PathFn star(double cx, double cy, double ro, double ri, int points, double rot) {
    return [=](cairo_t* cr) {
        for (int i = 0; i < points * 2; ++i) {
            // Even corners lie on the outer radius and odd ones on the inner. Subtracting a
            // quarter turn points the first tip upwards at rot 0; five points give ten corners, 36
            // degrees apart.
            double a = rot - M_PI / 2 + i * M_PI / points, r = (i % 2) ? ri : ro;
            if (i == 0)
                cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            else
                cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
        cairo_close_path(cr);
    };
}

PathFn polygon(std::vector<double> xy) {
    return [xy](cairo_t* cr) {
        // Reads x, y pairs; a leftover single value at the end is ignored.
        for (size_t i = 0; i + 1 < xy.size(); i += 2) {
            if (i == 0)
                cairo_move_to(cr, xy[i], xy[i + 1]);
            else
                cairo_line_to(cr, xy[i], xy[i + 1]);
        }
        cairo_close_path(cr);
    };
}

void plate(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base, double lw) {
    // Pulls the path in so the whole outline stays inside the given rectangle: with lw = 3 the
    // inset is 2 and the stroke covers 0.5 to 3.5 px from the edge.
    double in = lw / 2 + 0.5;
    body(cr, roundRect(x + in, y + in, w - 2 * in, h - 2 * in, r), base, y, y + h, lw);
    // With lw = 3 the rim is 4, so the light line runs 6 px inside the edge and the gloss band
    // starts at 7. Width and height must therefore be well above 14.
    double rim = std::max(3.0, lw + 1);
    cairo_save(cr);
    cairo_new_path(cr);
    roundRect(x + in + rim, y + in + rim, w - 2 * (in + rim), h - 2 * (in + rim), std::max(1.0, r - rim))(cr);
    Rgb l = base.lighter(0.45);
    cairo_set_source_rgba(cr, l.r, l.g, l.b, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Gloss band on the upper half.
    roundRect(x + in + rim + 1, y + in + rim + 1, w - 2 * (in + rim + 1), (h - 2 * (in + rim)) * 0.42,
              std::max(1.0, r - rim - 1))(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Each thread opens a font on first use and keeps it, so a later change of path does not reach
// threads that have already drawn with that font.
void setFontFiles(const std::string& japanese, const std::string& latin) {
    gJapaneseFont = japanese;
    gLatinFont = latin;
}

namespace {
// One FreeType face per thread and font: cairo may not share an FT_Face between threads.
struct ThreadFonts {
    FT_Library lib = nullptr;
    cairo_font_face_t* faces[2] = {nullptr, nullptr};
    cairo_font_face_t* get(Font f) {
        int i = f == Font::Japanese ? 0 : 1;
        // The slot is filled only after success, so a failed open throws again on the next call.
        // Both fonts of a thread share one FT_Library.
        if (!faces[i]) {
            if (!lib && FT_Init_FreeType(&lib)) throw std::runtime_error("freetype init failed");
            const std::string& path = i == 0 ? gJapaneseFont : gLatinFont;
            FT_Face face;
            if (FT_New_Face(lib, path.c_str(), 0, &face))
                throw std::runtime_error("cannot open font " + path);
            faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
        }
        return faces[i];
    }
};
thread_local ThreadFonts tFonts;
}  // namespace

// Leaves its settings on the context, so callers that need the old font wrap it in save and
// restore. Without hinting, glyph shapes and advances scale evenly with size instead of snapping
// to pixels.
void setFont(cairo_t* cr, Font font, double size) {
    cairo_set_font_face(cr, tFonts.get(font));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

double textWidth(cairo_t* cr, const std::string& utf8, double size, Font font) {
    cairo_save(cr);
    setFont(cr, font, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    cairo_restore(cr);
    // The advance includes the space around the glyphs but not an outline; text aligns by the same
    // measure.
    return e.x_advance;
}

void text(cairo_t* cr, const std::string& utf8, double x, double y, double size, Rgb fill, Align align,
          Font font, double outlineWidth, Rgb outline) {
    cairo_save(cr);
    setFont(cr, font, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    double x0 = x;
    if (align == Align::Centre) x0 = x - e.x_advance / 2;
    if (align == Align::Right) x0 = x - e.x_advance;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y);
    cairo_text_path(cr, utf8.c_str());
    if (outlineWidth > 0) {
        setRgb(cr, outline);
        // Doubled because the fill drawn next hides the inner half: outlineWidth 3 strokes 6 px
        // and leaves 3 px visible outside the letters.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    // Ends at the baseline, so descenders have the plain fill colour. For size 40 and y = 100 it
    // runs from 68 to 100.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - size * 0.8, 0, y);
    Rgb hi = fill.lighter(0.3);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, fill.r, fill.g, fill.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Draws fn into a temporary group and stamps its alpha in the rim colour, shifted in 12
// directions, before painting the art itself on top. fn must draw on this same cr and balance its
// save and restore calls, or the group cannot be popped.
void withRim(cairo_t* cr, Rgb colour, double width, const std::function<void()>& fn) {
    cairo_push_group(cr);
    fn();
    cairo_pattern_t* art = cairo_pop_group(cr);
    cairo_save(cr);
    // The faint outer ring goes first so the solid inner one covers it: width 4 stamps at 4 px
    // with alpha 0.45, then at 2 px with alpha 1.
    for (int ring = 2; ring >= 1; --ring) {
        double d = width * ring / 2, alpha = ring == 2 ? 0.45 : 1.0;
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6;
            cairo_save(cr);
            cairo_translate(cr, std::cos(a) * d, std::sin(a) * d);
            cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
            cairo_mask(cr, art);
            cairo_restore(cr);
        }
    }
    cairo_set_source(cr, art);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(art);
}

void drawCoin(cairo_t* cr, double cx, double cy, double r, double squash) {
    Rgb gold = palette().get("gold");
    // squash narrows the coin as if it turned; the 2 px minimum keeps an edge-on coin visible.
    // Below about a third of full width the centre bar is left out.
    double rx = std::max(r * squash, 2.0);
    body(cr, ellipse(cx, cy, rx, r), gold.darker(0.1), std::max(1.5, r / 9));
    body(cr, ellipse(cx, cy, rx * 0.72, r * 0.72), gold, 0);
    if (squash > 0.35) {
        cairo_save(cr);
        cairo_set_line_width(cr, std::max(1.5, r / 7));
        Rgb d = gold.darker(0.35);
        cairo_set_source_rgb(cr, d.r, d.g, d.b);
        cairo_move_to(cr, cx, cy - r * 0.4);
        cairo_line_to(cr, cx, cy + r * 0.4);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    gloss(cr, cx - rx * 0.3, cy - r * 0.35, rx * 0.45, r * 0.3, 0.6);
}

void drawDiamond(cairo_t* cr, double cx, double cy, double r) {
    Rgb c = palette().get("diamond");
    double lw = std::max(1.5, r / 8);
    body(cr,
         polygon({cx - r, cy - r * 0.3, cx - r * 0.5, cy - r * 0.8, cx + r * 0.5, cy - r * 0.8, cx + r,
                  cy - r * 0.3, cx, cy + r}),
         c, lw);
    flat(
        cr,
        polygon({cx - r * 0.5, cy - r * 0.3, cx, cy - r * 0.8, cx + r * 0.5, cy - r * 0.3, cx, cy + r * 0.8}),
        c.lighter(0.45), 0, 0.8);
    gloss(cr, cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.18, 0.8);
}

// Reaches r above the centre but only 0.8 r below it, so it sits slightly high around (cx, cy).
void drawCrystal(cairo_t* cr, double cx, double cy, double r, Rgb base) {
    double lw = std::max(1.5, r / 8);
    body(cr,
         polygon({cx, cy - r, cx + r * 0.55, cy - r * 0.3, cx + r * 0.4, cy + r * 0.8, cx - r * 0.4,
                  cy + r * 0.8, cx - r * 0.55, cy - r * 0.3}),
         base, lw);
    flat(cr,
         polygon(
             {cx, cy - r * 0.85, cx + r * 0.15, cy - r * 0.2, cx, cy + r * 0.7, cx - r * 0.2, cy - r * 0.2}),
         base.lighter(0.5), 0, 0.7);
    gloss(cr, cx - r * 0.2, cy - r * 0.4, r * 0.15, r * 0.3, 0.7);
}

void drawSeed(cairo_t* cr, double cx, double cy, double r) {
    Rgb c = palette().get("crystal");
    // Two mirrored curves run from the pointed top to the round bottom and back.
    body(
        cr,
        [=](cairo_t* c2) {
            cairo_move_to(c2, cx, cy - r);
            cairo_curve_to(c2, cx + r * 0.9, cy - r * 0.3, cx + r * 0.8, cy + r, cx, cy + r);
            cairo_curve_to(c2, cx - r * 0.8, cy + r, cx - r * 0.9, cy - r * 0.3, cx, cy - r);
            cairo_close_path(c2);
        },
        c, std::max(1.5, r / 8));
    flat(cr, ellipse(cx, cy + r * 0.2, r * 0.25, r * 0.45), c.lighter(0.6), 0, 0.6);
    gloss(cr, cx - r * 0.25, cy - r * 0.3, r * 0.2, r * 0.3, 0.7);
}

void drawChest(cairo_t* cr, double cx, double cy, double w, double h, Rgb base, bool open) {
    double lw = std::max(2.0, w / 40);
    Rgb gold = palette().get("gold");
    double x = cx - w / 2, y = cy - h / 2;
    if (open) {
        // The open lid rises a quarter of h above the given box, so leave room there: with y = 0
        // and h = 40 it spans -10 to 4. The glow follows, and the chest body drawn later covers
        // its lower part.
        body(cr, roundRect(x, y - h * 0.25, w, h * 0.35, w * 0.08), base.darker(0.2), lw);
        gloss(cr, cx, y + h * 0.2, w * 0.45, h * 0.25, 0.9);
    } else {
        body(cr, roundRect(x, y, w, h * 0.42, w * 0.12), base, lw);
    }
    // Starts at 0.38 h, slightly under the closed lid's end at 0.42 h, so no gap shows at the
    // seam.
    body(cr, roundRect(x, y + h * 0.38, w, h * 0.62, w * 0.06), base.darker(0.08), lw);
    body(cr, roundRect(x + w * 0.12, y, w * 0.1, h, 2), gold, lw * 0.7);
    body(cr, roundRect(x + w * 0.78, y, w * 0.1, h, 2), gold, lw * 0.7);
    // Drawn last, since the lock spans 0.3 h to 0.52 h and must lie over both lid and body.
    body(cr, roundRect(cx - w * 0.09, y + h * 0.3, w * 0.18, h * 0.22, 3), gold, lw * 0.7);
}

void drawStarShape(cairo_t* cr, double cx, double cy, double r, Rgb base) {
    // The centre is that of the tips' circle; the two lower tips reach only about 0.81 r below it,
    // so the star looks a little high in its box.
    body(cr, star(cx, cy, r, r * 0.48, 5), base, std::max(1.5, r / 8));
    gloss(cr, cx - r * 0.2, cy - r * 0.3, r * 0.3, r * 0.2, 0.6);
}

}  // namespace resgen
