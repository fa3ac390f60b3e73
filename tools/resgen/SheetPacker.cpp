// Sprite-sheet packing: trim each frame to its visible pixels (unless it must stay whole),
// lay the pieces on shelves, and write the texture with its property list.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "tools/resgen/Output.h"

namespace resgen {

namespace {

constexpr int kMaxTexture = 2048;
// Empty pixels kept to the right of and below each piece, so filtered sampling does not pick up a
// neighbour's edge.
constexpr int kPad = 2;

struct Piece {
    std::string name;
    // Borrowed from the Output's frame map, which has to keep the canvas alive until packing ends.
    Canvas* canvas;
    int sx, sy, w, h;  // trimmed rectangle inside the canvas
    int x = 0, y = 0;  // place in the texture
};

// Bounding box of the pixels whose alpha is not zero.
void trim(Piece& p) {
    cairo_surface_t* s = p.canvas->surface;
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s), W = p.canvas->w, H = p.canvas->h;
    // The box starts inside out: the first visible pixel sets all four sides, and x1 stays -1 if
    // there is none.
    int x0 = W, y0 = H, x1 = -1, y1 = -1;
    for (int y = 0; y < H; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < W; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) {  // fully transparent: keep one pixel
        p.sx = p.sy = 0;
        p.w = p.h = 1;
        return;
    }
    p.sx = x0;
    p.sy = y0;
    // Both ends are inclusive, hence the + 1: columns 10 to 19 give a width of 10.
    p.w = x1 - x0 + 1;
    p.h = y1 - y0 + 1;
}

// Shelf packing at a given width; returns the height used.
int shelfPack(std::vector<Piece>& pieces, int width) {
    int x = 0, y = 0, shelf = 0;
    for (auto& p : pieces) {
        // Too wide for any shelf: the huge height makes the caller reject this width.
        if (p.w + kPad > width) return kMaxTexture * 100;
        // At width 256, pieces 100 wide go to x = 0 and 102; a third would end at 306, so it opens
        // a new shelf below the tallest piece of this one.
        if (x + p.w + kPad > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        p.x = x;
        p.y = y;
        x += p.w + kPad;
        shelf = std::max(shelf, p.h + kPad);
    }
    return y + shelf;
}

// %g drops trailing zeros, so offsets read "3" or "-1.5".
std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

}  // namespace

void packSheet(Output& out, const std::string& sheet, const std::vector<SheetFrame>& frames) {
    std::vector<Piece> pieces;
    for (const auto& f : frames) {
        auto it = out.frames().find(f.name);
        if (it == out.frames().end())
            throw std::runtime_error("sheet " + sheet + ": frame not drawn: " + f.name);
        // Starts as the whole canvas, which is what an untrimmed frame keeps.
        Piece p{f.name, it->second.get(), 0, 0, it->second->w, it->second->h};
        if (!f.untrimmed) trim(p);
        pieces.push_back(p);
    }
    // Tallest first, so the first piece on a shelf sets its height and later ones waste little;
    // equal sizes keep the caller's order.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.h != b.h ? a.h > b.h : a.w > b.w; });
    int width = 0, height = 0;
    // Takes the narrowest width whose height is at most double: 600 high at 256 is refused, since
    // 600 > 512. Each try overwrites the positions, so the loop must stop at the accepted one.
    for (int w : {256, 512, 1024, 2048}) {
        int h = shelfPack(pieces, w);
        if (h <= kMaxTexture && h <= w * 2) {
            width = w;
            height = h;
            break;
        }
    }
    if (!width) {
        height = shelfPack(pieces, kMaxTexture);
        if (height > kMaxTexture)
            throw std::runtime_error("sheet " + sheet + " does not fit 2048x2048 (needs " +
                                     std::to_string(height) + ")");
        width = kMaxTexture;
    }
    // Rounds up to a multiple of 4: 501 becomes 504, while 500 stays.
    height = (height + 3) / 4 * 4;

    Canvas tex(width, height);
    // Copies colour and alpha as they are instead of blending.
    cairo_set_operator(tex.cr, CAIRO_OPERATOR_SOURCE);
    // Positions are already fixed, so this only orders the property list by name.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.name < b.name; });
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const auto& p : pieces) {
        // Shifts the canvas so its trimmed corner lands on the piece's place; the rectangle then
        // keeps the rest of the canvas out.
        cairo_set_source_surface(tex.cr, p.canvas->surface, p.x - p.sx, p.y - p.sy);
        cairo_rectangle(tex.cr, p.x, p.y, p.w, p.h);
        cairo_fill(tex.cr);
        int sw = p.canvas->w, sh = p.canvas->h;
        // From the canvas centre to the trimmed centre, with y pointing up: on a 100 x 100 canvas,
        // a 40 x 20 piece at (10, 20) gives (-20, 20).
        double ox = (p.sx + p.w / 2.0) - sw / 2.0, oy = sh / 2.0 - (p.sy + p.h / 2.0);
        xml += "\t\t<key>" + p.name + "</key>\n\t\t<dict>\n";
        xml += "\t\t\t<key>frame</key>\n\t\t\t<string>{{" + std::to_string(p.x) + "," + std::to_string(p.y) +
               "},{" + std::to_string(p.w) + "," + std::to_string(p.h) + "}}</string>\n";
        xml += "\t\t\t<key>offset</key>\n\t\t\t<string>{" + num(ox) + "," + num(oy) + "}</string>\n";
        xml += "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n";
        xml += "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{" + std::to_string(p.sx) + "," +
               std::to_string(p.sy) + "},{" + std::to_string(p.w) + "," + std::to_string(p.h) +
               "}}</string>\n";
        xml += "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" + std::to_string(sw) + "," +
               std::to_string(sh) + "}</string>\n\t\t</dict>\n";
    }
    xml += "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key>\n\t\t<integer>2</integer>\n";
    xml += "\t\t<key>size</key>\n\t\t<string>{" + std::to_string(width) + "," + std::to_string(height) +
           "}</string>\n";
    xml += "\t\t<key>textureFileName</key>\n\t\t<string>" + sheet +
           ".png</string>\n\t</dict>\n</dict>\n</plist>\n";

    // Reached only after packing succeeds, so an error thrown above writes neither file.
    out.writeFile("images/" + sheet + ".png", Output::pngBytes(tex.surface));
    out.writeFile("images/" + sheet + ".plist", xml);
    if (std::getenv("RESGEN_VERBOSE"))
        std::fprintf(stderr, "resgen: sheet %-10s %4zu frames  %dx%d\n", sheet.c_str(), pieces.size(), width,
                     height);
}

}  // namespace resgen
