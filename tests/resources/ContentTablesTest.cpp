// The shipped text and data tables and particle files, read the way the game reads them: shapes,
// counts, element types, value ranges, printf formats and the limits the game's formulas need.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/base/PropertyList.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "tests/resources/TextColumns.h"

using eng::PropertyList;
using eng::Value;
using eng::ValueMap;
using eng::ValueVector;
using Type = eng::Value::Type;

namespace {

// The conversion letters of a printf format in order; "%%" is a literal percent sign.
std::string conversions(const std::string& format) {
    std::string letters;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        // The increment steps onto the character after the percent sign. If that is another
        // percent sign, the loop's own increment passes it, so "%d%%" gives just "d".
        if (++i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::strchr("-+ #0123456789.*hlLjzt", format[i])) ++i;
        // Flags, width, precision and length have been skipped by now, so "%5.1f" gives "f" and
        // "%lld" gives "d" like a plain "%d". A percent sign that someone forgot to double is
        // caught as well: in "50% off" the blank counts as a flag and the result is "o". A lone
        // sign at the end gives "?", which matches no expected string.
        letters += i < format.size() ? format[i] : '?';
    }
    return letters;
}

// The widest single line counts, not the sum of the lines, and a text without lines has width 0.
double widestLine(const std::string& text) {
    double widest = 0;
    for (const auto& line : lines(text)) widest = std::max(widest, columns(line));
    return widest;
}

ValueVector rows(const std::string& file) {
    return PropertyList::readVectorFromFile("plist/" + file);
}

// A text field: a non-empty string without a raw line break; `escaped` fields may use "\n".
void expectText(const ValueMap& row, const std::string& key, bool escaped, const std::string& where) {
    auto it = row.find(key);
    // ASSERT returns from this helper only; the calling test carries on with its next check. That
    // is also why the helper returns void, as the ASSERT macros require.
    ASSERT_NE(it, row.end()) << where << " has no \"" << key << "\"";
    ASSERT_EQ(it->second.getType(), Type::String) << where << " " << key;
    const std::string text = it->second.asString();
    EXPECT_FALSE(text.empty()) << where << " " << key;
    EXPECT_EQ(text.find('\n'), std::string::npos) << where << " " << key << ": raw line break";
    // Fields that are not `escaped` are shown as they stand, so the two characters would appear on
    // the screen.
    if (!escaped) {
        EXPECT_EQ(text.find("\\n"), std::string::npos) << where << " " << key << " shows \\n literally";
    }
}

// The function returns a value, so it cannot use ASSERT and leaves early by hand. INT_MIN for a
// missing key makes the callers' lower bounds fail too, instead of letting an invented 0 pass. A
// value of the wrong type is reported and still read as an integer.
int intField(const ValueMap& row, const std::string& key, const std::string& where) {
    auto it = row.find(key);
    EXPECT_NE(it, row.end()) << where << " has no \"" << key << "\"";
    if (it == row.end()) return INT_MIN;
    EXPECT_EQ(it->second.getType(), Type::Int) << where << " " << key << " is not an <integer>";
    return it->second.asInt();
}

// The order matters: the equipment test pairs these files by index with the item counts 12, 21 and
// 24.
const char* const kEquipmentFiles[3] = {"player_c_ja.plist", "player_w_ja.plist", "player_a_ja.plist"};

// The largest special percentage of type t that the worn items (one of each kind) can add.
int bestWornSpecial(int t) {
    int sum = 0;
    for (const char* file : kEquipmentFiles) {
        // Only one item of a kind is worn, so each file adds its best item and not the sum of all.
        // Best values of 5, 3 and none give 5 + 3 + 0 = 8. Starting at 0 lets a kind without this
        // type add nothing.
        int best = 0;
        for (const auto& item : rows(file)) {
            const auto& m = item.asValueMap();
            if (m.at("type").asInt() == t) best = std::max(best, m.at("percent").asInt());
        }
        sum += best;
    }
    return sum;
}

