// Monsters: every picture is drawn from its description in monsters.txt (kind, colours,
// pattern, parts), the same record that the name table is made from, so a name and its picture
// agree. Drawn in a 100 x 100 unit box with the feet on the bottom edge, facing left (towards the
// hero); bosses glow. The battle pictures place the creature in the right part of its canvas,
// feet on the bottom edge, and leave the left part, where the hero stands, clear; the splash and
// the story show the creature filling its box.
//
// Sections: the descriptions; a Mon from its record; recording and replaying a picture;
// drawMonster; the battle picture; the contact picture of every area's monsters side by side
// with their names; monsterJobs.
#include <algorithm>
#include <cmath>
#include <mutex>

#include "tools/resgen/Families.h"
#include "tools/resgen/MonsterParts.h"
#include "tools/resgen/Person.h"
#include "tools/resgen/UiKit.h"

namespace resgen {

namespace {

struct Descriptions {
    std::vector<Record> monsters, areas;
    std::map<std::string, Record> kinds, byFile;
    std::map<std::string, std::string> words;
};

// Set by monsterJobs before any job runs; drawMonster reads it, also when the story bosses, the
// splash and the battle mock-up call it.
std::string gRecipeDir;

const Descriptions& descriptions() {
    static std::once_flag once;
    static Descriptions d;
    std::call_once(once, [] {
        auto all = readRecipe(gRecipeDir + "/monsters.txt");
        d.monsters = recordsOf(all, "monster");
        d.areas = recordsOf(all, "area");
        for (const auto& k : recordsOf(all, "kind")) d.kinds[k.str("id")] = k;
        for (const auto& m : d.monsters) d.byFile[m.str("file") + ".png"] = m;
        for (const auto& r : all)
            if (r.kind == "kind")
                for (const auto& w : r.list("words")) d.words[w] = r.str("id");
    });
    return d;
}

Mon monOf(const Record& r) {
    const auto& d = descriptions();
    auto k = d.kinds.find(r.str("kind"));
    if (k == d.kinds.end())
        throw std::runtime_error("monster " + r.str("file") + ": unknown kind " + r.str("kind"));
    // The name must say the kind the picture is drawn as.
    if (kindOfName(r.str("name"), d.words) != r.str("kind"))
        throw std::runtime_error("monster " + r.str("file") + ": \"" + r.str("name") + "\" does not name a " +
                                 r.str("kind"));
    Mon m;
    m.file = r.str("file");
    m.kind = r.str("kind");
    m.pattern = r.str("pattern");
    for (const auto& p : r.list("parts")) m.parts.insert(p);
    m.body = r.has("body") ? r.colour("body") : k->second.colour("body");
    m.accent = r.has("accent") ? r.colour("accent") : k->second.colour("accent");
    m.belly = m.body.lighter(0.5);
    m.ink = palette().outline;
    m.boss = r.integer("boss") != 0;
    m.seed = Rng::hash(m.file);
    Rng rng(m.seed);
    m.eyeStyle = rng.range(0, 3) == 0 ? 2 : rng.range(0, 2) == 0 ? 1 : 0;
    m.mouth = rng.range(0, 3);
    return m;
}

// The crystal boss: the dark goddess standing on her crystals.
void darkGoddess(cairo_t* cr) {
    // The crystals stand on the ground line.
    for (int i = 0; i < 5; ++i) {
        const double r = 16 + (i % 2) * 4;
        drawCrystal(cr, 14 + i * 18, kGround - 0.5 - r * 0.8, r, palette().get("crystal"));
    }
    PersonSpec d = castMember(gRecipeDir, "dark_goddess");
    cairo_save(cr);
    cairo_rectangle(cr, -50, -50, 200, kGround + 51);
    cairo_clip(cr);
    glowDisc(cr, 50, 52, 48, palette().get("crystal"), 0.5);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 100, 0);
    cairo_scale(cr, -1, 1);
    drawPerson(cr, d, Pose::Stand, Mood::Angry, {0, -5, 1.0});
    cairo_restore(cr);
}

// A boss's glow and ring of power, rising from the ground: nothing of it lies below the feet.
void bossAura(cairo_t* cr, const Mon& m) {
    cairo_save(cr);
    cairo_rectangle(cr, -50, -50, 200, kGround + 51);
    cairo_clip(cr);
    glowDisc(cr, 50, 54, 48, m.accent.lighter(0.3), 0.55);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + 0.2;
        sparkle(cr, 50 + std::cos(a) * 44, 54 + std::sin(a) * 40, 4.5, 8, m.accent.lighter(0.6), 0.8);
    }
    cairo_restore(cr);
}

