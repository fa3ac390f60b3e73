// The game font (a copy of IPAGothic under the name the code opens) and the bitmap font of
// numbers and Latin letters, drawn from DejaVu Sans Bold: white glyphs with a dark rim, so that
// tints colour the glyphs and the rim keeps them readable.
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/resgen/Families.h"

namespace resgen {

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void bitmapFont(Output& out) {
    const double size = 48;
    // The rim is 4.5 px wide with a 3 px drop below it: the numbers fly over pale skies, fade
    // while they rise and are tinted, and must still read.
    const double rim = 9, drop = 3;
    const int pad = 8, pageW = 512;
    Canvas probe(8, 8);
    setFont(probe.cr, Font::Latin, size);
    cairo_font_extents_t fe;
    cairo_font_extents(probe.cr, &fe);
    int base = int(std::lround(fe.ascent));
    int lineHeight = 56;

    struct Glyph {
        int id, x, y, w, h, xoff, yoff, adv;
        cairo_text_extents_t e;
    };
    std::vector<Glyph> glyphs;
    int x = 0, y = 0, row = 0;
    for (int id = 32; id <= 126; ++id) {
        char s[2] = {char(id), 0};
        cairo_text_extents_t e;
        cairo_text_extents(probe.cr, s, &e);
        Glyph g{id, 0, 0, 0, 0, 0, 0, int(std::lround(e.x_advance)), e};
        if (id != 32) {
            g.w = int(std::ceil(e.width)) + 2 * pad;
            g.h = int(std::ceil(e.height)) + 2 * pad;
            g.xoff = int(std::lround(e.x_bearing)) - pad;
            g.yoff = base + int(std::lround(e.y_bearing)) - pad;
            if (x + g.w > pageW) {
                x = 0;
                y += row + 2;
                row = 0;
            }
            g.x = x;
            g.y = y;
            x += g.w + 2;
            row = std::max(row, g.h);
        }
        glyphs.push_back(g);
    }
    int pageH = 1;
    while (pageH < y + row) pageH *= 2;

    Canvas page(pageW, pageH);
    std::ostringstream fnt;
    fnt << "info face=\"DejaVu Sans Bold\" size=" << int(size)
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 "
           "outline=0\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageW
        << " scaleH=" << pageH << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    fnt << "page id=0 file=\"sf-intellivised.png\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const auto& g : glyphs) {
        if (g.id != 32) {
            char s[2] = {char(g.id), 0};
            // Baseline origin chosen so that the ink starts at the cell's padding.
            setFont(page.cr, Font::Latin, size);
            cairo_new_path(page.cr);
            cairo_move_to(page.cr, g.x + pad - g.e.x_bearing, g.y + pad - g.e.y_bearing);
            cairo_text_path(page.cr, s);
            cairo_path_t* path = cairo_copy_path(page.cr);
            Rgb o = palette().outline;
            cairo_set_source_rgb(page.cr, o.r, o.g, o.b);
            cairo_set_line_width(page.cr, rim);
            cairo_set_line_join(page.cr, CAIRO_LINE_JOIN_ROUND);
            cairo_save(page.cr);
            cairo_translate(page.cr, 0, drop);
            cairo_new_path(page.cr);
            cairo_append_path(page.cr, path);
            cairo_restore(page.cr);
            cairo_stroke_preserve(page.cr);
            cairo_fill(page.cr);
            cairo_new_path(page.cr);
            cairo_append_path(page.cr, path);
            cairo_stroke_preserve(page.cr);
            cairo_set_source_rgb(page.cr, 1, 1, 1);
            cairo_fill(page.cr);
            cairo_path_destroy(path);
        }
        fnt << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.w << " height=" << g.h
            << " xoffset=" << g.xoff << " yoffset=" << g.yoff << " xadvance=" << g.adv << " page=0 chnl=15\n";
    }
    fnt << "kernings count=0\n";
    out.writePng("font", "fonts/sf-intellivised.png", page);
    out.writeFile("fonts/sf-intellivised.fnt", fnt.str());
}

}  // namespace

void fontJobs(Output& out, Jobs& jobs) {
    jobs.push_back([&out] { out.writeFile("fonts/logotypejp_mp_b_1.ttf", readBytes(kJapaneseFontFile)); });
    jobs.push_back([&out] { bitmapFont(out); });
}

}  // namespace resgen
