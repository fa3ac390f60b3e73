/*
 * Turns a bitmap font descriptor into tables and places the characters of a text with them.
 * loadBMFont reads each path once and caches the outcome; parse fills the tables line by line,
 * then checks them as a whole. layoutBMText relies on those checks and walks the text with a pen,
 * producing rectangles that point back to glyphs in the font. A layout must therefore not outlive
 * the font data it was made from.
 */
#include "engine/text/BMFont.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {

// key=value pairs of one descriptor line; values may be quoted and hold spaces.
std::map<std::string, std::string> readPairs(std::string_view line) {
    std::map<std::string, std::string> pairs;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t eq = line.find('=', i);
        if (eq == std::string_view::npos) break;
        std::string key(line.substr(i, eq - i));
        i = eq + 1;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line. `i` then ends up past the end, which
            // stops the outer loop.
            if (close == std::string_view::npos) close = line.size();
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t end = line.find_first_of(" \t", i);
            if (end == std::string_view::npos) end = line.size();
            value = line.substr(i, end - i);
            i = end;
        }
        pairs[key] = value;
    }
    return pairs;
}

struct BadNumber {
    std::string key;
};

// An absent key reads as 0, but a present one must be a whole integer: "12" passes, while an empty
// value, "12.5" or "+3" throws BadNumber, which parse catches.
int number(const std::map<std::string, std::string>& pairs, const std::string& key) {
    auto it = pairs.find(key);
    if (it == pairs.end()) return 0;
    int n = 0;
    const std::string& s = it->second;
    auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) throw BadNumber{key};
    return n;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool BMFontData::parse(std::string_view text, const std::string& fntPath) {
    *this = BMFontData();
    bool haveCommon = false;
    size_t start = 0;
    int lineNo = 0;
    try {
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            start = end + 1;
            ++lineNo;
            // With Windows line endings the last value would otherwise read "15\r" and fail in
            // number.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            size_t space = line.find(' ');
            std::string_view tag = line.substr(0, space);
            auto pairs = readPairs(space == std::string_view::npos ? std::string_view() : line.substr(space));
            if (tag == "common") {
                lineHeight = number(pairs, "lineHeight");
                base = number(pairs, "base");
                haveCommon = true;
            } else if (tag == "page") {
                int id = number(pairs, "id");
                // The upper bound keeps a bogus id from growing `pages` to a huge size.
                if (id < 0 || id > 255) throw BadNumber{"id"};
                // Pages may come in any order, so gaps are filled with empty strings. Ids 0 and 2
                // alone leave pages[1] empty, which the check after the loop reports.
                if (pages.size() <= static_cast<size_t>(id)) pages.resize(static_cast<size_t>(id) + 1);
                pages[static_cast<size_t>(id)] = folderOf(fntPath) + pairs["file"];
            } else if (tag == "char") {
                // Positional initialisation: the order must match the fields of BMGlyph.
                BMGlyph g{number(pairs, "x"),        number(pairs, "y"),       number(pairs, "width"),
                          number(pairs, "height"),   number(pairs, "xoffset"), number(pairs, "yoffset"),
                          number(pairs, "xadvance"), number(pairs, "page")};
                glyphs[static_cast<char32_t>(number(pairs, "id"))] = g;
            } else if (tag == "kerning") {
                kernings[{static_cast<char32_t>(number(pairs, "first")),
                          static_cast<char32_t>(number(pairs, "second"))}] = number(pairs, "amount");
            }
        }
    } catch (const BadNumber& bad) {
        log("BMFont: %s line %d: bad number for \"%s\"", fntPath.c_str(), lineNo, bad.key.c_str());
        return false;
    }
    const char* problem = nullptr;
    if (!haveCommon || lineHeight <= 0) {
        problem = "no common line with a lineHeight";
    } else if (pages.empty() || std::any_of(pages.begin(), pages.end(), [](auto& p) { return p.empty(); })) {
        problem = "a page is missing";
    } else if (glyphs.empty()) {
        // Checked only after the whole text is read, since a char line may precede its page line.
        // Code that indexes the pages by glyph.page depends on this.
        problem = "no glyphs";
    } else if (std::any_of(glyphs.begin(), glyphs.end(), [&](auto& g) {
                   return g.second.page < 0 || static_cast<size_t>(g.second.page) >= pages.size();
               })) {
        problem = "a glyph names a missing page";
    }
    if (problem) {
        log("BMFont: %s: %s", fntPath.c_str(), problem);
        return false;
    }
    return true;
}

std::shared_ptr<const BMFontData> loadBMFont(const std::string& fntFile) {
    static std::map<std::string, std::shared_ptr<const BMFontData>> cache;
    if (auto it = cache.find(fntFile); it != cache.end()) return it->second;
    std::shared_ptr<BMFontData> font;
    auto* files = FileUtils::getInstance();
    if (!files->isFileExist(fntFile)) {
        log("BMFont: file not found: %s", fntFile.c_str());
    } else {
        font = std::make_shared<BMFontData>();
        if (!font->parse(files->getStringFromFile(fntFile), fntFile)) font.reset();
    }
    // Failures are stored as null too, so an unusable font is logged and tried only once. Entries
    // are never dropped, so a changed file is not picked up while the program runs.
    cache[fntFile] = font;
    return font;
}

BMLayout layoutBMText(const BMFontData& font, std::string_view text) {
    BMLayout layout;
    auto chars = decodeUtf8(text);
    int lines = 1;
    // Lines are counted first because y runs up: the top of the first line is the total height. A
    // trailing "\n" counts as one more line.
    for (const auto& ch : chars) lines += ch.code == '\n';
    float height = static_cast<float>(lines * font.lineHeight);
    float penX = 0, widest = 0;
    int line = 0;
    char32_t previous = 0;
    for (const auto& ch : chars) {
        if (ch.code == '\n') {
            widest = std::max(widest, penX);
            penX = 0;
            ++line;
            // Clears the kerning partner, so the last character of one line does not shift the
            // first of the next.
            previous = 0;
            continue;
        }
        auto it = font.glyphs.find(ch.code);
        // `previous` is left alone, so kerning applies between the neighbours of a skipped
        // character.
        if (it == font.glyphs.end()) continue;
        if (auto k = font.kernings.find({previous, ch.code}); k != font.kernings.end())
            penX += static_cast<float>(k->second);
        const BMGlyph& g = it->second;
        // With lineHeight 20 and two lines the height is 40. A glyph on the second line with
        // yoffset 3 and height 12 has its top at 40-(20+3) = 17 and its bottom at 5.
        float top = height - static_cast<float>(line * font.lineHeight + g.yoffset);  // y up
        // Empty glyphs, typically the space, place no rectangle but still advance the pen.
        if (g.width > 0 && g.height > 0) {
            layout.glyphs.push_back(
                {&g, Rect(penX + static_cast<float>(g.xoffset), top - static_cast<float>(g.height),
                          static_cast<float>(g.width), static_cast<float>(g.height))});
        }
        penX += static_cast<float>(g.xadvance);
        previous = ch.code;
    }
    // The last line has no "\n" to record its width in the loop.
    widest = std::max(widest, penX);
    layout.contentSize = text.empty() ? Size() : Size(widest, height);
    return layout;
}

}  // namespace eng
