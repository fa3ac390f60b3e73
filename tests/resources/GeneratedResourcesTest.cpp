// Checks the generated resource folder against the inventory: every file and every sprite frame
// the game can ask for exists, frames keep their canvas rules, textures stay within 2048 x 2048
// and repeat-wrapped textures are powers of two.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "engine/base/PropertyList.h"
#include "engine/platform/Image.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "tools/resgen/Inventory.h"

namespace fs = std::filesystem;

namespace {

std::string resourceDir() {
    if (const char* env = std::getenv("ZQ_RESOURCES")) return env;
    return ZQ_RESOURCE_DIR;
}

std::string inventoryDir() {
    return std::string(ZQ_SOURCE_DIR) + "/resources/inventory";
}

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct PngSize {
    int w = 0, h = 0;
};

// Width and height from the PNG header; zero when the file is not a PNG.
PngSize pngSize(const fs::path& p) {
    std::string b = readText(p);
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {};
    auto be = [&](size_t o) {
        return int((uint8_t(b[o]) << 24) | (uint8_t(b[o + 1]) << 16) | (uint8_t(b[o + 2]) << 8) |
                   uint8_t(b[o + 3]));
    };
    return {be(16), be(20)};
}

bool isPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

struct SheetFrame {
    int x, y, w, h, sx, sy, sw, sh;
};
struct Sheet {
    std::map<std::string, SheetFrame> frames;
    int w = 0, h = 0;
    std::string texture;
};

// Reads a sheet through the engine's property-list reader, as the game does.
Sheet readSheet(const fs::path& plist) {
    Sheet s;
    eng::ValueMap root = eng::PropertyList::readMapFromFile(plist.string());
    if (!root.count("frames")) return s;
    for (const auto& [name, v] : root["frames"].asValueMap()) {
        const eng::ValueMap& f = v.asValueMap();
        SheetFrame r{};
        int sw = 0, sh = 0;
        std::sscanf(f.at("frame").asString().c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h);
        std::sscanf(f.at("sourceColorRect").asString().c_str(), "{{%d,%d},", &r.sx, &r.sy);
        std::sscanf(f.at("sourceSize").asString().c_str(), "{%d,%d}", &sw, &sh);
        r.sw = sw;
        r.sh = sh;
        s.frames[name] = r;
    }
    const eng::ValueMap& meta = root["metadata"].asValueMap();
    std::sscanf(meta.at("size").asString().c_str(), "{%d,%d}", &s.w, &s.h);
    s.texture = meta.at("textureFileName").asString();
    return s;
}

class GeneratedResources : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        frames_ = resgen::readInventory(inventoryDir() + "/frames.txt", true);
        files_ = resgen::readInventory(inventoryDir() + "/files.txt", false);
        for (const auto& e : frames_)
            if (!sheets_.count(e.sheet))
                sheets_[e.sheet] = readSheet(fs::path(resourceDir()) / "images" / (e.sheet + ".plist"));
    }
    static inline std::vector<resgen::InventoryEntry> frames_, files_;
    static inline std::map<std::string, Sheet> sheets_;
};

TEST_F(GeneratedResources, InventoryListsEverything) {
    // 1,423 fixed frames (story player frames included) plus the story cast; 230 pictures read by path plus
    // fonts and sounds.
    EXPECT_EQ(frames_.size(), 1423u + 44u);  // 44 story cast frames
    EXPECT_GE(files_.size(), 230u + 4u + 5u + 25u + 8u);
}

