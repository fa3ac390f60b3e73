#include "engine/text/LineBreaker.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Utf8.h"

namespace eng {
namespace {

// A piece no line break may fall inside: one wide character, a Latin word or a run of spaces.
struct Unit {
    std::string text;
    bool space = false;
    bool word = false;  // a run of narrow characters that must stay together
    char32_t first = 0, last = 0;
};

// Pieces joined by the line rules; `glued` when the rules joined more than one.
struct Cluster {
    std::string text;
    std::string lastUnit;
    bool space = false;
    bool glued = false;
};

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}
bool isWide(char32_t c) {
    return c >= 0x2000;
}

bool isSmallTsu(char32_t c) {
    return c == U'っ' || c == U'ッ' || c == U'ｯ';
}

bool isSmallKana(char32_t c) {
    constexpr std::u32string_view kSmall = U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶｧｨｩｪｫｯｬｭｮ";
    return kSmall.find(c) != kSmall.npos || (c >= 0x31F0 && c <= 0x31FF);
}

// May not open a line.
bool isNoStart(char32_t c) {
    constexpr std::u32string_view kClosing = U"）」』】〕〉》］｝〙〗〟’”)]}";
    constexpr std::u32string_view kMarks = U"。、・：！？ー，．｡､･ｰ!?:";
    return kClosing.find(c) != kClosing.npos || kMarks.find(c) != kMarks.npos || isSmallKana(c);
}

// May not close a line.
bool isNoEnd(char32_t c) {
    constexpr std::u32string_view kOpening = U"（「『【〔〈《［｛〘〖〝‘“([{";
    return kOpening.find(c) != kOpening.npos || isSmallTsu(c);
}

std::vector<Unit> tokenize(std::string_view paragraph) {
    std::vector<Unit> units;
    for (const auto& ch : decodeUtf8(paragraph)) {
        std::string_view bytes = paragraph.substr(ch.offset, ch.length);
        bool space = isSpace(ch.code);
        bool word = !space && !isWide(ch.code);
        if (!units.empty() && units.back().space == space && units.back().word == word && (space || word)) {
            units.back().text += bytes;
            units.back().last = ch.code;
        } else {
            units.push_back({std::string(bytes), space, word, ch.code, ch.code});
        }
    }
    return units;
}

// Joins neighbouring pieces wherever a break between them would break a line rule.
std::vector<Cluster> cluster(const std::vector<Unit>& units) {
    std::vector<Cluster> clusters;
    const Unit* previous = nullptr;
    for (const Unit& unit : units) {
        const bool join =
            previous && !previous->space && !unit.space && (isNoEnd(previous->last) || isNoStart(unit.first));
        if (join) {
            clusters.back().text += unit.text;
            clusters.back().lastUnit = unit.text;
            clusters.back().glued = true;
        } else {
            clusters.push_back({unit.text, unit.text, unit.space, false});
        }
        previous = &unit;
    }
    return clusters;
}

class ParagraphBreaker {
public:
    ParagraphBreaker(float maxWidth, const MeasureFn& measure, std::vector<std::string>& out)
        : maxWidth_(maxWidth), measure_(measure), out_(out) {}

    void add(const Cluster& piece) {
        if (piece.space) {
            if (!(line_.empty() && wrapped_)) spaces_ += piece.text;
            return;
        }
        std::string candidate = line_ + spaces_ + piece.text;
        const std::string before = line_ + spaces_;
        spaces_.clear();
        if (fits(candidate) || hangs(before, piece)) {
            line_ = std::move(candidate);
            return;
        }
        if (!line_.empty()) newLine();
        if (fits(piece.text) || hangs("", piece)) {
            line_ = piece.text;
        } else {
            cut(piece.text);
        }
    }

    // Pushes even an empty line, so a blank paragraph keeps its place: "a\n" gives "a" and "".
    void finish() { out_.push_back(std::move(line_)); }

private:
    bool fits(const std::string& text) const { return measure_(text) <= maxWidth_; }

    // A run the rules joined may let a last mark that cannot open a line hang past the width.
    bool hangs(const std::string& before, const Cluster& piece) const {
        if (!piece.glued) return false;
        const auto last = decodeUtf8(piece.lastUnit);
        if (last.size() != 1 || !isNoStart(last.front().code)) return false;
        return fits(before + piece.text.substr(0, piece.text.size() - piece.lastUnit.size()));
    }

    void newLine() {
        out_.push_back(std::move(line_));
        line_.clear();
        wrapped_ = true;
    }

    // A piece wider than the whole line: break it between characters.
    void cut(const std::string& text) {
        for (const auto& ch : decodeUtf8(text)) {
            std::string candidate = line_ + text.substr(ch.offset, ch.length);
            if (!line_.empty() && !fits(candidate)) {
                newLine();
                candidate = text.substr(ch.offset, ch.length);
            }
            line_ = std::move(candidate);
        }
    }

    float maxWidth_;
    const MeasureFn& measure_;
    std::vector<std::string>& out_;
    std::string line_, spaces_;
    bool wrapped_ = false;  // spaces that open a wrapped line are dropped; a paragraph's own are kept
};

}  // namespace

std::vector<std::string> breakLines(std::string_view text, float maxWidth, const MeasureFn& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (maxWidth <= 0) {
            lines.emplace_back(paragraph);
        } else {
            ParagraphBreaker breaker(maxWidth, measure, lines);
            for (const auto& piece : cluster(tokenize(paragraph))) breaker.add(piece);
            breaker.finish();
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace eng
