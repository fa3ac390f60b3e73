/*
 * Wraps text greedily. breakLines() splits at newlines, tokenize() cuts each paragraph into units
 * that should not be split, and a fresh ParagraphBreaker adds them one by one, measuring the whole
 * candidate line each time so that kerning between units counts. Finished lines are appended to
 * one shared output vector.
 */
#include "engine/text/LineBreaker.h"

#include "engine/base/Utf8.h"

namespace eng {
namespace {

struct Unit {
    std::string text;
    bool space = false;
    bool word = false;  // a run of narrow characters that must stay together
};

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}
bool isWide(char32_t c) {
    return c >= 0x2000;
}

// Neighbouring narrow characters merge into one unit, as do neighbouring spaces, while a wide
// character stands alone and so allows a break on either side. "ab  cd" gives "ab", "  ", "cd".
std::vector<Unit> tokenize(std::string_view paragraph) {
    std::vector<Unit> units;
    for (const auto& ch : decodeUtf8(paragraph)) {
        std::string_view bytes = paragraph.substr(ch.offset, ch.length);
        bool space = isSpace(ch.code);
        bool word = !space && !isWide(ch.code);
        if (!units.empty() && units.back().space == space && units.back().word == word && (space || word)) {
            units.back().text += bytes;
        } else {
            units.push_back({std::string(bytes), space, word});
        }
    }
    return units;
}

class ParagraphBreaker {
public:
    ParagraphBreaker(float maxWidth, const MeasureFn& measure, std::vector<std::string>& out)
        : maxWidth_(maxWidth), measure_(measure), out_(out) {}

    void add(const Unit& unit) {
        if (unit.space) {
            // Spaces are held back until the next unit is known to fit, so they never end a line.
            if (!(line_.empty() && wrapped_)) spaces_ += unit.text;
            return;
        }
        std::string candidate = line_ + spaces_ + unit.text;
        spaces_.clear();
        if (measure_(candidate) <= maxWidth_) {
            line_ = std::move(candidate);
            return;
        }
        if (!line_.empty()) newLine();
        if (measure_(unit.text) <= maxWidth_) {
            line_ = unit.text;
        } else {
            // The last fragment stays in line_, so the next unit can continue after it.
            cut(unit.text);
        }
    }

    // Pushes even an empty line, so a blank paragraph keeps its place: "a\n" gives "a" and "".
    void finish() { out_.push_back(std::move(line_)); }

private:
    void newLine() {
        out_.push_back(std::move(line_));
        line_.clear();
        wrapped_ = true;
    }

    // A piece wider than the whole line: break it between characters.
    void cut(const std::string& text) {
        for (const auto& ch : decodeUtf8(text)) {
            std::string candidate = line_ + text.substr(ch.offset, ch.length);
            // The first character of a line is accepted whatever its width, so each line makes
            // progress. With unit-wide characters and a width of 5, "abcdefg" gives "abcde" and
            // leaves "fg".
            if (!line_.empty() && measure_(candidate) > maxWidth_) {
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
            for (const auto& unit : tokenize(paragraph)) breaker.add(unit);
            breaker.finish();
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace eng
