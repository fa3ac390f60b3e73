// Shared pieces of the monster drawers: the description of one picture (Mon), the anchors a kind
// reports for head gear and held items, and the parts that many kinds use (eyes, mouths, horns,
// wings, patterned skins, held items, elements). Units: a 100 x 100 box, feet on y 96, facing
// left (towards the hero).
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "tools/resgen/Paint.h"
#include "tools/resgen/Recipe.h"

namespace resgen {

inline constexpr double kGround = 96;

// The outline weight in box units (1.8). A picture drawn much smaller than its box (a monster on
// the battle field) widens it while it is drawn, so that its outlines keep the weight of the rest
// of the art; shape widths (limbs, stalks, pattern lines) stay as they are.
double lineWeight();
class WiderOutlines {
public:
    explicit WiderOutlines(double factor);
    ~WiderOutlines();
    WiderOutlines(const WiderOutlines&) = delete;
    WiderOutlines& operator=(const WiderOutlines&) = delete;

private:
    double saved;
};

// One monster picture as its description gives it.
struct Mon {
    std::string file, kind, pattern;
    std::set<std::string> parts;
    Rgb body, accent, belly, ink;
    bool boss = false;
    int eyeStyle = 0;  // 0 open, 1 angry, 2 sleepy
    int mouth = 0;     // 0 fangs, 1 grin, 2 tongue, 3 teeth
    uint64_t seed = 0;
    bool has(const std::string& p) const { return parts.count(p) != 0; }
};

// Where a kind put its head (for head gear) and its front hand (for a held item).
struct Anchor {
    double hx = 50, hy = 40, hr = 16;  // head centre and radius
    double top = 20;                   // highest point of the head
    double handX = 0, handY = 0;       // front hand
    bool hand = false;
    double neckX = 50, neckY = 60;  // where a tie or scarf goes
    bool neck = false;
    double eyeX = 0, eyeY = 0, eyeGap = 0, eyeR = 0;  // the front eye, the distance to the back one
};

using KindDrawer = std::function<Anchor(cairo_t*, const Mon&)>;
// Kind drawers by kind id (MonsterBeasts.cpp, MonsterFolk.cpp).
const std::map<std::string, KindDrawer>& beastDrawers();
const std::map<std::string, KindDrawer>& folkDrawers();

// A patterned skin: top-lit gradient of `base`, the monster's pattern clipped inside, outline.
void skin(cairo_t* cr, const PathFn& path, Rgb base, const Mon& m, double lw = lineWeight());
void stripes(cairo_t* cr, const PathFn& path, Rgb c, double angle, double gap, double width);

void eye(cairo_t* cr, double x, double y, double r, int style, Rgb iris = hex(0x2b1d2a));
void eyePair(cairo_t* cr, const Mon& m, double x, double y, double r, double gap);
void mouth(cairo_t* cr, const Mon& m, double x, double y, double w);
void horn(cairo_t* cr, double x, double y, double len, double width, double lean, Rgb c);
void batWing(cairo_t* cr, double x, double y, double span, double rise, Rgb c, bool mirror = false);
void featherWing(cairo_t* cr, double x, double y, double span, double rise, Rgb c, bool mirror = false);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c);
// An outlined stroke (limbs, tails, stalks).
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c);
void curveLimb(cairo_t* cr, std::vector<double> xy, double width, Rgb c);
void shadow(cairo_t* cr, double cx, double rx);
void flameShape(cairo_t* cr, double x, double y, double h, Rgb outer, Rgb inner);

// Held items by name (club axe sword spear trident staff wand broom fork pickaxe lantern
// briefcase papers abacus shield bone chain), gripped at (x, y) and tilted by `angle`.
void heldItem(cairo_t* cr, const std::string& item, double x, double y, double angle, double scale,
              const Mon& m);
// The item a monster holds, from its parts; "" when none.
std::string heldItemOf(const Mon& m);

// Parts drawn behind (wings, cape) and in front (head gear, face and neck wear, elements).
void backParts(cairo_t* cr, const Mon& m, const Anchor& a);
void frontParts(cairo_t* cr, const Mon& m, const Anchor& a);

}  // namespace resgen