TEST(ContentTables, StringsHoldTheShareTextWithOneAreaNumber) {
    ValueMap strings = PropertyList::readMapFromFile("plist/strings_ja.plist");
    // Has to stop the test before the lookup with [] below, which would insert an empty entry for
    // a missing key.
    ASSERT_EQ(strings.count("sns_setting_text"), 1u);
    expectText(strings, "sns_setting_text", true, "strings");
    // Exactly one integer conversion: a second one would read an argument that is not passed, and
    // none would drop the area number.
    EXPECT_EQ(conversions(strings["sns_setting_text"].asString()), "d");
}

TEST(ContentTables, EveryImageTheLineUpCanDrawHasAShortName) {
    std::vector<std::string> images;
    char name[32];
    // 185 + 14 + 7 images and the two named singly below make 208, the exact number of entries the
    // table must have.
    for (int i = 0; i < 185; ++i)
        images.push_back((std::snprintf(name, sizeof name, "monster_n_%03d.png", i), name));
    for (int i = 0; i < 14; ++i)
        images.push_back((std::snprintf(name, sizeof name, "monster_c_%02d.png", i), name));
    for (int i = 0; i < 7; ++i)
        images.push_back((std::snprintf(name, sizeof name, "monster_s_%02d.png", i), name));
    images.push_back("monster_g_00.png");
    images.push_back("monster_g_01.png");

    ValueMap mobs = PropertyList::readMapFromFile("plist/mob_ja.plist");
    // Compared before the loop, because mobs[image] inserts an entry for a missing image and would
    // change the size. Equal sizes together with the presence of each image mean that the table
    // has no surplus names.
    EXPECT_EQ(mobs.size(), images.size()) << "only line-up images are named";
    std::set<std::string> names;
    for (const auto& image : images) {
        expectText(mobs, image, false, image);
        EXPECT_LE(columns(mobs[image].asString()), 16) << image << " is too long for the stage plate";
        names.insert(mobs[image].asString());
    }
    // The set drops duplicates, so two images with one name leave it smaller than the list.
    EXPECT_EQ(names.size(), images.size()) << "two images share a name";
    EXPECT_EQ(mobs["monster_g_00.png"].asString(), "宝箱さん");
    EXPECT_EQ(mobs["monster_g_01.png"].asString(), "闇堕ち女神");
}

TEST(ContentTables, RelicsHaveHonestFormatsAndTypedNumbers) {
    ValueVector relics = rows("relic_ja.plist");
    // The loop indexes rows 0 to 19 directly, so any other count has to stop the test first.
    ASSERT_EQ(relics.size(), 20u);
    // The effect of one level as the game applies it: +10 % damage for relics 0 and 19, 9 % of
    // the movement time for relic 18, one point, second or percent for the rest.
    for (int r = 0; r < 20; ++r) {
        const std::string where = "relic " + std::to_string(r);
        const auto& row = relics[r].asValueMap();
        expectText(row, "name", false, where);
        expectText(row, "unit", false, where);
        expectText(row, "detail", true, where);
        // Unit and detail are each formatted with one integer. A percent sign meant for display
        // must be doubled, or it counts as a further conversion and fails here.
        EXPECT_EQ(conversions(row.at("unit").asString()), "d") << where;
        EXPECT_EQ(conversions(row.at("detail").asString()), "d") << where;
        EXPECT_LE(lines(row.at("detail").asString()).size(), 2u) << where;
        EXPECT_LE(widestLine(row.at("detail").asString()), 17) << where;
        int cost = intField(row, "cost", where);
        int upnum = intField(row, "upnum", where);
        int maxlv = intField(row, "maxlv", where);
        EXPECT_EQ(upnum, r == 0 || r == 19 ? 10 : r == 18 ? 9 : 1) << where;
        EXPECT_GE(cost, 0) << where;
        EXPECT_GE(maxlv, 1) << where;
        // Crystal costs are 32-bit: the whole climb to the maximum must fit.
        EXPECT_LT(static_cast<long long>(cost) * maxlv * (maxlv - 1) / 2, INT_MAX) << where;
    }
}

