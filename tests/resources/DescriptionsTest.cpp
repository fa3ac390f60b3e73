// The descriptions that the art and the name tables are both made from (resources/recipes): every
// name in a shipped table is its description's name, and the kind the name says (by the words of
// its kind) is the kind its picture is drawn as: monsters, weapons, costumes, slash colours, the
// item each companion holds and the head gear of an armour. Areas show different creatures, and
// every boss is stronger kin of a monster of its area.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/PropertyList.h"
#include "engine/base/Value.h"
#include "tools/resgen/RecordFile.h"

using eng::PropertyList;
using eng::ValueMap;
using eng::ValueVector;
using resgen::kindOfName;
using resgen::TextRecord;

namespace {

// Reads from the source tree, while the tables are read from the resource folder. A table that
// wasn't made again after its description changed therefore shows up as a different name.
std::vector<TextRecord> description(const std::string& file) {
    return resgen::readTextRecords(std::string(ZQ_SOURCE_DIR) + "/resources/recipes/" + file);
}

std::vector<TextRecord> ofKind(const std::vector<TextRecord>& all, const std::string& kind) {
    return resgen::recordsOfKind(all, kind);
}

// Gives the two-digit ids the descriptions use: 7 becomes "07" and 12 stays "12".
std::string id2(int i) {
    return (i < 10 ? "0" : "") + std::to_string(i);
}

// The record of `kind` whose `key` is `value`; an empty record when there is none.
TextRecord find(const std::vector<TextRecord>& all, const std::string& kind, const std::string& key,
                const std::string& value) {
    // The first match wins, so a second record with the same id would go unnoticed here.
    for (const auto& r : all)
        if (r.kind == kind && r.str(key) == value) return r;
    // A record that was found has a non-empty kind, so callers can test kind.empty() to see that
    // nothing matched.
    return {};
}

std::string tableName(const ValueVector& table, size_t row) {
    // A row past the end gives an empty name, so the comparison fails with a message instead of
    // reading outside the table.
    return row < table.size() ? table[row].asValueMap().at("name").asString() : "";
}

TEST(Descriptions, MonsterNamesSayTheKindTheirPictureIsDrawnAs) {
    const auto all = description("monsters.txt");
    // The words are gathered once from the kind records; kindOfName then uses them to read a kind
    // out of each monster's name.
    const auto words = resgen::vocabulary(all, "kind");
    std::set<std::string> kinds;
    for (const auto& k : ofKind(all, "kind")) kinds.insert(k.str("id"));
    ValueMap table = PropertyList::readMapFromFile("plist/mob_ja.plist");
    const auto monsters = ofKind(all, "monster");
    ASSERT_EQ(monsters.size(), 208u);
    // Taken before any table[file] access that could add entries. With each file also found in the
    // table, equal counts leave no room for names without a description.
    EXPECT_EQ(table.size(), monsters.size());
    for (const auto& m : monsters) {
        const std::string file = m.str("file") + ".png", name = m.str("name"), kind = m.str("kind");
        ASSERT_EQ(table.count(file), 1u) << file << " has no name in the table";
        EXPECT_EQ(table[file].asString(), name) << file << ": the table was not made from the descriptions";
        EXPECT_EQ(kinds.count(kind), 1u) << file << ": no drawer for kind " << kind;
        // Ties name and picture together: the drawer goes by the recorded kind, the player by the
        // words of the name, and both must agree.
        EXPECT_EQ(kindOfName(name, words), kind) << file << " \"" << name << "\" is drawn as " << kind;
    }
}

TEST(Descriptions, EveryAreaShowsDifferentCreaturesAndEveryBossIsKinOfOne) {
    const auto all = description("monsters.txt");
    const size_t areas = ofKind(all, "area").size();
    ASSERT_EQ(areas, 15u);
    // A multiset keeps repeats, so a kind that occurs twice in an area counts 2; a plain set would
    // hide it.
    std::map<std::string, std::multiset<std::string>> kindsOfArea;
    for (int i = 0; i < 185; ++i) {
        char file[20];
        std::snprintf(file, sizeof file, "monster_n_%03d", i);
        TextRecord m = find(all, "monster", "file", file);
        ASSERT_FALSE(m.kind.empty()) << file;
        // monster_n_i is the boss of area i, whose background is (i div 5) mod 15.
        EXPECT_EQ(m.str("area"), std::to_string(i / 5 % 15)) << file;
        // Each area collects blocks of five that lie 75 apart: i = 77 gives 77 / 5 = 15 and 15 mod
        // 15 = 0, so it joins monsters 0 to 4 in area 0. With 185 monsters, areas 0 to 6 hold 15
        // creatures and the others 10.
        kindsOfArea[m.str("area")].insert(m.str("kind"));
    }
    for (const auto& [area, kinds] : kindsOfArea)
        for (const auto& k : kinds)
            EXPECT_EQ(kinds.count(k), 1u) << "area " << area << " has two of kind " << k;
    int bosses = 0;
    for (const auto& m : ofKind(all, "monster")) {
        // Ordinary monsters are skipped, and so are bosses without an area, which have no
        // neighbours to be kin of.
        if (!m.integer("boss") || m.str("area") == "none") continue;
        ++bosses;
        EXPECT_EQ(kindsOfArea[m.str("area")].count(m.str("kind")), 1u)
            << m.str("file") << " (" << m.str("kind") << ") has no kin in area " << m.str("area");
    }
    // Makes sure that the loop really met the bosses; a lost boss mark would otherwise just leave
    // them unchecked.
    EXPECT_EQ(bosses, 14 + 7) << "the rare and story bosses";
}

TEST(Descriptions, WeaponCostumeAndSlashNamesSayWhatTheirPicturesShow) {
    const auto weapons = description("weapons.txt"), people = description("people.txt");
    // Each table has its own vocabulary, so that a word is read as a weapon, an outfit or a colour
    // according to the name it stands in.
    const auto kindWords = resgen::vocabulary(weapons, "weaponkind");
    const auto outfitWords = resgen::vocabulary(people, "outfit");
    const auto colourWords = resgen::vocabulary(weapons, "colourword");
    ValueVector w = PropertyList::readVectorFromFile("plist/player_w_ja.plist");
    ValueVector c = PropertyList::readVectorFromFile("plist/player_c_ja.plist");
    ValueVector a = PropertyList::readVectorFromFile("plist/player_a_ja.plist");
    ASSERT_EQ(w.size(), 21u);
    ASSERT_EQ(c.size(), 12u);
    ASSERT_EQ(a.size(), 24u);
    for (int i = 0; i < 21; ++i) {
        TextRecord r = find(weapons, "weapon", "id", id2(i));
        EXPECT_EQ(tableName(w, size_t(i)), r.str("name")) << "weapon " << i;
        EXPECT_EQ(kindOfName(r.str("name"), kindWords), r.str("kind"))
            << "weapon " << i << " " << r.str("name");
    }
    for (int i = 0; i < 12; ++i) {
        TextRecord r = find(people, "hero_form", "id", id2(i));
        EXPECT_EQ(tableName(c, size_t(i)), r.str("name")) << "costume " << i;
        EXPECT_EQ(kindOfName(r.str("name"), outfitWords), r.str("outfit"))
            << "costume " << i << " " << r.str("name");
    }
    // The game tints slash i with colour number i mod 12 of the cloth ring.
    std::vector<std::string> ring;
    // The ring follows the order of the lines in the palette file, so moving a cloth colour there
    // changes which slash gets it.
    std::ifstream palette(std::string(ZQ_SOURCE_DIR) + "/resources/recipes/palette.txt");
    for (std::string line; std::getline(palette, line);)
        if (line.rfind("cloth_", 0) == 0) ring.push_back(line.substr(0, line.find(' ')));
    // Also catches a palette that can't be opened, which leaves the ring empty, before the loop
    // indexes it.
    ASSERT_EQ(ring.size(), 12u);
    for (int i = 0; i < 24; ++i) {
        TextRecord r = find(weapons, "slash", "id", id2(i));
        EXPECT_EQ(tableName(a, size_t(i)), r.str("name")) << "slash " << i;
        // The 24 slashes go round the 12 colours twice: slash 1 and slash 13 both have to use
        // ring[1].
        EXPECT_EQ(r.str("colour"), ring[size_t(i % 12)])
            << "slash " << i << " is tinted another colour in the game";
        EXPECT_EQ(kindOfName(r.str("name"), colourWords), r.str("colour"))
            << "slash " << i << " " << r.str("name");
    }
}

TEST(Descriptions, CompanionsHoldWhatTheirNamesSayAndArmoursWearTheirHeadGear) {
    const auto people = description("people.txt"), weapons = description("weapons.txt");
    const auto roleWords = resgen::vocabulary(people, "role");
    const auto headWords = resgen::vocabulary(people, "headword");
    ValueVector table = PropertyList::readVectorFromFile("plist/mercenary_ja.plist");
    ASSERT_EQ(table.size(), 13u);
    for (int m = 0; m < 13; ++m) {
        TextRecord c = find(people, "companion", "id", id2(m));
        const std::string name = c.str("name");
        EXPECT_EQ(tableName(table, size_t(m)), name) << "companion " << m;
        // Follows the companion's weapon id to the weapon record; the kind found there is what the
        // role word in the companion's name is compared with.
        TextRecord held = find(weapons, "weapon", "id", c.str("weapon"));
        ASSERT_FALSE(held.kind.empty()) << name << " holds no described weapon";
        EXPECT_EQ(kindOfName(name, roleWords), held.str("kind")) << name << " holds a " << held.str("kind");
        const auto& armours = table[size_t(m)].asValueMap().at("armor").asValueVector();
        ASSERT_EQ(armours.size(), 5u);
        for (int k = 0; k < 5; ++k) {
            TextRecord a;
            // An armour is found by its owner and its number together. A record without a number
            // reads as -1 and so never matches 0 to 4.
            for (const auto& r : ofKind(people, "armour"))
                if (r.str("of") == id2(m) && r.integer("k", -1) == k) a = r;
            EXPECT_EQ(armours[size_t(k)].asValueMap().at("name").asString(), a.str("name"))
                << name << " armour " << k;
            const std::string head = kindOfName(a.str("name"), headWords);
            // Many names need not mention head gear. Only a name that does is held to its picture,
            // and a record without a head entry counts as "none" and fails.
            if (!head.empty()) {
                EXPECT_EQ(head, a.str("head", "none")) << a.str("name");
            }
        }
    }
}

}  // namespace
