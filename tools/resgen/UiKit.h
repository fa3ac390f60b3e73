// Building blocks shared by the interface families: frame registration and the common
// symbols (skill, type, footer and setting glyphs) so that the same idea looks the same everywhere.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/resgen/Families.h"
#include "tools/resgen/Recipe.h"

namespace resgen {

// The records of recipes/ui.txt (labels and cut-in words), read once.
const std::vector<Record>& uiRecipe(const Output& out);
// A word from recipes/ui.txt (label records) by id; "" when absent.
std::string uiText(const Output& out, const std::string& id);

using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

// A number as frame names write it: two digits at least ("07").
std::string id2(int i);

// Adds a job that draws one frame of `family` on a w x h canvas.
void addFrameJob(Output& out, Jobs& jobs, const std::string& family, const std::string& name, int w, int h,
                 DrawFn fn);

// Button-like plates.
void button(cairo_t* cr, double x, double y, double w, double h, Rgb base, const std::string& label = "",
            double size = 0);
// A white or light-grey plate for frames the code tints.
void whitePlate(cairo_t* cr, double x, double y, double w, double h, double r);
// A window-like frame: border colour, inner panel, optional title band height.
void framePanel(cairo_t* cr, double x, double y, double w, double h, double r, double border, Rgb frame,
                Rgb inner, double band = 0, Rgb bandColour = hex(0));
// A small speech balloon with a tail at (tx, ty), filled with `fill` (white unless given).
void balloon(cairo_t* cr, double x, double y, double w, double h, double tx, double ty, Rgb fill = Rgb{});

// Symbols: drawn centred at (cx, cy) within radius r.
void skillSymbol(cairo_t* cr, int k, double cx, double cy, double r);
void typeSymbol(cairo_t* cr, int t, double cx, double cy, double r);
void badge(cairo_t* cr, double cx, double cy, double r, Rgb base);
void gear(cairo_t* cr, double cx, double cy, double r, Rgb base);
void trophyCup(cairo_t* cr, double cx, double cy, double r);
void lockShape(cairo_t* cr, double cx, double cy, double r);
void sparkle(cairo_t* cr, double cx, double cy, double r, int rays, Rgb colour, double alpha = 1.0);
void glowDisc(cairo_t* cr, double cx, double cy, double r, Rgb colour, double alpha);

}  // namespace resgen