// These bounds depend on formulas in the game, not on the table's layout. Raising a maximum level
// or an equipment percentage can break one of them although each row looks valid by itself.
TEST(ContentTables, RelicMaximaRespectTheLimitsOfTheFormulas) {
    ValueVector relics = rows("relic_ja.plist");
    ASSERT_EQ(relics.size(), 20u);
    auto maxlv = [&](int r) { return relics[r].asValueMap().at("maxlv").asInt(); };

    // Relic r belongs to skill r - 1, so relics 1 to 6 cover skills 0 to 5. At one percent a
    // level, level 100 would take off the whole cooldown.
    for (int r = 1; r <= 6; ++r)
        EXPECT_LT(maxlv(r), 100) << "cooldown of skill " << r - 1 << " would reach 0";
    EXPECT_LE(maxlv(17), 8) << "an area would start at its boss stage";
    // One level figure feeds the three time formulas below. The first two allow at most 11 levels,
    // leaving 0.01 and 0.1, and at 12 both are negative. The third reaches 0 only at level 20, so
    // it is the loosest of them.
    const int L = maxlv(18);
    EXPECT_GT(1.0 - 0.09 * L, 0.0) << "walk-in time";
    EXPECT_GT(10.0 - 0.9 * L, 0.0) << "background scroll period";
    EXPECT_GT(0.2 - 0.01 * L, 0.0) << "run frame time";
    // Relic 12 and the worn type-4 specials together take a percentage off a boss's hit points.
    EXPECT_LT(maxlv(12) + bestWornSpecial(4), 100);
    // Chest chance in points of 100, base 1; crystal-boss chance base 5, ordinary bosses below 95.
    EXPECT_LT(1 + maxlv(14) + bestWornSpecial(2), 100);
    // The bound is strict: a maximum of 50 with worn specials of 39 gives 94 and passes, one more
    // point gives 95 and fails. Both a relic change and an equipment change can push it over.
    EXPECT_LT(5 + maxlv(15) + bestWornSpecial(1), 95);
}

TEST(ContentTables, CompanionsHaveFiveArmoursAndSevenPassives) {
    ValueVector companions = rows("mercenary_ja.plist");
    ASSERT_EQ(companions.size(), 13u);
    // Summed over the passives of all 13 companions, not per companion, because the limit at the
    // end applies to everything together.
    int criticalPoints = 0;
    for (int m = 0; m < 13; ++m) {
        const std::string where = "companion " + std::to_string(m);
        const auto& row = companions[m].asValueMap();
        expectText(row, "name", false, where);
        // Presence is checked first because at() throws on a missing key, which would end the test
        // without naming the companion.
        ASSERT_EQ(row.count("armor"), 1u) << where;
        ASSERT_EQ(row.count("passive"), 1u) << where;
        const auto& armours = row.at("armor").asValueVector();
        const auto& passives = row.at("passive").asValueVector();
        // The exact counts protect the indexed loops below, which read armours 0 to 4 and passives
        // 0 to 6.
        ASSERT_EQ(armours.size(), 5u) << where;
        ASSERT_EQ(passives.size(), 7u) << where;
        for (int k = 0; k < 5; ++k) {
            const std::string at = where + " armour " + std::to_string(k);
            const auto& armour = armours[k].asValueMap();
            expectText(armour, "name", false, at);
            int type = intField(armour, "type", at);
            EXPECT_GE(type, 0) << at;
            EXPECT_LE(type, 10) << at;
            // Armour 0 is always owned at level 1; its bonus counts the levels above 1.
            if (k == 0) {
                EXPECT_EQ(type, 0) << at;
            }
        }
        for (int j = 0; j < 7; ++j) {
            const std::string at = where + " passive " + std::to_string(j);
            const auto& passive = passives[j].asValueMap();
            int type = intField(passive, "type", at);
            int percent = intField(passive, "percent", at);
            EXPECT_GE(type, 0) << at;
            EXPECT_LE(type, 8) << at;
            // A passive has to do something, so 0 percent is refused here, unlike in the equipment
            // tables, where items without a special have 0.
            EXPECT_GT(percent, 0) << at;
            EXPECT_LE(percent, 1000) << at;
            // Type numbers belong to their own table: 4 means critical points for a passive, while
            // for worn equipment 4 takes a percentage off a boss's hit points.
            if (type == 4) criticalPoints += percent;
        }
    }
    // Critical chance is counted in points on a base of 2; the passives may add only a little.
    EXPECT_LE(criticalPoints, 10);
}