TEST_F(GeneratedResources, EveryFileExistsWithItsSizeRule) {
    for (const auto& e : files_) {
        fs::path p = fs::path(resourceDir()) / e.name;
        ASSERT_TRUE(fs::exists(p)) << e.name;
        EXPECT_GT(fs::file_size(p), 0u) << e.name;
        if (p.extension() != ".png") continue;
        PngSize s = pngSize(p);
        EXPECT_GT(s.w, 0) << e.name << " is not a PNG";
        EXPECT_LE(s.w, 2048) << e.name;
        EXPECT_LE(s.h, 2048) << e.name;
        if (e.hasRule("pot")) {
            EXPECT_TRUE(isPowerOfTwo(s.w) && isPowerOfTwo(s.h)) << e.name << " " << s.w << "x" << s.h;
        }
        if (auto v = e.ruleValue("height"); !v.empty()) {
            EXPECT_EQ(s.h, std::stoi(v)) << e.name;
        }
        if (auto v = e.ruleValue("size"); !v.empty()) {
            EXPECT_EQ(std::to_string(s.w) + "x" + std::to_string(s.h), v) << e.name;
        }
    }
}

TEST_F(GeneratedResources, EverySheetFitsItsTexture) {
    for (const auto& [name, sheet] : sheets_) {
        ASSERT_FALSE(sheet.frames.empty()) << name;
        EXPECT_EQ(sheet.texture, name + ".png");
        PngSize s = pngSize(fs::path(resourceDir()) / "images" / (name + ".png"));
        EXPECT_EQ(s.w, sheet.w) << name;
        EXPECT_EQ(s.h, sheet.h) << name;
        EXPECT_LE(s.w, 2048) << name;
        EXPECT_LE(s.h, 2048) << name;
        for (const auto& [fname, f] : sheet.frames) {
            EXPECT_LE(f.x + f.w, sheet.w) << name << " " << fname;
            EXPECT_LE(f.y + f.h, sheet.h) << name << " " << fname;
            EXPECT_LE(f.sx + f.w, f.sw) << name << " " << fname;
            EXPECT_LE(f.sy + f.h, f.sh) << name << " " << fname;
        }
    }
}

TEST_F(GeneratedResources, EveryFrameIsInItsSheetAndKeepsItsCanvasRule) {
    std::map<std::string, std::pair<std::string, SheetFrame>> groupCanvas;
    for (const auto& e : frames_) {
        const auto& sheet = sheets_[e.sheet];
        auto it = sheet.frames.find(e.name);
        ASSERT_TRUE(it != sheet.frames.end()) << e.name << " missing from " << e.sheet;
        const SheetFrame& f = it->second;
        if (e.hasRule("untrimmed")) {
            EXPECT_TRUE(f.sx == 0 && f.sy == 0 && f.w == f.sw && f.h == f.sh) << e.name << " was trimmed";
        }
        if (e.hasRule("inside")) {
            EXPECT_TRUE(f.sx > 0 && f.sy > 0 && f.sx + f.w < f.sw && f.sy + f.h < f.sh)
                << e.name << " is cut off by its canvas";
        }
        if (auto g = e.ruleValue("canvas"); !g.empty()) {
            auto [pos, fresh] = groupCanvas.try_emplace(g, e.name, f);
            if (!fresh) {
                EXPECT_TRUE(pos->second.second.sw == f.sw && pos->second.second.sh == f.sh)
                    << e.name << " has another canvas than " << pos->second.first << " (group " << g << ")";
            }
        }
    }
}

