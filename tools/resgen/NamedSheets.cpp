// Contact pictures with the names the game shows, drawn from the finished frames after every
// family ran: every costume, weapon and slash with its name under it, every companion with the
// item it holds and its five armours by name, and the hero's six poses for each costume composed
// as the game composes them (body frame, then weapon frame, on one canvas).
#include <cmath>
#include <sstream>

#include "tools/resgen/Families.h"
#include "tools/resgen/Recipe.h"
#include "tools/resgen/UiKit.h"

namespace resgen {

namespace {

// Paints frame `name` scaled to `scale` with its top-left at (x, y); false when it was not drawn.
bool paintFrame(Output& out, cairo_t* cr, const std::string& name, double x, double y, double scale) {
    // The lookup uses find, not operator[], so a missing frame adds no empty entry to the shared
    // map.
    auto it = out.frames().find(name);
    if (it == out.frames().end()) return false;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, it->second->surface, 0, 0);
    // The filter is stored on the source pattern, so it can only be set once
    // cairo_set_source_surface has made that pattern.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

// A name as the game breaks it: the two characters backslash and "n" start a new line.
void nameLines(cairo_t* cr, const std::string& name, double cx, double y, double size) {
    std::string rest = name;
    // Each pass draws the text before the marker and skips its two characters. With size 16, a
    // name holding one marker puts its second part 19 units lower; a name without a marker skips
    // the loop and is drawn once below.
    for (size_t at; (at = rest.find("\\n")) != std::string::npos;) {
        text(cr, rest.substr(0, at), cx, y, size, hex(0xffffff), Align::Centre, Font::Japanese, 2.5);
        rest = rest.substr(at + 2);
        y += size + 3;
    }
    text(cr, rest, cx, y, size, hex(0xffffff), Align::Centre, Font::Japanese, 2.5);
}

// Paints the whole canvas, so it has to come before anything else is drawn there.
void background(Canvas& c) {
    cairo_set_source_rgb(c.cr, 0.55, 0.6, 0.66);
    cairo_paint(c.cr);
}

void heading(cairo_t* cr, const std::string& title, double y) {
    text(cr, title, 12, y, 24, hex(0xfff080), Align::Left, Font::Japanese, 3);
}

// The first record that matches both kind and id wins. Without a match the name is empty, and the
// caller still draws its picture.
std::string nameOf(const std::vector<Record>& all, const std::string& kind, const std::string& id) {
    for (const auto& r : all)
        if (r.kind == kind && r.str("id") == id) return r.str("name");
    return "";
}

void equipmentSheet(Output& out) {
    auto people = readRecipe(out.recipeDir() + "/people.txt");
    auto weapons = readRecipe(out.recipeDir() + "/weapons.txt");
    struct Section {
        std::string title, frame, recipe;
        const std::vector<Record>* all;
        int count;
    };
    // Each count sets both the cells drawn and the height reserved. The same id2 number picks the
    // frame and the recipe record, so the two numberings must agree.
    const Section sections[] = {{"服装 (costumes)", "avatar_form_", "hero_form", &people, 12},
                                {"武器 (weapons)", "avatar_weapon_", "weapon", &weapons, 21},
                                {"斬撃 (slashes)", "avatar_aura_", "slash", &weapons, 24}};
    const int cols = 8, cw = 190, ch = 200, title = 40;
    int rows = 0;
    // Rounds each section up to whole rows: 12, 21 and 24 entries in 8 columns take 2, 3 and 3
    // rows, which makes the canvas 8 * 200 + 3 * 40 = 1720 high.
    for (const auto& s : sections) rows += (s.count + cols - 1) / cols;
    Canvas c(cols * cw, rows * ch + 3 * title);
    background(c);
    double y = 0;
    for (const auto& s : sections) {
        heading(c.cr, s.title, y + 30);
        y += title;
        for (int i = 0; i < s.count; ++i) {
            // The integer division is intended: entry 10 lands in column 2 of the second row, at x
            // 380 and 200 below the section's first row.
            double x = (i % cols) * cw, top = y + (i / cols) * ch;
            paintFrame(out, c.cr, s.frame + id2(i) + ".png", x + 5, top, 0.75);
            nameLines(c.cr, nameOf(*s.all, s.recipe, id2(i)), x + cw / 2.0, top + 166, 16);
            text(c.cr, id2(i), x + 14, top + 18, 13, hex(0x2b1d2a), Align::Left, Font::Latin, 0);
        }
        // Must advance by the same rounded row count as the height sum above, or later sections
        // would run off the canvas.
        y += ((s.count + cols - 1) / cols) * ch;
    }
    out.writeContactPicture("equipment_named.png", c);
}

void companionSheet(Output& out) {
    auto people = readRecipe(out.recipeDir() + "/people.txt");
    auto weapons = readRecipe(out.recipeDir() + "/weapons.txt");
    auto companions = recordsOf(people, "companion");
    const int rowH = 210, left = 250, cw = 150;
    Canvas c(left + 5 * cw + 60, int(companions.size()) * rowH);
    background(c);
    for (size_t m = 0; m < companions.size(); ++m) {
        const Record& comp = companions[m];
        std::string id = comp.str("id");
        double y = double(m) * rowH;
        // Tints every second row, before its pictures and text go on top.
        if (m % 2) {
            cairo_set_source_rgb(c.cr, 0.5, 0.55, 0.61);
            cairo_rectangle(c.cr, 0, y, c.w, rowH);
            cairo_fill(c.cr);
        }
        paintFrame(out, c.cr, "h_" + id + "_0_s_0.png", 10, y + 30, 1.4);
        text(c.cr, comp.str("name"), 160, y + 60, 17, hex(0xffffff), Align::Left, Font::Japanese, 2.5);
        std::string held;
        // Here w.kind is the type of the record, while w.str("kind") is a field inside it that
        // names the sort of weapon. If no record matches, the label reads just "holds: ".
        for (const auto& w : weapons)
            if (w.kind == "weapon" && w.str("id") == comp.str("weapon")) held = w.str("kind");
        text(c.cr, "holds: " + held, 160, y + 84, 14, hex(0xfff080), Align::Left, Font::Latin, 2);
        for (int k = 0; k < 5; ++k) {
            double x = left + k * cw;
            paintFrame(out, c.cr, "heroes_" + id + "_" + std::to_string(k) + ".png", x + 15, y + 4, 0.72);
            std::string name;
            // An armour belongs to this cell when both its companion and its column match. The
            // fallback -1 equals no column, since k runs from 0 to 4.
            for (const auto& a : recordsOf(people, "armour"))
                if (a.str("of") == id && a.integer("k", -1) == k) name = a.str("name");
            text(c.cr, name, x + cw / 2.0, y + 196, 12, hex(0xffffff), Align::Centre, Font::Japanese, 2);
        }
    }
    out.writeContactPicture("companions_named.png", c);
}

void heroSheet(Output& out) {
    auto people = readRecipe(out.recipeDir() + "/people.txt");
    auto weapons = readRecipe(out.recipeDir() + "/weapons.txt");
    // The two arrays run in parallel: the suffix at an index picks the frames and the label at
    // that index heads their column. The canvas width and both loops count on six entries.
    const char* poses[] = {"s_0", "r_0", "r_1", "a_0", "a_1", "a_2"};
    const char* poseNames[] = {"stand", "run 0", "run 1", "strike 0 (wind-up)", "strike 1", "strike 2"};
    const int cell = 150, left = 170, head = 36;
    Canvas c(left + 6 * cell, head + 12 * cell);
    background(c);
    for (int p = 0; p < 6; ++p)
        text(c.cr, poseNames[p], left + p * cell + cell / 2.0, 26, 14, hex(0xfff080), Align::Centre,
             Font::Latin, 2);
    for (int f = 0; f < 12; ++f) {
        double y = head + f * cell;
        std::string form = nameOf(people, "hero_form", id2(f));
        // Costume f is paired with the weapon of the same number, so only the first 12 weapons
        // appear here.
        std::string weapon = nameOf(weapons, "weapon", id2(f));
        nameLines(c.cr, form, 80, y + 50, 15);
        nameLines(c.cr, weapon, 80, y + 100, 13);
        for (int p = 0; p < 6; ++p) {
            double x = left + p * cell;
            // A faint panel inset by 2 on each side leaves a gap of 4 between neighbouring cells.
            cairo_set_source_rgba(c.cr, 1, 1, 1, 0.12);
            cairo_rectangle(c.cr, x + 2, y + 2, cell - 4, cell - 4);
            cairo_fill(c.cr);
            // Shadow, body and weapon share one origin and scale, so the position of each inside
            // its own frame lines them up. The order matters: the weapon has to cover the body,
            // and the body the shadow.
            paintFrame(out, c.cr, "chara_shadow.png", x, y, 1.5);
            paintFrame(out, c.cr, std::string("p_form_") + id2(f) + "_" + poses[p] + ".png", x, y, 1.5);
            paintFrame(out, c.cr, std::string("p_weapon_") + id2(f) + "_" + poses[p] + ".png", x, y, 1.5);
        }
    }
    out.writeContactPicture("hero_composed.png", c);
}

}  // namespace

// Call this once no thread adds frames any more, because the frame map is read without a lock. The
// three pictures are only queued, so flushContactPictures has to follow before they exist as
// files.
void writeNamedSheets(Output& out) {
    equipmentSheet(out);
    companionSheet(out);
    heroSheet(out);
}

}  // namespace resgen