TEST(ContentTables, EquipmentKindsHaveTheirItemCountsAndValidSpecials) {
    // One count for each entry of kEquipmentFiles, in the same order. Adding or removing an item
    // means changing the number here as well.
    const size_t counts[3] = {12, 21, 24};
    for (int kind = 0; kind < 3; ++kind) {
        ValueVector items = rows(kEquipmentFiles[kind]);
        ASSERT_EQ(items.size(), counts[kind]) << kEquipmentFiles[kind];
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string where = std::string(kEquipmentFiles[kind]) + " item " + std::to_string(i);
            const auto& item = items[i].asValueMap();
            expectText(item, "name", true, where);
            // The name may contain "\n", so the limit of 7 columns applies to each line of it.
            EXPECT_LE(widestLine(item.at("name").asString()), 7) << where << " is wider than its plate";
            int num = intField(item, "num", where);
            int rarity = intField(item, "rarity", where);
            int type = intField(item, "type", where);
            int percent = intField(item, "percent", where);
            EXPECT_GE(num, 0) << where;
            if (i == 0) {
                // Only the first item is held to exactly 0; later items may have any value from 0
                // up.
                EXPECT_EQ(num, 0) << "the starting item adds nothing";
            }
            EXPECT_GE(rarity, 1) << where;
            EXPECT_LE(rarity, 5) << where;
            EXPECT_GE(type, 0) << where;
            EXPECT_LE(type, 6) << where;
            // Compares two truth values: type 0 with percent 0 passes, and so does type 3 with
            // percent 5. Type 0 with percent 5, or type 3 with percent 0, fails.
            EXPECT_EQ(type == 0, percent == 0)
                << where << ": a special needs a value and only a special has one";
            EXPECT_GE(percent, 0) << where;
        }
    }
}

TEST(ContentTables, SkillRowsFormatTheirEffectValue) {
    ValueVector skills = rows("skill_ja.plist");
    ASSERT_EQ(skills.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        const std::string where = "skill " + std::to_string(k);
        const auto& row = skills[k].asValueMap();
        expectText(row, "name", false, where);
        expectText(row, "unit", false, where);
        expectText(row, "detail", true, where);
        // Rows 0..5 show the computed effect; the restructure row has none to show.
        EXPECT_EQ(conversions(row.at("detail").asString()), k < 6 ? "s" : "") << where;
        EXPECT_LE(lines(row.at("detail").asString()).size(), 2u) << where;
        // One column more than the relic details are allowed.
        EXPECT_LE(widestLine(row.at("detail").asString()), 18) << where;
    }
}