// `field`: the picture fills its place on the battle field, so an ordinary monster is not drawn
// a little smaller than a boss.
void drawMon(cairo_t* cr, const Mon& m, bool field) {
    const auto& beasts = beastDrawers();
    const auto& folk = folkDrawers();
    KindDrawer draw;
    if (auto it = beasts.find(m.kind); it != beasts.end()) draw = it->second;
    if (auto it = folk.find(m.kind); it != folk.end()) draw = it->second;
    if (!draw) throw std::runtime_error("no drawer for kind " + m.kind);
    cairo_save(cr);
    if (m.boss) {
        bossAura(cr, m);
    } else if (!field) {
        cairo_translate(cr, 50, kGround);
        cairo_scale(cr, 0.9, 0.9);
        cairo_translate(cr, -50, -kGround);
    }
    Anchor a = draw(cr, m);
    frontParts(cr, m, a);
    cairo_restore(cr);
}

const Record& recordOf(const std::string& name) {
    const auto& d = descriptions();
    auto it = d.byFile.find(name);
    if (it == d.byFile.end()) throw std::runtime_error("no monster description for " + name);
    return it->second;
}

// The picture of `r` as a recording in box units (a recording has no edges).
cairo_surface_t* record(const Record& r, bool field) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(rec);
    cairo_set_line_join(rc, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(rc, CAIRO_LINE_CAP_ROUND);
    if (r.str("kind") == "goddess")
        darkGoddess(rc);
    else
        drawMon(rc, monOf(r), field);
    cairo_destroy(rc);
    return rec;
}

struct Ink {
    double x0, y0, x1, y1;
};

Ink inkOf(cairo_surface_t* rec) {
    double x, y, w, h;
    cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
    return {x, y, x + w, y + h};
}

// Replays `rec` scaled by `s` about the point (ux, uy) of the recording, which lands on (x, y).
void replay(cairo_t* cr, cairo_surface_t* rec, double ux, double uy, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -ux, -uy);
    cairo_set_source_surface(cr, rec, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

void drawMonster(cairo_t* cr, const std::string& name, double x, double y, double size) {
    // Drawn once as a recording, then replayed so that it fits its box: a monster whose horns,
    // wings or weapon reach past an edge is made smaller about its feet (and moved sideways
    // within the box), never cut off.
    cairo_surface_t* rec = record(recordOf(name), false);
    const Ink ink = inkOf(rec);
    const double margin = 2, left = std::min(ink.x0, 50.0), right = std::max(ink.x1, 50.0);
    double s = std::min(
        {1.0, (100 - 2 * margin) / (right - left), (kGround - margin) / std::max(1.0, kGround - ink.y0)});
    double l = 50 + (left - 50) * s, r = 50 + (right - 50) * s, dx = 0;
    if (l < margin) dx = margin - l;
    if (r + dx > 100 - margin) dx = 100 - margin - r;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100, size / 100);
    cairo_rectangle(cr, 0, 0, 100, 100);  // bounds the replay
    cairo_clip(cr);
    replay(cr, rec, 50, kGround, 50 + dx, kGround, s);
    cairo_restore(cr);
    cairo_surface_destroy(rec);
}

namespace {

// A monster picture on the battle field: 300 x 300, and the outline weight wanted on it in pixels.
constexpr double kMonsterCanvas = 300;
constexpr double kFieldOutline = 4.6;

// Where the creature landed on its picture, in pixels.
struct FieldBox {
    double x0, y0, x1, y1;
};

FieldBox drawFieldMonster(cairo_t* cr, const std::string& name) {
    // The battle field shows an ordinary monster at half size with its picture's bottom-left
    // corner 80 px left of the screen's centre, a boss at full size 130 px left of it, and the
    // hero's 100 px wide frame ends 18 px right of the centre: so the hero covers the first
    // (80 + 18) / 0.5 = 196 columns of an ordinary monster's picture (an ordinary monster is also
    // the boss of its area, at full size: 148 columns) and the first 148 of a boss's.
    const Record& r = recordOf(name);
    const bool bossOnly = r.integer("boss") != 0;
    // The ground line (feet) lands 3 px above the bottom edge: room for the soles' outline and
    // the shadow; a glow reaching further down is cut there.
    const double left = (bossOnly ? 148 : 196) + 4, right = kMonsterCanvas - 3, top = 3,
                 ground = kMonsterCanvas - 3;
    // The largest scale at which the picture fits its place.
    auto fit = [&](const Ink& ink) {
        return std::min({kMonsterCanvas / 100, (right - left) / (ink.x1 - ink.x0),
                         (ground - top) / std::max(1.0, kGround - ink.y0)});
    };
    cairo_surface_t* probe = record(r, true);
    const double s0 = fit(inkOf(probe));
    cairo_surface_destroy(probe);
    // Outlines about as wide as the hero's on screen (2.3 px at half size), whatever the scale.
    WiderOutlines outlines(std::max(1.0, kFieldOutline / (lineWeight() * s0)));
    cairo_surface_t* rec = record(r, true);
    const Ink ink = inkOf(rec);
    const double s = fit(ink);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kMonsterCanvas, kMonsterCanvas);
    cairo_clip(cr);
    replay(cr, rec, ink.x0, kGround, left, ground, s);
    cairo_restore(cr);
    cairo_surface_destroy(rec);
    return {left, ground - (kGround - ink.y0) * s, left + (ink.x1 - ink.x0) * s, kMonsterCanvas};
}

}  // namespace