TEST_F(GeneratedResources, BitmapFontHasPrintableAscii) {
    std::string fnt = readText(fs::path(resourceDir()) / "fonts/sf-intellivised.fnt");
    for (int c = 32; c <= 126; ++c)
        EXPECT_NE(fnt.find("char id=" + std::to_string(c) + " "), std::string::npos) << "glyph " << c;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(fnt, m, std::regex(R"re(page id=0 file="([^"]+)")re")));
    EXPECT_TRUE(fs::exists(fs::path(resourceDir()) / "fonts" / m[1].str()));
}

TEST_F(GeneratedResources, FolderStaysUnderSixtyMegabytes) {
    uintmax_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(resourceDir()))
        if (e.is_regular_file()) total += e.file_size();
    EXPECT_LT(total, 60u * 1024 * 1024);
}

// The engine's sprite-frame cache registers every sheet and finds every listed frame at its size.
TEST_F(GeneratedResources, EngineFindsEveryFrame) {
    auto* cache = eng::SpriteFrameCache::getInstance();
    for (const auto& [name, sheet] : sheets_)
        ASSERT_TRUE(cache->addSpriteFramesWithFile("images/" + name + ".plist")) << name;
    for (const auto& e : frames_) {
        auto frame = cache->findSpriteFrame(e.name);
        ASSERT_TRUE(frame) << e.name;
        const auto& f = sheets_[e.sheet].frames[e.name];
        EXPECT_EQ(frame->getOriginalSize().width, f.sw) << e.name;
        EXPECT_EQ(frame->getOriginalSize().height, f.sh) << e.name;
    }
    cache->removeSpriteFrames();
}

// The strips are laid at (width - 1) steps, so a strip's last column must repeat its first.
TEST_F(GeneratedResources, BackgroundStripsTileWithoutASeam) {
    for (int b = 0; b < 15; ++b) {
        std::string sheet = "bg" + std::to_string(b);
        eng::Image tex;
        ASSERT_TRUE(tex.initWithImageFile((fs::path(resourceDir()) / "images" / (sheet + ".png")).string()));
        const auto& px = tex.getData();
        for (const auto& [name, f] : sheets_[sheet].frames) {
            int worst = 0;
            for (int y = f.y; y < f.y + f.h; ++y)
                for (int c = 0; c < 4; ++c) {
                    int first = px[size_t((y * tex.getWidth() + f.x) * 4 + c)];
                    int last = px[size_t((y * tex.getWidth() + f.x + f.w - 1) * 4 + c)];
                    worst = std::max(worst, std::abs(first - last));
                }
            EXPECT_LE(worst, 8) << name << " has a seam (" << worst << ")";
        }
    }
}

// Monsters stand on the bottom edge of their canvas; nothing of them may touch the other three
// edges, or horns, wings and weapons are cut off on the battle field.
TEST_F(GeneratedResources, MonsterPicturesAreWholeOnTheirCanvas) {
    size_t checked = 0;
    for (const auto& e : files_) {
        if (e.name.rfind("mob/", 0) != 0) continue;
        eng::Image img;
        ASSERT_TRUE(img.initWithImageFile((fs::path(resourceDir()) / e.name).string())) << e.name;
        const auto& px = img.getData();
        const int w = img.getWidth(), h = img.getHeight();
        auto opaque = [&](int x, int y) { return px[size_t((y * w + x) * 4 + 3)] > 64; };
        int touching = 0;
        for (int x = 0; x < w; ++x) touching += opaque(x, 0);
        for (int y = 0; y < h; ++y) touching += opaque(0, y) + opaque(w - 1, y);
        EXPECT_EQ(touching, 0) << e.name << " is cut off at an edge";
        ++checked;
    }
    EXPECT_EQ(checked, 208u);
}

// The battle field lays an ordinary monster's picture at half size with its bottom-left corner
// 80 px left of the screen's centre and a boss's at full size 130 px left of it, on the ground;
// the hero's frame stands with its middle-bottom 32 px left of the centre. An ordinary monster's
// picture is also its area's boss; the rare, story and crystal bosses are only ever bosses.
struct FieldPlace {
    float left, scale;
};
constexpr FieldPlace kOrdinaryPlace{80, 0.5f}, kBossPlace{130, 1.0f};

std::vector<FieldPlace> placesOf(const std::string& file) {
    if (file.rfind("mob/monster_n_", 0) == 0) return {kOrdinaryPlace, kBossPlace};
    if (file == "mob/monster_g_00.png") return {kOrdinaryPlace};
    return {kBossPlace};
}

// Nothing of a monster may lie where the hero stands, wherever it is shown, and its feet (or
// the shadow under a floating one) stand on the bottom edge, which the game puts on the ground.
TEST_F(GeneratedResources, MonstersLeaveTheHeroClearAndStandOnTheGround) {
    const auto& hero = sheets_["players0"].frames["p_form_00_s_0.png"];
    ASSERT_GT(hero.sw, 0);
    const float heroRight = -32 + hero.sw / 2.0f;  // from the screen's centre
    size_t checked = 0;
    for (const auto& e : files_) {
        if (e.name.rfind("mob/", 0) != 0) continue;
        eng::Image img;
        ASSERT_TRUE(img.initWithImageFile((fs::path(resourceDir()) / e.name).string())) << e.name;
        const auto& px = img.getData();
        const int w = img.getWidth(), h = img.getHeight();
        int clear = 0;
        for (const FieldPlace& p : placesOf(e.name))
            clear = std::max(clear, int(std::ceil((p.left + heroRight) / p.scale)));
        int firstColumn = w, lowestRow = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (px[size_t((y * w + x) * 4 + 3)] > 16) {
                    firstColumn = std::min(firstColumn, x);
                    lowestRow = std::max(lowestRow, y);
                }
        EXPECT_GE(firstColumn, clear) << e.name << " reaches into the hero's place";
        EXPECT_GE(lowestRow, h - 4) << e.name << " stands above the ground";
        ++checked;
    }
    EXPECT_EQ(checked, 208u);
}

// Where a picture's visible pixels lie on its canvas (alpha above 64), in canvas pixels with y
// downwards; `bottom` and `right` are one past the last such row and column.
struct Content {
    int left = 0, top = 0, right = 0, bottom = 0;
    int w = 0, h = 0;  // the canvas
    // Offsets from the canvas centre, upwards, as the code places a picture by its centre.
    int up(int row) const { return h / 2 - row; }
};

class PlacedPictures : public GeneratedResources {
protected:
    static const eng::Image& texture(const std::string& file) {
        static std::map<std::string, eng::Image> cache;
        auto [it, fresh] = cache.try_emplace(file);
        if (fresh) {
            EXPECT_TRUE(it->second.initWithImageFile((fs::path(resourceDir()) / file).string())) << file;
        }
        return it->second;
    }
    static Content scan(const eng::Image& img, int x0, int y0, int w, int h, int ox, int oy, int cw, int ch) {
        Content c{cw, ch, 0, 0, cw, ch};
        const auto& px = img.getData();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (px[size_t(((y0 + y) * img.getWidth() + x0 + x) * 4 + 3)] > 64) {
                    c.left = std::min(c.left, ox + x);
                    c.right = std::max(c.right, ox + x + 1);
                    c.top = std::min(c.top, oy + y);
                    c.bottom = std::max(c.bottom, oy + y + 1);
                }
        return c;
    }
    static Content fileContent(const std::string& file) {
        const eng::Image& img = texture(file);
        return scan(img, 0, 0, img.getWidth(), img.getHeight(), 0, 0, img.getWidth(), img.getHeight());
    }
    static Content frameContent(const std::string& sheet, const std::string& name) {
        const SheetFrame& f = sheets_[sheet].frames.at(name);
        return scan(texture("images/" + sheet + ".png"), f.x, f.y, f.w, f.h, f.sx, f.sy, f.sw, f.sh);
    }
    // Red, green, blue and alpha of a frame's canvas pixel (transparent outside its trimmed part).
    static std::array<int, 4> framePixel(const std::string& sheet, const std::string& name, int x, int y) {
        const SheetFrame& f = sheets_[sheet].frames.at(name);
        if (x < f.sx || y < f.sy || x >= f.sx + f.w || y >= f.sy + f.h) return {0, 0, 0, 0};
        const eng::Image& img = texture("images/" + sheet + ".png");
        size_t i = size_t(((f.y + y - f.sy) * img.getWidth() + f.x + x - f.sx) * 4);
        const auto& px = img.getData();
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
};

// The panel background sits by its centre 200 below the screen centre and the header 15 above
// it: the panel starts about 100 above the centre, so the fight stays visible, and reaches the
// bottom of the tallest screens (675 below the centre); the header ends where the list begins
// (15 below the centre) and hides none of its rows.
TEST_F(PlacedPictures, PanelBackgroundAndHeaderLeaveTheFightAndTheListVisible) {
    Content bg = fileContent("upgrade/tab_bg.png");
    EXPECT_NEAR(-200 + bg.up(bg.top), 100, 10);
    EXPECT_LE(-200 + bg.up(bg.bottom), -675);
    Content header = frameContent("main2", "tab_header_bg.png");
    EXPECT_NEAR(15 + header.up(header.top), 100, 10);
    EXPECT_NEAR(15 + header.up(header.bottom), -15, 5);
}

// Offsets in the hero row and the skill rows, from the bottom of the picture the part lies on.
TEST_F(PlacedPictures, HeroRowPiecesHideNoTextOfTheirRows) {
    // The skill title sits 163 below the list's top, 35 inside the first skill row, whose name
    // and level reach 132 below the top; the hero row's plate starts 86 below it.
    Content title = frameContent("main2", "tab_player_skill_title.png");
    EXPECT_GE(-163 + title.up(title.bottom), -132);
    EXPECT_LE(-163 + title.up(title.top), -88);
    // The price plate, centred on the buy button and drawn over it on the hero row: behind the
    // price (up to 84 from the button's bottom), above the upper text (centred at 42).
    Content plate = frameContent("main2", "tab_main_button_number.png");
    EXPECT_GE(plate.h - plate.bottom, 54);
    EXPECT_GE(plate.h - plate.top, 84);
    // The portrait frame holds an actor canvas (feet on its bottom edge, 50 below the frame's
    // centre): the frame reaches down to the feet.
    Content frame = frameContent("main2", "tab_chara_rare.png");
    EXPECT_LE(frame.up(frame.bottom), -49);
    // The bonus plate (centred 110 right of the portrait frame's centre) starts right of the frame.
    Content bonus = frameContent("main2", "tab_player_bonus.png");
    EXPECT_GE(110 - bonus.w / 2 + bonus.left, frame.w / 2);
    // A list row: grey names and levels (about 82 from its bottom) on light ground, white effect
    // texts (42 to 50 from its bottom) on dark ground.
    auto luma = [](std::array<int, 4> p) { return 0.30 * p[0] + 0.59 * p[1] + 0.11 * p[2]; };
    EXPECT_GT(luma(framePixel("main2", "tab_chara_bg.png", 200, 100 - 82)), 170);
    for (int y : {30, 42, 50, 58}) {
        EXPECT_LT(luma(framePixel("main2", "tab_chara_bg.png", 200, 100 - y)), 110) << y;
    }
}

TEST_F(PlacedPictures, RestructureWindowPiecesKeepItsTextsReadable) {
    // The pictures, centred 120 above the window's centre, stay between the reward heading (10
    // above it) and the explanation (which ends about 200 above it).
    for (int k = 0; k < 3; ++k) {
        std::string name = "risutora_img_" + std::to_string(k) + ".png";
        Content c = frameContent("main2", name);
        EXPECT_GE(120 + c.up(c.bottom), 14) << name;
        EXPECT_LE(120 + c.up(c.top), 200) << name;
    }
    // A reward box: its white value (30 from its bottom) on a dark tile, its dark title (130 from
    // its bottom, up to three lines) above the tile on the light window.
    Content box = frameContent("main2", "risutora_bg.png");
    EXPECT_LE(box.h - box.top, 102);
    auto px = framePixel("main2", "risutora_bg.png", box.w / 2, box.h - 30);
    EXPECT_EQ(px[3], 255);
    EXPECT_LT(0.30 * px[0] + 0.59 * px[1] + 0.11 * px[2], 110);
}

double lumaOf(std::array<int, 4> p) {
    return 0.30 * p[0] + 0.59 * p[1] + 0.11 * p[2];
}

// Every text on an achievement row is white: the title (30 below its top, from x 110) and the
// right-hand figures and "達 成" (about 25 above its bottom, round x 387) stand on dark ground, and
// the progress figures over a filled bar read too.
TEST_F(PlacedPictures, TrophyRowsPutWhiteTextsOnDarkGround) {
    for (auto [x, y] : {std::pair{120, 24}, {200, 30}, {290, 36}, {387, 68}, {387, 80}}) {
        auto px = framePixel("main2", "trophy_bg.png", x, y);
        EXPECT_EQ(px[3], 255) << x << "," << y;
        EXPECT_LT(lumaOf(px), 110) << x << "," << y;
    }
    EXPECT_LT(lumaOf(framePixel("main2", "trophy_bar_1.png", 75, 11)), 140);
}

// Pieces of the dialogs and the shop header, as the code places texts and icons on them.
TEST_F(PlacedPictures, DialogPiecesKeepTheirTextsClear) {
    // The frame's title band ends above a second header line (size 20, 100 below the top).
    for (int y : {88, 100, 110}) {
        EXPECT_GT(lumaOf(framePixel("main", "window_waku.png", 135, y)), 170) << y;
    }
    EXPECT_LT(lumaOf(framePixel("main", "window_waku.png", 135, 50)), 150);
    // The GET button: its 36-px label (16 either side of its line, 20 below the centre) and the
    // video mark (20 above the centre) lie inside the plate, clear of its 3-px outline; the plate
    // reaches at most 100 right of the centre (the story's next button, 100 from the screen edge).
    Content button = frameContent("main", "window_button_00.png");
    Content mark = frameContent("main", "item_window_ad.png");
    EXPECT_GE(button.h / 2 - 20 - 16, button.h - button.bottom + 4);
    EXPECT_LE(button.h / 2 + 20 + mark.up(mark.top), button.h - button.top - 3);
    EXPECT_LE(button.right - button.w / 2, 100);
    // The offers' balloon: its contents (a 56-px coin at its middle, a diamond at x 30, both 55
    // above its bottom) lie inside it, and it stays below the message, whose two lines end 56
    // below the balloon's centre.
    Content balloon = frameContent("main2", "item_window_balloon.png");
    EXPECT_LE(balloon.h - balloon.top, balloon.h / 2 - 58);
    EXPECT_GE(balloon.h - balloon.top, 55 + 28 + 3);
    EXPECT_LE(balloon.h - balloon.bottom, 55 - 28 - 3);
    EXPECT_LE(balloon.left, 30 - 14 - 3);
    EXPECT_GE(balloon.right, balloon.w / 2 + 28 + 3);
    // Header buttons stand 190 apart; a video button's label (about 126 wide, centred 10 right of
    // the middle) clears its icon (at x 37, 14 in radius) and lies on the centred plate.
    Content header = frameContent("main2", "tab_header_button.png");
    EXPECT_LE(header.right - header.left, 186);
    EXPECT_NEAR(header.left, header.w - header.right, 2);
    EXPECT_GE(header.w / 2 + 10 - 63, 37 + 14 + 2);
    EXPECT_LE(header.w / 2 + 10 + 63, header.right - 5);
}

// The companion cards, their detail panel and the equipment window, as the code places texts
// and marks on them.
TEST_F(PlacedPictures, CompanionAndEquipmentPiecesKeepTheirTextsClear) {
    // White names, effect texts, captions and the goddess's prize amount stand on dark grounds;
    // the profile plate's dark grey texts on a light one.
    for (auto [sheet, name] : {std::pair{"main", "heroes_bg_0.png"},
                               {"main2", "heroes_bg_1.png"},
                               {"main2", "avatar_list_tab_bg.png"}}) {
        const SheetFrame& f = sheets_[sheet].frames.at(name);
        EXPECT_LT(lumaOf(framePixel(sheet, name, f.sw / 2, f.sh / 2)), 110) << name;
    }
    for (int y : {20, 42}) {
        EXPECT_GT(lumaOf(framePixel("main2", "avatar_profile_bg.png", 130, y)), 170) << y;
    }
    // The passive heading is centred 50 from the scroll view's left edge: all of it lies right
    // of that edge.
    Content heading = frameContent("main2", "heroes_skill.png");
    EXPECT_GE(50 - heading.w / 2 + heading.left, 0);
    // On a 90 x 150 armour button (y upwards), the worn mark centred at (55, 70) and the level
    // mark centred at (52, 80) neither meet nor cover the portrait's face (round (60, 95)).
    struct Box {
        int l, b, r, t;
    };
    auto onButton = [](const Content& c, int x, int y) {
        return Box{x - c.w / 2 + c.left, y + c.up(c.bottom), x - c.w / 2 + c.right, y + c.up(c.top)};
    };
    auto meet = [](Box a, Box b) { return a.l < b.r && b.l < a.r && a.b < b.t && b.b < a.t; };
    Box check = onButton(frameContent("main2", "heroes_list_check.png"), 55, 70);
    Box level = onButton(frameContent("main2", "heroes_list_plus.png"), 52, 80);
    const Box face{40, 80, 80, 110};
    EXPECT_FALSE(meet(check, level));
    EXPECT_FALSE(meet(check, face));
    EXPECT_FALSE(meet(level, face));
    for (Box b : {check, level}) {
        EXPECT_TRUE(b.l >= 0 && b.b >= 0 && b.r <= 90 && b.t <= 150);
    }
    // The level mark's "+n" (at 28, 28 from its lower-left corner) stands on the mark.
    const int plusHeight = frameContent("main2", "heroes_list_plus.png").h;
    EXPECT_EQ(framePixel("main2", "heroes_list_plus.png", 28, plusHeight - 28)[3], 255);
    // The strengthen button's price band, centred 2 below the button's centre: behind the price
    // (20 above the centre) and clear of the label (10 below the centre, 10 either side).
    Content band = frameContent("main2", "main_button_mini_number.png");
    EXPECT_GE(-2 + band.up(band.bottom), 2);
    EXPECT_GE(-2 + band.up(band.top), 28);
}

// The crystal-seed icon and the crystal icon stand side by side on the relic panel: they differ
// in colour at a glance.
TEST_F(PlacedPictures, CrystalSeedAndCrystalIconsDiffer) {
    auto mean = [](const std::string& sheet, const std::string& name) {
        const SheetFrame& f = sheets_[sheet].frames.at(name);
        std::array<double, 3> sum{};
        int n = 0;
        for (int y = 0; y < f.sh; ++y)
            for (int x = 0; x < f.sw; ++x)
                if (auto p = framePixel(sheet, name, x, y); p[3] > 128) {
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                    ++n;
                }
        for (double& c : sum) c /= std::max(n, 1);
        return sum;
    };
    auto seed = mean("main", "tab_main_button_s0.png"), crystal = mean("main2", "tab_main_button_s.png");
    double d = std::hypot(seed[0] - crystal[0], seed[1] - crystal[1], seed[2] - crystal[2]);
    EXPECT_GT(d, 60) << "seed " << seed[0] << "," << seed[1] << "," << seed[2];
}

// A second run of the generator into an empty folder gives the same bytes as the build's run.
TEST_F(GeneratedResources, RegenerationGivesTheSameBytes) {
    fs::path tool = fs::path(ZQ_RESOURCE_DIR).parent_path() / "tools/resgen/resgen";
    if (!fs::exists(tool)) GTEST_SKIP() << "no generator at " << tool;
    fs::path tmp = fs::temp_directory_path() / ("resgen-test-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    std::string src = ZQ_SOURCE_DIR;
    std::string cmd = "'" + tool.string() + "' '" + (tmp / "res").string() + "' '" + src +
                      "/resources/recipes' '" + src + "/resources/inventory' '" + (tmp / "contact").string() +
                      "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    size_t compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(tmp / "res")) {
        if (!e.is_regular_file()) continue;
        fs::path rel = fs::relative(e.path(), tmp / "res");
        EXPECT_TRUE(readText(e.path()) == readText(fs::path(resourceDir()) / rel))
            << rel << " differs between runs";
        ++compared;
    }
    EXPECT_GT(compared, 300u);
    fs::remove_all(tmp);
}

}  // namespace