TEST(ContentTables, ParticleFilesCarryEveryKeyTheLoaderReads) {
    const char* const numeric[] = {"maxParticles",
                                   "angle",
                                   "angleVariance",
                                   "duration",
                                   "blendFuncSource",
                                   "blendFuncDestination",
                                   "startColorRed",
                                   "startColorGreen",
                                   "startColorBlue",
                                   "startColorAlpha",
                                   "startColorVarianceRed",
                                   "startColorVarianceGreen",
                                   "startColorVarianceBlue",
                                   "startColorVarianceAlpha",
                                   "finishColorRed",
                                   "finishColorGreen",
                                   "finishColorBlue",
                                   "finishColorAlpha",
                                   "finishColorVarianceRed",
                                   "finishColorVarianceGreen",
                                   "finishColorVarianceBlue",
                                   "finishColorVarianceAlpha",
                                   "startParticleSize",
                                   "startParticleSizeVariance",
                                   "finishParticleSize",
                                   "finishParticleSizeVariance",
                                   "sourcePositionx",
                                   "sourcePositiony",
                                   "sourcePositionVariancex",
                                   "sourcePositionVariancey",
                                   "rotationStart",
                                   "rotationStartVariance",
                                   "rotationEnd",
                                   "rotationEndVariance",
                                   "emitterType",
                                   "gravityx",
                                   "gravityy",
                                   "speed",
                                   "speedVariance",
                                   "radialAcceleration",
                                   "radialAccelVariance",
                                   "tangentialAcceleration",
                                   "tangentialAccelVariance",
                                   "maxRadius",
                                   "maxRadiusVariance",
                                   "minRadius",
                                   "rotatePerSecond",
                                   "rotatePerSecondVariance",
                                   "particleLifespan",
                                   "particleLifespanVariance"};
    // The textures a particle file may name; the loop also requires the file itself to exist
    // beside the tables, and a missing one fails instead of skipping the test.
    const std::set<std::string> textures = {"particle_spark.png", "particle_star.png", "particle_glow.png",
                                            "particle_petal.png"};
    const std::set<int> blends = {0, 1, 768, 769, 770, 771, 772, 773, 774, 775};
    struct Case {
        const char* file;
        bool finite;  // removed when finished, or guarded by a tag: it must end by itself
    };
    const Case cases[] = {{"particle_texture.plist", true},
                          {"particle_texture_tap.plist", true},
                          {"skill_on_texture.plist", false},
                          {"skill_0_texture.plist", true},
                          {"goddess_particle_texture.plist", false}};
    for (const auto& c : cases) {
        ValueMap p = PropertyList::readMapFromFile(std::string("plist/") + c.file);
        ASSERT_FALSE(p.empty()) << c.file;
        for (const char* key : numeric) {
            // Checked before p[key] is used, since the lookup with [] would add the missing key
            // and hide its absence from later checks.
            ASSERT_EQ(p.count(key), 1u) << c.file << " lacks " << key;
            Type t = p[key].getType();
            // Whole numbers may be stored as integers and the rest as reals, so both types pass; a
            // number written as a string does not.
            EXPECT_TRUE(t == Type::Int || t == Type::Double) << c.file << " " << key;
        }
        EXPECT_EQ(textures.count(p["textureFileName"].asString()), 1u) << c.file;
        EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist("plist/" + p["textureFileName"].asString()))
            << c.file << ": texture not generated";
        EXPECT_EQ(blends.count(p["blendFuncSource"].asInt()), 1u) << c.file;
        EXPECT_EQ(blends.count(p["blendFuncDestination"].asInt()), 1u) << c.file;
        EXPECT_TRUE(p["emitterType"].asInt() == 0 || p["emitterType"].asInt() == 1) << c.file;
        EXPECT_GT(p["maxParticles"].asInt(), 0) << c.file;
        EXPECT_GT(p["particleLifespan"].asDouble(), 0) << c.file;
        for (const char* key : numeric) {
            // Picks the start and finish colour components, which must lie between 0 and 1.
            // startColorRed is checked, startColorVarianceRed is left out.
            if (std::strstr(key, "Color") && !std::strstr(key, "Variance")) {
                EXPECT_GE(p[key].asDouble(), 0) << c.file << " " << key;
                EXPECT_LE(p[key].asDouble(), 1) << c.file << " " << key;
            }
        }
        // For effects that are not marked finite the duration only has to be a number; its value
        // is not restricted.
        if (c.finite) {
            EXPECT_GT(p["duration"].asDouble(), 0) << c.file << " never ends";
        }
    }
    // Taps come up to 30 a second: each burst must be brief and small.
    ValueMap tap = PropertyList::readMapFromFile("plist/particle_texture_tap.plist");
    // maxParticles divided by the lifespan is the number emitted per second, and the duration
    // turns that into the total of one burst. 20 particles living 0.5 s give 40 a second, so 0.1 s
    // emits 4. With 30 particles and 0.2 s it would be 12, over the limit of 10.
    double emitted =
        tap["maxParticles"].asDouble() / tap["particleLifespan"].asDouble() * tap["duration"].asDouble();
    // Both limits are needed: a slow emitter could stay under 10 particles and still run on long
    // after the tap.
    EXPECT_LE(tap["duration"].asDouble(), 0.2);
    EXPECT_LE(emitted, 10);
}

}  // namespace