// Every area's monsters side by side with their names, then its bosses, after the area's five
// icons; the specials last. (After the families ran, before the contact sheets: it shows the
// icon frames and the monsters' thumbnails.)
void writeAreaSheet(Output& out) {
    const auto& d = descriptions();
    const int cell = 112, label = 30, head = 130;
    size_t widest = 0;
    std::vector<std::vector<const Record*>> rows;
    for (const auto& area : d.areas) {
        std::vector<const Record*> row, bosses;
        for (const auto& m : d.monsters)
            if (m.str("area") == area.str("id")) (m.integer("boss") ? bosses : row).push_back(&m);
        row.insert(row.end(), bosses.begin(), bosses.end());
        widest = std::max(widest, row.size());
        rows.push_back(row);
    }
    std::vector<const Record*> specials;
    for (const auto& m : d.monsters)
        if (m.str("area") == "none") specials.push_back(&m);
    rows.push_back(specials);
    Canvas c(head + int(widest) * cell, int(rows.size()) * (cell + label));
    cairo_set_source_rgb(c.cr, 0.78, 0.82, 0.86);
    cairo_paint(c.cr);
    for (size_t r = 0; r < rows.size(); ++r) {
        double y = double(r) * (cell + label);
        if (r % 2) {
            cairo_set_source_rgb(c.cr, 0.72, 0.76, 0.8);
            cairo_rectangle(c.cr, 0, y, c.w, cell + label);
            cairo_fill(c.cr);
        }
        std::string title =
            r < d.areas.size() ? d.areas[r].str("id") + " " + d.areas[r].str("name") : "special";
        text(c.cr, title, 8, y + 40, 18, hex(0xffffff), Align::Left, Font::Japanese, 3);
        for (int k = 0; r < d.areas.size() && k < 5; ++k) {
            auto icon = out.frames().find("main_area_" + id2(int(r) * 5 + k) + ".png");
            if (icon == out.frames().end()) continue;
            cairo_set_source_surface(c.cr, icon->second->surface, 4 + k * 24, y + 60);
            cairo_paint(c.cr);
        }
        for (size_t i = 0; i < rows[r].size(); ++i) {
            const Record& m = *rows[r][i];
            double x = head + double(i) * cell;
            if (m.integer("boss")) {
                cairo_set_source_rgba(c.cr, 1, 0.9, 0.5, 0.45);
                cairo_rectangle(c.cr, x + 2, y + 2, cell - 4, cell + label - 4);
                cairo_fill(c.cr);
            }
            // The pictures as written (close-ups of their creatures), not drawn once more.
            if (cairo_surface_t* t = out.thumb("monsters_close", "mob/" + m.str("file") + ".png")) {
                cairo_set_source_surface(c.cr, t, x + 8, y + 8);
                cairo_paint(c.cr);
            } else
                drawMonster(c.cr, m.str("file") + ".png", x + 8, y + 8, 96);
            text(c.cr, m.str("name"), x + cell / 2.0, y + cell + 12, 11, hex(0xffffff), Align::Centre,
                 Font::Japanese, 2.5);
            text(c.cr, m.str("file").substr(8), x + cell / 2.0, y + cell + 25, 9, hex(0x2b1d2a),
                 Align::Centre, Font::Latin, 0);
        }
    }
    out.writeContactPicture("monsters_by_area.png", c);
}

void monsterJobs(Output& out, Jobs& jobs) {
    gRecipeDir = out.recipeDir();
    std::vector<std::string> names;
    for (const auto& m : descriptions().monsters) names.push_back(m.str("file") + ".png");
    // A few pictures per job keeps the threads busy without a job per file.
    for (size_t i = 0; i < names.size(); i += 8) {
        std::vector<std::string> chunk(names.begin() + long(i),
                                       names.begin() + long(std::min(names.size(), i + 8)));
        jobs.push_back([&out, chunk] {
            for (const auto& n : chunk) {
                const int px = static_cast<int>(kMonsterCanvas);
                Canvas c(px, px);
                const FieldBox box = drawFieldMonster(c.cr, n);
                out.writePng("monsters", "mob/" + n, c);
                // A close-up of the creature for the area sheet: the square around it.
                const double side = std::min(kMonsterCanvas, std::max(box.x1 - box.x0, box.y1 - box.y0) + 8);
                const double x0 = std::clamp((box.x0 + box.x1 - side) / 2, 0.0, kMonsterCanvas - side);
                Canvas close(static_cast<int>(std::ceil(side)), static_cast<int>(std::ceil(side)));
                cairo_set_source_surface(close.cr, c.surface, -std::floor(x0), side - kMonsterCanvas);
                cairo_paint(close.cr);
                out.addThumb("monsters_close", "mob/" + n, close.surface);
            }
        });
    }
}

}  // namespace resgen
